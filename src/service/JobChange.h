#pragma once

#include "records/Jobs.h"

#include <QUuid>

#include <optional>

namespace kelvaro {

// What a job action changed, for the screen that shows the job to apply: the job is gone (none),
// or is now as given.
struct JobChange {
    QUuid id;
    std::optional<Job> job;
};

} // namespace kelvaro
