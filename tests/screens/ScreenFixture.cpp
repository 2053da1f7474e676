#include "ScreenFixture.h"

#include "display/Culture.h"
#include "filter/SelectionForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"

#include <QCoreApplication>

namespace kelvaro::testing {

void ScreenTest::SetUp() {
    ServiceTest::SetUp();
    // The demo company lies around today, so that the filter's "today" finds it.
    auto settings = testDemoSettings();
    settings.today = QDate::currentDate();
    startService(settings);
    registerManager();
    Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    globals.StartUp(Globals::Today());

    shell = std::make_unique<Shell>(
        platform, services, kit, [this] { kit.Dismiss(); }, globals);
    host.factories.insert(scene::Home, [] { return new HomeForm; });
    host.factories.insert(scene::Jobs, [] { return new JobsForm; });
    host.factories.insert(scene::Detail, [] { return new DetailForm; });
    host.factories.insert(scene::Selection, [] { return new SelectionForm; });
    shell->setSceneHost(&host);
}

void ScreenTest::TearDown() {
    shell.reset();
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

void ScreenTest::allDates() {
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-90));
    globals.Request.DateTo = dayText(QDate::currentDate().addDays(90));
}

QStringList ScreenTest::paths() const {
    QStringList out;
    for (const auto& r : service->requests())
        out.append(r.path.section(QStringLiteral("/api/"), 1));
    return out;
}

QString ScreenTest::dayText(QDate day) {
    return Culture::current().format(day, u"d");
}

} // namespace kelvaro::testing
