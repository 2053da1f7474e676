#pragma once

#include "WriteResult.h"

#include <QString>

namespace kelvaro {

// One secret text kept in the OS keychain (Secret Service on the desktop, Keystore on Android),
// read once and then served from memory. Where no keychain is available the secret can only be
// kept when the plaintext fallback is allowed: then in a file only this user can read. The keychain
// library's own clear-text fallback is never used.
class SecretStore {
public:
    static constexpr const char* NotAvailable = "Secure storage is not available on this device";

    struct Options {
        QString service;
        QString key;
        QString fallbackPath;
        bool allowPlaintextFallback = false;
    };

    explicit SecretStore(Options options);

    // Reads the keychain, then the fallback file when the keychain holds nothing. Waits for the
    // keychain in a local event loop.
    void load();

    // The secret as held in memory; "" when there is none.
    const QString& value() const { return m_value; }

    // Stores the text (waiting for the keychain); "" removes the secret, leaving an empty entry.
    WriteResult write(const QString& text);

private:
    WriteResult writeFallback(const QString& text);
    void noteFallbackUse();

    Options m_options;
    QString m_value;
    bool m_keychainSeen = false;  // the keychain answered at least once since the store opened
    bool m_fallbackNoted = false; // the use of the fallback file is logged once
};

} // namespace kelvaro
