/*
 * Turns a latitude and longitude into a web map address and hands it to the shell to open.
 * OpenSiteMap is the longer path: it loads the site, checks the answer and its position, and only
 * then passes the coordinates to OpenMaps.
 */
#include "MapsHelper.h"

#include "service/Sync.h"
#include "shell/Shell.h"

#include <QLocale>
#include <QPointer>

namespace kelvaro {

QString MapsHelper::NumberText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // A value of -0.0 prints as "-0", which would put a stray minus sign in the address.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString MapsHelper::MapsUrl(QString base, double lat, double lon) {
    // A loop, so a base ending in two slashes loses both and the join has one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/maps?q=") + NumberText(lat) + QLatin1Char(',') + NumberText(lon);
}

void MapsHelper::OpenMaps(Shell& shell, double lat, double lon) {
    shell.OpenURL(MapsUrl(shell.config.MapServiceUrl, lat, lon));
}

bool MapsHelper::HasPosition(const Site& site) {
    return JobDetail::HasCoords(site.Address);
}

QCoro::Task<bool> MapsHelper::OpenSiteMap(Shell& shell, QUuid siteId) {
    QPointer<Sync> sync(&shell.sync());
    Loaded<Site> loaded = co_await sync->LoadSiteDetails(siteId);
    // The shell outlives the screens; the sync went only when the whole app did.
    if (!sync || loaded.failed()) co_return false;
    const std::optional<Site>& site = loaded.value;
    if (!site || site->ID != siteId || !HasPosition(*site)) co_return false;
    const Coordinate& at = *site->Address->Coords->Geometry;
    OpenMaps(shell, at.latitude, at.longitude);
    co_return true;
}

} // namespace kelvaro
