/*
 * Answers questions about device, system and network from public fields that a test may change at
 * any time. The getters backed by a field read it on every call, so a change shows at the next
 * call, but nothing is signalled here. Product, company, store identifier and engine version are
 * constants.
 */
#pragma once

#include "platform/Platform.h"

namespace kelvaro::testing {

// A platform whose facts a test sets, e.g. to act as Android 5.1.1 or to switch the network off.
class FakePlatform : public Platform {
public:
    QString uniqueId = QStringLiteral("test-device-0001");
    QString model = QStringLiteral("Kelvaro TestPhone");
    QString os = QStringLiteral("Android OS 10 / API-29");
    // Null by default and not derived from os: a test that acts as another Android version sets
    // both, or the two disagree.
    QString androidRelease;
    QString platformName = QStringLiteral("Android");
    bool networkReachable = true;
    QString appVersion = QStringLiteral("1.4.2");

    QString DeviceUniqueIdentifier() const override { return uniqueId; }
    QString DeviceModel() const override { return model; }
    QString OperatingSystem() const override { return os; }
    QString AndroidRelease() const override { return androidRelease; }
    QString PlatformName() const override { return platformName; }
    bool IsNetworkReachable() const override { return networkReachable; }
    QString AppVersion() const override { return appVersion; }
    QString ProductName() const override { return QStringLiteral("Kelvarolead"); }
    QString CompanyName() const override { return QStringLiteral("Corvane"); }
    QString StoreIdentifier() const override { return QStringLiteral("com.corvane.kelvarolead"); }
    QString EngineVersion() const override { return QStringLiteral("Qt 6.4"); }
};

} // namespace kelvaro::testing
