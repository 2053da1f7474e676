/*
 * Checks the key-value entries kept in an INI file and the separate path for the login token.
 * Records and single keys go through AdapterLocal, while the token is saved and deleted with
 * saveTokenNow and deleteTokenNow, and without a keychain it lands in a file of its own if the
 * plaintext fallback is allowed. Tests reopen the store to tell what reached the disk from what is
 * only held in memory. They also read the raw files and the captured log to prove that passwords
 * and key material do not appear where they must not. The last test uses the adapters with no
 * store open at all.
 */
#include "storage/AdapterLocal.h"
#include "storage/AdapterFs.h"
#include "storage/RecordStore.h"
#include "storage/SecretStore.h"
#include "testing/QtPrinters.h"
#include "testing/StoreWrites.h"
#include "testing/StoreFixture.h"

#include "records/Records.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// PublicKey is a distinctive text, so the token tests can search files and log messages for it.
AuthToken someToken() {
    AuthToken t;
    t.Username = QStringLiteral("thandi");
    t.Email = QStringLiteral("thandi@example.com");
    t.PublicKey = QStringLiteral("U2VjcmV0S2V5TWF0ZXJpYWwtOTc0MjE=");
    t.UserID = QUuid::createUuid();
    t.ClientAppId = ClientAppId::Kelvarolead;
    t.DeviceID = QStringLiteral("device-1");
    return t;
}

// Each call makes a new ID, so two results are not equal. The tests therefore compare the Email of
// a loaded user, not the whole record.
User someUser() {
    User u;
    u.ID = QUuid::createUuid();
    u.Email = QStringLiteral("thandi@example.com");
    u.Password = QStringLiteral("s3cret-Pa55");
    return u;
}

int fileMode(const QString& path) {
    struct stat st {};
    // No permission value equals -1, so a missing file fails the mode comparison instead of
    // matching by accident.
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

using AdapterLocalTest = StoreTest;

TEST_F(AdapterLocalTest, RegsyncReadsFalseUntilWrittenTrue) {
    const QString key = QStringLiteral("regsync");
    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(key)); // never written
    // Writes behind the store's back. The temporary QSettings flushes when it is destroyed at the
    // end of the statement, and the store is then reopened to read the file afresh.
    QSettings(store().settingsPath(), QSettings::IniFormat).setValue(key, QString(""));
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(key)); // the empty text
    ASSERT_TRUE(AdapterLocal::SaveKey(key, true).ok());
    // The flag is stored as the plain word, and LoadKey reads that same text back.
    EXPECT_EQ(AdapterLocal::Entry(key), QStringLiteral("true"));
    EXPECT_TRUE(AdapterLocal::LoadKey<bool>(key));
    ASSERT_TRUE(AdapterLocal::SaveKey(key, false).ok());
    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(key));
}

TEST_F(AdapterLocalTest, AFailedWriteIsReportedNotBelievedAndTheNextOneWorksAgain) {
    const QString key = QStringLiteral("regsync");
    // Stored before the writes are broken, so the test can show that a failed write does not
    // disturb entries already there.
    ASSERT_TRUE(AdapterLocal::Save(someUser()).ok());
    {
        // The failure lasts only as long as this object. The block must end before the save below
        // can be expected to succeed.
        BrokenWrites broken(store().root(), BrokenWrites::All);
        if (!broken.ok()) GTEST_SKIP() << "cannot stop the store's writes here";
        StoreLogCapture log;
        const WriteResult r = AdapterLocal::SaveKey(key, true);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(store().settingsPath())) << r.error.toStdString();
        EXPECT_TRUE(log.anyContains(QStringLiteral("cannot write the entry regsync")));
        // The failed value must not linger in memory: a flag that reads true now but is gone after
        // a restart would mislead the launch checks.
        EXPECT_FALSE(AdapterLocal::LoadKey<bool>(key)); // the file does not hold it
        EXPECT_EQ(AdapterLocal::Load<User>()->Email, someUser().Email);
    }
    ASSERT_TRUE(AdapterLocal::SaveKey(key, true).ok());
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_TRUE(AdapterLocal::LoadKey<bool>(key));
    EXPECT_EQ(AdapterLocal::Load<User>()->Email, someUser().Email);
}

