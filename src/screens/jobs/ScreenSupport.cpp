/*
 * Opens the about screen through the shell's ManagerForm, passing the scene to return to.
 */
#include "ScreenSupport.h"

#include "shell/ManagerForm.h"
#include "shell/Shell.h"

namespace kelvaro {

void ScreenSupport::OpenAboutAlone(Shell& shell, const QString& returnScene, const QString& aboutScene) {
    shell.managerForm().About(returnScene, ManagerForm::AboutOpens::Alone, aboutScene);
}

} // namespace kelvaro
