#pragma once

// The app's stores opened under a temporary data folder, for tests and benchmarks. Nothing here
// checks or asserts: the caller decides what a failed open means (a failed test, a stopped run).
#include "records/Records.h"
#include "storage/RecordStore.h"

#include <QString>
#include <QTemporaryDir>

namespace kelvaro::testing {

// Points the D-Bus session at nothing, so that no keychain is reachable from this process. Call it
// before anything talks to D-Bus; ordinary tests must never reach the desktop's own keyring.
void disconnectSessionBus();

// Opens the stores under a fresh temporary root (QStandardPaths test mode on) and closes them at
// the end; the folder goes with it. Each instance uses its own keychain service name.
class TempStore {
public:
    explicit TempStore(bool allowPlaintextFallback = true);
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // How opening the stores went, in the constructor or the last reopen().
    const WriteResult& opened() const { return m_opened; }
    // Closes and opens the stores again on the same root, as the next launch would.
    WriteResult reopen();
    // Closes the stores and leaves the folder, e.g. for another process to open.
    void close();

    const StoreOptions& options() const { return m_options; }
    QString root() const { return m_dir.path(); }
    QString dataPath() const { return m_dir.path() + QStringLiteral("/data"); }
    QString settingsPath() const { return m_dir.path() + QStringLiteral("/local.ini"); }
    QString tokenFilePath() const { return m_dir.path() + QStringLiteral("/authtoken"); }

private:
    QTemporaryDir m_dir;
    StoreOptions m_options;
    WriteResult m_opened;
};

// Stores what registration leaves on a device (token, user, company) in the open stores, from
// outside any coroutine; the first write that fails ends it.
WriteResult storeRegistration(const AuthToken& token, const User& user, const Company& company);

} // namespace kelvaro::testing
