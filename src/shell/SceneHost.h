#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace kelvaro {

// The screen toolkit's traces: screens opened, closed, not made.
Q_DECLARE_LOGGING_CATEGORY(lcScenes)

class SceneForm;
class Shell;

// One open screen: its item (none without QML) and its controller (none for a screen without one).
struct SceneInstance {
    QPointer<QObject> item;
    QPointer<SceneForm> form;
};

// Makes and unmakes the screens the toolkit opens and closes.
class SceneHost {
public:
    virtual ~SceneHost() = default;
    // A new instance of screen `id`, stacked above those made before.
    virtual SceneInstance Create(const QString& id) = 0;
    virtual void Destroy(const SceneInstance& scene) = 0;
    // Whether the screen is the one in front, the only one that takes taps, drags, the wheel and
    // keys; the screens under it take none, whatever their items would do with them. A screen
    // `covered` by one above that fills the window is neither drawn nor read at all.
    virtual void SetInFront(const SceneInstance& scene, bool inFront, bool covered) {
        Q_UNUSED(scene);
        Q_UNUSED(inFront);
        Q_UNUSED(covered);
    }
    // Whether the screen hides the whole window beneath it (an opaque screen that fills it).
    virtual bool Covers(const SceneInstance& scene) const {
        Q_UNUSED(scene);
        return true;
    }
    // The shell whose screens this host makes, given when the shell takes the host.
    virtual void attach(Shell& shell) { Q_UNUSED(shell); }
};

// Screens as bare controllers, without QML: a factory per identifier; an identifier without one
// opens a screen without a controller. For tests of navigation and of controllers.
class FormSceneHost : public SceneHost {
public:
    QHash<QString, std::function<SceneForm*()>> factories;

    SceneInstance Create(const QString& id) override;
    void Destroy(const SceneInstance& scene) override;
};

} // namespace kelvaro
