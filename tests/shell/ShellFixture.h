#pragma once

// The persistent components of the app over the demo service on loopback and temporary stores,
// with the screens made as bare controllers (no QML) unless a test says otherwise.
#include "testing/ServiceFixture.h"

#include "testing/FakePlatformServices.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneHost.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"

#include <QDeadlineTimer>

#include <functional>
#include <memory>

namespace kelvaro::testing {

class ShellTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new Shell over the recording kit (the default) or over the QML kit's C++ side, whose
    // toast has an opacity and whose dialogs queue.
    void makeShell();
    void makeShellWithQmlKit();

    // Runs the event loop until the condition holds; false at the time-out.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);

    SceneManager& scenes() { return shell->scenes(); }
    ManagerForm& manager() { return shell->managerForm(); }
    template <class Form> Form* form(const QString& id) { return qobject_cast<Form*>(scenes().Form(id)); }

    FakePlatformServices services;
    Globals globals;
    FormSceneHost host;
    QmlWidgetKit qmlKit;
    std::unique_ptr<Shell> shell;
};

} // namespace kelvaro::testing
