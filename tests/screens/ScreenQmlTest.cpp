// The screens of the jobs area as the app shows them: loaded from their QML files into the main
// window offscreen, against the demo service. Checks that the controls carry their names and
// accessible names, and writes pictures to $KELVARO_SCREENSHOTS when it is set.
#include "service/ServiceFixture.h"

#include "display/Culture.h"
#include "filter/SelectionForm.h"
#include "platform/FakePlatformServices.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class ScreenQmlTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto settings = testDemoSettings();
        settings.today = QDate::currentDate();
        startService(settings);
        registerManager();
        Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        globals.StartUp(Globals::Today());
        globals.Request.DateFrom = Culture::current().format(QDate::currentDate().addDays(-30), u"d");

        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Kelvarolead/MaterialIcons-Regular.ttf"));
        QmlWidgetKit::setInstance(&qmlKit);
        shell = std::make_unique<Shell>(
            platform, services, qmlKit, [this] { qmlKit.DismissFront(); }, globals);
        engine = std::make_unique<QQmlApplicationEngine>();
        host = std::make_unique<QmlSceneHost>(*engine);
        shell->setSceneHost(host.get());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_TRUE(window);
        host->setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
        shell->managerForm().EnableNav(true);
        shell->managerForm().ShowNav();
    }
    void TearDown() override {
        if (shell) shell->scenes().CloseAllNow();
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
        ServiceTest::TearDown();
    }

    static bool waitFor(const std::function<bool()>& done, int ms = 20000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Lets the window lay out and animate for a moment.
    static void settle(int ms = 700) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    template <class Form> Form* openScene(const QString& id, bool onTop = false) {
        onTop ? shell->scenes().OpenOnTop(id) : shell->scenes().OpenAlone(id);
        auto* form = qobject_cast<Form*>(shell->scenes().Form(id));
        EXPECT_TRUE(form) << id.toStdString();
        if (form) {
            EXPECT_TRUE(waitFor([form] { return !form->busy(); }));
        }
        settle();
        return form;
    }
    QQuickItem* sceneItem(const QString& id) { return qobject_cast<QQuickItem*>(shell->scenes().Item(id)); }

    static QQuickItem* findShown(QQuickItem* item, const QString& name) {
        if (!item || !item->isVisible()) return nullptr;
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findShown(child, name)) return found;
        return nullptr;
    }
    static QString accessibleName(QObject* item) {
        for (QObject* child : item->children())
            if (child->inherits("QQuickAccessibleAttached")) return child->property("name").toString();
        return {};
    }
    // Every button shown under item that has no accessible name, by its object name.
    static QStringList unnamedButtons(QQuickItem* item) {
        QStringList out;
        if (!item || !item->isVisible()) return out;
        if (item->inherits("QQuickAbstractButton") && accessibleName(item).isEmpty() &&
            item->property("text").toString().isEmpty())
            out.append(item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                    : item->objectName());
        for (QQuickItem* child : item->childItems())
            out += unnamedButtons(child);
        return out;
    }
    // The touch targets shown under item that are smaller than 48 on both sides.
    static QStringList smallTargets(QQuickItem* item) {
        QStringList out;
        if (!item || !item->isVisible()) return out;
        if (item->inherits("QQuickAbstractButton") && item->height() < 47.5 && item->width() < 47.5)
            out.append(item->objectName());
        for (QQuickItem* child : item->childItems())
            out += smallTargets(child);
        return out;
    }
    void snap(const QString& name) {
        const QByteArray dir = qgetenv("KELVARO_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    void checkControls(const QString& id) {
        QQuickItem* item = sceneItem(id);
        ASSERT_TRUE(item);
        EXPECT_EQ(unnamedButtons(item), QStringList()) << id.toStdString();
        EXPECT_EQ(smallTargets(item), QStringList()) << id.toStdString();
    }

    Globals globals;
    FakePlatformServices services;
    QmlWidgetKit qmlKit{nullptr};
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    QQuickWindow* window = nullptr;
};

