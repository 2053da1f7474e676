/*
 * Turns a Site into the values of its list row. Roles pairs each role name with a function of the
 * site, and SitesForm hands these pairs to its list model, so a new role needs only a new pair
 * here.
 */
#include "SiteEntry.h"

#include "display/Fmt.h"
#include "display/UiHelper.h"
#include "shell/MapsHelper.h"

namespace kelvaro {

QString SiteEntry::LastVisitText(const Site& site, const Culture& culture) {
    if (!site.LastVisited) return QStringLiteral("Never Visited");
    return QStringLiteral("Last visited: ") + culture.format(*site.LastVisited, Fmt::StdDate);
}

QString SiteEntry::LastVisitColour(const Site& site) {
    return site.LastVisited ? VisitedColour : NeverVisitedColour;
}

bool SiteEntry::HasMap(const Site& site) {
    // A null id is refused even with a position, because the map is opened by id and SitesForm
    // ignores a null one.
    return !site.ID.isNull() && MapsHelper::HasPosition(site);
}

QList<std::pair<QByteArray, std::function<QVariant(const Site&)>>> SiteEntry::Roles() {
    // Ids go out without braces, a form QUuid::fromString reads back in SitesForm::OnMapSelected.
    return {
        {"name", [](const Site& s) { return QStringLiteral("pnlSite-") + s.ID.toString(QUuid::WithoutBraces); }},
        {"siteId", [](const Site& s) { return s.ID.toString(QUuid::WithoutBraces); }},
        {"txtSiteNumber", [](const Site& s) { return s.Reference; }},
        {"txtSiteName", [](const Site& s) { return s.Name; }},
        {"txtLastVisit", [](const Site& s) { return LastVisitText(s, Culture::current()); }},
        {"lastVisitColor", [](const Site& s) { return UiHelper::ShownColor(LastVisitColour(s)); }},
        {"pnlMap", [](const Site& s) { return HasMap(s); }},
    };
}

} // namespace kelvaro
