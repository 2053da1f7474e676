#pragma once

// Internal to the stores: the open state behind the static operations.
#include <QString>

class QSettings;

namespace kelvaro {

class SecretStore;

namespace detail {

QSettings& settings();
SecretStore& tokenStore();

} // namespace detail
} // namespace kelvaro
