#pragma once

#include <QLoggingCategory>

namespace kelvaro {

// Traces of the record store. Never given a secret's value.
Q_DECLARE_LOGGING_CATEGORY(lcStore)

} // namespace kelvaro
