#include "Globals.h"

#include "display/Culture.h"

namespace kelvaro {

namespace {

bool isEmpty(const QString& s) {
    return s.isEmpty();
}

bool teamUnset(const QString& team) {
    return team.isEmpty() || team == QLatin1String("All");
}

} // namespace

Globals& Globals::instance() {
    static Globals globals;
    return globals;
}

QString Globals::Today(const Culture& culture) {
    return culture.todayText();
}

QString Globals::Today() {
    return Today(Culture::current());
}

void Globals::StartUp(const QString& today) {
    Request.DateFrom = today;
    Request.DateTo = today;
    Request.Value = Values::Job;
}

void Globals::ResetAllDatesMarker(const QString& today) {
    if (Request.DateFrom != AllDatesMarker) return;
    Request.DateFrom = today;
    Request.DateTo = today;
}

bool Globals::CheckForChanges(const QString& today) const {
    const auto& r = Request;
    switch (filterListType) {
    case FilterListType::Transaction:
        return !(r.DateFrom == today && r.DateTo == today && isEmpty(FilterUser) && teamUnset(FilterTeam) &&
                 isEmpty(r.Search) && isEmpty(FilterCategory) && isEmpty(FilterClassification) &&
                 isEmpty(FilterTransactionType) && isEmpty(FilterSite) && isEmpty(FilterSourceSite));
    case FilterListType::Holding:
    case FilterListType::Site:
        return !(isEmpty(r.Search) && isEmpty(FilterCategory) && isEmpty(FilterClassification) &&
                 isEmpty(FilterSite));
    default:
        return !(r.DateFrom == today && r.DateTo == today && isEmpty(FilterTags) && isEmpty(FilterSiteTags) &&
                 isEmpty(FilterUser) && isEmpty(FilterChecklist) && isEmpty(FilterProject) &&
                 teamUnset(FilterTeam) && !r.Overdue && !r.JobsInPendingState);
    }
}

bool Globals::CheckForChanges() const {
    return CheckForChanges(Today());
}

void Globals::UserReset(const QString& today) {
    *this = Globals();
    // The date type a reset filter shows, "Expected start", as at start-up.
    StartUp(today);
}

} // namespace kelvaro
