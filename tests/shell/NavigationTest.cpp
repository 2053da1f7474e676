// The screen toolkit, the root controller's navigation and the back key.
#include "ShellFixture.h"

#include "testing/QtPrinters.h"

#include "shell/ManagerForm.h"
#include "shell/SceneForm.h"
#include "shell/SceneHelper.h"
#include "shell/SceneManager.h"

namespace kelvaro::testing {
namespace {

// A screen with panels of its own that the back key steps through first.
class PanelForm : public SceneForm {
public:
    // Static so that a test can choose the count before the form exists: the host's factory takes
    // no arguments, and a form copies this value once, as it is made. Changing it later does
    // nothing to a form already open.
    inline static int panelsOnOpen = 0;
    int panels = panelsOnOpen;
    // True means that the press was used up on a panel, so the screen itself stays. A form with 2
    // panels goes to 1 and then to 0 over two presses; the third finds none, returns false and
    // leaves the choice to the back key's own rule for that screen.
    bool StepBack() override {
        if (panels == 0) return false;
        --panels;
        return true;
    }
};

// A screen that opens another one alone as soon as it opens (as the launch checks do).
class ForwardingForm : public SceneForm {
public:
    // Runs inside the call that is still opening this form, so the list of open screens is
    // replaced while the scene manager is in the middle of adding to it.
    void Opened() override { shell().scenes().OpenAlone(scene::Registration); }
};

// Shared by the tests below: a shell over the QML kit, since they read the toast, raise dialogs
// that queue and show the spinner, and panel forms for the screens whose own steps back are
// counted.
class Navigation : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        makeShellWithQmlKit();
        // The static outlives the test that set it, so it is put back here to keep the tests
        // independent of their order.
        PanelForm::panelsOnOpen = 0;
        host.factories.remove(scene::Selector); // its launch checks are the start menu's tests
        // With these factories topPanels can read a panel count from the screen on top. The lambda
        // copies panelsOnOpen indirectly, through the form it makes at each opening, so one
        // registration serves all the rows of the back key table.
        for (const QString& id : {scene::Checklists, scene::Alerts, scene::Filter, scene::Analytics})
            host.factories.insert(id, [] { return new PanelForm; });
    }
    // Leaves exactly these screens open, bottom first, whatever was open before, because the first
    // one replaces the rest. With Jobs and Detail given, Detail ends up over Jobs.
    void open(const QStringList& ids) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            i == 0 ? scenes().OpenAlone(ids[i]) : scenes().OpenOnTop(ids[i]);
    }
    void back() { SceneHelper::BackReleased(*shell); }
    // Gives -1 when the top screen is not a PanelForm. A row that expects 0 or more panels
    // therefore fails when the wrong screen is on top, instead of passing by accident.
    int topPanels() {
        auto* form = dynamic_cast<PanelForm*>(scenes().Form(scenes().Top()));
        return form ? form->panels : -1;
    }
};

// OpenScenes lists the screens from the bottom up, so the last identifier is the one on top and
// the order in these comparisons matters as much as the content.
TEST_F(Navigation, OpenAloneOnTopAndClose) {
    scenes().OpenAlone(scene::Home);
    scenes().OpenOnTop(scene::Jobs);
    scenes().OpenOnTop(scene::Detail);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::Jobs, scene::Detail}));
    EXPECT_TRUE(scenes().IsOpen(scene::Jobs));

    scenes().Close(scene::Jobs); // by identifier, from the middle too
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::Detail}));
    EXPECT_FALSE(scenes().IsOpen(scene::Jobs));
    scenes().Close(scene::Sites); // not open: nothing
    EXPECT_EQ(scenes().OpenScenes().size(), 2);

    scenes().OpenOnTop(scene::Home); // already open: moves to the top, still once
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Detail, scene::Home}));

    scenes().OpenAlone(scene::Alerts);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Alerts}));
}

// The inner OpenAlone has the last word. Neither Home nor Assessment may be left, so the outer
// OpenOnTop must not put its own screen back into the list once Opened has returned.
TEST_F(Navigation, AScreenThatOpensAnotherAloneWhileOpeningIsReplaced) {
    host.factories.insert(scene::Assessment, [] { return new ForwardingForm; });
    scenes().OpenAlone(scene::Home);
    scenes().OpenOnTop(scene::Assessment);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Registration}));
}

