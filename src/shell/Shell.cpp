/*
 * Builds the long-lived components in dependency order, joins them with callbacks and signal
 * connections, and takes them down in a chosen order. Start-up settles the lock first, then makes
 * the first screen, at once or, behind a lock, after the first frame. Work that can wait goes
 * through one queue, which FirstFrameShown() empties. A static map from QML engine to shell serves
 * code that knows only its engine.
 */
#include "Shell.h"

#include "Appearance.h"
#include "LockForm.h"
#include "ManagerForm.h"
#include "SceneManager.h"
#include "TargetFrameRate.h"

#include "service/AdapterOnlineApi.h"
#include "service/AlertWatch.h"
#include "service/AppLock.h"
#include "service/Connectivity.h"
#include "service/PendingQueue.h"
#include "service/Sync.h"

#include <QHash>
#include <QtGlobal>

#include <utility>

namespace kelvaro {

namespace {

QHash<const QQmlEngine*, Shell*>& engines() {
    // Made on first use. The entries are bare pointers, so a shell takes its own out before it
    // dies.
    static QHash<const QQmlEngine*, Shell*> bound;
    return bound;
}

} // namespace

Shell::Shell(Platform& platform_, PlatformServices& services_, WidgetKit& kit_, std::function<void()> dismiss,
             Globals& globals_, const AppConfig& config_)
    : platform(platform_), services(services_), kit(kit_), globals(globals_), config(config_),
      dismissDialog(std::move(dismiss)) {
    // Each component is given references to ones made above it (the pending queue takes the api,
    // Sync and connectivity), so a line moved up could dereference a pointer that is still null.
    m_api = std::make_unique<AdapterOnlineApi>(platform, kit, config);
    m_connectivity = std::make_unique<kelvaro::Connectivity>(*m_api);
    m_sync = std::make_unique<kelvaro::Sync>(*m_api, kit, platform, globals);
    m_sync->openUrl = [this](const QString& url) { OpenURL(url); };
    m_pending = std::make_unique<kelvaro::PendingQueue>(*m_api, *m_sync, *m_connectivity, kit);
    m_scenes = std::make_unique<SceneManager>(*this);
    m_frameRate = std::make_unique<TargetFrameRate>();
    m_appearance = std::make_unique<Appearance>(services);
    m_managerForm = std::make_unique<kelvaro::ManagerForm>(*this);
    m_alertWatch =
        std::make_unique<kelvaro::AlertWatch>(*m_api, *m_connectivity, services, kit, platform, globals, config);
    // A notice's activation opens its alert's details, or the alerts list for a group.
    QObject::connect(m_alertWatch.get(), &AlertWatch::openAlert, m_managerForm.get(),
                     [this](const ChecklistException& alert) {
                         m_managerForm->FilterMenuColors(3);
                         m_scenes->OpenAlone(scene::Alerts, DetailOfAlert{alert});
                     });
    // The manager form is the context object of these connections, so they end with it as well as
    // with the watch.
    QObject::connect(m_alertWatch.get(), &AlertWatch::openList, m_managerForm.get(),
                     [this] { m_managerForm->OnClickAlerts(); });
    m_appLock = std::make_unique<kelvaro::AppLock>();
    m_lockForm = std::make_unique<kelvaro::LockForm>(*this, *m_appLock);
    m_sync->userForgotten = [this] {
        m_alertWatch->forgetUser();
        m_appLock->Forget();
    };
    QObject::connect(m_alertWatch.get(), &AlertWatch::unseenChanged, m_managerForm.get(),
                     [this] { m_managerForm->ShowUnseenAlerts(); });
}

Shell::~Shell() {
    // Screens go first: their controllers still point at the components below.
    m_scenes->CloseAllNow();
    // Sync outlives the watch and the lock, which this callback reaches; emptied, it cannot call
    // into a pointer reset below.
    m_sync->userForgotten = {};
    // The watch goes before the manager form its signals call, and the lock form before the lock
    // it was built on. The remaining members follow in reverse order of declaration, so the scenes
    // still go before Sync, connectivity and the api.
    m_alertWatch.reset();
    m_pending.reset();
    m_managerForm.reset();
    m_lockForm.reset();
    m_appLock.reset();
    // Several engines may be bound to one shell, so the search is by value; afterwards of()
    // answers null for them.
    engines().removeIf([this](const auto& bound) { return bound.value() == this; });
}

Shell* Shell::of(const QQmlEngine* engine) {
    return engines().value(engine, nullptr);
}

void Shell::bindEngine(const QQmlEngine* engine, Shell* shell) {
    // Binding an engine again replaces its earlier shell; a null shell unbinds it.
    if (shell)
        engines().insert(engine, shell);
    else
        engines().remove(engine);
}

void Shell::setSceneHost(SceneHost* host) {
    m_scenes->setHost(host);
    if (host) host->attach(*this);
}

bool Shell::OpenURL(const QString& url) {
    const bool taken = services.OpenURL(url);
    if (!taken) kit.Toast(NoApplicationText());
    return taken;
}

bool Shell::Share(const QString& subject, const QString& text, const QString& title, const QString& filePath) {
    const bool taken = services.Share(subject, text, title, filePath);
    if (!taken) kit.Toast(NoApplicationText());
    return taken;
}

void Shell::StartUp() {
    // Locked before the first screen is made, so nothing of it is drawn.
    m_appLock->Start();
    // Behind a lock the first frame is the lock screen alone: the first screen is made after it.
    if (m_appLock->IsLocked())
        AfterFirstFrame([this] { m_managerForm->StartUp(); });
    else
        m_managerForm->StartUp();
    m_alertWatch->start();
    // Behind a lock this is queued after the first screen's start-up and so runs after it. Where
    // no window is waited for, it runs at once.
    AfterFirstFrame([this] { m_pending->drain(); });
}

void Shell::AfterFirstFrame(std::function<void()> work) {
    if (m_firstFrameShown)
        work();
    else
        m_afterFirstFrame.append(std::move(work));
}

void Shell::FirstFrameShown() {
    if (m_firstFrameShown) return;
    m_firstFrameShown = true;
    // The flag is up and the list moved out before any work runs, so work that itself calls
    // AfterFirstFrame() runs its part at once and does not grow the list being walked.
    const auto queued = std::exchange(m_afterFirstFrame, {});
    for (const auto& work : queued)
        work();
}

} // namespace kelvaro
