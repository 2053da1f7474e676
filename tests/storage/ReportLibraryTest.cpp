// The report library on the device: kept per user under names that are hashes, a damaged entry
// dropped alone, the age rule, and the wipe.
#include "storage/AdapterLocal.h"
#include "storage/ReportLibrary.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

const QUuid Manager = QUuid::fromString(QStringLiteral("6f1c2a9e-0000-4000-8000-000000000001"));
const QUuid Other = QUuid::fromString(QStringLiteral("6f1c2a9e-0000-4000-8000-000000000002"));
const QUuid Checklist = QUuid::fromString(QStringLiteral("aa000000-0000-4000-8000-00000000000a"));

KeptReport entry(QString reportName, qint64 minutesAgo, QUuid checklist = Checklist) {
    KeptReport e;
    e.ChecklistID = checklist;
    e.JobID = QUuid::fromString(QStringLiteral("bb000000-0000-4000-8000-00000000000b"));
    e.ChecklistName = QStringLiteral("Fire Safety Walk");
    e.ReportID = QUuid::createUuidV5(QUuid(), reportName);
    e.ReportName = std::move(reportName);
    e.Received = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo));
    return e;
}

QByteArray pdf(const char* tag) {
    return QByteArray("%PDF-1.4\n% ") + tag + "\n%%EOF\n";
}

QStringList names(const QList<KeptReport>& kept) {
    QStringList out;
    for (const KeptReport& k : kept) out += k.ReportName;
    return out;
}

// Every file under the folder, relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) out += it.next().mid(folder.size() + 1);
    out.sort();
    return out;
}

class ReportLibraryTest : public StoreTest {};

TEST_F(ReportLibraryTest, KeptPerUserNewestFirstUnderHashedNamesAndReplacedWhenOpenedAgain) {
    // A name that would climb out of the folder, were it ever part of a path.
    const QString climbing = QStringLiteral("../../../etc/Site Audit");
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(climbing, 60), pdf("old audit"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QStringLiteral("Summary"), 5), pdf("summary"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(
        Manager, entry(QStringLiteral("Elsewhere"), 1, QUuid::createUuid()), pdf("another checklist"))));

    const QList<KeptReport> kept = ReportLibrary::Of(Manager, Checklist);
    EXPECT_EQ(names(kept), (QStringList{QStringLiteral("Summary"), climbing}));
    EXPECT_EQ(kept[1].ChecklistName, QStringLiteral("Fire Safety Walk"));
    EXPECT_EQ(readAll(ReportLibrary::DocumentPath(Manager, kept[1].Key)), pdf("old audit"));

    // Every file lies in the user's folder, named by a hash alone, and the user's ID is not a name.
    const QString root = ReportLibrary::Root();
    EXPECT_EQ(root, store().dataPath() + QStringLiteral("/ReportLibrary"));
    const QStringList files = filesUnder(root);
    EXPECT_EQ(files.size(), 6) << files.join(u' ').toStdString();
    const QRegularExpression hashed(QStringLiteral("^[0-9a-f]{32}/[0-9a-f]{32}\\.(pdf|json)$"));
    for (const QString& f : files) {
        EXPECT_TRUE(hashed.match(f).hasMatch()) << f.toStdString();
        EXPECT_FALSE(f.contains(Manager.toString(QUuid::WithoutBraces))) << f.toStdString();
    }

    // The same checklist and report opened again replace the kept one.
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(climbing, 0), pdf("new audit"))));
    const QList<KeptReport> again = ReportLibrary::Of(Manager, Checklist);
    EXPECT_EQ(names(again), (QStringList{climbing, QStringLiteral("Summary")}));
    EXPECT_EQ(again[0].Key, kept[1].Key);
    EXPECT_EQ(readAll(ReportLibrary::DocumentPath(Manager, again[0].Key)), pdf("new audit"));

    // A date-bound report of another period is another document.
    KeptReport period = entry(climbing, 0);
    period.ReportingDateFrom = QStringLiteral("01/03/2024");
    period.ReportingDateTo = QStringLiteral("31/03/2024");
    EXPECT_NE(ReportLibrary::KeyOf(period), again[0].Key);

    // Another user sees none of it; neither does a device without a user.
    EXPECT_TRUE(ReportLibrary::Of(Other, Checklist).isEmpty());
    EXPECT_TRUE(ReportLibrary::Of(QUuid(), Checklist).isEmpty());
    EXPECT_FALSE(ReportLibrary::Keep(QUuid(), entry(QStringLiteral("Nobody's"), 0), pdf("x")));
    EXPECT_TRUE(ReportLibrary::DocumentPath(Other, again[0].Key) != ReportLibrary::DocumentPath(Manager, again[0].Key));

    // Deleting one leaves the other; a key the library never makes is refused.
    ASSERT_TRUE(succeeded(ReportLibrary::Remove(Manager, again[0].Key)));
    EXPECT_EQ(names(ReportLibrary::Of(Manager, Checklist)), QStringList{QStringLiteral("Summary")});
    EXPECT_FALSE(ReportLibrary::Remove(Manager, QStringLiteral("../Summary")));
    EXPECT_TRUE(ReportLibrary::DocumentPath(Manager, QStringLiteral("../Summary")).isEmpty());
}

