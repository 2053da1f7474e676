// Runs against a real Secret Service: with-secret-service.sh starts a private D-Bus session with an
// unlocked GNOME keyring around this binary.
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreWrites.h"
#include "testing/StoreFixture.h"

#include "records/Records.h"

#include <QEventLoop>
#include <QFile>

#include <qt6keychain/keychain.h>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

AuthToken someToken(const char* name = "thandi") {
    AuthToken t;
    t.Username = QString::fromLatin1(name);
    t.PublicKey = QStringLiteral("S2V5TWF0ZXJpYWwt") + QString::fromLatin1(name);
    t.UserID = QUuid::createUuid();
    t.ClientAppId = ClientAppId::Kelvarolead;
    return t;
}

// What the keychain itself holds, read past the stores: nothing when it has no entry.
std::optional<QString> keychainEntry(const QString& service) {
    QKeychain::ReadPasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("AuthToken"));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::EntryNotFound) return std::nullopt;
    EXPECT_EQ(job.error(), QKeychain::NoError) << job.errorString().toStdString();
    return job.textData();
}

void setKeychainEntry(const QString& service, const QString& text) {
    QKeychain::WritePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("AuthToken"));
    job.setTextData(text);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    ASSERT_EQ(job.error(), QKeychain::NoError) << job.errorString().toStdString();
}

// Outside the script these would reach the desktop's own keyring.
bool inPrivateKeyring() {
    return qEnvironmentVariable("KELVARO_TEST_KEYRING") == QLatin1String("private");
}

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!inPrivateKeyring()) GTEST_SKIP() << "run through tests/storage/with-secret-service.sh";
        // The fallback stays off: with a keychain present nothing may go to a file.
        m_store = std::make_unique<TempStore>(false);
        EXPECT_TRUE(succeeded(m_store->opened()));
    }
    void TearDown() override { m_store.reset(); }
    TempStore& store() { return *m_store; }
    QString service() const { return m_store->options().keychainService; }

private:
    std::unique_ptr<TempStore> m_store;
};

TEST_F(SecretStoreTest, TokenLivesInTheKeychainOnly) {
    StoreLogCapture log;
    const AuthToken token = someToken();
    ASSERT_TRUE(saveTokenNow(token).ok());
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token);

    const auto held = keychainEntry(service());
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->contains(token.PublicKey));
    EXPECT_FALSE(readAll(store().settingsPath()).contains(token.PublicKey.toUtf8()));
    EXPECT_FALSE(QFile::exists(store().tokenFilePath()));
    EXPECT_FALSE(log.anyContains(token.PublicKey));

    EXPECT_TRUE(succeeded(store().reopen())); // the next launch reads it back from the keychain
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token);
}

// The keychain answers on the event loop: a save or delete hands back an outcome to await, and
// the token is held only once the keychain has it.
TEST_F(SecretStoreTest, WritesAreAwaitedWithoutBlocking) {
    const AuthToken token = someToken();
    auto saving = AdapterLocal::SaveToken(token);
    EXPECT_FALSE(saving.isReady());
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_TRUE(QCoro::waitFor(std::move(saving)).ok());
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token);

    auto deleting = AdapterLocal::DeleteToken();
    EXPECT_FALSE(deleting.isReady());
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token); // until the keychain has let go of it
    EXPECT_TRUE(QCoro::waitFor(std::move(deleting)).ok());
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
}

TEST_F(SecretStoreTest, DeleteLeavesAnEmptyKeychainEntry) {
    ASSERT_TRUE(saveTokenNow(someToken()).ok());
    ASSERT_TRUE(deleteTokenNow().ok());
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_EQ(keychainEntry(service()), QStringLiteral(""));
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
}

TEST_F(SecretStoreTest, WipeEmptiesTheKeychainEntry) {
    ASSERT_TRUE(saveTokenNow(someToken()).ok());
    ASSERT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    EXPECT_EQ(keychainEntry(service()), QStringLiteral(""));
}

TEST_F(SecretStoreTest, ReadOnceAtOpenThenServedFromMemory) {
    const AuthToken first = someToken("first");
    ASSERT_TRUE(saveTokenNow(first).ok());
    setKeychainEntry(service(), QString::fromUtf8(json::write(someToken("other"))));
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), first);
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_EQ(AdapterLocal::Load<AuthToken>()->Username, QStringLiteral("other"));
}

TEST(SecretStoreFallbackFile, KeychainTakesOverATokenLeftInTheFallbackFile) {
    if (!inPrivateKeyring()) GTEST_SKIP() << "run through tests/storage/with-secret-service.sh";
    TempStore store(true);
    EXPECT_TRUE(succeeded(store.opened()));
    const AuthToken old = someToken("old");
    writeAll(store.tokenFilePath(), json::write(old));
    EXPECT_TRUE(succeeded(store.reopen()));
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), old); // the keychain holds none yet

    const AuthToken fresh = someToken("fresh");
    ASSERT_TRUE(saveTokenNow(fresh).ok());
    EXPECT_FALSE(QFile::exists(store.tokenFilePath()));
    EXPECT_TRUE(keychainEntry(store.options().keychainService)->contains(fresh.PublicKey));
}

} // namespace
