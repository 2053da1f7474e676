#pragma once

#include "service/Sync.h"
#include "state/Globals.h"

#include <QCoroTask>

#include <algorithm>
#include <optional>

namespace kelvaro::testing {

// The first checklist of the first job on the jobs list's first page that has checklists, as the
// checklists screen would list it; none when the service gave none.
inline std::optional<ChecklistException> FirstListedChecklist(Sync& sync, const Globals& globals) {
    const Sync::Page<Job> page = QCoro::waitFor(sync.LoadJobs(0, Sync::JobsRequest(globals.Request)));
    if (!page.get() || !page.value->Data) return std::nullopt;
    const QList<Job>& listed = *page.value->Data;
    const auto job = std::find_if(listed.cbegin(), listed.cend(), [](const Job& j) {
        return j.ChecklistList && !j.ChecklistList->isEmpty();
    });
    if (job == listed.cend()) return std::nullopt;
    const Loaded<QList<ChecklistException>> rows = QCoro::waitFor(sync.LoadChecklistsForJob(*job));
    if (!rows.get() || rows.value->isEmpty()) return std::nullopt;
    return rows.value->first();
}

} // namespace kelvaro::testing
