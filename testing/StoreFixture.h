#pragma once

// GoogleTest side of the temporary stores: a fixture with a private storage root per test, the
// store's log while a test runs, and the raw files under the root.
#include "testing/TempStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::testing {

// A write's outcome as an assertion, with the store's reason when it failed:
// EXPECT_TRUE(succeeded(store().reopen())).
::testing::AssertionResult succeeded(const WriteResult& result);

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
