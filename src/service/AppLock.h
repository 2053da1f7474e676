#pragma once

#include "storage/LockStore.h"

#include <QCoroTask>
#include <QObject>
#include <QUuid>

#include <chrono>
#include <functional>

namespace kelvaro {

// The clocks the lock reads, in milliseconds: `idle` runs on while the device sleeps and never goes
// back (the idle time), `wall` is the calendar's (the wait after wrong tries, which outlives a
// restart). Tests hand in their own.
struct LockClocks {
    std::function<qint64()> idle;
    std::function<qint64()> wall;
    static LockClocks system();
};

// How long the app has gone without input. The time while it is hidden counts: nothing resets it
// then.
class IdleClock {
public:
    explicit IdleClock(std::function<qint64()> now);
    void activity();
    std::chrono::milliseconds idle() const;

private:
    std::function<qint64()> m_now;
    qint64 m_last;
};

// The app lock of the registered user: whether the app is locked, the PIN tries and their waits,
// and when to lock (at start, after the chosen idle time, on request). Off, it never locks.
class AppLock : public QObject {
    Q_OBJECT
public:
    explicit AppLock(LockClocks clocks = LockClocks::system(), lock::HashCost cost = lock::HashCost::Interactive,
                     QObject* parent = nullptr);

    // Reads the settings of the user registered now; locks when the lock is on (the start, and
    // after registration).
    void Start();
    // The lock is on and has a PIN to open it with.
    bool IsOn() const;
    const LockSettings& settings() const { return m_settings; }
    bool IsLocked() const { return m_locked; }

    // Input on the window.
    void Activity();
    // The app went into the background, or came back from it (checked against the idle time).
    void Hidden();
    void Shown();
    // Locks when the app has not been used for the chosen time while shown (a periodic check).
    void CheckIdle();
    // "Lock now": locks whenever the lock is on.
    void LockNow();

    struct Answer {
        enum class Kind { Opened, Wrong, Waiting, Reset } kind = Kind::Wrong;
        int triesLeft = 0;           // before the reset
        std::chrono::seconds wait{}; // before the next try is taken
    };
    // A PIN typed on the lock screen. A wrong one is counted on the device before the answer comes;
    // the tenth asks for the user reset (resetNeeded).
    Answer Try(const QString& pin);
    int WrongCount() const { return m_tries.Count; }
    int TriesLeft() const { return lock::ResetAfter - m_tries.Count; }
    // The wait left before the next try is taken; nothing when none.
    std::chrono::seconds WaitLeft();

    // Turns the lock on with this PIN (4–8 digits), or changes it; false when it could not be kept.
    QCoro::Task<WriteResult> SetPin(QString pin);
    // Turns the lock off and forgets the PIN.
    QCoro::Task<WriteResult> TurnOff();
    WriteResult SetAfter(int minutes);
    WriteResult SetBiometrics(bool on);
    // Biometrics confirmed the user (Android): opens as the right PIN does.
    void OpenByBiometrics();
    // The user was reset: nothing of theirs is kept here. A locked app stays locked until the
    // screens behind are gone (ReleaseAfterReset).
    void Forget();
    void ReleaseAfterReset() {
        if (!IsOn()) setLocked(false);
    }

Q_SIGNALS:
    void lockedChanged();
    void settingsChanged();
    // Ten wrong PINs: the user reset must run.
    void resetNeeded();

private:
    void setLocked(bool locked);
    void refreshUser();
    void open();
    WriteResult saveSettings();

    LockClocks m_clocks;
    lock::HashCost m_cost;
    IdleClock m_idle;
    QUuid m_user;
    LockSettings m_settings;
    WrongTries m_tries;
    bool m_locked = false;
    bool m_hidden = false;
};

} // namespace kelvaro
