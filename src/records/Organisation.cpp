/*
 * Finds a role by comparing identifiers alone, in a linear scan that User hands to Roles.
 */
#include "Organisation.h"

#include <algorithm>

namespace kelvaro {

bool Roles::HasRole(const QUuid& roleId) const {
    return std::any_of(cbegin(), cend(), [&](const Role& r) { return r.ID == roleId; });
}

bool User::HasRole(const QUuid& roleId) const {
    return Roles && Roles->HasRole(roleId);
}

} // namespace kelvaro
