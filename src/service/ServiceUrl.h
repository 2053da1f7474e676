#pragma once

#include "storage/AppConfig.h"

#include <QString>

namespace kelvaro {

// The three service base addresses, from the deployment settings.
class ServiceUrl {
public:
    static QString GetServiceUrl(const AppConfig& config) { return config.MainServiceUrl; }
    static QString GetAltServiceUrl(const AppConfig& config) { return config.AltServiceUrl; }
    static QString GetReportingServiceUrl(const AppConfig& config) { return config.ReportingServiceUrl; }
};

} // namespace kelvaro
