#pragma once

#include "WriteResult.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace kelvaro {

// One secret text kept in the OS keychain (Secret Service on the desktop, Keystore on Android),
// read once and then served from memory. Where no keychain is available the secret can only be
// kept when the plaintext fallback is allowed: then in a file only this user can read. The keychain
// library's own clear-text fallback is never used.
//
// The keychain answers asynchronously (an unlock prompt may keep it a long while), so reading,
// saving and removing are awaited; nothing waits in a local event loop except readNow().
class SecretStore {
public:
    static constexpr const char* NotAvailable = "Secure storage is not available on this device";

    struct Options {
        QString service;
        QString key;
        QString fallbackPath;
        bool allowPlaintextFallback = false;
        // What is kept, as the fallback's log line names it.
        QString what = QStringLiteral("the token");
    };

    explicit SecretStore(Options options);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    // Reads the keychain, then the fallback file when the keychain holds nothing, and holds what
    // it found; the secret read, "" when there is none.
    QCoro::Task<QString> read();
    // read(), waited for in a local event loop. Only for opening the stores at start-up, before
    // the event loop runs: the first screen's launch checks decide from the token, synchronously,
    // so it must be in memory before any screen opens. Never call it from a coroutine.
    void readNow();

    // The secret as held in memory; "" when there is none.
    const QString& value() const;

    // Stores the text; it is held once the keychain (or the fallback file) has it.
    QCoro::Task<WriteResult> save(QString text);
    // Removes the secret, leaving an empty entry. After a failure it is still held: the keychain
    // may still have it, and the next launch would read it back.
    QCoro::Task<WriteResult> remove();

    struct Held; // what is held in memory; internal to the store

private:
    Options m_options;
    // Shared with the jobs under way, so a store closed while the keychain works is not touched.
    std::shared_ptr<Held> m_held;
};

} // namespace kelvaro
