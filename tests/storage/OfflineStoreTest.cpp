// Answers kept for reading offline: filed per user, area and filter, capped with the oldest
// dropped first, gone with the user-data wipe.
#include "storage/OfflineStore.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include "records/Envelope.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class OfflineStoreTest : public StoreTest {
protected:
    void TearDown() override {
        OfflineStore::SetCapBytes(0);
        StoreTest::TearDown();
    }
    static QStringList keptFiles() {
        return QDir(OfflineStore::FolderPath()).entryList(QDir::Files | QDir::Hidden);
    }
};

const QDateTime At = QDateTime(QDate(2024, 5, 3), QTime(14, 32, 5), Qt::UTC);

TEST_F(OfflineStoreTest, EachUserAreaAndFilterSeesOnlyItsOwnAnswer) {
    const OfflineKey mine{"u1", "Jobs", R"({"Status":0})"};
    ASSERT_TRUE(succeeded(OfflineStore::Keep(mine, "[1,2]", At)));
    const auto found = OfflineStore::Find(mine);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->payload, "[1,2]");
    EXPECT_EQ(found->receivedAt, At);

    for (const OfflineKey& other : {OfflineKey{"u2", "Jobs", R"({"Status":0})"},
                                    OfflineKey{"u1", "Alerts", R"({"Status":0})"},
                                    OfflineKey{"u1", "Jobs", R"({"Status":1})"},
                                    // the parts do not run together
                                    OfflineKey{"u1J", "obs", R"({"Status":0})"}})
        EXPECT_FALSE(OfflineStore::Find(other)) << other.user.toStdString() << other.area.toStdString();

    // A newer answer replaces the older one; the key's texts never become the file's name.
    ASSERT_TRUE(succeeded(OfflineStore::Keep(mine, "[3]", At.addSecs(60))));
    EXPECT_EQ(OfflineStore::Find(mine)->payload, "[3]");
    ASSERT_EQ(keptFiles().size(), 1);
    EXPECT_FALSE(keptFiles().first().contains("Jobs"));
    EXPECT_EQ(QFileInfo(OfflineStore::FolderPath() + "/" + keptFiles().first()).permissions() & 0x0077, 0);
}

// A damaged file is logged and dropped, so it never comes back as rows or as an empty list.
TEST_F(OfflineStoreTest, AFileThatIsNoKeptAnswerIsLoggedDroppedAndAbsent) {
    const OfflineKey other{"u1", "Jobs", "{}"};
    ASSERT_TRUE(succeeded(OfflineStore::Keep(other, "[]", At)));
    ASSERT_EQ(keptFiles().size(), 1);
    const QString otherFile = keptFiles().first();
    const OfflineKey key{"u1", "Sites", "{}"};
    const auto keptPath = [&] {
        QStringList files = keptFiles();
        files.removeAll(otherFile);
        return files.size() == 1 ? OfflineStore::FolderPath() + "/" + files.first() : QString();
    };
    for (const QByteArray& text : {QByteArray(), QByteArray("garbage"), QByteArray("kelvaro-kept 1 12 abc\n[]")}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(succeeded(OfflineStore::Keep(key, "[]", At)));
        const QString path = keptPath();
        ASSERT_FALSE(path.isEmpty());
        writeAll(path, text);
        StoreLogCapture log;
        EXPECT_FALSE(OfflineStore::Find(key));
        EXPECT_TRUE(log.anyContains(QStringLiteral("dropped"))) << log.messages().join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // Rows that no longer read as the record asked for: the same.
    ASSERT_TRUE(succeeded(OfflineStore::Keep(key, "[{\"Name\":", At)));
    StoreLogCapture log;
    EXPECT_FALSE((OfflineStore::FindRecord<Result>(key)));
    EXPECT_TRUE(log.anyContains(QStringLiteral("dropped")));
    EXPECT_TRUE(keptPath().isEmpty());
    EXPECT_TRUE(OfflineStore::Find(other)) << "another answer stays";
}

TEST_F(OfflineStoreTest, OverTheCapTheOldestAnswersGoFirstAndTheNewestStays) {
    const QByteArray rows(1000, 'x');
    OfflineStore::SetCapBytes(3500); // three answers and their first lines
    // Written out of the order received: the time received decides, not the write.
    const QList<int> minutes = {3, 1, 2, 4};
    for (int m : minutes)
        ASSERT_TRUE(succeeded(OfflineStore::Keep({"u", "Jobs", QByteArray::number(m)}, rows, At.addSecs(60 * m))));
    EXPECT_EQ(keptFiles().size(), 3);
    EXPECT_FALSE(OfflineStore::Find({"u", "Jobs", "1"})) << "the oldest stayed";
    for (const char* m : {"2", "3", "4"})
        EXPECT_TRUE(OfflineStore::Find({"u", "Jobs", m})) << m;

    // One answer over the cap on its own is still what the screen shows: it stays, alone.
    ASSERT_TRUE(succeeded(OfflineStore::Keep({"u", "Jobs", "big"}, QByteArray(5000, 'y'), At.addSecs(600))));
    EXPECT_EQ(keptFiles().size(), 1);
    EXPECT_TRUE(OfflineStore::Find({"u", "Jobs", "big"}));
}

TEST_F(OfflineStoreTest, TheWipeAndRemoveAllTakeEveryKeptAnswer) {
    ASSERT_TRUE(succeeded(OfflineStore::Keep({"u1", "Jobs", "{}"}, "[]", At)));
    ASSERT_TRUE(succeeded(OfflineStore::Keep({"u2", "Alerts", "{}"}, "[]", At)));
    ASSERT_TRUE(succeeded(OfflineStore::RemoveAll()));
    EXPECT_TRUE(keptFiles().isEmpty());

    ASSERT_TRUE(succeeded(OfflineStore::Keep({"u1", "Jobs", "{}"}, "[]", At)));
    EXPECT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    EXPECT_TRUE(keptFiles().isEmpty());
    EXPECT_FALSE(OfflineStore::Find({"u1", "Jobs", "{}"}));
}

} // namespace
