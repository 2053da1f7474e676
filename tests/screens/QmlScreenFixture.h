/*
 * Builds a whole running app around one window for each test, then takes it apart again. SetUp
 * starts the service, creates the shell, loads the window through the engine and joins the two
 * through the scene host. Tests then open screens through the shell, wait by pumping the Qt event
 * loop on their own thread, and send input at window coordinates. The shell, engine, host and back
 * key filter refer to one another, so the order of building and of teardown matters.
 */
#pragma once

// The app's screens loaded from their QML files into the main window, offscreen with the software
// renderer, against the demo service with the manager registered: driven by synthesised mouse,
// touch and key events as a user drives them. Header-only; the program that uses it imports the
// QML module once (Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin), in ScreenQmlTest.cpp).
#include "testing/ServiceFixture.h"

#include "testing/FakePlatformServices.h"
#include "testing/QmlWindow.h"
#include "testing/QtPrinters.h"

#include "service/Sync.h"
#include "shell/BackKey.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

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

class QmlScreenTest : public ServiceTest {
public:
    using ServiceTest::service;
    using ServiceTest::wait;

protected:
    // The demo company the screens are shown against.
    virtual demo::DemoSettings serviceSettings() const {
        // SetUp calls this before the service starts, so an override must not count on the shell
        // or window existing.
        auto settings = todaysDemoSettings();
        settings.slowBodyMs = 1200;
        return settings;
    }
    void SetUp() override {
        ServiceTest::SetUp();
        startService(serviceSettings());
        registerManager();
        useTestCulture();
        globals.StartUp(Globals::Today());
        globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-30));

        // Qt Quick needs the graphics API before the first window is created and the style before
        // Controls are first imported, so both come ahead of the engine's load.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // The static instance points at a member of this fixture, so TearDown clears it before the
        // fixture is destroyed.
        QmlWidgetKit::setInstance(&qmlKit);
        shell = std::make_unique<Shell>(
            platform, services, qmlKit, [this] { qmlKit.DismissFront(); }, globals);
        engine = std::make_unique<QQmlApplicationEngine>();
        host = std::make_unique<QmlSceneHost>(*engine);
        shell->setSceneHost(host.get());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
        // A failed assertion leaves SetUp at once and GoogleTest goes straight on to TearDown,
        // which is why that checks for a null shell.
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_TRUE(window);
        host->setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
        backKey = std::make_unique<BackKey>(*shell);
        window->installEventFilter(backKey.get());
        shell->managerForm().EnableNav(true);
        shell->managerForm().ShowNav();
    }
    void TearDown() override {
        if (shell) {
            EXPECT_TRUE(finishRequests(shell->sync().adapterOnlineApi));
        }
        // Scenes close while the engine and window still exist. The back key filter goes next, as
        // it refers to the shell. Destroying the engine also destroys the window, so `window` must
        // not be used after that.
        if (shell) shell->scenes().CloseAllNow();
        backKey.reset();
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
        ServiceTest::TearDown();
    }

public:
    static bool waitFor(const std::function<bool()>& done, int ms = 20000) {
        QElapsedTimer timer;
        timer.start();
        // The condition is tested before the clock, so one that already holds returns true even
        // when ms is 0.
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
        // The result is null, with a failure recorded, when the scene's form is not a Form;
        // callers check it before use.
        auto* form = qobject_cast<Form*>(shell->scenes().Form(id));
        EXPECT_TRUE(form) << id.toStdString();
        if (form) {
            EXPECT_TRUE(waitFor([form] { return !form->busy(); }));
        }
        settle();
        return form;
    }
    QQuickItem* sceneItem(const QString& id) { return qobject_cast<QQuickItem*>(shell->scenes().Item(id)); }
    template <class Form> Form* sceneForm(const QString& id) { return qobject_cast<Form*>(shell->scenes().Form(id)); }
    SceneManager& scenes() { return shell->scenes(); }
    Sync& sync() { return shell->sync(); }

    void snap(const QString& name) {
        const QByteArray dir = qgetenv("KELVARO_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const QImage picture = window->grabWindow();
        // This assertion returns from snap only; the calling test runs on.
        ASSERT_FALSE(picture.isNull());
        picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // A finger's drag up the list by `by` pixels: press, small moves, release (the list flicks on).
    void dragUp(QQuickItem* list, int by) {
        // In a list 800 high the press lands at y 680, and a drag of 400 ends at y 280.
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() * 0.85)).toPoint();
        dragUpFrom(from, by);
    }
    void dragUpFrom(QPoint from, int by) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // With `by` 35 the moves stop at 30 and the release lands at 35; below 10 there is no move
        // at all.
        for (int moved = 10; moved <= by; moved += 10)
            QTest::mouseMove(window, from - QPoint(0, moved), 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, by), 4);
    }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // The back key as the window gets it: pressed and released.
    void pressBack() {
        // The key goes to the window, where the BackKey filter installed in SetUp sees it first.
        QTest::keyClick(window, Qt::Key_Escape);
        settle(300);
    }

    Globals globals;
    FakePlatformServices services;
    QmlWidgetKit qmlKit{nullptr};
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    std::unique_ptr<BackKey> backKey;
    QQuickWindow* window = nullptr;
};

} // namespace kelvaro::testing
