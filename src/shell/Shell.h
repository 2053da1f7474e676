#pragma once

#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "service/WidgetKit.h"
#include "state/Globals.h"
#include "storage/AppConfig.h"

#include <QList>

class QQmlEngine;

#include <functional>
#include <memory>

namespace kelvaro {

class AdapterOnlineApi;
class AlertWatch;
class AppLock;
class LockForm;
class Connectivity;
class ManagerForm;
class PendingQueue;
class SceneHost;
class SceneManager;
class Sync;
class TargetFrameRate;
class Appearance;

// The objects that live for the whole run: the transport, Sync, the screen toolkit, the root
// controller and the frame-rate keeper, over the platform and the widget kit the caller gives.
// Screen controllers are given their shell by the screen toolkit when their screen is made; what
// QML makes besides them (singletons, helpers) finds the shell bound to its engine. A test makes its
// own Shell with fakes.
class Shell {
public:
    // dismissDialog closes the kit's dialog in front as a tap on its background would (the back key).
    Shell(Platform& platform, PlatformServices& services, WidgetKit& kit, std::function<void()> dismissDialog,
          Globals& globals = Globals::instance(), const AppConfig& config = AppConfig::Current());
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The shell whose screens an engine shows; none for an engine no scene host has bound.
    static Shell* of(const QQmlEngine* engine);
    static void bindEngine(const QQmlEngine* engine, Shell* shell);

    Platform& platform;
    PlatformServices& services;
    WidgetKit& kit;
    Globals& globals;
    // The settings in force: the controllers read their addresses and first screen here.
    const AppConfig& config;
    const std::function<void()> dismissDialog;

    AdapterOnlineApi& api() { return *m_api; }
    kelvaro::Sync& sync() { return *m_sync; }
    kelvaro::Connectivity& connectivity() { return *m_connectivity; }
    kelvaro::AlertWatch& alertWatch() { return *m_alertWatch; }
    // The job actions taken offline, waiting to be sent.
    kelvaro::PendingQueue& pending() { return *m_pending; }
    SceneManager& scenes() { return *m_scenes; }
    kelvaro::ManagerForm& managerForm() { return *m_managerForm; }
    TargetFrameRate& frameRate() { return *m_frameRate; }
    // The app lock and its screen.
    kelvaro::AppLock& appLock() { return *m_appLock; }
    kelvaro::LockForm& lockForm() { return *m_lockForm; }
    // Light, dark or the system's: the device's choice Theme.qml draws with.
    kelvaro::Appearance& appearance() { return *m_appearance; }

    // Where opened screens are made: QML in the app, bare controllers in tests.
    void setSceneHost(SceneHost* host);

    // Hands an address or a file to the system (PlatformServices); when nothing on the device takes
    // it, the user is told so instead of the tap doing nothing. False when it was not taken.
    bool OpenURL(const QString& url);
    bool Share(const QString& subject, const QString& text, const QString& title, const QString& filePath);
    static QString NoApplicationText() { return QStringLiteral("No application can open this on this device."); }

    // The bootstrap screen's start-up: the filter's dates today, then FirstScene opened alone; the
    // watch for new alerts starts its checks, and what waits to be sent from an earlier run goes.
    void StartUp();

    // Work that can wait until the window has shown its first frame (the first requests): run at
    // once where no window waits for one (tests), else queued until FirstFrameShown().
    void AfterFirstFrame(std::function<void()> work);
    void WaitForFirstFrame() { m_firstFrameShown = false; }
    void FirstFrameShown();

private:
    std::unique_ptr<AdapterOnlineApi> m_api;
    std::unique_ptr<kelvaro::Connectivity> m_connectivity;
    std::unique_ptr<kelvaro::Sync> m_sync;
    std::unique_ptr<kelvaro::AlertWatch> m_alertWatch;
    std::unique_ptr<kelvaro::PendingQueue> m_pending;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<kelvaro::ManagerForm> m_managerForm;
    std::unique_ptr<TargetFrameRate> m_frameRate;
    std::unique_ptr<kelvaro::AppLock> m_appLock;
    std::unique_ptr<kelvaro::LockForm> m_lockForm;
    std::unique_ptr<kelvaro::Appearance> m_appearance;
    bool m_firstFrameShown = true;
    QList<std::function<void()>> m_afterFirstFrame;
};

} // namespace kelvaro