TEST_F(AdapterLocalTest, EntriesWriteEveryMemberButNeverThePassword) {
    ASSERT_TRUE(AdapterLocal::Save(someUser()).ok());
    const QString entry = *AdapterLocal::Entry(QStringLiteral("User"));
    // Unlike the record files, which leave default members out, an entry spells out unset ones.
    // The password is therefore present as null rather than missing.
    EXPECT_TRUE(entry.contains(QStringLiteral("\"FirstName\":null")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\"UserActive\":false")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\"Password\":null")));
    EXPECT_FALSE(entry.contains(QStringLiteral("s3cret")));
    // Searches the raw settings file too, so a copy of the password under another key would also
    // be found.
    EXPECT_FALSE(readAll(store().settingsPath()).contains("s3cret"));

    EXPECT_TRUE(succeeded(store().reopen())); // persisted, not only held in memory
    const auto loaded = AdapterLocal::Load<User>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Email, someUser().Email);
    EXPECT_TRUE(loaded->Password.isNull());
}

TEST_F(AdapterLocalTest, DeleteLeavesAnEmptyEntry) {
    ASSERT_TRUE(AdapterLocal::Save(someUser()).ok());
    ASSERT_TRUE(AdapterLocal::Delete<User>().ok());
    // Deletion blanks the text and keeps the key. Entry gives an empty string here but no value at
    // all for Device, which was never saved; Load treats both as absent.
    EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("User")), QStringLiteral(""));
    EXPECT_FALSE(AdapterLocal::Load<User>());
    EXPECT_EQ(AdapterLocal::Load<User>(true), User());
    EXPECT_FALSE(AdapterLocal::Entry(QStringLiteral("Device")));
    EXPECT_FALSE(AdapterLocal::Load<Device>(false));
}

TEST_F(AdapterLocalTest, UnreadableEntryLoadsAsAbsentAndIsLogged) {
    {
        // The block ends the life of raw, whose destructor writes the pending changes out, before
        // the store is reopened on the same file.
        QSettings raw(store().settingsPath(), QSettings::IniFormat);
        // This is well-formed JSON, but the ID is not a GUID, so the failure comes from reading
        // the member and not from parsing.
        raw.setValue(QStringLiteral("User"), QStringLiteral("{\"ID\":\"not-a-guid\"}"));
        raw.setValue(QStringLiteral("Result"), QStringLiteral("{\"Success\":"));
        raw.setValue(QStringLiteral("regsync"), QStringLiteral("yes"));
    }
    EXPECT_TRUE(succeeded(store().reopen()));
    // Starts after the reopen, so the messages checked below come from the loads.
    StoreLogCapture log;
    EXPECT_FALSE(AdapterLocal::Load<User>());
    // An unreadable entry behaves like a missing one here too: asking for a new record gives the
    // default.
    EXPECT_EQ(AdapterLocal::Load<User>(true), User());
    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("User")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("regsync")));
}

TEST_F(AdapterLocalTest, EntriesLiveBesideTheDataDirectory) {
    ASSERT_TRUE(AdapterLocal::Save(someUser()).ok());
    EXPECT_TRUE(QFile::exists(store().settingsPath()));
    // The entries must lie outside the data directory, because DeleteAllFiles empties that
    // directory and the user and device entries have to survive a wipe.
    EXPECT_FALSE(QFileInfo(store().settingsPath()).absolutePath().startsWith(store().dataPath()));
}

// No keychain is reachable in these tests; the fixture allows the plaintext fallback.

