/*
 * Answers the questions about device, system and app from Qt's system information and fixed texts.
 * The constructor loads the network backend that IsNetworkReachable later consults; the other
 * answers do not depend on it.
 */
#include "DesktopPlatform.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QSysInfo>

namespace kelvaro {

// An instance exists once a backend is loaded, so one loaded earlier is used as it is.
DesktopPlatform::DesktopPlatform(QString androidRelease) : m_androidRelease(std::move(androidRelease)) {
    // Reachability comes from the platform's backend where there is one; without one the network
    // counts as reachable.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

QString DesktopPlatform::DeviceUniqueIdentifier() const {
    const QByteArray id = QSysInfo::machineUniqueId();
    // Falls back to the host name, which changes if the machine is renamed.
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}

QString DesktopPlatform::DeviceModel() const {
    return QStringLiteral("Desktop ") + QSysInfo::currentCpuArchitecture();
}

QString DesktopPlatform::OperatingSystem() const { return QSysInfo::prettyProductName(); }

QString DesktopPlatform::PlatformName() const { return QSysInfo::kernelType(); }

bool DesktopPlatform::IsNetworkReachable() const {
    const auto* info = QNetworkInformation::instance();
    // Only a definite Disconnected counts as offline; Unknown and a merely local network count as
    // reachable.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QString DesktopPlatform::AppVersion() const {
    const QString v = QCoreApplication::applicationVersion();
    // KELVARO_VERSION must be a string literal, as QStringLiteral takes nothing else.
    return v.isEmpty() ? QStringLiteral(KELVARO_VERSION) : v;
}

QString DesktopPlatform::ProductName() const { return QStringLiteral("Kelvarolead"); }

QString DesktopPlatform::CompanyName() const { return QStringLiteral("Corvane"); }

QString DesktopPlatform::StoreIdentifier() const { return QStringLiteral("com.corvane.kelvarolead"); }

// qVersion() names the Qt library running, which can differ from the one compiled against.
QString DesktopPlatform::EngineVersion() const { return QStringLiteral("Qt ") + QString::fromLatin1(qVersion()); }

} // namespace kelvaro
