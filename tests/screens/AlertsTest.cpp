// The alerts screen: the tabs and the status they send, paging, the priority bars, the details
// panel and the back key.
#include "ScreenFixture.h"

#include "demo/Faults.h"
#include "display/AnswerLabels.h"
#include "display/Culture.h"
#include "records/json/Json.h"
#include "screens/alerts/AlertEntry.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "service/AlertWatch.h"
#include "service/Sync.h"
#include "shell/EntryModel.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Serves two purposes: pagesAsked() matches request paths by this ending, and the failure test
// builds its fault from it.
const QString AlertsRoute = QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag");

// Opens the real alerts form against the test service and lets each test compare three things: the
// requests sent, the rows held and what the shell shows. The service's request log grows until
// clearRequests(), so a test clears it before the step whose requests it counts.
class AlertsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host.factories.insert(scene::Alerts, [] { return new AlertsForm; });
    }
    // The alerts screen over every date, with its first page; its list watched by the model tester.
    AlertsForm* openAlerts() {
        // The dates are set before the scene opens, because opening it already asks for the first
        // page.
        allDates();
        scenes().OpenAlone(scene::Alerts);
        auto* form = qobject_cast<AlertsForm*>(scenes().Form(scene::Alerts));
        EXPECT_TRUE(form);
        // ASSERT_TRUE cannot be used in a function that returns a value, so failure is passed on
        // as null and each caller asserts the pointer.
        if (!form) return nullptr;
        // Attached before the first page is waited for, so the arrival of those rows is checked
        // too. In Fatal mode a broken model rule ends the program at the point where it happens.
        tester = std::make_unique<QAbstractItemModelTester>(
            form->pnlScroll(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_TRUE(idle(form));
        return form;
    }
    // The Request of each alerts page asked for since the requests were last cleared.
    QList<Request> pagesAsked() const {
        QList<Request> out;
        // Other calls to the service are skipped by their path. The parsed body is dereferenced
        // unchecked, so each matching request must hold a readable Request.
        for (const auto& r : service->requests())
            if (r.path.endsWith(AlertsRoute)) out.append(*json::read<Request>(r.body));
        return out;
    }
    // The row offsets asked for, in order: with pages of 40, the first page gives 0 and the second
    // 40.
    static QList<int> starts(const QList<Request>& asked) {
        QList<int> out;
        for (const Request& r : asked)
            out.append(r.Start);
        return out;
    }
    // Looks the role up backwards, from name to number. key() gives 0 for an unknown name, which
    // is Qt::DisplayRole, so a misspelt name reads another role and raises no error.
    static QVariant role(AlertsForm* form, int row, const QByteArray& name) {
        auto* model = form->pnlScroll();
        return model->data(model->index(row), model->roleNames().key(name));
    }

    // Kept in the fixture so that later pages, tab changes and reloads are watched as well, not
    // just the opening.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// A fixed alert in which only the priority varies; nullopt stands for an alert that carries none.
// The day and month differ, so the expected text 03/05/2024 shows that the day comes first.
ChecklistException alertOf(std::optional<qint32> priority) {
    ChecklistException a;
    a.PriorityID = priority;
    a.Question = QStringLiteral("Fire exit clear");
    a.LogType = QStringLiteral("Site Visit");
    a.LogDate = *DateTimeOffset::fromParts(2024, 5, 3, 9, 5, 7, 0, 120);
    return a;
}

// Every tab change must drop the rows held and ask once, from Start 0. Two pages are loaded
// beforehand so that an offset carried over would show as 80.
TEST_F(AlertsTest, TheTabsSendTheirStatusAndStartAgainFromTheFirstRow) {
    globals.Request.Status = 2; // left by the last visit: the screen opens on all
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    ASSERT_EQ(pagesAsked().size(), 1);
    EXPECT_EQ(pagesAsked()[0].Status, 0);
    EXPECT_EQ(alerts->selectedTab(), 0);
    EXPECT_EQ(globals.currentScene, scene::Alerts);
    EXPECT_EQ(shell->managerForm().txtMainTitle(), QStringLiteral("ALERTS"));
    ASSERT_EQ(alerts->alerts().size(), 40);

    alerts->OnScroll(-0.1); // a second page, which the tabs drop
    ASSERT_TRUE(idle(alerts));
    ASSERT_EQ(alerts->alerts().size(), 80);

    // Each tab differs from the one selected before it (0, then 1, 2 and back to 0), so every
    // SelectTab is a real change and must send a request.
    const struct {
        int tab;
        qint32 status;
    } tabs[] = {{1, 1}, {2, 2}, {0, 0}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        service->clearRequests();
        alerts->SelectTab(t.tab);
        ASSERT_TRUE(idle(alerts));
        ASSERT_EQ(pagesAsked().size(), 1);
        EXPECT_EQ(pagesAsked()[0].Status, t.status);
        EXPECT_EQ(pagesAsked()[0].Start, 0);
        EXPECT_EQ(globals.Request.Status, t.status);
        ASSERT_FALSE(alerts->alerts().isEmpty());
        // The status sent is also the PriorityID the rows must have. Status 0 asks for all
        // priorities, so there is no single value to compare with.
        if (t.status != 0) {
            for (const ChecklistException& a : alerts->alerts())
                EXPECT_EQ(a.PriorityID, t.status) << a.Question.toStdString();
        }
        // The chosen tab's marker dark, the others transparent.
        auto* model = alerts->pnlFilterMenu();
        for (int i = 0; i < model->rowCount(); ++i)
            EXPECT_EQ(model->data(model->index(i), model->roleNames().key("Image")).value<QColor>(),
                      i == t.tab ? QColor(0x40, 0x40, 0x40) : QColor(255, 255, 255, 0));
    }
}

// The dates are changed in the shared globals.Request and UpdateFilter() is called by hand, so the
// reload is tested apart from the filter screen's own controls.
TEST_F(AlertsTest, AFilterChangeReloadsTheFirstPageAndColoursTheFilterButton) {
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    alerts->OnScroll(-0.1);
    ASSERT_TRUE(idle(alerts));
    ASSERT_EQ(alerts->alerts().size(), 80);
    // Every date differs from the filter's defaults.
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(0xFF, 0x99, 0x00));

    // The filter button opens the filter screen on top.
    alerts->OnFilter();
    EXPECT_EQ(scenes().OpenScenes(), (QStringList{scene::Alerts, scene::Filter}));
    scenes().Close(scene::Filter);

    // The filter back at its defaults: today only.
    globals.Request.DateFrom = Globals::Today();
    globals.Request.DateTo = Globals::Today();
    service->clearRequests();
    alerts->UpdateFilter();
    ASSERT_TRUE(idle(alerts));
    // A single request from 0, although 80 rows were held: the list starts again and does not
    // continue at 80.
    EXPECT_EQ(starts(pagesAsked()), QList<int>{0});
    EXPECT_EQ(pagesAsked()[0].DateFrom, Globals::Today());
    // At most one page may remain. Rows added to the old ones would leave 80 or more.
    EXPECT_LE(alerts->alerts().size(), 40);
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(Qt::white));
}

