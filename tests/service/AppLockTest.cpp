// The app lock's rules over fake clocks: when it locks (start, idle, hidden time, on request), the
// PIN tries with their doubling waits kept across a restart, and the reset on the tenth wrong PIN.
#include "service/AppLock.h"
#include "storage/AdapterLocal.h"
#include "testing/StoreFixture.h"

#include <QCoroTask>
#include <QSignalSpy>

using namespace kelvaro;
using namespace kelvaro::testing;
using namespace std::chrono_literals;

namespace {

// Checks the app lock by moving two hand-set clocks: one for idle and hidden time, one for the
// waits after wrong PINs. The fixture saves a user, and settings, PIN and tries are stored on the
// device, so a second AppLock built in the same test stands for a restart. Tests call the lock's
// events themselves, move a clock field and look at the state, without any real waiting.
constexpr qint64 Minute = 60'000;

class AppLockTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        User u;
        u.ID = userId;
        ASSERT_TRUE(succeeded(AdapterLocal::Save(u)));
    }
    // The idle clock comes first and the wall clock second. Each function reads its field when
    // called, so a test can move time under a lock that is already running.
    LockClocks clocks() {
        return {[this] { return idleNow; }, [this] { return wallNow; }};
    }
    // A lock that is on with PIN 2468, after `after` minutes, started as at launch.
    std::unique_ptr<AppLock> lockOn(int after) {
        EXPECT_TRUE(succeeded(lock::SaveSettings(userId, LockSettings{})));
        auto made = std::make_unique<AppLock>(clocks(), lock::HashCost::Minimal);
        // Started while the settings are still the defaults, which are off, so it does not lock.
        // Setting the PIN then turns it on and leaves it open, which the cases expecting an
        // unlocked result depend on.
        made->Start();
        EXPECT_TRUE(succeeded(QCoro::waitFor(made->SetPin(QStringLiteral("2468")))));
        EXPECT_TRUE(succeeded(made->SetAfter(after)));
        return made;
    }
    const QUuid userId = QUuid::fromString(u"11111111-2222-4333-8444-555555555555");
    qint64 idleNow = 1'000'000;
    qint64 wallNow = 1'700'000'000'000;
};

TEST_F(AppLockTest, OffItNeverLocksOnItLocksAtStart) {
    AppLock off(clocks(), lock::HashCost::Minimal);
    off.Start();
    idleNow += 60 * Minute;
    off.CheckIdle();
    off.Hidden();
    off.Shown();
    off.LockNow();
    EXPECT_FALSE(off.IsLocked());

    // The returned lock is dropped at once. What remains is the stored PIN and settings, which the
    // next lock finds at its start.
    lockOn(5);
    AppLock restarted(clocks(), lock::HashCost::Minimal);
    restarted.Start();
    EXPECT_TRUE(restarted.IsLocked());
    EXPECT_EQ(restarted.Try(QStringLiteral("2468")).kind, AppLock::Answer::Kind::Opened);
    EXPECT_FALSE(restarted.IsLocked());
    restarted.LockNow();
    EXPECT_TRUE(restarted.IsLocked());
}