// OpenAlone has to find out that the name is unknown before it closes anything. If it closed
// first, the mistake would leave no screen at all instead of Home and Jobs.
TEST_F(Navigation, ANameNoScreenHasOpensNothingAndKeepsTheScreensShown) {
    scenes().OpenAlone(scene::Home);
    scenes().OpenOnTop(scene::Jobs);
    scenes().OpenAlone(QStringLiteral("JobScene")); // a typing mistake
    scenes().OpenOnTop(QStringLiteral("HomeScene "));
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::Jobs}));
}

// One press of the back key: the screens opened before it, bottom first, and what must hold after
// it. The defaults mean no panels, no return screen and a hidden navigation bar, so a plain row
// gives only its name and two lists.
struct BackRow {
    const char* name;
    QStringList open;
    QStringList after;
    // Goes to panelsOnOpen for the whole row, so a PanelForm lower in the stack would start with
    // it too; only the top one is read afterwards.
    int panels = 0;       // panels of the top screen's own
    int panelsAfter = -1; // -1: not checked
    // Checked in every row, unlike the panels: leaving it false demands that the bar is hidden
    // after the press.
    bool navShownAfter = false;
    QString returnScene;       // Globals.AnalyticsReturnScene
    bool mainBarBelow = false; // the main bar showed over the first screen when the next opened
};

// The rows share one shell, so each sets up everything that an earlier one may have changed. As an
// example, the filter row with 2 panels opens Jobs and Filter, presses once and expects both
// screens still open with 1 panel left.
TEST_F(Navigation, BackKeyTable) {
    const QList<BackRow> rows = {
        {"dashboard ignores it", {scene::Home}, {scene::Home}},
        {"start menu ignores it", {scene::Selector}, {scene::Selector}},
        {"sites ignore it", {scene::Sites}, {scene::Sites}},
        {"stock ignores it", {scene::Items}, {scene::Items}},
        {"jobs over sites close", {scene::Sites, scene::Jobs}, {scene::Sites}},
        {"jobs opened alone stay", {scene::Jobs}, {scene::Jobs}},
        {"jobs stay while a job detail is open",
         {scene::Sites, scene::Detail, scene::Jobs},
         {scene::Sites, scene::Detail, scene::Jobs}},
        {"checklists over jobs close", {scene::Jobs, scene::Checklists}, {scene::Jobs}},
        {"checklists over a job detail close", {scene::Detail, scene::Checklists}, {scene::Detail}},
        {"checklists hide their open panel first",
         {scene::Jobs, scene::Checklists},
         {scene::Jobs, scene::Checklists},
         1,
         0},
        {"checklists opened alone stay", {scene::Checklists}, {scene::Checklists}},
        {"alerts hide their detail panel", {scene::Alerts}, {scene::Alerts}, 1, 0},
        {"alerts with no panel stay", {scene::Alerts}, {scene::Alerts}},
        {"filter with nothing open does nothing", {scene::Jobs, scene::Filter}, {scene::Jobs, scene::Filter}},
        {"filter steps back through its pickers",
         {scene::Jobs, scene::Filter},
         {scene::Jobs, scene::Filter},
         2,
         1},
        {"analytics at the top level return", {scene::Analytics}, {scene::Jobs}, 0, -1, true, scene::Jobs},
        {"analytics step back through their panels",
         {scene::Analytics},
         {scene::Analytics},
         1,
         0,
         false,
         scene::Jobs},
        {"analytics without a return screen go home", {scene::Analytics}, {scene::Home}, 0, -1, true},
        {"a job detail closes and gives the screen below its main bar back",
         {scene::Jobs, scene::Detail},
         {scene::Jobs},
         0,
         -1,
         true,
         {},
         true},
        {"a job detail over analytics closes and leaves the main bar hidden",
         {scene::Analytics, scene::Detail},
         {scene::Analytics}},
        {"the user chooser closes", {scene::Jobs, scene::Selection}, {scene::Jobs}},
        {"the report viewer closes", {scene::Checklists, scene::PdfViewer}, {scene::Checklists}, 0, -1, true, {}, true},
        {"the report viewer over a job's checklists leaves their own bar alone",
         {scene::Jobs, scene::Checklists, scene::PdfViewer},
         {scene::Jobs, scene::Checklists}},
        {"the report viewer over analytics keeps the navigation hidden",
         {scene::Analytics, scene::PdfViewer},
         {scene::Analytics}},
        {"about closes and reveals what it was opened from", {scene::Home, scene::About}, {scene::Home}},
        {"the common rule closes the top screen", {scene::Home, scene::ChecklistList}, {scene::Home}},
        {"the common rule never closes Assessment",
         {scene::Home, scene::Assessment},
         {scene::Home, scene::Assessment}},
        {"the common rule never closes ImagesForm",
         {scene::Home, scene::ImagesForm},
         {scene::Home, scene::ImagesForm}},
    };
    for (const BackRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Written for each row, also when null: the row before "analytics without a return screen
        // go home" leaves Jobs here, and with that value still set the key would lead to Jobs
        // instead of Home.
        globals.AnalyticsReturnScene = row.returnScene;
        // An earlier row may end with the bar shown. Starting hidden makes a shown bar afterwards
        // the work of this row.
        manager().HideNav();
        // Has to come before the screens are opened, as the forms take their count when they are
        // made.
        PanelForm::panelsOnOpen = row.panels;
        for (qsizetype i = 0; i < row.open.size(); ++i) {
            i == 0 ? scenes().OpenAlone(row.open[i]) : scenes().OpenOnTop(row.open[i]);
            // Between the first and the second opening, so that the second screen finds the bar
            // showing below it. Called after the loop, it would show the bar over the top screen,
            // which is a different case.
            if (i == 0 && row.mainBarBelow) manager().ShowNav();
        }
        back();
        EXPECT_EQ(scenes().OpenScenes(), row.after);
        if (row.panelsAfter >= 0) {
            EXPECT_EQ(topPanels(), row.panelsAfter);
        }
        EXPECT_EQ(manager().navShown(), row.navShownAfter);
        // A press that a screen ignores must not fall through to the exit rule either, so no row
        // may quit or raise the toast. A toast raised in one row could also change what the next
        // press does.
        EXPECT_EQ(services.quitCount, 0);
        EXPECT_FALSE(qmlKit.IsToastShowing());
    }
}