// Follows the paging offset through a success, a failure and a retry: 40, then 80, then 80 again.
// The offset may move on only when rows have arrived.
TEST_F(AlertsTest, EachPageIsAskedOnceAndAFailedPageKeepsTheRows) {
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    ASSERT_EQ(alerts->alerts().size(), 40);
    service->clearRequests();

    // The three pulls are made without waiting in between, so the last one comes before any page
    // has been received. Together they may cause one request, with Start 40.
    alerts->OnScroll(0.3); // not past the end
    alerts->OnScroll(-0.05);
    alerts->OnScroll(-0.3); // a page is loading: nothing more
    ASSERT_TRUE(idle(alerts));
    EXPECT_EQ(starts(pagesAsked()), QList<int>{40});
    EXPECT_EQ(alerts->alerts().size(), 80);

    // The fault stays in force until clearFaults(), so every request to this route fails up to the
    // retry below.
    service->addFault(*demo::parseFault(AlertsRoute + QStringLiteral("=500")));
    service->clearRequests();
    const QList<ChecklistException> shown = alerts->alerts();
    alerts->OnScroll(-0.1);
    ASSERT_TRUE(idle(alerts));
    EXPECT_EQ(starts(pagesAsked()), QList<int>{80});
    EXPECT_EQ(alerts->alerts(), shown);
    EXPECT_FALSE(alerts->pnlNoAlerts());
    // A failed page must not be taken for an empty one: marking the end here would stop the list
    // from asking again.
    EXPECT_FALSE(alerts->pnlScroll()->atEnd());
    // Stops the test if there is no dialog, as last() must not be called on an empty list.
    ASSERT_FALSE(kit.dialogs.isEmpty());
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Connection to Servers"));

    // The next pull asks for the same page again, and it joins the rows.
    kit.Dismiss();
    service->clearFaults();
    service->clearRequests();
    alerts->OnScroll(-0.1);
    ASSERT_TRUE(idle(alerts));
    EXPECT_EQ(starts(pagesAsked()), QList<int>{80});
    EXPECT_GT(alerts->alerts().size(), 80);
    // The 80 rows from before the failure must still lead the list unchanged, with the retried
    // page after them.
    EXPECT_EQ(alerts->alerts().mid(0, 80), shown);
}