TEST_F(ReportLibraryTest, ADamagedOrOrphanedEntryIsReportedAndDroppedWithoutLosingTheOthers) {
    for (const char* name : {"Good", "Corrupt", "No document", "Wrong type"})
        ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QString::fromLatin1(name), 1), pdf(name))));
    const auto keyOf = [](const char* name) { return ReportLibrary::KeyOf(entry(QString::fromLatin1(name), 0)); };
    const QString folder = ReportLibrary::UserFolder(Manager);
    writeAll(folder + QLatin1Char('/') + keyOf("Corrupt") + QStringLiteral(".json"), "{\"ChecklistID\": \"aa0");
    writeAll(folder + QLatin1Char('/') + keyOf("Wrong type") + QStringLiteral(".json"), "{\"ReportName\": 12}");
    ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + keyOf("No document") + QStringLiteral(".pdf")));

    StoreLogCapture log;
    EXPECT_EQ(names(ReportLibrary::Of(Manager, Checklist)), QStringList{QStringLiteral("Good")});
    EXPECT_TRUE(log.anyContains(QStringLiteral("its entry cannot be read"))) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(log.anyContains(QStringLiteral("its document is missing")));
    // What was dropped is gone from the folder; the good pair stays.
    const QString good = keyOf("Good");
    EXPECT_EQ(filesUnder(folder), (QStringList{good + QStringLiteral(".json"), good + QStringLiteral(".pdf")}));
}

TEST_F(ReportLibraryTest, TheAgeRuleRemovesOnlyWhatIsOlderAndWhatIsNoKeptReport) {
    const qint64 day = 24 * 60;
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QStringLiteral("Yesterday"), day), pdf("1"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QStringLiteral("Last month"), 31 * day), pdf("2"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Other, entry(QStringLiteral("Of old"), 400 * day), pdf("3"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Other, entry(QStringLiteral("This week"), 6 * day), pdf("4"))));
    // What a write cut short leaves: a document without its entry, a temporary file.
    const QString folder = ReportLibrary::UserFolder(Manager);
    writeAll(folder + QStringLiteral("/0123456789abcdef0123456789abcdef.pdf"), pdf("orphan"));
    writeAll(folder + QStringLiteral("/0123456789abcdef0123456789abcdef.json.Xy12Ab"), "{");

    EXPECT_EQ(ReportLibrary::RemoveOlderThan(30), 2);
    EXPECT_EQ(names(ReportLibrary::Of(Manager, Checklist)), QStringList{QStringLiteral("Yesterday")});
    EXPECT_EQ(names(ReportLibrary::Of(Other, Checklist)), QStringList{QStringLiteral("This week")});
    EXPECT_EQ(filesUnder(folder).size(), 2);
    // A shorter setting takes more; nothing is younger than now.
    EXPECT_EQ(ReportLibrary::RemoveOlderThan(5), 1);
    EXPECT_EQ(ReportLibrary::RemoveOlderThan(1, QDateTime::currentDateTime().addDays(-7)), 0);
    EXPECT_EQ(names(ReportLibrary::Of(Manager, Checklist)), QStringList{QStringLiteral("Yesterday")});
}

TEST_F(ReportLibraryTest, TheWipeRemovesTheLibraryFilesAndFolders) {
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QStringLiteral("Summary"), 0), pdf("s"))));
    ASSERT_TRUE(succeeded(ReportLibrary::Keep(Other, entry(QStringLiteral("Summary"), 0), pdf("s"))));
    ASSERT_TRUE(QDir(ReportLibrary::UserFolder(Manager)).exists());
    ASSERT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    EXPECT_FALSE(QFileInfo::exists(ReportLibrary::Root()));
    EXPECT_TRUE(ReportLibrary::Of(Manager, Checklist).isEmpty());
    // The library comes back for the next user that opens a report.
    EXPECT_TRUE(succeeded(ReportLibrary::Keep(Manager, entry(QStringLiteral("Summary"), 0), pdf("s"))));
}

} // namespace
