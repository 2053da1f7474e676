#pragma once

#include "Platform.h"

namespace kelvaro {

// The desktop stand-in for a phone: Qt's system facts, reachability from QNetworkInformation, and
// the Android release from the deployment settings (empty unless a test or a deployment sets it).
class DesktopPlatform : public Platform {
public:
    explicit DesktopPlatform(QString androidRelease);

    QString DeviceUniqueIdentifier() const override;
    QString DeviceModel() const override;
    QString OperatingSystem() const override;
    QString AndroidRelease() const override { return m_androidRelease; }
    QString PlatformName() const override;
    bool IsNetworkReachable() const override;
    QString AppVersion() const override;
    QString ProductName() const override;
    QString CompanyName() const override;
    QString StoreIdentifier() const override;
    QString EngineVersion() const override;

private:
    QString m_androidRelease;
};

} // namespace kelvaro