// Opens the scene itself and not through openAlerts(), whose allDates() would replace the range
// set here.
TEST_F(AlertsTest, NothingFoundShowsTheEmptyPanel) {
    // Long before the demo company's jobs.
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-400));
    globals.Request.DateTo = dayText(QDate::currentDate().addDays(-300));
    scenes().OpenAlone(scene::Alerts);
    auto* alerts = qobject_cast<AlertsForm*>(scenes().Form(scene::Alerts));
    ASSERT_TRUE(alerts && idle(alerts));
    EXPECT_TRUE(alerts->alerts().isEmpty());
    EXPECT_TRUE(alerts->pnlNoAlerts());
}

// Tests the row mapping on a bare model, with no screen or service. Priorities 0, 6 and 8 and a
// missing one must all give white and an empty text, so an unknown value never borrows the look of
// a known one.
TEST_F(AlertsTest, ThePriorityBarHasTheColourOfItsPriorityAndWhiteForAnyOther) {
    const struct {
        std::optional<qint32> priority;
        QColor colour;
        const char* text;
    } rows[] = {{1, QColor(0xFF, 0x00, 0x00), "Critical"}, {2, QColor(0xF9, 0xA5, 0x1B), "High"},
                {3, QColor(0x70, 0xB6, 0xC1), "Medium"},   {4, QColor(0x5A, 0x5A, 0x5A), "Low"},
                {8, QColor(Qt::white), ""},                {6, QColor(Qt::white), ""},
                {0, QColor(Qt::white), ""},                {std::nullopt, QColor(Qt::white), ""}};
    QList<ChecklistException> list;
    for (const auto& r : rows)
        list.append(alertOf(r.priority));
    RecordListModel<ChecklistException> model(AlertEntry::Roles());
    // Declared after the model it watches, so it is destroyed first.
    QAbstractItemModelTester check(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(list);
    const auto get = [&](int row, const QByteArray& name) {
        return model.data(model.index(row), model.roleNames().key(name));
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get(i, "imgPriority").value<QColor>(), rows[i].colour);
        EXPECT_EQ(get(i, "txtPriority").toString(), QString::fromLatin1(rows[i].text));
    }
    EXPECT_EQ(get(0, "txtLogDate").toString(), QStringLiteral("03/05/2024, 09:05"));
    EXPECT_EQ(get(0, "txtQuestion").toString(), QStringLiteral("Fire exit clear"));
}

// An alert carries its question's type by name and the answer as the operator's app wrote it;
// the row and the details show it as analytics labels it, never the bare code.
TEST_F(AlertsTest, AnswersReadAsAnalyticsLabelsThem) {
    const struct {
        const char* type;
        const char* answer;
        const char* shown;
    } cases[] = {{"Boolean", "F", "No"},          {"Boolean", "T", "Yes"},     {"RAG", "R", "Poor"},
                 {"RAG", "A", "Fair"},            {"rag", "G", "Good"},        {"4", "G", "Good"},
                 {"Rating", "2", "Bad"},          {"Rating", "9", "N/A"},      {"Option", "Replace", "Replace"},
                 {"Character", "Leaking", "Leaking"}, {"", "F", "F"},         {"Sundial", "R", "R"}};
    QList<ChecklistException> list;
    for (const auto& c : cases) {
        ChecklistException a = alertOf(1);
        a.QuestionType = QString::fromLatin1(c.type);
        a.Answer = QString::fromLatin1(c.answer);
        list.append(a);
    }
    RecordListModel<ChecklistException> model(AlertEntry::Roles());
    model.setRows(list);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].type + std::string(" ") + cases[i].answer);
        EXPECT_EQ(model.data(model.index(i), model.roleNames().key("txtAnswer")).toString(),
                  QString::fromLatin1(cases[i].shown));
    }

    // The demo's alerts: each coded answer shown as its label, in the list and in the details.
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    const QList<ChecklistException> rows = alerts->alerts();
    // Only these three types hold codes in this check; rows of other types are skipped.
    const QHash<QString, QuestionTypeId> codedTypes = {
        {"Boolean", QuestionTypeId::Boolean}, {"RAG", QuestionTypeId::RAG}, {"Rating", QuestionTypeId::Rating}};
    int coded = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const ChecklistException& a = rows[i];
        if (!codedTypes.contains(a.QuestionType)) continue;
        ++coded;
        SCOPED_TRACE(a.QuestionType.toStdString() + " " + a.Answer.toStdString());
        const QString label = AnswerLabels::FormartAnswer(codedTypes[a.QuestionType], a.Answer);
        // "N/A" would mean that the code was not recognised, and then the comparisons below would
        // merely match two failures.
        EXPECT_NE(label, QStringLiteral("N/A"));
        EXPECT_EQ(role(alerts, i, "txtAnswer").toString(), label);
        alerts->ViewAlertDetails(i);
        EXPECT_EQ(alerts->txtAnswer(), label);
        // Closes the details before the next row, so each pass opens them from the list.
        alerts->OnBackButton();
    }
    // Without at least one coded row, the loop above would have compared nothing.
    EXPECT_GT(coded, 0);
}

