/*
 * Turns one job log into the texts of a dashboard row, putting readable wording where checklist or
 * site says "N/A".
 */
#include "DashboardLogEntry.h"

#include "display/Culture.h"

namespace kelvaro {

DashboardLogEntry DashboardLogEntry::For(const Log& log, const Culture& culture) {
    const QString na = QStringLiteral("N/A");
    DashboardLogEntry e;
    e.name = log.ID.toString(QUuid::WithoutBraces);
    e.txtJobRef = log.JobReference;
    e.txtChecklist = log.ChecklistName == na ? QStringLiteral("Site Multi Visit") : log.ChecklistName;
    e.txtDate = culture.dateTime(log.LastUpdated);
    e.txtOperator = log.Username;
    e.txtSite = log.SiteName == na ? QStringLiteral("No Site Allocated") : log.SiteName;
    // Stays empty for a log without a job; the row then opens nothing.
    e.jobId = log.JobID;
    return e;
}

} // namespace kelvaro
