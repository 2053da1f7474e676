#pragma once

// Internal to the stores: the open state behind the static operations.
#include <QString>

class QSettings;

namespace kelvaro {

class SecretStore;

namespace detail {

QSettings& settings();
// A new settings object on the same file, in place of one that met an error.
void renewSettings();
SecretStore& tokenStore();

} // namespace detail
} // namespace kelvaro
