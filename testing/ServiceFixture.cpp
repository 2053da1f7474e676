/*
 * Sets up tests that reach a demo service through the app's transport, with settings for a fixed
 * day, a fixed culture and filter dates to match. SetUp opens the temporary stores before it reads
 * the configuration, then starts the service and makes the transport; TearDown drops transport,
 * service and stores in the reverse order and puts the configuration back.
 */
#include "ServiceFixture.h"

#include "StoreFixture.h"

#include "display/Culture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkReply>

#include <algorithm>

namespace kelvaro::testing {

demo::DemoSettings testDemoSettings(bool tls) {
    demo::DemoSettings s;
    s.seed = 7;
    s.scale = 0.2;
    s.today = QDate(2026, 12, 20);
    s.tls = tls;
    s.slowBodyMs = 4000;
    return s;
}

demo::DemoSettings todaysDemoSettings() {
    demo::DemoSettings s = testDemoSettings();
    s.today = QDate::currentDate();
    return s;
}

void useTestCulture() {
    Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedKingdom)));
}

QString dayText(QDate day) {
    return Culture::current().format(day, u"d");
}

void filterAllDates(Globals& globals) {
    // The service tests' company lies around its fixed day, the screen tests' around today.
    const QDate fixed = testDemoSettings().today;
    // Run on 1 March 2026, this gives 1 December 2025 (today less 90 days) to 20 March 2027 (the
    // fixed day plus 90).
    const QDate today = QDate::currentDate();
    globals.Request.DateFrom = dayText(std::min(fixed, today).addDays(-90));
    globals.Request.DateTo = dayText(std::max(fixed, today).addDays(90));
}

bool finishRequests(AdapterOnlineApi& transport) {
    QElapsedTimer timer;
    timer.start();
    // A finished reply stays a child of the network manager until it is deleted, so the check is
    // for unfinished replies, not for an empty list.
    const auto inFlight = [&transport] {
        const auto replies = transport.network().findChildren<QNetworkReply*>();
        return std::any_of(replies.begin(), replies.end(), [](QNetworkReply* r) { return !r->isFinished(); });
    };
    while (inFlight()) {
        if (timer.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void ServiceTest::SetUp() {
    disconnectSessionBus();
    store = std::make_unique<TempStore>(true);
    ASSERT_TRUE(succeeded(store->opened()));
    // Kept so that TearDown can undo what startService() and setConfig() change.
    baseConfig = AppConfig::Current();
    AppConfig::SetCurrent(baseConfig);
    startService(testDemoSettings());
    newTransport();
}

void ServiceTest::TearDown() {
    api.reset();
    service.reset();
    store.reset();
    AppConfig::SetCurrent(baseConfig);
}

void ServiceTest::startService(const demo::DemoSettings& settings) {
    QString error;
    service = startDemoService(settings, &error);
    ASSERT_TRUE(service) << error.toStdString();
    useDemoService(*service);
}

void ServiceTest::setConfig(const std::function<void(AppConfig&)>& change) {
    AppConfig c = AppConfig::Current();
    change(c);
    AppConfig::SetCurrent(c);
}

void ServiceTest::newTransport() { api = std::make_unique<AdapterOnlineApi>(platform, kit); }

void ServiceTest::registerManager() {
    ASSERT_TRUE(succeeded(registerDemoManager(*service, platform.uniqueId, token)));
}

} // namespace kelvaro::testing
