#pragma once

#include "WriteResult.h"

#include <QLatin1StringView>
#include <QString>

namespace kelvaro {

struct StoreOptions {
    // The private storage root: the platform's app data location when empty.
    QString root;
    // The keychain service the "AuthToken" entry is kept under.
    QString keychainService = QStringLiteral("Kelvarolead");
    // Where no keychain is available, keep the token in a file only this user can read.
    bool allowPlaintextTokenFallback = false;
};

// Where the stores keep what they hold. Under one private root:
//   data/      the data directory of AdapterFs, emptied of files by the user-data wipe;
//   local.ini  the key-value entries of AdapterLocal, beside the data directory so a wipe keeps them;
//   authtoken  the token, only when no keychain is available and the fallback is allowed (mode 0600);
//   applockpin the app lock's PIN hash, likewise.
// The "AuthToken" entry itself lives in the OS keychain, read once when the stores open.
// Until Open() nothing is read or written: the paths are empty and every write fails.
class RecordStore {
public:
    static constexpr QLatin1StringView TokenKey{"AuthToken"};
    // The app lock's PIN hash, in the keychain beside the token (never the PIN itself).
    static constexpr QLatin1StringView PinKey{"AppLockPin"};

    // Opens the stores (closing any open ones), creating the root and data directory when missing.
    // Reads the keychain once, waiting for it in a local event loop (needs a QCoreApplication):
    // call it at start-up before the event loop runs, never from a coroutine.
    static WriteResult Open(const StoreOptions& options);
    static void Close();
    static bool IsOpen();

    static QString DefaultRoot();
    static QString Root();
    static QString DataPath();
    static QString SettingsPath();
    static QString TokenFallbackPath();

    // Makes the folder and any missing folder above it for this user alone (mode 0700), whatever
    // the umask; folders that already exist are left as they are. False when it cannot be made.
    static bool MakePrivatePath(const QString& dir);
};

} // namespace kelvaro
