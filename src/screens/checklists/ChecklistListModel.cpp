/*
 * Describes a checklist row to the list view as a table of role names and getter functions, which
 * the constructor hands to the base model together with the rule for grouping rows by day. The
 * getters keep no state: texts and icons are worked out from the record through ChecklistEntry on
 * each request.
 */
#include "ChecklistListModel.h"

#include "ChecklistEntry.h"

#include "display/Culture.h"
#include "display/UiHelper.h"

namespace kelvaro {

namespace {

using Model = RecordListModel<ChecklistException>;

QList<std::pair<QByteArray, Model::Getter>> roles() {
    using E = ChecklistEntry;
    using C = ChecklistException;
    return {
        {"name",
         [](const C& c) {
             // Both ids are needed, since one job can have several checklists. The outer QString
             // makes the joined text a real string even where Qt's string builder is enabled.
             return QString(QStringLiteral("pnlChecklist-") + c.JobID.toString(QUuid::WithoutBraces) +
                            QLatin1Char('-') + c.ChecklistID.toString(QUuid::WithoutBraces));
         }},
        {"txtRef", [](const C& c) { return E::RefText(c); }},
        {"txtSiteName", [](const C& c) { return c.SiteName; }},
        {"txtJobRef", [](const C& c) { return c.JobReference; }},
        {"txtStatus", [](const C& c) { return E::StatusText(c); }},
        {"txtDateStarted", [](const C& c) { return E::StartedText(c, Culture::current()); }},
        {"txtOperator", [](const C& c) { return c.Operator; }},
        {"Icon", [](const C& c) { return E::ProgressOf(c).Icon; }},
        {"iconName", [](const C& c) { return E::ProgressOf(c).iconName; }},
        {"iconColor", [](const C& c) { return UiHelper::ShownColor(E::ProgressOf(c).iconColor); }},
        {"icoPerc", [](const C& c) { return E::ProgressOf(c).icoPerc; }},
        {"txtPerc", [](const C& c) { return E::ProgressOf(c).txtPerc; }},
        {"status", [](const C& c) { return c.Status; }},
    };
}

} // namespace

ChecklistListModel::ChecklistListModel(QObject* parent) : Model(roles(), parent) {
    setDayOf(&ChecklistListModel::DayOf);
}

// A start of 00:30 on 3 May at +02:00 is grouped under 3 May, though it is still 2 May in UTC.
QDate ChecklistListModel::DayOf(const ChecklistException& row) {
    const DateTimeOffset& d = row.JobExpectedStartDate;
    // The calendar day in the date's own offset.
    return d.isNoDate() ? QDate() : QDate(d.year(), d.month(), d.day());
}

} // namespace kelvaro
