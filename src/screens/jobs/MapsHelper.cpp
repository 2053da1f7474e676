/*
 * Turns a point into a link to the configured map service and opens it.
 */
#include "MapsHelper.h"

#include "shell/Shell.h"

#include <QLocale>

namespace kelvaro {

QString MapsHelper::NumberText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // A tiny or negative zero can print as "-0".
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString MapsHelper::MapsUrl(QString base, double lat, double lon) {
    // Trailing slashes go, so the address and "/maps" meet with a single slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/maps?q=") + NumberText(lat) + QLatin1Char(',') + NumberText(lon);
}

void MapsHelper::OpenMaps(Shell& shell, double lat, double lon) {
    shell.services.OpenURL(MapsUrl(shell.config.MapServiceUrl, lat, lon));
}

} // namespace kelvaro
