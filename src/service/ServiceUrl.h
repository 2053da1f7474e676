#pragma once

#include <QString>

namespace kelvaro {

// The three service base addresses, from the deployment settings.
class ServiceUrl {
public:
    static QString GetServiceUrl();
    static QString GetAltServiceUrl();
    static QString GetReportingServiceUrl();
};

} // namespace kelvaro
