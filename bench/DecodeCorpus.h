#pragma once

#include "records/Envelope.h"
#include "records/Records.h"

#include <string>

namespace kelvaro::bench {

// Deterministic documents shaped like the service's biggest answers.
std::string analyticsDocument(int rows, quint64 seed = 42);
std::string jobsPageDocument(int jobs, quint64 seed = 7);

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where it cannot be read.
long statusKb(const char* field);

} // namespace kelvaro::bench
