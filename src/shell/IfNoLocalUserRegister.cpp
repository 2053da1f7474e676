/*
 * Opens the registration screen when HasLocalRegistration() is false. QML calls classBegin(),
 * which finds the shell, then componentComplete(), which queues LocalUserCheck() for the event
 * loop.
 */
#include "IfNoLocalUserRegister.h"

#include "SceneManager.h"
#include "Shell.h"

#include "storage/LaunchChecks.h"

#include <QQmlEngine>

namespace kelvaro {

IfNoLocalUserRegister::IfNoLocalUserRegister(QObject* parent) : QObject(parent) {}

IfNoLocalUserRegister::IfNoLocalUserRegister(Shell& shell, QObject* parent)
    : QObject(parent), m_shell(&shell) {}

void IfNoLocalUserRegister::classBegin() {
    // A shell given to the constructor is kept; the engine is asked only without one.
    if (!m_shell) m_shell = Shell::of(qmlEngine(this));
}

void IfNoLocalUserRegister::componentComplete() {
    // Once the screen carrying it is open, not while it is being made.
    QMetaObject::invokeMethod(this, "LocalUserCheck", Qt::QueuedConnection);
}

bool IfNoLocalUserRegister::LocalUserCheck() {
    if (HasLocalRegistration()) return false;
    if (!m_shell) return false;
    m_shell->scenes().OpenAlone(scene::Registration);
    return true;
}

} // namespace kelvaro
