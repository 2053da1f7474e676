/*
 * Looks up AppConfig::Current() at each call, so no service address is kept here.
 */
#include "ServiceUrl.h"

#include "storage/AppConfig.h"

namespace kelvaro {

QString ServiceUrl::GetServiceUrl() { return AppConfig::Current().MainServiceUrl; }
QString ServiceUrl::GetAltServiceUrl() { return AppConfig::Current().AltServiceUrl; }
QString ServiceUrl::GetReportingServiceUrl() { return AppConfig::Current().ReportingServiceUrl; }

} // namespace kelvaro