// With a single screen open the common rule has nothing to close. The toast is what remembers the
// first press: a second one quits only while the toast is still clear enough to count as showing.
TEST_F(Navigation, BackOnTheLastScreenAsksForASecondPressThenQuits) {
    scenes().OpenAlone(scene::Registration);
    back();
    EXPECT_TRUE(qmlKit.IsToastShowing());
    EXPECT_EQ(qmlKit.toastText(), QStringLiteral("Press back again to exit."));
    EXPECT_EQ(services.quitCount, 0);
    back();
    // The fake services count the request to quit and the test goes on, so the same shell can take
    // a third press below.
    EXPECT_EQ(services.quitCount, 1);

    // Once the toast has faded below 0.9 the next press asks again instead of quitting.
    qmlKit.setToastOpacity(0.85);
    back();
    EXPECT_EQ(services.quitCount, 1);
    EXPECT_TRUE(qmlKit.IsToastShowing());
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Registration}));
}

// One press is taken by the first of these that applies: the spinner, the dialog, the drawer, then
// the screens. Each stage is set up with the next one already waiting behind it, so a press that
// did two things would be noticed.
TEST_F(Navigation, TheKitComesFirst) {
    open({scene::Jobs, scene::Detail});
    bool affirmed = false;

    // A running server operation: nothing at all.
    qmlKit.SetSpinnerShown(true);
    // Raised while the spinner shows, so that the first press has a dialog it could wrongly
    // dismiss.
    qmlKit.Confirm(
        QStringLiteral("Delete?"), [&] { affirmed = true; }, QStringLiteral("Delete"),
        QStringLiteral("Delete job"), DialogIcon::None, QStringLiteral("Cancel"));
    back();
    EXPECT_TRUE(qmlKit.IsDialogShown());
    qmlKit.SetSpinnerShown(false);

    // A dialog: dismissed as a tap on its background would, without its action.
    manager().EnableNav(true);
    // Opens the drawer behind the dialog. The next press must take the dialog alone and leave the
    // drawer open for the one after it.
    manager().OnClickMenu();
    back();
    EXPECT_FALSE(qmlKit.IsDialogShown());
    EXPECT_FALSE(affirmed);
    EXPECT_TRUE(manager().IsDrawerOpen());

    // The drawer: closed, and nothing else.
    back();
    EXPECT_FALSE(manager().IsDrawerOpen());
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Jobs, scene::Detail}));

    // With the spinner, dialog and drawer gone the press reaches the screens at last, and Detail
    // closes over Jobs.
    back();
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Jobs}));
}

