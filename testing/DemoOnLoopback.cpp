/*
 * Sets a test up against a demo service in its own process: start it, point the app's
 * configuration at its addresses, then store a login it issued.
 */
#include "DemoOnLoopback.h"

#include "TempStore.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "storage/AppConfig.h"

namespace kelvaro::testing {

std::unique_ptr<demo::DemoService> startDemoService(const demo::DemoSettings& settings, QString* error) {
    auto service = std::make_unique<demo::DemoService>(settings);
    if (service->start(0) != 0) return service;
    if (error) *error = service->errorString();
    return nullptr;
}

void useDemoService(const demo::DemoService& service) {
    // Works on a copy of the current configuration, so settings other than the three addresses
    // keep their values.
    AppConfig c = AppConfig::Current();
    c.MainServiceUrl = service.mainUrl().toString();
    c.AltServiceUrl = service.altUrl().toString();
    c.ReportingServiceUrl = service.reportUrl().toString();
    AppConfig::SetCurrent(c);
}

WriteResult registerDemoManager(demo::DemoService& service, const QString& deviceId, AuthToken& token) {
    const auto& data = service.api().data();
    // Assigned before storing, so the caller has the token even when the returned result is a
    // failure.
    token = service.api().issueToken(0, deviceId);
    return storeRegistration(token, data.users[0].user, data.company);
}

} // namespace kelvaro::testing
