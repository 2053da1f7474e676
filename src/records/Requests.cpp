/*
 * Linear lookup that returns its own copy, so the result stays valid when the list changes.
 */
#include "Requests.h"

#include <algorithm>

namespace kelvaro {

std::optional<ProjectGroup> ProjectGroups::FindByID(const QUuid& id) const {
    const auto it = std::find_if(cbegin(), cend(), [&](const ProjectGroup& g) { return g.ID == id; });
    if (it == cend()) return std::nullopt;
    return *it;
}

} // namespace kelvaro