// Calls the common rule directly, without the choice by screen that BackReleased makes first. A
// return screen is opened alone in place of About, even though About is the last screen open.
TEST_F(Navigation, CommonRuleWithAReturnScreen) {
    SceneHelper helper(*shell);
    scenes().OpenAlone(scene::About);
    helper.HandleBackButton(scene::Home);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home}));
    // No return screen and only Home open, so the rule asks for a second press. BackKeyTable
    // expects Home to ignore the key, which means that BackReleased must not hand Home on to this
    // rule.
    helper.HandleBackButton(QString());
    EXPECT_EQ(qmlKit.toastText(), SceneHelper::PressBackAgain);
    EXPECT_TRUE(helper.ToastIsShowing());
}

// The steps build on each other: each click starts from the screens that the one before it left
// open.
TEST_F(Navigation, AnalyticsAndStockEntries) {
    // Shown first, so that the hidden bar after the click on analytics is the effect of that
    // click.
    manager().ShowNav();
    scenes().OpenAlone(scene::Home);

    manager().OnClickAnalytics();
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Analytics}));
    EXPECT_FALSE(manager().navShown());
    // A screen over analytics makes the repeated click visible: opening analytics alone again
    // would drop the viewer.
    scenes().OpenOnTop(scene::PdfViewer);
    manager().OnClickAnalytics(); // already open: nothing
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Analytics, scene::PdfViewer}));

    manager().OnClickItems(); // closes analytics first
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Items}));
    scenes().OpenOnTop(scene::Analytics);
    manager().OnClickAnalytics(); // stock open: closed; analytics already open: stop
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Analytics}));

    // Set just before the click, so that the screen returned to does not depend on what the
    // earlier clicks stored.
    globals.AnalyticsReturnScene = scene::Jobs;
    manager().OnClickWorkflow();
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Jobs}));
    EXPECT_TRUE(manager().navShown());
    manager().OnClickWorkflow(); // neither analytics nor stock open: nothing
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Jobs}));
}

TEST_F(Navigation, MenuEntriesHighlightAndOpenAlone) {
    // Both colours have the same alpha, 0x8A; only the red, green and blue parts tell the chosen
    // entry from the others.
    const QColor selected(0x00, 0x6B, 0xFF, 0x8A), plain(0, 0, 0, 0x8A);
    const QList<std::tuple<QString, int, QString>> entries = {{QStringLiteral("btnDashboard"), 0, scene::Home},
                                                              {QStringLiteral("btnJobs"), 1, scene::Jobs},
                                                              {QStringLiteral("btnChecklists"), 2, scene::Checklists},
                                                              {QStringLiteral("btnAlerts"), 3, scene::Alerts},
                                                              {QStringLiteral("btnSites"), 4, scene::Sites}};
    manager().EnableNav(true);
    for (const auto& [name, entry, id] : entries) {
        // Selector is the target of none of the entries, so an entry that opened nothing could not
        // pass on the screen left by the round before.
        scenes().OpenAlone(scene::Selector);
        manager().OnClickMenu();
        manager().MenuEntryChosen(name);
        EXPECT_FALSE(manager().IsDrawerOpen());
        EXPECT_EQ(scenes().OpenScenes(), QStringList({id}));
        // Looks at the whole menu, not just the chosen entry. After btnJobs entry 1 must be
        // highlighted and entry 0, chosen in the previous round, must be plain again.
        for (int i = 0; i < manager().menu()->size(); ++i)
            EXPECT_EQ(manager().menu()->at(i).color, i == entry ? selected : plain) << entry << " " << i;
    }
}

TEST_F(Navigation, AnUnknownMenuEntryOnlyClosesTheDrawer) {
    manager().EnableNav(true);
    scenes().OpenAlone(scene::Home);
    manager().OnClickMenu();
    manager().MenuEntryChosen(QStringLiteral("btnNoSuchEntry"));
    EXPECT_FALSE(manager().IsDrawerOpen());
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home}));
}

// Both ways in are used, OnClickMenu while disabled and MenuVisible while enabled.
TEST_F(Navigation, TheDrawerOpensOnlyWhileEnabled) {
    manager().EnableNav(false);
    manager().OnClickMenu();
    EXPECT_FALSE(manager().IsDrawerOpen());
    manager().EnableNav(true);
    manager().MenuVisible();
    EXPECT_TRUE(manager().IsDrawerOpen());
    manager().EnableNav(false); // disabling closes it
    EXPECT_FALSE(manager().IsDrawerOpen());
}

