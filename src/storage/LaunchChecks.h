#pragma once

#include "records/Organisation.h"

#include <optional>

namespace kelvaro {

enum class LaunchOutcome {
    WipeAndRegister, // a registration sync never finished: the caller wipes the user data
    Register,        // no stored user or no token
    Continue,        // a registered device: the start menu goes on
};

struct LaunchCheck {
    LaunchOutcome outcome;
    std::optional<User> user; // the stored user, whenever there is one and no wipe ran
};

// Decides from the stores alone (no server) where a launch ends, first match winning: "regsync"
// true asks for the user-data wipe; no stored User registers; otherwise the user is copied into
// the file store (User-{ID}.json) and a missing token registers. The wipe (awaited, the token is
// in the keychain) and opening the registration screen are left to the caller.
LaunchCheck RunLaunchChecks();

// The token check a screen carries: false when no "AuthToken" is stored and registration must open.
bool HasLocalRegistration();

} // namespace kelvaro