TEST_F(AppLockTest, IdleTimeLocksActivityResetsItAndHiddenTimeCounts) {
    struct Case {
        const char* what;
        int after;
        std::function<void(AppLock&, qint64&)> steps;
        bool locked;
    };
    // The limit itself counts: 299,999 ms leaves a 5-minute lock open and 300,000 ms closes it.
    // Time runs from the last activity, not from the moment of hiding, so 2 minutes idle plus 3
    // hidden also lock. With 0 minutes, leaving locks but idling does not.
    const Case cases[] = {
        {"used, idle just under the time", 5, [](AppLock& l, qint64& t) { t += 5 * Minute - 1; l.CheckIdle(); }, false},
        {"used, idle the whole time", 5, [](AppLock& l, qint64& t) { t += 5 * Minute; l.CheckIdle(); }, true},
        {"input on the way resets it", 5,
         [](AppLock& l, qint64& t) { t += 4 * Minute; l.Activity(); t += 4 * Minute; l.CheckIdle(); }, false},
        {"hidden, back past the time", 5,
         [](AppLock& l, qint64& t) { t += 2 * Minute; l.Hidden(); t += 3 * Minute; l.Shown(); }, true},
        {"hidden, back in time", 15,
         [](AppLock& l, qint64& t) { l.Hidden(); t += 14 * Minute; l.Shown(); }, false},
        {"immediately: leaving locks", 0, [](AppLock& l, qint64& t) { l.Hidden(); t += 1000; l.Shown(); }, true},
        {"immediately: never while in use", 0, [](AppLock& l, qint64& t) { t += 60 * Minute; l.CheckIdle(); }, false},
        {"hidden: no idle check locks behind the user's back", 1,
         [](AppLock& l, qint64& t) { l.Hidden(); t += 30 * 1000; l.CheckIdle(); l.Shown(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto made = lockOn(c.after);
        // The idle clock is not set back between cases, so this marks the present moment as the
        // point from which each case counts.
        made->Activity();
        c.steps(*made, idleNow);
        EXPECT_EQ(made->IsLocked(), c.locked);
    }
}

TEST_F(AppLockTest, WrongTriesWaitDoublingAfterFiveSurviveARestartAndTheTenthResets) {
    auto made = lockOn(5);
    made->LockNow();
    for (int i = 1; i <= 5; ++i) {
        const auto a = made->Try(QStringLiteral("1111"));
        ASSERT_EQ(a.kind, AppLock::Answer::Kind::Wrong);
        EXPECT_EQ(a.triesLeft, 10 - i);
    }
    EXPECT_EQ(made->WaitLeft(), 30s);
    // While waiting even the right PIN is not tried.
    wallNow += 29'000;
    EXPECT_EQ(made->Try(QStringLiteral("2468")).kind, AppLock::Answer::Kind::Waiting);
    EXPECT_EQ(made->WaitLeft(), 1s);
    EXPECT_TRUE(made->IsLocked());

    // A restart keeps the count and the wait.
    made.reset();
    AppLock restarted(clocks(), lock::HashCost::Minimal);
    restarted.Start();
    EXPECT_EQ(restarted.WrongCount(), 5);
    EXPECT_EQ(restarted.WaitLeft(), 1s);
    QSignalSpy reset(&restarted, &AppLock::resetNeeded);
    std::chrono::seconds expected = 60s;
    for (int i = 6; i <= 9; ++i, expected *= 2) {
        // Moves the wall clock by exactly the wait left, 1 second the first time. Tries 6 to 9
        // then bring waits of 60, 120, 240 and 480 seconds.
        wallNow += std::chrono::duration_cast<std::chrono::milliseconds>(restarted.WaitLeft()).count();
        const auto a = restarted.Try(QStringLiteral("0000"));
        ASSERT_EQ(a.kind, AppLock::Answer::Kind::Wrong) << i;
        EXPECT_EQ(a.wait, expected) << i;
        EXPECT_EQ(lock::LoadTries(userId).Count, i)
            << "counted on the device before the answer";
    }
    EXPECT_EQ(reset.count(), 0);
    // The 480 seconds earned by the ninth try. The tenth is then really tested, and it answers
    // Reset and raises the signal once.
    wallNow += 480'000;
    EXPECT_EQ(restarted.Try(QStringLiteral("0000")).kind, AppLock::Answer::Kind::Reset);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(AppLockTest, TheRightPinClearsTheCountAndAClockSetBackDoesNotShortenTheWait) {
    auto made = lockOn(5);
    made->LockNow();
    for (int i = 0; i < 5; ++i) made->Try(QStringLiteral("9999"));
    // One hour back. The wait stays at 30 seconds, neither gone nor stretched by the hour, and
    // runs out 30 seconds later on the changed clock.
    wallNow -= 3'600'000;
    EXPECT_EQ(made->WaitLeft(), 30s);
    wallNow += 30'000;
    EXPECT_EQ(made->Try(QStringLiteral("2468")).kind, AppLock::Answer::Kind::Opened);
    EXPECT_EQ(made->WrongCount(), 0);
    EXPECT_EQ(made->WaitLeft(), 0s);
}

TEST_F(AppLockTest, PinsOutsideFourToEightDigitsAreRefusedAndTurningOffForgetsThePin) {
    AppLock made(clocks(), lock::HashCost::Minimal);
    made.Start();
    // One digit too few, one too many, and the right length with letters. Eight digits, the upper
    // limit, are accepted below.
    for (const char* bad : {"123", "123456789", "12ab"})
        EXPECT_FALSE(QCoro::waitFor(made.SetPin(QString::fromLatin1(bad))).ok()) << bad;
    EXPECT_FALSE(made.IsOn());
    ASSERT_TRUE(succeeded(QCoro::waitFor(made.SetPin(QStringLiteral("12345678")))));
    EXPECT_TRUE(made.IsOn());
    ASSERT_TRUE(succeeded(QCoro::waitFor(made.TurnOff())));
    EXPECT_FALSE(made.IsOn());
    // Turning off removes the stored hash too, so LockNow has no PIN to lock with and leaves the
    // app open.
    EXPECT_TRUE(lock::PinHash().isEmpty());
    made.LockNow();
    EXPECT_FALSE(made.IsLocked());
}

} // namespace