// Covers the back key in three states: no details, details under a spinner, and details alone. The
// rows are copied and the requests cleared at the start, so the final checks also show that
// opening and closing details neither reloads nor alters the list.
TEST_F(AlertsTest, BackClosesTheDetailsAndNothingElse) {
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    const QList<ChecklistException> rows = alerts->alerts();
    ASSERT_GT(rows.size(), 3);
    service->clearRequests();
    // The full state of the plain list: one open scene, the same rows, no request or toast, and
    // the menu and filter buttons in place of the back button. It is run after each way of closing
    // the details.
    const auto unchanged = [&] {
        EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Alerts});
        EXPECT_EQ(alerts->alerts(), rows);
        EXPECT_TRUE(paths().isEmpty());
        EXPECT_TRUE(kit.toasts.isEmpty());
        EXPECT_FALSE(alerts->pnlDetails());
        EXPECT_TRUE(alerts->btnMenu() && alerts->btnFilter() && !alerts->btnBack());
        EXPECT_TRUE(shell->managerForm().navShown());
        EXPECT_EQ(shell->managerForm().txtMainTitle(), QStringLiteral("ALERTS"));
    };

    // No details shown: the back key does nothing here, not even the press-again notice.
    SceneHelper::BackReleased(*shell);
    SceneHelper::BackReleased(*shell);
    unchanged();

    // The row count is the first index past the end; asking for it must leave the panel closed.
    alerts->ViewAlertDetails(int(rows.size())); // no such row
    EXPECT_FALSE(alerts->pnlDetails());
    alerts->ViewAlertDetails(3);
    const ChecklistException& a = rows[3];
    EXPECT_TRUE(alerts->pnlDetails());
    EXPECT_TRUE(alerts->btnBack());
    EXPECT_FALSE(alerts->btnMenu() || alerts->btnFilter());
    EXPECT_FALSE(shell->managerForm().navShown()); // the panel's own bar instead
    EXPECT_EQ(alerts->txtJobRef(), a.JobReference);
    EXPECT_EQ(alerts->txtOrder(), a.JobOrderNumber);
    EXPECT_EQ(alerts->txtSite(), a.SiteName);
    EXPECT_EQ(alerts->txtOperator(), a.Operator);
    EXPECT_EQ(alerts->txtChecklist(), a.ChecklistName);
    EXPECT_EQ(alerts->txtSection(), a.SectionName);
    EXPECT_EQ(alerts->txtQuestion(), a.Question);
    EXPECT_EQ(alerts->txtQuestionText(), a.QuestionText);
    // Compared with AnswerText() and not with a.Answer, because the panel shows the label and not
    // the stored code.
    EXPECT_EQ(alerts->txtAnswer(), AlertEntry::AnswerText(a));
    EXPECT_EQ(alerts->txtComments(), a.AnswerComment);
    EXPECT_EQ(alerts->txtLog(), a.LogType + QStringLiteral(" - ") + Culture::current().dateTime(a.LogDate));
    // Guards the comparisons above: two empty texts would be equal even if the panel had never
    // been filled.
    EXPECT_FALSE(a.SectionName.isEmpty() || a.QuestionText.isEmpty() || a.LogType.isEmpty());
    EXPECT_EQ(alerts->imgDetailPriority(), AlertEntry::PriorityColour(a.PriorityID));

    // While the spinner turns the back key waits; then it closes the details only.
    kit.spinnerShown = true;
    SceneHelper::BackReleased(*shell);
    EXPECT_TRUE(alerts->pnlDetails());
    kit.spinnerShown = false;
    SceneHelper::BackReleased(*shell);
    unchanged();

    // The panel's back button does the same.
    alerts->ViewAlertDetails(0);
    alerts->OnBackButton();
    unchanged();
}

