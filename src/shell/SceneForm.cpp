#include "SceneForm.h"

#include "ManagerForm.h"
#include "SceneManager.h"
#include "Shell.h"

namespace kelvaro {

SceneForm::SceneForm(QObject* parent) : QObject(parent) {}

void SceneForm::UseOwnBar(MainBarAfter after) {
    ManagerForm& manager = shell().managerForm();
    SceneManager& scenes = shell().scenes();
    const bool showAfter = after == MainBarAfter::Shown || manager.navShown();
    manager.HideNav();
    disconnect(&scenes, &SceneManager::scenesChanged, this, nullptr);
    connect(&scenes, &SceneManager::scenesChanged, this, [this, showAfter] {
        SceneManager& open = shell().scenes();
        if (open.IsOpen(m_sceneId)) return;
        disconnect(&open, &SceneManager::scenesChanged, this, nullptr);
        if (showAfter) shell().managerForm().ShowNav();
    });
}

} // namespace kelvaro
