/*
 * Runs screen controllers against the service with no window or QML engine. SetUp starts the
 * service, builds the shell and gives it a host that makes each controller from a factory under
 * its scene id; a derived fixture can add more factories afterwards. Tests wait by pumping the
 * event loop and can read back which requests arrived.
 */
#include "ScreenFixture.h"

#include "screens/filter/FilterForm.h"
#include "screens/filter/SelectionForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/Sync.h"

#include <QCoreApplication>

namespace kelvaro::testing {

void ScreenTest::SetUp() {
    ServiceTest::SetUp();
    startService(demoSettings());
    registerManager();
    useCulture();
    globals.StartUp(Globals::Today());

    shell = std::make_unique<Shell>(
        platform, services, kit, [this] { kit.Dismiss(); }, globals);
    host.factories.insert(scene::Home, [] { return new HomeForm; });
    host.factories.insert(scene::Jobs, [] { return new JobsForm; });
    host.factories.insert(scene::Detail, [] { return new DetailForm; });
    host.factories.insert(scene::Selection, [] { return new SelectionForm; });
    host.factories.insert(scene::Checklists, [] { return new ChecklistsForm; });
    host.factories.insert(scene::Filter, [] { return new FilterForm; });
    host.factories.insert(scene::Items, [] { return new ItemsForm; });
    host.factories.insert(scene::Sites, [] { return new SitesForm; });
    shell->setSceneHost(&host);
}

void ScreenTest::TearDown() {
    if (shell) {
        EXPECT_TRUE(finishRequests(sync().adapterOnlineApi));
    }
    shell.reset();
    // Objects released with deleteLater are not freed by processEvents when no event loop is
    // running, so their deletion is forced here, before the base fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ServiceTest::TearDown();
}

bool ScreenTest::waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QStringList ScreenTest::paths() const {
    QStringList out;
    // Keeps what follows the first "/api/": "/x/api/Jobs/GetJobs" gives "Jobs/GetJobs". A path
    // without it adds an empty string, so the list still has one entry per request.
    for (const auto& r : service->requests())
        out.append(r.path.section(QStringLiteral("/api/"), 1));
    return out;
}

} // namespace kelvaro::testing