// About replaces the alerts in the list of open scenes, so the way back depends on the scene that
// the manager form has noted.
TEST_F(AlertsTest, TheAboutButtonReturnsToTheAlerts) {
    auto* alerts = openAlerts();
    ASSERT_TRUE(alerts);
    alerts->About();
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::About});
    EXPECT_EQ(shell->managerForm().AboutReturnScene(), scene::Alerts);
}

// A notice's activation through the shell, and the count on the side menu's Alerts entry as the
// alerts are seen: one alert's details, then the list under them; a user reset forgets the count.
TEST_F(AlertsTest, ANoticeOpensItsAlertAndTheCountClearsAsAlertsAreSeen) {
    // The order matters: notices are switched on and a first check is made before any alert is
    // raised. After that check the menu count is still empty, so the counts that follow come from
    // the raised alerts alone.
    AlertWatch& watch = shell->alertWatch();
    NoticeSettings on;
    on.On = true;
    ASSERT_TRUE(watch.saveSettings(on));
    ASSERT_TRUE(wait(watch.check()));
    // Finds the menu entry anew on each call, so the result is its current text; an empty string
    // means that nothing is unseen.
    const auto menuCount = [this] {
        EntryModel& menu = *shell->managerForm().menu();
        return menu.at(menu.indexOf(QStringLiteral("btnAlerts"))).detail;
    };
    EXPECT_EQ(menuCount(), QString());
    for (int priority : {1, 2}) {
        // Each alert gets a check of its own, so two separate notices result, and the first
        // belongs to priority 1.
        service->raiseAlert(priority);
        ASSERT_TRUE(wait(watch.check()));
    }
    ASSERT_EQ(services.notices.size(), 2);
    EXPECT_EQ(menuCount(), QStringLiteral("2"));
    scenes().OpenAlone(scene::Home);
    auto* home = qobject_cast<HomeForm*>(scenes().Form(scene::Home));
    ASSERT_TRUE(home);
    ASSERT_TRUE(idle(home));
    EXPECT_EQ(home->txtUnseenAlerts(), QStringLiteral("2 new"));

    // activate() opens the alerts screen itself, so the dates must be widened before it is called.
    allDates();
    // The first notice is for the alert raised with priority 1, which is why "Raised alert 1" and
    // "Critical" are expected. Its details cover the list, so the count drops from 2 to 1 and not
    // to nothing.
    watch.activate(services.notices.first().tag);
    auto* alerts = qobject_cast<AlertsForm*>(scenes().Form(scene::Alerts));
    ASSERT_TRUE(alerts);
    ASSERT_TRUE(idle(alerts));
    EXPECT_TRUE(alerts->pnlDetails());
    EXPECT_EQ(alerts->txtQuestion(), QStringLiteral("Raised alert 1"));
    EXPECT_EQ(alerts->txtDetailPriority(), QStringLiteral("Critical"));
    EXPECT_TRUE(alerts->btnBack());
    EXPECT_EQ(menuCount(), QStringLiteral("1")) << "only the alert whose details show is seen";

    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(alerts->pnlDetails());
    EXPECT_EQ(menuCount(), QString()) << "the list under the details is seen too";

    // A group's notice opens the list.
    watch.activate(QString(AlertWatch::ListTag));
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Alerts});
    ASSERT_TRUE(idle(qobject_cast<AlertsForm*>(scenes().Form(scene::Alerts))));

    service->raiseAlert(3);
    ASSERT_TRUE(wait(watch.check()));
    // The reset is only tested if something is left to forget, so one unseen alert is required
    // first.
    ASSERT_EQ(watch.unseen(), 1);
    const bool mayRegister = wait(shell->sync().RemoveUserData());
    ASSERT_TRUE(mayRegister);
    // The count is read after a manager is registered again, so the old count must not come back
    // with the new registration.
    registerManager();
    EXPECT_EQ(watch.unseen(), 0) << "the reset forgets the count";
}

} // namespace
