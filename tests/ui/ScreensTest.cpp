// The QML side: the main window and every screen of the shell, registration and start menu load
// and show without a single QML warning; the recycling list and the jobs list reuse their delegates.
#include "shell/ShellFixture.h"

#include "testing/QtPrinters.h"

#include "account/ExistingRegistrationForm.h"
#include "screens/start/SelectorForm.h"
#include "screens/about/AboutForm.h"
#include "shell/BackKey.h"
#include "shell/ListModelBase.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "storage/AdapterLocal.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <memory>
#include <optional>

// Pulls the statically linked QML module into the test binary. The macro has to stand at global
// scope, outside the namespaces below.
Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

namespace kelvaro::testing {
namespace {

// Filled from two sides, the message handler and the engine's warnings signal, and cleared in
// SetUp, so a test that ends by expecting it empty answers for its own run.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Every warning but the platform plugin's and our own logging categories counts.
void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray category(context.category ? context.category : "");
    // Critical and fatal messages count as well, since just debug and info are let off. A warning
    // in "qt.qml" is recorded, one in "qt.qpa.fonts" or "kelvaro.store" is not; a message without
    // a category is.
    if (type != QtDebugMsg && type != QtInfoMsg && !category.startsWith("qt.qpa") &&
        !category.startsWith("kelvaro."))
        g_warnings.append(message);
    if (g_previous) g_previous(type, context, message);
}

// Fixture that loads the real Main.qml into a window and has the shell show its scenes there, with
// the Escape key wired up through BackKey. Tests drive the shell from C++ and then look at the
// items that result.
class Screens : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The style has to be chosen before the first QML that uses Qt Quick Controls is loaded
        // and cannot change afterwards, so the static runs this once per process, not once per
        // test.
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Material"));
            return true;
        }();
        Q_UNUSED(styled);
        makeShellWithQmlKit();
        QmlWidgetKit::setInstance(&qmlKit);
        g_warnings.clear();
        // Installed before the engine exists, so that whatever is logged while Main.qml loads is
        // caught too.
        g_previous = qInstallMessageHandler(recordWarnings);
        engine = std::make_unique<QQmlApplicationEngine>();
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                g_warnings.append(e.toString());
        });
        qmlHost = std::make_unique<QmlSceneHost>(*engine);
        shell->setSceneHost(qmlHost.get());
        // Must come before load(), so that imports of the module are looked up in the resources.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
        // load() returns nothing; a QML file that failed to load shows itself by the missing root
        // object.
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_TRUE(window);
        qmlHost->setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
        backKey = std::make_unique<BackKey>(*shell);
        window->installEventFilter(backKey.get());
        shots = qEnvironmentVariable("KELVARO_UI_SHOTS");
    }
    void TearDown() override {
        // The scenes close while the engine and the window still exist. GoogleTest calls TearDown
        // even when an ASSERT in SetUp failed, so the resets below may meet pointers that are
        // still null, which unique_ptr allows.
        scenes().CloseAllNow();
        backKey.reset();
        engine.reset();
        qmlHost.reset();
        qInstallMessageHandler(g_previous);
        QmlWidgetKit::setInstance(nullptr);
        ShellTest::TearDown();
    }
    // Lets bindings, animations and a frame run, and keeps a picture when asked to.
    void show(const QString& name, int settleMs = 80) {
        // The condition never holds, so this waits out the full settleMs instead of returning
        // early.
        waitUntil([] { return false; }, settleMs);
        const QImage frame = window->grabWindow();
        EXPECT_FALSE(frame.isNull()) << name.toStdString();
        // Pictures are kept only when KELVARO_UI_SHOTS names a folder. The width goes into the
        // file name, so that the two sizes do not overwrite each other: "chooser-360.png" and
        // "chooser-800.png".
        if (!shots.isEmpty() && QDir().mkpath(shots))
            frame.save(shots + QLatin1Char('/') + name + QStringLiteral("-") +
                       QString::number(window->width()) + QStringLiteral(".png"));
    }
    QQuickItem* item(const QString& name) const {
        return window->contentItem()->findChild<QQuickItem*>(name);
    }
    // The first item of that name shown in the visual tree (the window's header and the popups
    // are not QObject children of its content).
    QQuickItem* visualItem(const QString& name) const {
        // Depth first, by childItems(). A hidden item ends the search of its whole branch, but its
        // siblings are still tried, so a hidden item does not mask a shown one of the same name.
        // It is a std::function because the lambda calls itself.
        std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* i) -> QQuickItem* {
            if (!i->isVisible()) return nullptr;
            if (i->objectName() == name) return i;
            for (QQuickItem* c : i->childItems())
                if (QQuickItem* found = walk(c)) return found;
            return nullptr;
        };
        return walk(window->contentItem());
    }

    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> qmlHost;
    std::unique_ptr<BackKey> backKey;
    QQuickWindow* window = nullptr;
    QString shots;
};

