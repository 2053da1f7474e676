#pragma once

#include "display/Culture.h"
#include "records/SiteStock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace kelvaro {

// One site of the sites list: its reference, name and last visit, and whether it has a map.
struct SiteEntry {
    inline static const QString VisitedColour = QStringLiteral("323232FF");
    inline static const QString NeverVisitedColour = QStringLiteral("FF0000FF");

    // "Last visited: " and the day of the last visit in its own offset, in the culture's short
    // date; "Never Visited" without one.
    static QString LastVisitText(const Site& site, const Culture& culture);
    static QString LastVisitColour(const Site& site);
    // The map action shows only for a site with a position.
    static bool HasMap(const Site& site);

    // The list roles of an entry.
    static QList<std::pair<QByteArray, std::function<QVariant(const Site&)>>> Roles();
};

} // namespace kelvaro
