#include "MapsHelper.h"

#include "platform/PlatformServices.h"
#include "storage/AppConfig.h"

#include <QLocale>

namespace kelvaro {

QString MapsHelper::NumberText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString MapsHelper::MapsUrl(double lat, double lon) {
    QString base = AppConfig::Current().MapServiceUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/maps?q=") + NumberText(lat) + QLatin1Char(',') + NumberText(lon);
}

void MapsHelper::OpenMaps(PlatformServices& services, double lat, double lon) {
    services.OpenURL(MapsUrl(lat, lon));
}

} // namespace kelvaro
