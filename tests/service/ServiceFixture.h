#pragma once

// A demo service on loopback and the app's stores under a temporary root, for tests that go
// through the app's transport over real HTTP.
#include "demo/DemoService.h"
#include "platform/FakePlatform.h"
#include "service/AdapterOnlineApi.h"
#include "service/RecordingWidgetKit.h"
#include "storage/AppConfig.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::testing {

demo::DemoSettings testDemoSettings(bool tls = false);

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the service (again) with these settings and points the configuration at it.
    void startService(const demo::DemoSettings& settings);
    // Logs the demo manager in on the service side and stores the token, user and company as
    // registration would.
    void registerManager();
    // Makes a new transport, as a new run would (it keeps its user and company once loaded).
    void newTransport();
    void setConfig(const std::function<void(AppConfig&)>& change);

    template <class T>
    T wait(QCoro::Task<T>&& task) {
        return QCoro::waitFor(std::move(task));
    }
    void wait(QCoro::Task<>&& task) { QCoro::waitFor(std::move(task)); }

    QTemporaryDir root;
    std::unique_ptr<demo::DemoService> service;
    FakePlatform platform;
    RecordingWidgetKit kit;
    std::unique_ptr<AdapterOnlineApi> api;
    AuthToken token;
    AppConfig baseConfig;
};

} // namespace kelvaro::testing
