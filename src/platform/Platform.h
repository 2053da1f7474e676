#pragma once

#include <QString>

namespace kelvaro {

// What the app asks of the device and the operating system. The desktop build answers from Qt and the
// deployment settings; the Android build answers from the Android APIs; tests use FakePlatform.
class Platform {
public:
    virtual ~Platform() = default;

    virtual QString DeviceUniqueIdentifier() const = 0;
    virtual QString DeviceModel() const = 0;
    virtual QString OperatingSystem() const = 0;
    // The Android release string, e.g. "5.1.1"; only its first character matters to the transport.
    virtual QString AndroidRelease() const = 0;
    virtual QString PlatformName() const = 0;
    // True unless the platform reports that no network is reachable.
    virtual bool IsNetworkReachable() const = 0;
    virtual QString AppVersion() const = 0;
    virtual QString ProductName() const = 0;
    virtual QString CompanyName() const = 0;
    virtual QString StoreIdentifier() const = 0;
    virtual QString EngineVersion() const = 0;
};

} // namespace kelvaro