// Walks the same path at a narrow and a wide window: unregistered screens first, then a registered
// manager, the start menu, the drawer, the about screen and the dialogs. Warnings are judged once,
// after both widths, so the first failure message can hold findings from either.
TEST_F(Screens, EveryScreenLoadsAndShowsWithoutWarnings) {
    for (const int width : {360, 800}) {
        window->resize(width, width == 360 ? 740 : 1000);

        scenes().OpenAlone(scene::NewOrExisting);
        show(QStringLiteral("chooser"));
        scenes().OpenAlone(scene::User);
        show(QStringLiteral("user"));

        scenes().OpenAlone(scene::Registration);
        auto* reg = form<ExistingRegistrationForm>(scene::Registration);
        ASSERT_TRUE(reg);
        reg->setTxtEmail(QStringLiteral("a@b"));
        // Waits for the registration attempt to end, so that its outcome is on screen before the
        // picture is taken.
        wait(reg->Register());
        show(QStringLiteral("registration-message"));
        reg->setResetShown(true);
        show(QStringLiteral("registration-reset"));

        registerManager();
        scenes().OpenAlone(scene::Selector);
        auto* menu = form<SelectorForm>(scene::Selector);
        ASSERT_TRUE(menu);
        // The menu loads on its own time, which the fixed settle time of show() does not cover.
        ASSERT_TRUE(waitUntil([menu] { return !menu->loading(); }));
        show(QStringLiteral("start-menu-terms"));

        manager().OnClickStartJobs();
        scenes().OpenAlone(scene::Assessment); // a screen still to come: the placeholder
        manager().FilterMenuColors(2);
        manager().OnClickMenu();
        // Drawer and dialogs are animated, so they get 400 ms instead of the default 80 to come to
        // rest.
        show(QStringLiteral("drawer"), 400);
        manager().setDrawerOpen(false);

        manager().About();
        auto* about = form<AboutForm>(scene::About);
        ASSERT_TRUE(about);
        show(QStringLiteral("about"));
        about->ViewLastErrorDetailsClick();
        show(QStringLiteral("about-error"));

        qmlKit.Confirm(
            QStringLiteral("This will require you to register the device again."), [] {},
            QStringLiteral("YES"), QStringLiteral("Are you sure you wish to reset the User?"),
            DialogIcon::InfoOutline, QStringLiteral("NO"));
        show(QStringLiteral("confirmation"), 400);
        // Each dialog is closed before the next one opens, so that the pictures do not show one on
        // top of another.
        qmlKit.dismiss();
        qmlKit.DatePicker(
            QDate(2026, 12, 20), [](QDate) {}, QStringLiteral("444A5AFF"));
        show(QStringLiteral("date-picker"), 400);
        qmlKit.cancelDatePicker();
        qmlKit.Toast(QStringLiteral("Press back again to exit."));
        qmlKit.SetSpinnerShown(true);
        show(QStringLiteral("spinner-toast"), 400);
        qmlKit.SetSpinnerShown(false);

        scenes().CloseAllNow();
        // Undoes the registration made above: the second width has to start without a token and a
        // user, as the first did.
        ASSERT_TRUE(wait(AdapterLocal::DeleteToken()).ok());
        ASSERT_TRUE(AdapterLocal::Delete<User>().ok());
    }
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

// One bar, the about screen's own, however it was opened; closing it leads back to the screen it
// came from, with the main bar again.
TEST_F(Screens, AboutShowsOneBarAndClosesToTheScreenItCameFrom) {
    registerManager();
    globals.SiteName = globals.OperatorName = QStringLiteral("known");
    // Where the item of that name shows in the window (its top), by the visual tree.
    const auto shownAt = [this](const char* name) -> std::optional<qreal> {
        QQuickItem* found = visualItem(QString::fromLatin1(name));
        if (!found) return std::nullopt;
        return found->mapToScene(QPointF(0, 0)).y();
    };
    const auto home = [this] {
        auto* item = qobject_cast<QQuickItem*>(scenes().Item(scene::Home));
        return item && item->isVisible();
    };
    // An ASSERT in here leaves this lambda only; the test itself runs on. The wait asks for the
    // spinner to be gone as well, because the dashboard can be the top scene while it is still
    // loading.
    const auto openHome = [&] {
        manager().OnClickStartJobs();
        ASSERT_TRUE(waitUntil([&] { return scenes().Top() == scene::Home && !qmlKit.IsSpinnerShown(); }));
        show(QStringLiteral("about-home-before"));
        // An optional that holds 0 still counts as true, so a bar at the very top of the window
        // passes.
        ASSERT_TRUE(shownAt("pnlNavigation"));
        ASSERT_TRUE(shownAt("btnFilter"));
    };
    const auto oneBar = [&](const QString& picture) {
        show(picture, 300);
        EXPECT_FALSE(shownAt("pnlNavigation"));
        EXPECT_FALSE(shownAt("btnFilter"));
        // Compared with an optional of 0, this demands that the bar is shown and also that it
        // starts at the top edge; a hidden bar gives nullopt and fails.
        EXPECT_EQ(shownAt("pnlAboutBar"), std::optional<qreal>(0));
    };

    openHome();
    manager().MenuEntryChosen(QStringLiteral("btnAbout")); // the side menu's About, on top of the dashboard
    oneBar(QStringLiteral("about-from-menu"));
    // Both halves of the key stroke are needed, since the back key acts on the release. sendEvent
    // delivers at once, so the open scenes can be checked right after it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    // The dashboard stayed open under the about screen, so closing that one leaves exactly this
    // list.
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Home});
    show(QStringLiteral("about-closed-to-home"));
    EXPECT_TRUE(home());
    EXPECT_EQ(shownAt("pnlNavigation"), std::optional<qreal>(0));

    // The dashboard's about button opens it alone; its close button opens the dashboard again.
    QMetaObject::invokeMethod(scenes().Form(scene::Home), "About");
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::About});
    oneBar(QStringLiteral("about-alone"));
    QQuickItem* close = visualItem(QStringLiteral("btnCancel"));
    ASSERT_TRUE(close);
    // Invoking the signal by name emits it, which runs the button's QML handler without a pointer
    // position.
    QMetaObject::invokeMethod(close, "clicked");
    ASSERT_TRUE(waitUntil([&] { return scenes().Top() == scene::Home && !qmlKit.IsSpinnerShown(); }));
    show(QStringLiteral("about-alone-closed"));
    EXPECT_TRUE(home());
    EXPECT_TRUE(shownAt("pnlNavigation"));
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Screens, DrawerEntriesCarryTheirColoursAndTheBackKeyActsOnRelease) {
    manager().EnableNav(true);
    manager().FilterMenuColors(3);
    manager().OnClickMenu();
    show(QStringLiteral("drawer-alerts"), 400);
    QQuickItem* alerts = nullptr;
    QQuickItem* jobs = nullptr;
    // The drawer's entries are visual children of the popup overlay, not QObject children.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
        if (i->objectName() == QStringLiteral("btnAlerts")) alerts = i;
        if (i->objectName() == QStringLiteral("btnJobs")) jobs = i;
        for (QQuickItem* c : i->childItems())
            walk(c);
    };
    // A slow (sanitizer) build makes the entries later than the settle time.
    ASSERT_TRUE(waitUntil([&] {
        // Searched anew on each poll, because the entries may not exist yet at the first one.
        walk(window->contentItem());
        return alerts && jobs;
    }));
    // The parts are found by object name and their colour is read as a property, so the test needs
    // no C++ type for them.
    const auto colourOf = [](QQuickItem* entry, const char* part) {
        return entry->findChild<QQuickItem*>(QString::fromLatin1(part))->property("color").value<QColor>();
    };
    // Alpha is the last argument: 0x8A is 138 of 255, about 54 percent. The chosen entry differs
    // from the others in hue, not in opacity.
    EXPECT_EQ(colourOf(alerts, "Text"), QColor(0x00, 0x6B, 0xFF, 0x8A));
    EXPECT_EQ(colourOf(alerts, "Icon"), QColor(0x00, 0x6B, 0xFF, 0x8A));
    EXPECT_EQ(colourOf(jobs, "Text"), QColor(0, 0, 0, 0x8A));

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(manager().IsDrawerOpen()); // nothing on the press
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_FALSE(manager().IsDrawerOpen());
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Screens, RecyclingListReusesEntriesAndEachActsOnTheRecordItShows) {
    RecordListModel<QString> model({{"label", [](const QString& s) { return QVariant(s); }}});
    // Watches the model through all the changes below. In this mode its findings are logged as
    // warnings, which recordWarnings collects, so the last check of the test covers the model too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QStringList rows;
    for (int i = 0; i < 400; ++i)
        rows.append(QStringLiteral("record %1").arg(i));
    model.setRows(rows);
    // Filling and appending both run under the tester; the model ends with 401 rows, 0 to 400.
    model.appendRows({QStringLiteral("record 400")});

    QQmlComponent component(engine.get());
    // The list counts its reused delegates and notes the label of each pressed one. At 40 high, no
    // more than ten whole entries fit into its height of 400, far fewer than the rows.
    component.setData(R"(
        import QtQuick
        import Kelvarolead
        RecyclingList {
            width: 300; height: 400
            property var pressed: []
            property int reused: 0
            delegate: Rectangle {
                required property string label
                objectName: "entry"
                width: 300; height: 40
                ListView.onReused: ListView.view.reused++
                function press() { ListView.view.pressed.push(label) }
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/List.qml")));
    // Declared after the model and the component, so the list is destroyed before both.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* list = qobject_cast<QQuickItem*>(object.get());
    // Only an item with a visual parent in the window is laid out and drawn there; ownership stays
    // with the unique_ptr.
    list->setParentItem(window->contentItem());
    // Mode 0 is ListView.Beginning: row 300 goes to the top, which sends the entries made for the
    // first rows back for reuse.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 300), Q_ARG(int, 0));
    show(QStringLiteral("list"));
    EXPECT_GT(list->property("reused").toInt(), 0);

    // Every entry on screen answers for the record it shows now, not the one it was made for.
    int pressedEntries = 0;
    const qreal top = list->property("contentY").toReal();
    for (QQuickItem* entry : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        // Entry positions and contentY are both in content coordinates. With the top at 1000, an
        // entry at y 960 ends exactly there and is out, one at 961 is still in.
        const bool inView = entry->y() + entry->height() > top && entry->y() < top + list->height();
        if (entry->objectName() != QStringLiteral("entry") || !entry->isVisible() || !inView) continue;
        QMetaObject::invokeMethod(entry, "press");
        const QStringList pressed = list->property("pressed").toStringList();
        // "record " has 7 characters, so "record 305" yields 305. The bound leaves ten rows of
        // slack before row 300, while an entry still holding an early label, or one without a
        // number, fails.
        EXPECT_GE(pressed.last().mid(7).toInt(), 290);
        ++pressedEntries;
    }
    // Without this the test would pass even if the loop had skipped every entry.
    EXPECT_GT(pressedEntries, 5);

    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

// The jobs screen's own list and entry: a JobEntry that scrolled out and was taken again for
// another row shows that row's job and acts on it.
TEST_F(Screens, AReusedJobEntryShowsAndActsOnItsNewRow) {
    startService(todaysDemoSettings());
    registerManager();
    useTestCulture();
    globals.StartUp(Globals::Today());
    // Sixty days to either side of today, set before the screen opens.
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-60));
    globals.Request.DateTo = dayText(QDate::currentDate().addDays(60));
    window->resize(360, 740);
    scenes().OpenAlone(scene::Jobs);
    QObject* jobs = scenes().Form(scene::Jobs);
    auto* screen = qobject_cast<QQuickItem*>(scenes().Item(scene::Jobs));
    ASSERT_TRUE(jobs && screen);
    auto* list = screen->findChild<QQuickItem*>(QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    // Being idle is not enough, as the screen may not have begun loading; the row count shows that
    // the jobs arrived and that there is enough to scroll.
    ASSERT_TRUE(waitUntil([&] { return !jobs->property("busy").toBool() && model->rowCount() >= 30; }));
    show(QStringLiteral("jobs-top"));
    // Roles are looked up by name, the same names that the entry's items carry as object names.
    const int refRole = model->roleNames().key("txtRef");
    const int groupRole = model->roleNames().key("pnlDateGroup");

    // The entries the list has made and the row each one shows; those it keeps for reuse lie out of view.
    const auto entries = [&] {
        QList<std::pair<QPointer<QQuickItem>, int>> out;
        for (QQuickItem* e : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (e->isVisible() && e->findChild<QQuickItem*>(QStringLiteral("pnlBtn")))
                out.append({e, e->property("index").toInt()});
        return out;
    };
    // Maps a point of the item into the list and asks whether it lies strictly between the list's
    // top and bottom edges.
    const auto inView = [&](QQuickItem* item, QPointF at) {
        const qreal y = item->mapToItem(list, at).y();
        return y > 0 && y < list->height();
    };
    const auto atTop = entries();
    ASSERT_GT(atTop.size(), 3);
    // Scrolled down as a finger would, so the entries that leave at the top come back at the bottom.
    for (int row = 1; row < model->rowCount(); ++row) {
        // One row at a time with a short wait, so that the list hands entries on gradually instead
        // of jumping past the rows between.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
        waitUntil([] { return false; }, 5);
    }
    // The last rows cannot reach the top of the view, so the loop alone need not end at the very
    // bottom.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    show(QStringLiteral("jobs-end"));

    int reused = 0;
    for (const auto& [entry, row] : entries()) {
        const auto before =
            std::find_if(atTop.begin(), atTop.end(), [&](const auto& e) { return e.first == entry; });
        QQuickItem* more = entry->findChild<QQuickItem*>(QStringLiteral("btnMore"));
        const QPointF centre(more->width() / 2, more->height() / 2);
        // Takes only an entry that existed at the top, has changed its row and has its button in
        // view: one that showed row 2 and now shows row 27 counts, one made during the scroll does
        // not. The click below needs the button on screen.
        if (before == atTop.end() || before->second == row || !inView(more, centre)) continue;
        SCOPED_TRACE(row);
        // The expected text comes from the model at the row shown now, so a text left over from
        // the former row fails.
        const QString ref = model->data(model->index(row, 0), refRole).toString();
        EXPECT_EQ(entry->findChild<QQuickItem*>(QStringLiteral("txtRef"))->property("text").toString(), ref);
        EXPECT_EQ(entry->findChild<QQuickItem*>(QStringLiteral("pnlDateGroup"))->isVisible(),
                  model->data(model->index(row, 0), groupRole).toBool());
        // Its "more" button opens the options of the job it shows now.
        QTest::mouseClick(window, Qt::LeftButton, {}, more->mapToScene(centre).toPoint());
        EXPECT_EQ(jobs->property("txtJobName").toString(), ref);
        // The options have to be gone before the next entry is clicked, or they could take that
        // click; hence also the short wait.
        QMetaObject::invokeMethod(jobs, "CloseOptions");
        show(QStringLiteral("jobs-end"), 20);
        ++reused;
    }
    // Proves that at least one entry passed the filter above and was really tested.
    EXPECT_GT(reused, 0);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace kelvaro::testing
