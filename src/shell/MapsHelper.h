#pragma once

#include <QCoroTask>
#include <QString>
#include <QUuid>

namespace kelvaro {

class Shell;
struct Site;

// Opens the configured web map service's search page for a point.
struct MapsHelper {
    // The map service's address, then "/maps?q=" + lat + "," + lon.
    static QString MapsUrl(QString mapService, double lat, double lon);
    static void OpenMaps(Shell& shell, double lat, double lon);
    // A number in its plain shortest form, never with an exponent: -26.2041, 28.0473, 50.
    static QString NumberText(double value);

    // The site has a position to show (an address with coordinates other than 0,0).
    static bool HasPosition(const Site& site);
    // Fetches the site and opens its position; true when a map opened. A failed download, another
    // site's answer or a site without a position open nothing (never a map of 0,0).
    static QCoro::Task<bool> OpenSiteMap(Shell& shell, QUuid siteId);
};

} // namespace kelvaro
