// A writer killed with SIGKILL at random moments, hundreds of times, while it saves through the
// stores: every file it leaves reads as the round before or the round it was in, never as part of
// one, and the stores open and pass the launch checks on what is left.
#include "StoreRounds.h"

#include "records/json/JsonRead.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/LaunchChecks.h"
#include "storage/LockStore.h"
#include "storage/RecordStore.h"
#include "testing/TempStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>

using namespace kelvaro;

namespace {

template <class T> std::optional<int> roundInFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    auto read = json::read<T>(f.readAll());
    if (!read.ok()) return std::nullopt;
    return rounds::roundOf(read.value());
}

std::optional<int> userInSettingsFile(const QString& path) {
    const QString text = QSettings(path, QSettings::IniFormat).value(QStringLiteral("User")).toString();
    auto read = json::read<User>(text.toUtf8());
    if (!read.ok()) return std::nullopt;
    return rounds::roundOf(read.value());
}

// The round the child printed last, if any.
std::optional<int> lastPrinted(QProcess& child) {
    std::optional<int> last;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (bool ok = false; line.toInt(&ok), ok) last = line.toInt();
    return last;
}

} // namespace

TEST(InterruptedWrites, EveryFileIsTheOldOrTheNewRoundAndTheStoresOpenAfterAnyKill) {
    kelvaro::testing::disconnectSessionBus();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    const QString companyFile = root + QStringLiteral("/data/Company-") +
                                rounds::companyId.toString(QUuid::WithoutBraces) + QStringLiteral(".json");
    const QString settingsFile = root + QStringLiteral("/data/Settings.json");
    const QString pendingFile = root + QStringLiteral("/data/Pending/") +
                                rounds::user(0).ID.toString(QUuid::WithoutBraces) + QStringLiteral(".json");
    const QString iniFile = root + QStringLiteral("/local.ini");
    const QString tokenFile = root + QStringLiteral("/authtoken");
    // The key-value file's lock may stay behind a killed writer: its process is gone, so the next
    // writer takes it over (which every following run shows).
    const std::set<QString> expectedNames{QStringLiteral("data"), QStringLiteral("local.ini"),
                                          QStringLiteral("local.ini.lock"),
                                          QStringLiteral("authtoken"), QFileInfo(companyFile).fileName(),
                                          QFileInfo(settingsFile).fileName(), QStringLiteral("Pending"),
                                          QFileInfo(pendingFile).fileName(),
                                          QStringLiteral("User-") + rounds::user(0).ID.toString(QUuid::WithoutBraces) +
                                              QStringLiteral(".json")};

    std::mt19937 random(20240315); // fixed: a failure is seen again on the next run
    std::optional<int> held[6];   // the round each file held after the last kill
    int start = 1;
    constexpr int Kills = KELVARO_STORE_KILLS;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE(QStringLiteral("kill %1, rounds from %2").arg(kill).arg(start).toStdString());
        QProcess child;
        child.start(QStringLiteral(KELVARO_STORE_WRITER), {root, QString::number(start)});
        ASSERT_TRUE(child.waitForStarted());
        // Mostly in the middle of the writes; now and then during start-up or opening the stores.
        if (!held[3] || std::uniform_int_distribution(0, 3)(random) > 0) {
            ASSERT_TRUE(child.waitForReadyRead(10000)) << child.readAllStandardError().toStdString();
            QThread::usleep(std::uniform_int_distribution(0, 4000)(random));
        } else {
            QThread::usleep(std::uniform_int_distribution(0, 30000)(random));
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer stopped by itself, code " << child.exitCode();

        // Each file holds the last round that reached it: with rounds printed, the last printed or
        // the one after it; with none, what it held after the last kill or this run's first round.
        const std::optional<int> printed = lastPrinted(child);
        const auto check = [&](const char* what, std::optional<int> now, std::optional<int>& before) {
            const std::set<int> oldOrNew =
                printed ? std::set<int>{*printed, *printed + 1} : std::set<int>{before.value_or(-1), start};
            const bool whole = now && oldOrNew.count(*now) > 0;
            if (whole) before = now;
            return whole ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << "a broken " << what << " (round "
                                                         << (now ? QString::number(*now) : QStringLiteral("unreadable")).toStdString()
                                                         << ")";
        };
        ASSERT_TRUE(check("record file", roundInFile<Company>(companyFile), held[0]));
        ASSERT_TRUE(check("list file", roundInFile<Settings>(settingsFile), held[1]));
        ASSERT_TRUE(check("key-value entry", userInSettingsFile(iniFile), held[2]));
        ASSERT_TRUE(check("token file", roundInFile<AuthToken>(tokenFile), held[3]));
        // The queue is written after the list file: the first kills may come before it exists.
        if (held[4] || QFile::exists(pendingFile))
            ASSERT_TRUE(check("pending actions", roundInFile<QList<PendingAction>>(pendingFile), held[4]));
        for (const QString& d : {root, root + QStringLiteral("/data"), root + QStringLiteral("/data/Pending")})
            for (const QString& name : QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            {
                // A temporary file of a replacement cut short (name.XXXXXX) may stay: it is never read.
                const bool temporary = name.size() > 7 && name.at(name.size() - 7) == QLatin1Char('.');
                const QString kept = temporary ? name.left(name.size() - 7) : name;
                ASSERT_TRUE(expectedNames.count(kept)) << "left behind: " << (d + QLatin1Char('/') + name).toStdString();
            }

        // The next launch, on what is left.
        ASSERT_TRUE(RecordStore::Open(rounds::storeOptions(root)).ok());
        const LaunchCheck launch = RunLaunchChecks();
        EXPECT_EQ(launch.outcome, LaunchOutcome::Continue);
        EXPECT_TRUE(launch.user && rounds::roundOf(*launch.user) == held[2]);
        EXPECT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
        // The wrong-try count is written before a wrong PIN is answered: a kill keeps it whole.
        if (const WrongTries tries = lock::LoadTries(rounds::user(0).ID); held[5] || tries.Count > 0) {
            EXPECT_EQ(tries.LastAt, tries.Count);
            EXPECT_TRUE(check("wrong-try count", tries.Count, held[5]));
        }
        const auto company = AdapterFs::Load<Company>();
        EXPECT_TRUE(company && rounds::roundOf(*company) == held[0]);
        RecordStore::Close();
        if (::testing::Test::HasFailure()) return;
        start += 1000; // each run's rounds apart from the last's
    }
}

// Killed between creating the key-value file's lock and writing its owner into it, a process leaves
// an empty lock, which Qt would honour for 30 s on every write of the next launch.
TEST(InterruptedWrites, AnEmptyLockLeftBesideTheEntriesIsRemovedWhenTheStoresOpen) {
    kelvaro::testing::disconnectSessionBus();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile lock(dir.path() + QStringLiteral("/local.ini.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ASSERT_TRUE(RecordStore::Open(rounds::storeOptions(dir.path())).ok());
    EXPECT_FALSE(QFileInfo::exists(lock.fileName()));
    EXPECT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
    EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("regsync")), QStringLiteral("false"));
    RecordStore::Close();
}
