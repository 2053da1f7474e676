#include "IfNoLocalUserRegister.h"

#include "SceneManager.h"
#include "Shell.h"

#include "storage/LaunchChecks.h"

namespace kelvaro {

IfNoLocalUserRegister::IfNoLocalUserRegister(QObject* parent) : QObject(parent) {}

void IfNoLocalUserRegister::componentComplete() {
    // Once the screen carrying it is open, not while it is being made.
    QMetaObject::invokeMethod(this, &IfNoLocalUserRegister::LocalUserCheck, Qt::QueuedConnection);
}

bool IfNoLocalUserRegister::LocalUserCheck() {
    if (HasLocalRegistration()) return false;
    Shell::current().scenes().OpenAlone(scene::Registration);
    return true;
}

} // namespace kelvaro
