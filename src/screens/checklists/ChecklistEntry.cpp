#include "ChecklistEntry.h"

#include "display/Culture.h"

namespace kelvaro {

QString ChecklistEntry::RefText(const ChecklistException& row) {
    return (row.JobOrderNumber + QLatin1Char(' ') + row.ChecklistName).trimmed();
}

QString ChecklistEntry::StatusText(const ChecklistException& row) {
    switch (ChecklistStatus(row.Status)) {
    case ChecklistStatus::NotStarted:
        return QStringLiteral("Not Started");
    case ChecklistStatus::InProgress:
        return QStringLiteral("In Progress");
    case ChecklistStatus::Completed:
        return QStringLiteral("Completed");
    default:
        return QStringLiteral("");
    }
}

QString ChecklistEntry::StartedText(const ChecklistException& row, const Culture& culture) {
    // A checklist not yet begun carries the minimum date, which is no time to show.
    if (row.DateStarted.isNoDate()) return QStringLiteral("");
    return culture.dateTime(row.DateStarted);
}

ChecklistEntry::Progress ChecklistEntry::ProgressOf(const ChecklistException& row) {
    Progress p;
    switch (ChecklistStatus(row.Status)) {
    case ChecklistStatus::Completed:
        p = {true, CompletedIcon, CompletedColour, false, {}};
        break;
    case ChecklistStatus::InProgress:
        p = {true, InProgressIcon, InProgressColour, row.PercentageComplete != 0, {}};
        if (p.icoPerc) p.txtPerc = QString::number(row.PercentageComplete) + QLatin1Char('%');
        break;
    case ChecklistStatus::NotStarted:
        p = {true, NotStartedIcon, NotStartedColour, false, {}};
        break;
    default:
        // Another status has no icon of its own; a reused entry must not keep the last row's.
        break;
    }
    return p;
}

} // namespace kelvaro
