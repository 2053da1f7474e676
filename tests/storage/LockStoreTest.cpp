// The app lock on the device: the PIN kept only as a salted Argon2id hash in the secret store,
// the lock's settings and wrong tries per user, all gone with the user-data wipe.
#include "storage/LockStore.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QCoroTask>
#include <QDirIterator>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

using LockStoreTest = StoreTest;

// Exercises the lock functions in two groups. Hashing, PIN format and wait times work on values
// alone and run as plain tests; the rest use the StoreTest fixture, whose store can be reopened to
// stand for a restart, or wiped. PinHash takes no user, so the device has one hash, while settings
// and tries are looked up by user id.
const QUuid LockAnn = QUuid::fromString(u"11111111-2222-4333-8444-555555555555");
const QUuid LockBen = QUuid::fromString(u"66666666-7777-4888-9999-aaaaaaaaaaaa");

TEST(LockPin, HashIsSaltedArgon2idAndOnlyTheSamePinMatches) {
    const QString pin = QStringLiteral("480213");
    const QString hash = lock::HashPin(pin, lock::HashCost::Minimal);
    ASSERT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(pin));
    // Two hashes of one PIN differ, so a check has to go through VerifyPin and cannot compare
    // strings.
    EXPECT_NE(hash, lock::HashPin(pin, lock::HashCost::Minimal)) << "each hash has its own salt";
    EXPECT_TRUE(lock::VerifyPin(hash, pin));
    // One digit changed, one missing, one added, nothing at all, and the same digits with the
    // first three reversed.
    for (const char* wrong : {"480214", "48021", "4802130", "", "084213"})
        EXPECT_FALSE(lock::VerifyPin(hash, QString::fromLatin1(wrong))) << wrong;
    // A stored hash that is broken or missing opens nothing.
    for (const QString& bad : {QString(), hash.left(hash.size() - 4), QStringLiteral("480213")})
        EXPECT_FALSE(lock::VerifyPin(bad, pin)) << bad.toStdString();
}

TEST(LockPin, TheAppsCostIsSevenMebibytesAndFivePasses) {
    const QString hash = lock::HashPin(QStringLiteral("1234"));
    // HashPin without a cost uses the default. Argon2 counts m in KiB, so 7168 / 1024 = 7 MiB; t
    // is the passes and p the lanes.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=7168,t=5,p=1$"))) << hash.toStdString();
    EXPECT_TRUE(lock::VerifyPin(hash, QStringLiteral("1234")));
}

TEST(LockPin, OnlyFourToEightDigitsArePins) {
    for (const char* good : {"0000", "1234567", "98765432"}) EXPECT_TRUE(lock::ValidPin(QString::fromLatin1(good))) << good;
    // Lengths 3 and 9 sit just outside the range. The last entry is four Arabic-Indic digits,
    // which Unicode counts as digits, so a test such as QChar::isDigit would let them through.
    for (const char* bad : {"", "123", "123456789", "12a4", "12 34", "١٢٣٤"})
        EXPECT_FALSE(lock::ValidPin(QString::fromUtf8(bad))) << bad;
}

TEST(LockPin, WaitsDoubleFromThirtySecondsAfterFiveWrongTries) {
    // From the fifth wrong try the wait is 30 * 2^(wrong - 5) seconds: 9 tries give 30 * 16 = 480.
    const std::pair<int, int> table[] = {{0, 0}, {4, 0}, {5, 30}, {6, 60}, {7, 120}, {9, 480}};
    for (const auto& [wrong, seconds] : table)
        EXPECT_EQ(lock::WaitAfter(wrong).count(), seconds) << wrong << " wrong tries";
}

TEST_F(LockStoreTest, SettingsAndTriesArePerUserAndSurviveARestart) {
    ASSERT_TRUE(succeeded(lock::SaveSettings(LockAnn, LockSettings{true, 15, false})));
    ASSERT_TRUE(succeeded(lock::SaveTries(LockAnn, WrongTries{6, 1700000000000})));
    ASSERT_TRUE(succeeded(QCoro::waitFor(lock::SavePinHash(lock::HashPin("2468", lock::HashCost::Minimal)))));
    ASSERT_TRUE(succeeded(store().reopen()));

    EXPECT_EQ(lock::LoadSettings(LockAnn), (LockSettings{true, 15, false}));
    EXPECT_EQ(lock::LoadTries(LockAnn), (WrongTries{6, 1700000000000}));
    // A user with nothing saved has no settings at all, but tries come back as a default
    // WrongTries.
    EXPECT_FALSE(lock::LoadSettings(LockBen));
    EXPECT_EQ(lock::LoadTries(LockBen), WrongTries{});
    EXPECT_TRUE(lock::VerifyPin(lock::PinHash(), QStringLiteral("2468")));
}

TEST_F(LockStoreTest, TheWipeTakesTheHashTheSettingsAndTheTriesAndNoFileHoldsThePin) {
    const QString pin = QStringLiteral("73915");
    ASSERT_TRUE(succeeded(QCoro::waitFor(lock::SavePinHash(lock::HashPin(pin, lock::HashCost::Minimal)))));
    ASSERT_TRUE(succeeded(lock::SaveSettings(LockAnn, LockSettings{true, 0, false})));
    ASSERT_TRUE(succeeded(lock::SaveTries(LockAnn, WrongTries{3, 1})));
    // The hash sits in a private file beside the token's when no keychain is there; no file has the PIN.
    const QString pinFile = store().root() + QStringLiteral("/applockpin");
    EXPECT_TRUE(readAll(pinFile).startsWith("$argon2id$"));
    EXPECT_EQ(QFile(pinFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    for (QDirIterator it(store().root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        EXPECT_FALSE(readAll(it.next()).contains(pin.toUtf8())) << it.filePath().toStdString();

    const UserDataWipe wipe = QCoro::waitFor(WipeUserData());
    EXPECT_EQ(wipe.outcome, UserDataWipe::Outcome::Wiped);
    // No reopen comes between, so a hash still held in memory would show here even with its file
    // gone.
    EXPECT_TRUE(lock::PinHash().isEmpty());
    EXPECT_FALSE(QFile::exists(pinFile));
    EXPECT_FALSE(lock::LoadSettings(LockAnn));
    EXPECT_EQ(lock::LoadTries(LockAnn), WrongTries{});
}

} // namespace
