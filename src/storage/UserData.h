#pragma once

#include "WriteResult.h"

#include <QCoroTask>
#include <QString>

namespace kelvaro {

// What a user-data wipe achieved.
struct UserDataWipe {
    enum class Outcome {
        Wiped,       // token entry emptied, every file deleted
        Unfinished,  // something stayed behind; the next launch registers again, wiping through "regsync"
        NotWiped,    // the token stayed and "regsync" could not be set: nothing else was removed
    };
    Outcome outcome = Outcome::NotWiped;
    QString error; // what failed, fit to show the user; empty when wiped

    // Registration may open: the next launch cannot find a token without the files beside it.
    bool registrationMayOpen() const { return outcome != Outcome::NotWiped; }
};

// The user-data wipe: empties the "AuthToken" entry and deletes every file under the data
// directory, in all subdirectories, and the user's own entries (AdapterLocal::UserEntryPrefix).
// Directories stay, but for the report library's, and so do the entries "User", "Device" and "Result". A token the keychain would not let go of must not outlive the files: then "regsync" is
// set (if it is not already), which makes every launch wipe and register again until a
// registration succeeds; when even that cannot be written, the files are kept, so the device stays
// registered as it was.
QCoro::Task<UserDataWipe> WipeUserData();

} // namespace kelvaro
