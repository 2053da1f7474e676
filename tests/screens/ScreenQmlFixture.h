#pragma once

// The main window loaded from the app's QML module offscreen (software renderer, Material style)
// over a Shell against the demo service with the manager registered; screens are opened through
// the screen toolkit as the app opens them. Pictures go to $KELVARO_SCREENSHOTS when it is set.
#include "testing/ServiceFixture.h"

#include "records/json/Json.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"
#include "testing/FakePlatformServices.h"
#include "testing/QmlWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace kelvaro::testing {

class ScreenQmlTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto settings = todaysDemoSettings();
        settings.slowBodyMs = 1200;
        startService(settings);
        registerManager();
        useTestCulture();
        globals.StartUp(Globals::Today());
        globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-30));

        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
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
        if (shell) {
            EXPECT_TRUE(finishRequests(shell->sync().adapterOnlineApi));
        }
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
    Sync& sync() { return shell->sync(); }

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

    // The filter over every date the demo company has: three pages of jobs.
    void allDates() { filterAllDates(globals); }
    // The Start of each page of the route (the jobs list's unless given) asked for since the
    // service's requests were last cleared.
    QList<int> pagesAsked(const QString& route = QStringLiteral("/Jobs/GetJobs")) const {
        QList<int> starts;
        for (const auto& r : service->requests())
            if (r.path.endsWith(route)) starts.append(json::read<Request>(r.body)->Start);
        return starts;
    }
    // A finger's drag up the list by `by` pixels: press, small moves, release (the list flicks on).
    void dragUp(QQuickItem* list, int by) {
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() * 0.85)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int moved = 10; moved <= by; moved += 10)
            QTest::mouseMove(window, from - QPoint(0, moved), 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, by), 4);
    }
    // Drags until a page is asked for, or the list has been dragged far enough to see all of it.
    bool dragToAPage(QQuickItem* list, const QString& route = QStringLiteral("/Jobs/GetJobs")) {
        const qsizetype before = pagesAsked(route).size();
        for (int i = 0; i < 40 && pagesAsked(route).size() == before; ++i) {
            dragUp(list, int(list->height() * 0.6));
            settle(120);
        }
        return pagesAsked(route).size() > before;
    }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    Globals globals;
    FakePlatformServices services;
    QmlWidgetKit qmlKit{nullptr};
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    QQuickWindow* window = nullptr;
};

} // namespace kelvaro::testing
