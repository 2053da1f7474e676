/*
 * Checks what the app decides at launch from what the device holds, and how wiping the user data
 * changes that decision. RunLaunchChecks weighs the stored user, the token and the regsync flag
 * and answers Register, Continue or WipeAndRegister. WipeUserData removes the files and the token
 * but keeps the user and device entries. The two meet in the regsync flag, which makes an
 * unfinished wipe start again at the next launch. Tests imitate a new launch by reopening the
 * store, and the failure tests break writes or deletion inside a block, then look at the state
 * left behind.
 */
#include "storage/LaunchChecks.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreWrites.h"
#include "testing/StoreFixture.h"

#include "records/Records.h"

#include <QDir>
#include <QDirIterator>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// The ID is new on each call, so a test has to keep the returned user to compare with it later.
User launchUser() {
    User u;
    u.ID = QUuid::createUuid();
    u.FirstName = QStringLiteral("Thandi");
    return u;
}

// The token's UserID is random and does not match the seeded user; the tests here need only that a
// token exists.
AuthToken launchToken() {
    AuthToken t;
    t.Username = QStringLiteral("thandi");
    t.UserID = QUuid::createUuid();
    return t;
}

// Includes hidden files and descends into subdirectories, so an empty result means that no file is
// left anywhere below dir. Directories themselves are not listed.
QStringList allFiles(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out += it.next();
    return out;
}

// A registered device holding a company, a report and a saved copy in a subdirectory.
void seedRegisteredDevice(const TempStore& store, const User& user) {
    ASSERT_TRUE(AdapterLocal::Save(user).ok());
    ASSERT_TRUE(AdapterLocal::Save(Device{QStringLiteral("device-1")}).ok());
    // The token needs its own awaited save; the ordinary entry save used above refuses it.
    ASSERT_TRUE(saveTokenNow(launchToken()).ok());
    Company c;
    c.ID = QUuid::createUuid();
    ASSERT_TRUE(AdapterFs::Save(c).ok());
    // The same file name is used at the top and in a subdirectory, so a wipe has to clear both
    // levels.
    writeAll(store.dataPath() + QStringLiteral("/Inspection.pdf"), "%PDF");
    writeAll(store.dataPath() + QStringLiteral("/Saved PDF/Inspection.pdf"), "%PDF");
}

using LaunchChecksTest = StoreTest;

TEST_F(LaunchChecksTest, FirstLaunchRegistersAndWritesNothing) {
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Register);
    EXPECT_FALSE(check.user);
    // Deciding to register must not create a file as a side effect.
    EXPECT_TRUE(allFiles(store().dataPath()).isEmpty());
    EXPECT_FALSE(HasLocalRegistration());
}

TEST_F(LaunchChecksTest, UnfinishedRegistrationSyncWipesOnEveryLaunch) {
    const User user = launchUser();
    seedRegisteredDevice(store(), user);
    // A true flag marks a registration whose sync did not finish, and it outweighs the user and
    // token that are present.
    ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), true).ok());

    // The first round wipes a full device. The second starts with files and token already gone and
    // must still ask for a wipe, because the flag stays true.
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::WipeAndRegister) << launch;
        EXPECT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped) << launch;
        EXPECT_TRUE(allFiles(store().dataPath()).isEmpty()) << launch;
        EXPECT_TRUE(QDir(store().dataPath() + QStringLiteral("/Saved PDF")).exists());
        EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("AuthToken")), QStringLiteral(""));
        EXPECT_FALSE(HasLocalRegistration());
        // The user and device entries outlive the wipe, and so does the flag that triggers the
        // next one.
        EXPECT_EQ(AdapterLocal::Load<User>()->ID, user.ID);
        EXPECT_TRUE(AdapterLocal::Load<Device>());
        EXPECT_TRUE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
        EXPECT_TRUE(succeeded(store().reopen()));
    }
}

TEST_F(LaunchChecksTest, UserWithoutTokenIsCopiedThenRegisters) {
    const User user = launchUser();
    ASSERT_TRUE(AdapterLocal::Save(user).ok());
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Register);
    ASSERT_TRUE(check.user);
    EXPECT_EQ(check.user->ID, user.ID);
    // The check writes the stored user into the data directory as a record file, even though the
    // answer is still Register.
    EXPECT_TRUE(AdapterFs::Exists(AdapterFs::BuildPathFromType<User>(user.ID)));
    EXPECT_EQ(AdapterFs::Load<User>()->FirstName, user.FirstName);
}

TEST_F(LaunchChecksTest, RegisteredDeviceContinues) {
    const User user = launchUser();
    seedRegisteredDevice(store(), user);
    // With the flag explicitly false, the user and token are enough to continue.
    ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Continue);
    EXPECT_EQ(check.user->ID, user.ID);
    EXPECT_TRUE(AdapterFs::Exists(AdapterFs::BuildPathFromType<User>(user.ID)));
    EXPECT_TRUE(HasLocalRegistration());
}

