/*
 * Sets up and takes down what a service test runs on: a record store under a temporary directory,
 * a demo service and a transport to talk to it. The service's URLs reach the rest of the app
 * through the current AppConfig, so the service is started before the transport is made. The
 * configuration found at the start is put back at the end, since it is current for the whole
 * process.
 */
#include "ServiceFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/RecordStore.h"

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

void ServiceTest::SetUp() {
    ASSERT_TRUE(root.isValid());
    StoreOptions options;
    options.root = root.path();
    options.keychainService = QStringLiteral("kelvaro-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    options.allowPlaintextTokenFallback = true;
    // D-Bus clients that read this variable find no bus here, so a test cannot reach the desktop's
    // own keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-test-bus");
    ASSERT_TRUE(RecordStore::Open(options).ok());
    baseConfig = AppConfig::Current();
    AppConfig::SetCurrent(baseConfig);
    startService(testDemoSettings());
    newTransport();
}

void ServiceTest::TearDown() {
    api.reset();
    service.reset();
    RecordStore::Close();
    AppConfig::SetCurrent(baseConfig);
}

void ServiceTest::startService(const demo::DemoSettings& settings) {
    service = std::make_unique<demo::DemoService>(settings);
    ASSERT_NE(service->start(0), 0) << service->errorString().toStdString();
    AppConfig c = AppConfig::Current();
    c.MainServiceUrl = service->mainUrl().toString();
    c.AltServiceUrl = service->altUrl().toString();
    c.ReportingServiceUrl = service->reportUrl().toString();
    AppConfig::SetCurrent(c);
}

void ServiceTest::setConfig(const std::function<void(AppConfig&)>& change) {
    AppConfig c = AppConfig::Current();
    change(c);
    AppConfig::SetCurrent(c);
}

void ServiceTest::newTransport() { api = std::make_unique<AdapterOnlineApi>(platform, kit); }

void ServiceTest::registerManager() {
    auto& data = service->api().data();
    // Kept in the fixture as well as stored, so a test can still send it once the stored copy is
    // wiped.
    token = service->api().issueToken(0, platform.uniqueId);
    ASSERT_TRUE(wait(AdapterLocal::SaveToken(token)).ok());
    ASSERT_TRUE(AdapterLocal::Save(data.users[0].user).ok());
    ASSERT_TRUE(AdapterFs::Save(data.company).ok());
}

} // namespace kelvaro::testing
