/*
 * Checks how records are saved as JSON files in the data directory and read back. Each test runs
 * on the StoreTest fixture's store: it saves through AdapterFs, then looks at the directory or the
 * raw bytes as well as at the loaded record, so a matching error in save and load cannot hide.
 * File names carry the type name and, in the identifier form, the record's GUID, and the lookups
 * without an explicit id work from those names. Several tests plant files by hand with writeAll to
 * show what lookups and loads do with names and contents that Save would not produce.
 */
#include "storage/AdapterFs.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include "records/Records.h"

#include <QDir>
#include <QFile>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Records of the three identifier shapes.
struct Plain {
    // Has no identifier member, so GetId gives the null GUID.
    QString Name;
};
BOOST_DESCRIBE_STRUCT(Plain, (), (Name))

struct BothIds {
    // Both spellings are present with different values, so the test can tell which one GetId
    // prefers.
    QUuid ID;
    QUuid Id;
};
BOOST_DESCRIBE_STRUCT(BothIds, (), (ID, Id))

const QUuid CompanyId{0x6F9619FF, 0x8B86, 0xD011, 0xB4, 0x2D, 0x00, 0xCF, 0x4F, 0xC9, 0x64, 0xFF};

// Uses a fixed ID, so records from separate calls compare equal and the expected file name can be
// written out as a literal.
Company someCompany() {
    Company c;
    c.ID = CompanyId;
    c.Name = QStringLiteral("Acme Field Services");
    c.Status = 7;
    return c;
}

// Lists one directory level, without hidden files, sorted by name. Tests that care about nested or
// hidden files check those paths one by one.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

using AdapterFsTest = StoreTest;

TEST_F(AdapterFsTest, CompanyGoesToItsIdFileAndLoadsBack) {
    ASSERT_TRUE(AdapterFs::Save(someCompany()).ok());
    // Comparing the whole listing also proves that nothing else was written. The GUID appears in
    // lower case without braces: 0x6F9619FF becomes 6f9619ff, and the bytes 0xB4, 0x2D become
    // b42d.
    EXPECT_EQ(filesIn(store().dataPath()),
              QStringList{QStringLiteral("Company-6f9619ff-8b86-d011-b42d-00cf4fc964ff.json")});
    const auto loaded = AdapterFs::Load<Company>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, someCompany());
    // The load returns an optional, and an empty one never equals a record, so this single
    // comparison checks both presence and content.
    EXPECT_EQ(AdapterFs::Load<Company>(CompanyId), someCompany());
}

TEST_F(AdapterFsTest, FilesLeaveDefaultMembersOut) {
    ASSERT_TRUE(AdapterFs::Save(someCompany()).ok());
    // Only the three members that someCompany sets appear. The exact text also fixes the member
    // order and the lack of spaces.
    EXPECT_EQ(
        readAll(AdapterFs::BuildPathFromType<Company>(CompanyId)),
        QByteArray(
            R"({"ID":"6f9619ff-8b86-d011-b42d-00cf4fc964ff","Name":"Acme Field Services","Status":7})"));
}

TEST_F(AdapterFsTest, ListRecordIsOneFilePerType) {
    Settings settings{Setting{QStringLiteral("ManagerAppMinVersion"), QStringLiteral("2.1")}};
    ASSERT_TRUE(AdapterFs::Save(settings).ok());
    EXPECT_EQ(filesIn(store().dataPath()), QStringList{QStringLiteral("Settings.json")});
    EXPECT_FALSE(AdapterFs::Load<Settings>()); // the first-identifier form finds no Settings-{GUID}.json
    // Passing false selects the plain type-name file, Settings.json, and asks for no default
    // record if it is missing.
    const auto loaded = AdapterFs::Load<Settings>(false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, settings);
}

TEST_F(AdapterFsTest, IdentifierMemberByName) {
    EXPECT_EQ(AdapterFs::GetId(Plain{QStringLiteral("x")}), QUuid());
    // With the null GUID in the name, records without an identifier all map to one file per type.
    ASSERT_TRUE(AdapterFs::Save(Plain{QStringLiteral("x")}).ok());
    EXPECT_TRUE(QFile::exists(store().dataPath() +
                              QStringLiteral("/Plain-00000000-0000-0000-0000-000000000000.json")));

    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    EXPECT_EQ(AdapterFs::GetId(BothIds{a, b}), b); // "Id" before "ID"
    User u;
    u.ID = a;
    // User is matched through "ID", the spelling that BothIds shows to be tried second.
    EXPECT_EQ(AdapterFs::GetId(u), a);
}

TEST_F(AdapterFsTest, NewIfNullAndMissingFiles) {
    EXPECT_FALSE(AdapterFs::Load<Company>());
    EXPECT_FALSE(AdapterFs::Load<Company>(QUuid::createUuid()));
    EXPECT_FALSE(AdapterFs::Load<Company>(false));
    // Only true turns a missing file into a default record; the id form and false both report
    // absence.
    EXPECT_EQ(AdapterFs::Load<Company>(true), Company());
    EXPECT_TRUE(filesIn(store().dataPath()).isEmpty()); // a load creates nothing
    // Deleting a path that does not exist must simply return.
    AdapterFs::Delete(store().dataPath() + QStringLiteral("/absent.json"));
}

