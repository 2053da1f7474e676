#include "storage/LaunchChecks.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"
#include "support/QtPrinters.h"
#include "testing/TestStore.h"

#include "records/Records.h"

#include <QDir>
#include <QDirIterator>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

User someUser() {
    User u;
    u.ID = QUuid::createUuid();
    u.FirstName = QStringLiteral("Thandi");
    return u;
}

AuthToken someToken() {
    AuthToken t;
    t.Username = QStringLiteral("thandi");
    t.UserID = QUuid::createUuid();
    return t;
}

QStringList allFiles(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out += it.next();
    return out;
}

// A registered device holding a company, a report and a saved copy in a subdirectory.
void seedRegisteredDevice(const TempStore& store, const User& user) {
    AdapterLocal::Save(user);
    AdapterLocal::Save(Device{QStringLiteral("device-1")});
    ASSERT_TRUE(AdapterLocal::Save(someToken()).ok());
    Company c;
    c.ID = QUuid::createUuid();
    AdapterFs::Save(c);
    writeAll(store.dataPath() + QStringLiteral("/Inspection.pdf"), "%PDF");
    writeAll(store.dataPath() + QStringLiteral("/Saved PDF/Inspection.pdf"), "%PDF");
}

using LaunchChecksTest = StoreTest;

TEST_F(LaunchChecksTest, FirstLaunchRegistersAndWritesNothing) {
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Register);
    EXPECT_FALSE(check.user);
    EXPECT_TRUE(allFiles(store().dataPath()).isEmpty());
    EXPECT_FALSE(HasLocalRegistration());
}

TEST_F(LaunchChecksTest, UnfinishedRegistrationSyncWipesOnEveryLaunch) {
    const User user = someUser();
    seedRegisteredDevice(store(), user);
    AdapterLocal::SaveKey(QStringLiteral("regsync"), true);

    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::WipeAndRegister) << launch;
        EXPECT_TRUE(allFiles(store().dataPath()).isEmpty()) << launch;
        EXPECT_TRUE(QDir(store().dataPath() + QStringLiteral("/Saved PDF")).exists());
        EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("AuthToken")), QStringLiteral(""));
        EXPECT_FALSE(HasLocalRegistration());
        EXPECT_EQ(AdapterLocal::Load<User>()->ID, user.ID);
        EXPECT_TRUE(AdapterLocal::Load<Device>());
        EXPECT_TRUE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
        store().reopen();
    }
}

TEST_F(LaunchChecksTest, UserWithoutTokenIsCopiedThenRegisters) {
    const User user = someUser();
    AdapterLocal::Save(user);
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Register);
    ASSERT_TRUE(check.user);
    EXPECT_EQ(check.user->ID, user.ID);
    EXPECT_TRUE(AdapterFs::Exists(AdapterFs::BuildPathFromType<User>(user.ID)));
    EXPECT_EQ(AdapterFs::Load<User>()->FirstName, user.FirstName);
}

TEST_F(LaunchChecksTest, RegisteredDeviceContinues) {
    const User user = someUser();
    seedRegisteredDevice(store(), user);
    AdapterLocal::SaveKey(QStringLiteral("regsync"), false);
    const LaunchCheck check = RunLaunchChecks();
    EXPECT_EQ(check.outcome, LaunchOutcome::Continue);
    EXPECT_EQ(check.user->ID, user.ID);
    EXPECT_TRUE(AdapterFs::Exists(AdapterFs::BuildPathFromType<User>(user.ID)));
    EXPECT_TRUE(HasLocalRegistration());
}

TEST_F(LaunchChecksTest, TokenCheckAfterAWipeSendsToRegistration) {
    seedRegisteredDevice(store(), someUser());
    ASSERT_TRUE(HasLocalRegistration());
    ASSERT_TRUE(WipeUserData().ok());
    EXPECT_FALSE(HasLocalRegistration());
    store().reopen();
    EXPECT_FALSE(HasLocalRegistration());
    EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::Register);
}

TEST_F(LaunchChecksTest, UnreadableStoredUserRegisters) {
    AdapterLocal::Save(someToken());
    writeAll(store().settingsPath(), "[General]\nUser=\"{\\\"ID\\\":12}\"\n");
    store().reopen();
    EXPECT_EQ(RunLaunchChecks().outcome, LaunchOutcome::Register);
}

} // namespace
