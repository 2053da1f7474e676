/*
 * Works out whom to contact about a job and where, preferring ContextUser and falling back to
 * Site. Each getter chooses on its own, so the name may come from the person while the number
 * comes from the site.
 */
#include "Jobs.h"

namespace kelvaro {

namespace {

std::optional<QString> firstNonEmpty(const QString& preferred, const QString& fallback) {
    if (!preferred.isEmpty()) return preferred;
    if (!fallback.isEmpty()) return fallback;
    return std::nullopt;
}

} // namespace

std::optional<Address> JobDetail::GetAddress() const {
    if (ContextUser && ContextUser->Address) return ContextUser->Address;
    if (Site) return Site->Address;
    return std::nullopt;
}

std::optional<QString> JobDetail::GetNumber() const {
    auto number = firstNonEmpty(ContextUser ? ContextUser->MobileNumber : QString(),
                                Site ? Site->ContactNumber : QString());
    // Runs after the choice and on the returned copy, so the stored record keeps its spacing: "082
    // 555" is returned as "082555".
    if (number) number->removeIf([](QChar c) { return c.isSpace(); });
    return number;
}

std::optional<QString> JobDetail::GetEmail() const {
    return firstNonEmpty(ContextUser ? ContextUser->Email : QString(), Site ? Site->ContactEmail : QString());
}

std::optional<QString> JobDetail::GetContactName() const {
    if (ContextUser && (!ContextUser->FirstName.isEmpty() || !ContextUser->LastName.isEmpty())) {
        if (ContextUser->FirstName.isEmpty()) return ContextUser->LastName;
        return ContextUser->FirstName + QLatin1Char(' ') + ContextUser->LastName;
    }
    if (Site && !Site->ContactName.isEmpty()) return Site->ContactName;
    return std::nullopt;
}

// True exactly when GetContactName, GetNumber or GetEmail would return a value; an address alone
// does not count.
bool JobDetail::HasContactInfo() const {
    if (ContextUser && (!ContextUser->FirstName.isEmpty() || !ContextUser->LastName.isEmpty() ||
                        !ContextUser->MobileNumber.isEmpty() || !ContextUser->Email.isEmpty()))
        return true;
    return Site &&
           (!Site->ContactName.isEmpty() || !Site->ContactNumber.isEmpty() || !Site->ContactEmail.isEmpty());
}

bool JobDetail::HasCoords(const std::optional<Address>& address) {
    // The order matters: each optional is tested before the next one is reached through it.
    if (!address || !address->Coords || !address->Coords->Geometry) return false;
    const Coordinate& point = *address->Coords->Geometry;
    return point.latitude != 0 && point.longitude != 0;
}

} // namespace kelvaro
