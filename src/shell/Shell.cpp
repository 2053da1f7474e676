#include "Shell.h"

#include "ManagerForm.h"
#include "SceneManager.h"
#include "TargetFrameRate.h"

#include "service/AdapterOnlineApi.h"
#include "service/Sync.h"

#include <QtGlobal>

#include <utility>

namespace kelvaro {

namespace {
Shell* s_current = nullptr;
}

Shell::Shell(Platform& platform_, PlatformServices& services_, WidgetKit& kit_, std::function<void()> dismiss,
             Globals& globals_)
    : platform(platform_), services(services_), kit(kit_), globals(globals_),
      dismissDialog(std::move(dismiss)), m_previous(s_current) {
    m_api = std::make_unique<AdapterOnlineApi>(platform, kit);
    m_sync = std::make_unique<kelvaro::Sync>(*m_api, kit, platform, globals);
    m_sync->openUrl = [this](const QString& url) { services.OpenURL(url); };
    m_scenes = std::make_unique<SceneManager>();
    m_frameRate = std::make_unique<TargetFrameRate>();
    s_current = this;
    m_managerForm = std::make_unique<kelvaro::ManagerForm>(*this);
}

Shell::~Shell() {
    // Screens go first: their controllers still point at the components below.
    m_scenes->CloseAllNow();
    m_managerForm.reset();
    s_current = m_previous;
}

Shell& Shell::current() {
    Q_ASSERT_X(s_current, "Shell::current", "no Shell has been made");
    return *s_current;
}

bool Shell::exists() {
    return s_current != nullptr;
}

void Shell::setSceneHost(SceneHost* host) {
    m_scenes->setHost(host);
}

void Shell::StartUp() {
    m_managerForm->StartUp();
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
    const auto queued = std::exchange(m_afterFirstFrame, {});
    for (const auto& work : queued)
        work();
}

} // namespace kelvaro
