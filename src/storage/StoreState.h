#pragma once

// Internal to the stores: the open state behind the static operations.
#include <QString>

class QSettings;

namespace kelvaro {

class SecretStore;

namespace detail {

// Each is null while the record store is not open (logged as an error): reads then find nothing
// and writes fail, rather than opening some folder nobody chose.
QSettings* settings();
// A new settings object on the same file, in place of one that met an error.
void renewSettings();
SecretStore* tokenStore();
SecretStore* pinStore();
// The failure every write reports while the record store is not open.
QString notOpenError();

} // namespace detail
} // namespace kelvaro
