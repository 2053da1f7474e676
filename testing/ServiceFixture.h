#pragma once

// A demo service on loopback and the app's stores under a temporary root, for tests that go
// through the app's transport over real HTTP.
#include "testing/DemoOnLoopback.h"
#include "testing/FakePlatform.h"
#include "testing/RecordingWidgetKit.h"
#include "testing/TempStore.h"

#include "demo/DemoService.h"
#include "service/AdapterOnlineApi.h"
#include "state/Globals.h"
#include "storage/AppConfig.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::testing {

demo::DemoSettings testDemoSettings(bool tls = false);
// The same with the demo company lying around today, so that the filter's dates find it.
demo::DemoSettings todaysDemoSettings();

// The culture the lists and screens are checked in: English (United Kingdom).
void useTestCulture();
// A day as the filter writes it in the current culture.
QString dayText(QDate day);
// The filter over every date the demo company has: from 90 days before its day (or today, if
// earlier) to 90 days after.
void filterAllDates(Globals& globals);

// Runs the event loop until no request of this transport is in flight (false after 20 s). A test
// ends with it before taking its screens down: a routine still waiting on a reply when the
// transport goes would never resume, and its frame would be lost.
bool finishRequests(AdapterOnlineApi& transport);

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

    std::unique_ptr<TempStore> store; // the app's stores, opened under a temporary root
    std::unique_ptr<demo::DemoService> service;
    FakePlatform platform;
    RecordingWidgetKit kit;
    std::unique_ptr<AdapterOnlineApi> api;
    AuthToken token;
    AppConfig baseConfig;
};

} // namespace kelvaro::testing
