#pragma once

// The demo service with the manager registered, a Shell over fakes of the platform and the widget
// kit, and the screens of the jobs area (with the checklists) as bare controllers (no QML), opened through the screen
// toolkit as the app opens them.
#include "testing/ServiceFixture.h"

#include "testing/FakePlatformServices.h"
#include "shell/SceneHost.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <memory>

namespace kelvaro::testing {

class ScreenTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The demo the screens talk to and the culture they show: today's company, the test culture.
    virtual demo::DemoSettings demoSettings() const { return todaysDemoSettings(); }
    virtual void useCulture() { useTestCulture(); }

    // Runs the event loop until done() holds (false after 20 s).
    static bool waitFor(const std::function<bool()>& done);
    // Until the controller's routines have ended.
    template <class Form> static bool idle(Form* form) {
        return waitFor([form] { return !form || !form->busy(); });
    }
    template <class Form> Form* open(const QString& id, bool onTop = false) {
        onTop ? scenes().OpenOnTop(id) : scenes().OpenAlone(id);
        auto* form = qobject_cast<Form*>(scenes().Form(id));
        EXPECT_TRUE(form) << id.toStdString();
        EXPECT_TRUE(idle(form));
        return form;
    }

    SceneManager& scenes() { return shell->scenes(); }
    Sync& sync() { return shell->sync(); }
    // The filter over every date the demo company has.
    void allDates() { filterAllDates(globals); }
    // Paths of the requests received since the last clear, without the service base.
    QStringList paths() const;

    Globals globals;
    FakePlatformServices services;
    FormSceneHost host;
    std::unique_ptr<Shell> shell;
};

} // namespace kelvaro::testing
