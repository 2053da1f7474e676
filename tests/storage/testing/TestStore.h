#pragma once

// Test support for anything that touches the record store: a Qt application object for the whole
// run, and a private storage root in a temporary directory for each test.
#include "storage/RecordStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::testing {

// Points the D-Bus session at nothing, so that no keychain is reachable from this process. Call it
// before anything talks to D-Bus; ordinary store tests must never reach the desktop's own keyring.
void disconnectSessionBus();

// Opens the stores under a fresh temporary root (QStandardPaths test mode on) and closes them at
// the end. Each instance uses its own keychain service name.
class TempStore {
public:
    explicit TempStore(bool allowPlaintextFallback = true);
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Closes and opens the stores again on the same root, as the next launch would.
    void reopen();

    const StoreOptions& options() const { return m_options; }
    QString root() const { return m_dir.path(); }
    QString dataPath() const { return m_dir.path() + QStringLiteral("/data"); }
    QString settingsPath() const { return m_dir.path() + QStringLiteral("/local.ini"); }
    QString tokenFilePath() const { return m_dir.path() + QStringLiteral("/authtoken"); }

private:
    QTemporaryDir m_dir;
    StoreOptions m_options;
};

// Fixture for tests with no keychain in reach and the plaintext fallback allowed.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempStore& store() { return *m_store; }

private:
    std::unique_ptr<TempStore> m_store;
};

// Collects the log messages of the record store while it lives.
class StoreLogCapture {
public:
    StoreLogCapture();
    ~StoreLogCapture();
    const QStringList& messages() const;
    bool anyContains(const QString& text) const;
};

// The whole text of a file ("" when missing).
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace kelvaro::testing