TEST(AdapterLocalToken, WithoutKeychainOrFallbackSavingFailsClearly) {
    disconnectSessionBus();
    // Builds its own store because the fixture permits the plaintext fallback; false refuses it
    // here.
    TempStore store(false);
    EXPECT_TRUE(succeeded(store.opened()));
    StoreLogCapture log;
    const WriteResult r = saveTokenNow(someToken());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, QStringLiteral("Secure storage is not available on this device"));
    // The refused token must leave no trace: not loadable, not in a file of its own, not in the
    // settings and not in the log.
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_FALSE(QFile::exists(store.tokenFilePath()));
    EXPECT_FALSE(readAll(store.settingsPath()).contains("AuthToken"));
    EXPECT_FALSE(log.anyContains(someToken().PublicKey));
    // The wipe's token delete still works: there is nothing to remove.
    EXPECT_TRUE(deleteTokenNow().ok());
}

TEST_F(AdapterLocalTest, WithoutKeychainTheTokenGoesToAnOwnerOnlyFile) {
    StoreLogCapture log;
    const AuthToken token = someToken();
    ASSERT_TRUE(saveTokenNow(token).ok());
    // Only the awaited save reaches the token's entry.
    EXPECT_FALSE(AdapterLocal::SaveKey(QStringLiteral("AuthToken"), someUser()).ok());
    // Mode 0600 means read and write for the owner and nothing for group or others.
    EXPECT_EQ(fileMode(store().tokenFilePath()), 0600);
    EXPECT_TRUE(readAll(store().tokenFilePath()).contains(token.PublicKey.toUtf8()));
    EXPECT_FALSE(readAll(store().settingsPath()).contains(token.PublicKey.toUtf8()));
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token);

    // Logged once, and never with the token itself.
    EXPECT_EQ(log.messages().filter(QStringLiteral("readable only by this user")).size(), 1);
    EXPECT_FALSE(log.anyContains(token.PublicKey));

    // The first load could have been served from memory; after reopening, the token has to come
    // from disk.
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_EQ(AdapterLocal::Load<AuthToken>(), token);

    ASSERT_TRUE(deleteTokenNow().ok());
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    // The entry is left blank, as after any other Delete, while the token file itself is removed.
    EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("AuthToken")), QStringLiteral(""));
    EXPECT_FALSE(QFile::exists(store().tokenFilePath()));
    // Reopening once more shows that the deletion was persisted and the token does not come back.
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
}

} // namespace

// A store used before it is opened (or after it is closed) is a caller's fault: it is logged, reads
// find nothing, writes fail, and no folder is touched, least of all the working directory, which an
// empty data path would otherwise mean to the wipe.
TEST(ClosedRecordStore, ReadsFindNothingWritesFailAndNoFolderIsTouched) {
    // The open store is shared by the whole process, so it is closed explicitly and not assumed to
    // be closed.
    RecordStore::Close();
    QTemporaryDir cwd;
    // The working directory belongs to the whole process. It is restored at the end so that later
    // tests do not run inside a temporary directory that has been removed.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // Bait for the wipe: were an empty data path taken as the working directory, this file would
    // be deleted.
    writeAll(cwd.path() + QStringLiteral("/keep.json"), "{}");
    StoreLogCapture log;

    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_FALSE(AdapterFs::Load<Company>());
    EXPECT_TRUE(AdapterFs::Dir<Company>().isEmpty());

    // All four writes run before any result is checked, and each must fail with the same message,
    // whichever adapter it went through.
    const WriteResult key = AdapterLocal::SaveKey(QStringLiteral("regsync"), true);
    const WriteResult file = AdapterFs::Save(Company{});
    const WriteResult wipe = AdapterFs::DeleteAllFiles();
    const WriteResult token = saveTokenNow(AuthToken{});
    for (const WriteResult& r : {key, file, wipe, token}) {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, QStringLiteral("The device's store is not open"));
    }
    // The exact listing proves two things at once: the wipe removed nothing here and the failed
    // saves created nothing.
    EXPECT_EQ(QDir(cwd.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.json")});
    EXPECT_TRUE(log.anyContains(QStringLiteral("not open")));
    QDir::setCurrent(before);
}