TEST_F(ScreenQmlTest, TheJobsAreaAtPhoneAndTabletWidths) {
    for (const QSize size : {QSize(360, 740), QSize(900, 720)}) {
        window->resize(size);
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        SCOPED_TRACE(size.width());

        auto* home = openScene<HomeForm>(scene::Home);
        ASSERT_TRUE(home);
        QQuickItem* homeItem = sceneItem(scene::Home);
        QQuickItem* bar = findShown(homeItem, QStringLiteral("biOperatorSignedOff"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(findShown(bar, QStringLiteral("txtTotal"))->property("text").toString(),
                  home->statusBars()->at(3).txtTotal);
        EXPECT_TRUE(findShown(homeItem, QStringLiteral("txtCriticalCount")));
        if (home->pnlLogList()->rowCount() > 0) {
            EXPECT_TRUE(findShown(homeItem, home->pnlLogList()->at(0).name));
        }
        checkControls(scene::Home);
        snap(QStringLiteral("dashboard") + suffix);

        auto* jobs = openScene<JobsForm>(scene::Jobs);
        ASSERT_TRUE(jobs);
        QQuickItem* jobsItem = sceneItem(scene::Jobs);
        ASSERT_GT(jobs->pnlScroll()->rowCount(), 0);
        const QString first =
            jobs->pnlScroll()->data(jobs->pnlScroll()->index(0), JobListModel::NameRole).toString();
        QQuickItem* entry = findShown(jobsItem, first);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(findShown(entry, QStringLiteral("pnlDateGroup")));
        EXPECT_TRUE(findShown(jobsItem, QStringLiteral("tabClosed")));
        checkControls(scene::Jobs);
        snap(QStringLiteral("jobs") + suffix);

        // A tap on "more" opens the options and nothing else.
        const auto centre = [](QQuickItem* item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(entry, QStringLiteral("btnMore"))));
        settle(300);
        EXPECT_TRUE(jobs->pnlOptions());
        EXPECT_EQ(jobs->txtJobName(), jobs->jobList()[0].Reference);
        EXPECT_FALSE(shell->scenes().IsOpen(scene::Checklists));
        QQuickItem* options = findShown(jobsItem, QStringLiteral("pnlOptions"));
        ASSERT_TRUE(options);
        for (const char* name : {"btnMap", "btnDetails", "btnReassign", "btnSendJobBack", "btnDelete"}) {
            QQuickItem* button = findShown(options, QString::fromLatin1(name));
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(findShown(button, QStringLiteral("Text")) &&
                        findShown(button, QStringLiteral("Icon")))
                << name;
        }
        checkControls(scene::Jobs);
        snap(QStringLiteral("job-options") + suffix);

        jobs->OnClickDetails();
        ASSERT_TRUE(waitFor([&] { return shell->scenes().IsOpen(scene::Detail) && !jobs->busy(); }));
        settle();
        checkControls(scene::Detail);
        EXPECT_EQ(
            findShown(sceneItem(scene::Detail), QStringLiteral("txtHeading"))->property("text").toString(),
            globals.jobdetail->Reference);
        snap(QStringLiteral("job-detail") + suffix);
        qobject_cast<DetailForm*>(shell->scenes().Form(scene::Detail))->OnClickBack();

        const int row = [&] {
            for (int i = 0; i < jobs->jobList().size(); ++i)
                if (jobs->jobList()[i].JobStatus <= JobStatus::OperatorReview) return i;
            return 0;
        }();
        jobs->OnOptions(row);
        jobs->OnClickReassign();
        auto* chooser = qobject_cast<SelectionForm*>(shell->scenes().Form(scene::Selection));
        ASSERT_TRUE(chooser && waitFor([&] { return !chooser->busy(); }));
        settle();
        checkControls(scene::Selection);
        snap(QStringLiteral("user-chooser") + suffix);
        chooser->OnUserSelected(0);
        settle(300);
        EXPECT_TRUE(findShown(jobsItem, QStringLiteral("pnlReassign")));
        checkControls(scene::Jobs);
        snap(QStringLiteral("reassign") + suffix);
        jobs->CloseReassign();
        jobs->CloseOptions();

        // A tap on the row opens the job's checklists (or refuses a job not started).
        settle(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(entry, QStringLiteral("txtRef"))));
        if (jobs->jobList()[0].JobStatus == JobStatus::OperatorNotStarted) {
            EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Oops!"));
            qmlKit.dismiss();
        } else {
            EXPECT_TRUE(shell->scenes().IsOpen(scene::Checklists));
            shell->scenes().Close(scene::Checklists);
        }
        EXPECT_FALSE(jobs->pnlOptions());
    }
}

} // namespace
