#pragma once

#include <QString>

namespace kelvaro {

class Shell;

// Opens the configured web map service's search page for a point.
struct MapsHelper {
    // The map service's address, then "/maps?q=" + lat + "," + lon.
    static QString MapsUrl(QString mapService, double lat, double lon);
    static void OpenMaps(Shell& shell, double lat, double lon);
    // A number in its plain shortest form, never with an exponent: -26.2041, 28.0473, 50.
    static QString NumberText(double value);
};

} // namespace kelvaro
