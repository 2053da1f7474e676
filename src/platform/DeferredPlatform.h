#pragma once

#include "Platform.h"

#include <functional>
#include <memory>

namespace kelvaro {

// A platform made on first use. The desktop platform loads the reachability backends when it is
// made, which the first frame does not need; the Android release text, which the transport reads
// when it is made, is known without it.
class DeferredPlatform : public Platform {
public:
    DeferredPlatform(QString androidRelease, std::function<std::unique_ptr<Platform>()> make)
        : m_androidRelease(std::move(androidRelease)), m_make(std::move(make)) {}

    QString DeviceUniqueIdentifier() const override { return platform().DeviceUniqueIdentifier(); }
    QString DeviceModel() const override { return platform().DeviceModel(); }
    QString OperatingSystem() const override { return platform().OperatingSystem(); }
    QString AndroidRelease() const override { return m_androidRelease; }
    QString PlatformName() const override { return platform().PlatformName(); }
    bool IsNetworkReachable() const override { return platform().IsNetworkReachable(); }
    QString AppVersion() const override { return platform().AppVersion(); }
    QString ProductName() const override { return platform().ProductName(); }
    QString CompanyName() const override { return platform().CompanyName(); }
    QString StoreIdentifier() const override { return platform().StoreIdentifier(); }
    QString EngineVersion() const override { return platform().EngineVersion(); }

private:
    Platform& platform() const {
        if (!m_platform) m_platform = m_make();
        return *m_platform;
    }

    QString m_androidRelease;
    std::function<std::unique_ptr<Platform>()> m_make;
    mutable std::unique_ptr<Platform> m_platform;
};

} // namespace kelvaro