TEST_F(AdapterFsTest, DirAndLoadIdsFollowTheListingAndSkipForeignNames) {
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    User u;
    u.ID = a;
    ASSERT_TRUE(AdapterFs::Save(u).ok());
    u.ID = b;
    ASSERT_TRUE(AdapterFs::Save(u).ok());
    // Three decoys: this one shares the "User-" prefix but has no GUID after it, the next has a
    // valid GUID behind the different prefix "Users-", and the last has a perfect name but lies in
    // a subdirectory.
    writeAll(store().dataPath() + QStringLiteral("/User-backup.json"), "{}");
    writeAll(store().dataPath() + QStringLiteral("/Users-") + a.toString(QUuid::WithoutBraces) +
                 QStringLiteral(".json"),
             "{}");
    writeAll(store().dataPath() + QStringLiteral("/sub/User-") + a.toString(QUuid::WithoutBraces) +
                 QStringLiteral(".json"),
             "{}");

    const QStringList dir = AdapterFs::Dir<User>();
    // The two saved users plus User-backup.json: Dir matches by prefix alone and does not descend
    // into sub.
    EXPECT_EQ(dir.size(), 3);
    for (const QString& path : dir)
        EXPECT_TRUE(path.startsWith(store().dataPath() + QStringLiteral("/User-"))) << path.toStdString();
    const QList<QUuid> ids = AdapterFs::LoadIds<User>();
    // LoadIds drops the backup file, because "backup" does not parse as a GUID.
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains(a) && ids.contains(b));
    // Load<T>() takes the first GUID in listing order.
    EXPECT_EQ(AdapterFs::Load<User>()->ID, ids.first());
}

TEST_F(AdapterFsTest, SavingUnderANewIdLeavesTheOldFile) {
    Company c = someCompany();
    ASSERT_TRUE(AdapterFs::Save(c).ok());
    c.ID = QUuid::createUuid();
    ASSERT_TRUE(AdapterFs::Save(c).ok());
    // The file name follows the current ID, so a changed ID makes a second file. A caller that
    // changes an ID has to delete the old file itself.
    EXPECT_EQ(AdapterFs::LoadIds<Company>().size(), 2);
}

TEST_F(AdapterFsTest, UnreadableFileLoadsAsAbsentAndIsLogged) {
    StoreLogCapture log;
    const QString path = AdapterFs::BuildPathFromType<Company>(CompanyId);
    // Three ways to be unreadable: JSON cut short, valid JSON with text where Status needs a
    // number, and bytes that cannot occur in UTF-8. Each is tried by lookup and by explicit path.
    for (const QByteArray& bad :
         {QByteArray("{\"ID\":"), QByteArray("{\"Status\":\"seven\"}"), QByteArray("\xff\xfe")}) {
        writeAll(path, bad);
        EXPECT_FALSE(AdapterFs::Load<Company>()) << bad.toStdString();
        EXPECT_FALSE(AdapterFs::Load<Company>(path)) << bad.toStdString();
    }
    EXPECT_TRUE(log.anyContains(QStringLiteral("not readable")));
}

TEST_F(AdapterFsTest, SaveReplacesTheWholeFileOrReportsFailure) {
    Company c = someCompany();
    // Makes the first file much longer than the second. If the second save wrote over the first
    // without replacing it, the old tail would remain and the load would fail.
    c.OnboardingEmailContentPreamble = QString(5000, QLatin1Char('x'));
    ASSERT_TRUE(AdapterFs::Save(c).ok());
    ASSERT_TRUE(AdapterFs::Save(someCompany()).ok());
    EXPECT_EQ(AdapterFs::Load<Company>(), someCompany());
    EXPECT_EQ(filesIn(store().dataPath()).size(), 1); // no temporary file left behind

    // A target that cannot be written is a reported failure, not a silent success.
    const QString blocked = store().dataPath() + QStringLiteral("/Blocked.json");
    // A directory takes the target's name, so no file can be put there.
    QDir().mkpath(blocked);
    const WriteResult r = AdapterFs::Save(someCompany(), blocked);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(AdapterFsTest, PasswordIsNeverWritten) {
    User u;
    u.ID = QUuid::createUuid();
    u.Email = QStringLiteral("thandi@example.com");
    u.Password = QStringLiteral("s3cret-Pa55");
    ASSERT_TRUE(AdapterFs::Save(u).ok());
    EXPECT_FALSE(readAll(AdapterFs::BuildPathFromType<User>(u.ID)).contains("s3cret-Pa55"));
    // isNull is stricter than isEmpty: the member must come back unset, not as an empty text.
    EXPECT_TRUE(AdapterFs::Load<User>()->Password.isNull());
}

TEST_F(AdapterFsTest, DeleteAllFilesKeepsDirectories) {
    ASSERT_TRUE(AdapterFs::Save(someCompany()).ok());
    writeAll(store().dataPath() + QStringLiteral("/Saved PDF/report.pdf"), "%PDF");
    // A hidden file two levels down shows that the deletion descends and does not pass over dot
    // files.
    writeAll(store().dataPath() + QStringLiteral("/a/b/.hidden"), "x");
    ASSERT_TRUE(AdapterFs::DeleteAllFiles().ok());
    EXPECT_TRUE(filesIn(store().dataPath()).isEmpty());
    EXPECT_TRUE(QDir(store().dataPath() + QStringLiteral("/Saved PDF")).exists());
    EXPECT_FALSE(QFile::exists(store().dataPath() + QStringLiteral("/Saved PDF/report.pdf")));
    EXPECT_FALSE(QFile::exists(store().dataPath() + QStringLiteral("/a/b/.hidden")));
    EXPECT_TRUE(QDir(store().dataPath() + QStringLiteral("/a/b")).exists());
}

} // namespace