TEST_F(LaunchChecksTest, TokenCheckAfterAWipeSendsToRegistration) {
    seedRegisteredDevice(store(), launchUser());
    ASSERT_TRUE(HasLocalRegistration());
    ASSERT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    EXPECT_FALSE(HasLocalRegistration());
    // The answer must be the same from disk, not just from what this run remembers about the
    // deleted token.
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_FALSE(HasLocalRegistration());
    EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::Register);
}

TEST_F(LaunchChecksTest, UnreadableStoredUserRegisters) {
    ASSERT_TRUE(saveTokenNow(launchToken()).ok());
    // Written by hand as INI text. Once the escapes are resolved, the entry reads {"ID":12}, a
    // number where a GUID text is needed. The token was saved first, so it is not simply a device
    // that was never registered.
    writeAll(store().settingsPath(), "[General]\nUser=\"{\\\"ID\\\":12}\"\n");
    EXPECT_TRUE(succeeded(store().reopen()));
    EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::Register);
}

// A wipe that cannot remove the token must not leave it beside emptied files: the next launch would
// find a registered device without its company. Either every later launch wipes again, or nothing
// is removed.
TEST_F(LaunchChecksTest, AWipeThatCannotRemoveTheTokenLeavesTheNextLaunchCoherent) {
    // In the first case only the token is stuck: the flag can be set, the files go, and the next
    // launch wipes again. In the second no entry can be written, so the flag cannot be set and the
    // files must stay, which leaves a complete registered device that can continue.
    const struct {
        const char* name;
        bool entriesWritable;
        UserDataWipe::Outcome outcome;
        bool filesGone;
        LaunchOutcome nextLaunch;
    } cases[] = {
        {"the flag can be set", true, UserDataWipe::Outcome::Unfinished, true, LaunchOutcome::WipeAndRegister},
        {"nothing can be written", false, UserDataWipe::Outcome::NotWiped, false, LaunchOutcome::Continue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, hiding the fixture's own. Otherwise the flag and missing
        // files of the first case would carry over into the second.
        TempStore store;
        EXPECT_TRUE(succeeded(store.opened()));
        const User user = launchUser();
        seedRegisteredDevice(store, user);
        StoreLogCapture log;
        UserDataWipe wipe;
        {
            // Breaks writes only after seeding, which needs them to work, and only until the block
            // ends, so the checks below run on a store that can be written again.
            BrokenWrites broken(store.root(), c.entriesWritable ? BrokenWrites::Token : BrokenWrites::All);
            if (!broken.ok()) GTEST_SKIP() << "cannot stop the store's writes here";
            wipe = QCoro::waitFor(WipeUserData());
            // A failed write is not believed by later reads of the same run.
            EXPECT_EQ(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")), c.entriesWritable);
        }
        EXPECT_EQ(wipe.outcome, c.outcome);
        EXPECT_FALSE(wipe.error.isEmpty());
        // Registration may open after an unfinished wipe, since the files are gone, but not when
        // the user's data is all still there.
        EXPECT_EQ(wipe.registrationMayOpen(), c.entriesWritable);
        EXPECT_EQ(allFiles(store.dataPath()).isEmpty(), c.filesGone);
        EXPECT_TRUE(HasLocalRegistration()); // the token is still there
        EXPECT_TRUE(log.anyContains(QStringLiteral("the token stayed")) ||
                    log.anyContains(QStringLiteral("user data kept")));
        // Asked twice, here and after the reopen, because the decision has to be the same in the
        // running app and after a restart.
        EXPECT_EQ(RunLaunchChecks().outcome, c.nextLaunch);

        EXPECT_TRUE(succeeded(store.reopen())); // the next launch finds the token again
        EXPECT_TRUE(HasLocalRegistration());
        EXPECT_EQ(RunLaunchChecks().outcome, c.nextLaunch);
    }
}

TEST_F(LaunchChecksTest, AFileThatCannotBeDeletedIsReportedAndWipedAtTheNextLaunch) {
    seedRegisteredDevice(store(), launchUser());
    const QString report = store().dataPath() + QStringLiteral("/Inspection.pdf");
    // Declared outside the block so that the result can be examined once the file can be deleted
    // again.
    UserDataWipe wipe;
    {
        UndeletableFile stuck(report);
        if (!stuck.ok()) GTEST_SKIP() << "cannot make a file undeletable here";
        wipe = QCoro::waitFor(WipeUserData());
    }
    EXPECT_EQ(wipe.outcome, UserDataWipe::Outcome::Unfinished);
    EXPECT_TRUE(wipe.error.contains(report)) << wipe.error.toStdString();
    // Only the stuck file remains: one failed deletion does not stop the wipe from removing the
    // others, including the copy of the same name in the subdirectory.
    EXPECT_EQ(allFiles(store().dataPath()), QStringList{report});
    EXPECT_FALSE(HasLocalRegistration());
    // The token is gone, which alone would lead to Register. WipeAndRegister shows that the
    // unfinished wipe left its flag set, so the leftover report gets another attempt.
    EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::WipeAndRegister);
}

} // namespace