// isNull is stricter than isEmpty: a text set to "" would fail, so the request has to be as if
// never filled in.
TEST_F(Navigation, CloseOpenScenesReplacesTheFilterEvenWithNothingOpen) {
    globals.Request.Search = QStringLiteral("pump");
    globals.Request.DateFrom = QStringLiteral("01/02/2026");
    manager().CloseOpenScenes();
    EXPECT_TRUE(globals.Request.Search.isNull());
    EXPECT_TRUE(globals.Request.DateFrom.isNull());

    open({scene::Home, scene::Jobs, scene::Detail, scene::Checklists});
    manager().CloseOpenScenes();
    // Detail stays although it was neither at the bottom nor on top, so the name promises more
    // than happens: only Home, Jobs and Checklists are closed here.
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Detail}));
}

TEST_F(Navigation, FilterButtonAndSiteNaming) {
    // Gives the filter today's dates. Without them the empty dates would count as a change and the
    // button would not start out white.
    globals.StartUp(Globals::Today());
    globals.filterListType = FilterListType::Normal;
    // A bare QObject is enough, because setting an undeclared property by name makes it a dynamic
    // one that can be read back.
    QObject button;
    manager().SetFilterButton(&button);
    EXPECT_EQ(button.property("color").value<QColor>(), QColor(Qt::white));
    globals.FilterTeam = QStringLiteral("All Teams");
    manager().SetFilterButton(&button);
    EXPECT_EQ(button.property("color").value<QColor>(), QColor(0xFF, 0x99, 0x00));
    EXPECT_EQ(manager().filterButtonColor(), QColor(0xFF, 0x99, 0x00));

    EXPECT_EQ(manager().txtSite(), QStringLiteral("Sites"));
    // The plural is the name with an "s" added, so "Branch" gives "Branchs", both in the label and
    // in menu entry 4. The new name shows once SetupSiteNaming has run.
    globals.SiteName = QStringLiteral("Branch");
    manager().SetupSiteNaming();
    EXPECT_EQ(manager().txtSite(), QStringLiteral("Branchs"));
    EXPECT_EQ(manager().menu()->at(4).text, QStringLiteral("Branchs"));
}

TEST_F(Navigation, AboutRecordsTheScreenToReturnTo) {
    globals.currentScene = scene::Jobs;
    scenes().OpenAlone(scene::Jobs);
    manager().About();
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Jobs, scene::About}));
    EXPECT_EQ(manager().AboutReturnScene(), scene::Jobs);
}

TEST_F(Navigation, StartUpSetsTheFilterDatesAndOpensTheFirstScreen) {
    setConfig([](AppConfig& c) { c.FirstScene = scene::NewOrExisting; });
    // Made again after the configuration was changed, so the result does not depend on what the
    // shell from SetUp had already read.
    makeShellWithQmlKit();
    shell->StartUp();
    EXPECT_EQ(globals.Request.DateFrom, Globals::Today());
    EXPECT_EQ(globals.Request.DateTo, Globals::Today());
    EXPECT_EQ(globals.Request.Value, Values::Job);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::NewOrExisting}));
}

TEST_F(Navigation, LoadSceneAfterDismissingAlertWaitsForTheDialog) {
    scenes().OpenAlone(scene::Home);
    qmlKit.Alert(QStringLiteral("Body"), QStringLiteral("Title"), DialogIcon::None);
    qmlKit.Alert(QStringLiteral("Second"), QStringLiteral("Title"), DialogIcon::None);
    // Returns at once with both alerts still up; the change of screen comes later, from the event
    // loop, which is why the checks below wait.
    manager().LoadSceneAfterDismissingAlert(scene::Registration);
    // A condition that never holds turns waitUntil into a plain wait of 300 ms in which the event
    // loop still runs, long enough for a switch made too early to show.
    ASSERT_TRUE(waitUntil([] { return false; }, 300) == false);
    EXPECT_EQ(scenes().Top(), scene::Home);
    qmlKit.dismiss();
    // Two alerts were queued, so the first dismissal only brings the second to the front and Home
    // must stay.
    ASSERT_FALSE(waitUntil([&] { return scenes().Top() == scene::Registration; }, 300)); // one still in front
    qmlKit.dismiss();
    EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
}

} // namespace
} // namespace kelvaro::testing
