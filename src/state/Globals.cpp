/*
 * Sets the session's filter to its defaults and counts how far it has moved from them. Dates are
 * compared as text, so the today passed in must be written in the same form as the stored dates.
 * The overloads without a date take it from the current culture.
 */
#include "Globals.h"

#include "display/Culture.h"

namespace kelvaro {

namespace {

bool isEmpty(const QString& s) {
    return s.isEmpty();
}

// The team name "All" restricts nothing, so it counts as unset, like an empty one.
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
    // Only DateFrom is examined, but DateTo is replaced along with it.
    if (Request.DateFrom != AllDatesMarker) return;
    Request.DateFrom = today;
    Request.DateTo = today;
}

int Globals::ChangeCount(const QString& today) const {
    const auto& r = Request;
    // Both dates must be today to count 0; one or both differing counts 1. In the default case
    // below, another DateFrom, a chosen user, the team "All" and Overdue give 1 + 1 + 0 + 1 = 3.
    const int dates = r.DateFrom == today && r.DateTo == today ? 0 : 1;
    const auto set = [](bool changed) { return changed ? 1 : 0; };
    switch (filterListType) {
    case FilterListType::Transaction:
        return dates + set(!isEmpty(FilterUser)) + set(!teamUnset(FilterTeam)) + set(!isEmpty(r.Search)) +
               set(!isEmpty(FilterCategory)) + set(!isEmpty(FilterClassification)) +
               set(!isEmpty(FilterTransactionType)) + set(!isEmpty(FilterSite)) + set(!isEmpty(FilterSourceSite));
    // These lists leave the dates out: an old date range with a category set counts 1.
    case FilterListType::Holding:
    case FilterListType::Site:
        return set(!isEmpty(r.Search)) + set(!isEmpty(FilterCategory)) + set(!isEmpty(FilterClassification)) +
               set(!isEmpty(FilterSite));
    default:
        return dates + set(!isEmpty(FilterTags)) + set(!isEmpty(FilterSiteTags)) + set(!isEmpty(FilterUser)) +
               set(!isEmpty(FilterChecklist)) + set(!isEmpty(FilterProject)) + set(!teamUnset(FilterTeam)) +
               set(r.Overdue) + set(r.JobsInPendingState);
    }
}

int Globals::ChangeCount() const {
    return ChangeCount(Today());
}

bool Globals::CheckForChanges(const QString& today) const {
    return ChangeCount(today) > 0;
}

bool Globals::CheckForChanges() const {
    return CheckForChanges(Today());
}

// Assigning a fresh object covers every field, later additions included, and keeps the address, so
// references to it stay valid. The text passed in must not be one of this object's own strings,
// which the assignment clears before StartUp() reads it.
void Globals::UserReset(const QString& today) {
    *this = Globals();
    // The date type a reset filter shows, "Expected start", as at start-up.
    StartUp(today);
}

} // namespace kelvaro
