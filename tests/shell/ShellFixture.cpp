/*
 * Builds the app's shell around each test and takes it down again. The service fixture is set up
 * first, then the screen factories go into the host and a shell is made over the fixture's kit,
 * services and globals. Changing the kit means making a new shell, and waitUntil keeps the event
 * loop running while a test waits for something that the shell does later.
 */
#include "ShellFixture.h"

#include "account/ExistingRegistrationForm.h"
#include "account/NewOrExistingForm.h"
#include "screens/start/SelectorForm.h"
#include "service/Sync.h"
#include "screens/about/AboutForm.h"
#include "shell/SceneManager.h"

#include <QEventLoop>
#include <QTimer>

namespace kelvaro::testing {

void ShellTest::SetUp() {
    ServiceTest::SetUp();
    host.factories.insert(scene::Selector, [] { return new SelectorForm; });
    host.factories.insert(scene::Registration, [] { return new ExistingRegistrationForm; });
    host.factories.insert(scene::NewOrExisting, [] { return new NewOrExistingForm; });
    host.factories.insert(scene::About, [] { return new AboutForm; });
    // These are static and would carry a user or token from one test into the next.
    SelectorForm::usr.reset();
    SelectorForm::token.reset();
    makeShell();
}

void ShellTest::TearDown() {
    // Requests still running are finished while the shell that owns the connection exists; only
    // then is it destroyed.
    if (shell) {
        EXPECT_TRUE(finishRequests(shell->sync().adapterOnlineApi));
    }
    shell.reset();
    ServiceTest::TearDown();
}

void ShellTest::makeShell() {
    // Destroys the old shell first. The assignment alone would build the new one while the old was
    // still alive over the same globals and services.
    shell.reset();
    shell = std::make_unique<Shell>(
        platform, services, kit, [this] { kit.Dismiss(); }, globals);
    shell->setSceneHost(&host);
}

void ShellTest::makeShellWithQmlKit() {
    shell.reset();
    shell = std::make_unique<Shell>(
        platform, services, qmlKit, [this] { qmlKit.DismissFront(); }, globals);
    shell->setSceneHost(&host);
}

bool ShellTest::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace kelvaro::testing
