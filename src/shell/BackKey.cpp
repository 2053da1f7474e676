/*
 * Filters the key events of the object it is installed on: presses and releases of Escape and Back
 * stop here, and the release is passed on as a call to SceneHelper::BackReleased with the shell.
 */
#include "BackKey.h"

#include "SceneHelper.h"

#include <QEvent>
#include <QKeyEvent>

namespace kelvaro {

BackKey::BackKey(Shell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

bool BackKey::IsBackKey(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool BackKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsBackKey(key->key())) return QObject::eventFilter(watched, event);
    // A held key can send repeated releases, so those are swallowed without running the rules.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) SceneHelper::BackReleased(m_shell);
    return true;
}

} // namespace kelvaro
