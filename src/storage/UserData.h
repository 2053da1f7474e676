#pragma once

#include "WriteResult.h"

namespace kelvaro {

// The user-data wipe: empties the "AuthToken" entry and deletes every file under the data
// directory, in all subdirectories. Directories stay, and so do the entries "User", "Device",
// "Result" and "regsync". Fails only when the token could not be removed from the keychain.
WriteResult WipeUserData();

} // namespace kelvaro
