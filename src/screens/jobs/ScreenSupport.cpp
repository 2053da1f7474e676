#include "ScreenSupport.h"

#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

void ScreenSupport::OpenAboutAlone(Shell& shell, const QString& returnScene, const QString& aboutScene) {
    // The root controller records the about screen's return screen from the current screen and
    // opens it on top; opened alone afterwards it reads the same return screen.
    const QString current = shell.globals.currentScene;
    shell.globals.currentScene = returnScene;
    shell.managerForm().About();
    shell.globals.currentScene = current;
    shell.scenes().OpenAlone(aboutScene);
}

} // namespace kelvaro
