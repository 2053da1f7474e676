/*
 * Decides when the app is locked and what opens it again. Start loads the registered user's
 * settings and wrong tries and must run first, as the other calls work on that state. Input resets
 * the idle clock, which Shown and CheckIdle compare with the chosen time. A typed PIN passes the
 * wait, then the hash check, and ends in open or in one more counted try. Changes to the settings
 * are made in memory and go through saveSettings, and every change of the locked state goes
 * through setLocked.
 */
#include "AppLock.h"

#include "storage/AdapterLocal.h"
#include "storage/StoreLog.h"

#include <QDateTime>

#include <ctime>

namespace kelvaro {

namespace {

// The boot clock counts the time the device sleeps, which the monotonic one leaves out.
qint64 bootMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Whole milliseconds, cut down: 12 s and 345,678,901 ns give 12,345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

} // namespace

LockClocks LockClocks::system() {
    return {bootMs, [] { return QDateTime::currentMSecsSinceEpoch(); }};
}

IdleClock::IdleClock(std::function<qint64()> now) : m_now(std::move(now)), m_last(m_now()) {}

void IdleClock::activity() {
    m_last = m_now();
}

std::chrono::milliseconds IdleClock::idle() const {
    return std::chrono::milliseconds(std::max<qint64>(0, m_now() - m_last));
}

AppLock::AppLock(LockClocks clocks, lock::HashCost cost, QObject* parent)
    : QObject(parent), m_clocks(std::move(clocks)), m_cost(cost), m_idle(m_clocks.idle) {}

void AppLock::Start() {
    const auto user = AdapterLocal::Load<User>();
    m_user = user ? user->ID : QUuid();
    m_settings = m_user.isNull() ? LockSettings{} : lock::LoadSettings(m_user).value_or(LockSettings{});
    m_tries = m_user.isNull() ? WrongTries{} : lock::LoadTries(m_user);
    m_idle.activity();
    Q_EMIT settingsChanged();
    setLocked(IsOn());
}

bool AppLock::IsOn() const {
    // A lock without a stored PIN hash counts as off, because Try would have nothing to check a
    // PIN against and the app could not be opened.
    return m_settings.On && !m_user.isNull() && !lock::PinHash().isEmpty();
}

void AppLock::Activity() {
    m_idle.activity();
}

void AppLock::Hidden() {
    m_hidden = true;
}

void AppLock::Shown() {
    if (!m_hidden) return;
    m_hidden = false;
    // With After at 0 any idle time is enough, so coming back locks at once. With 5 it takes
    // 300,000 ms since the last input, hidden time included.
    if (IsOn() && m_idle.idle() >= std::chrono::minutes(m_settings.After)) setLocked(true);
}

void AppLock::CheckIdle() {
    // "Immediately" locks when the app is left, never under the user's hands.
    if (m_hidden || m_settings.After <= 0) return;
    if (IsOn() && m_idle.idle() >= std::chrono::minutes(m_settings.After)) setLocked(true);
}

void AppLock::LockNow() {
    if (IsOn()) setLocked(true);
}

std::chrono::seconds AppLock::WaitLeft() {
    const std::chrono::seconds wait = lock::WaitAfter(m_tries.Count);
    if (wait.count() == 0) return wait;
    const qint64 now = m_clocks.wall();
    const qint64 since = now - m_tries.LastAt;
    // A clock set back does not lengthen the wait without end: it starts again from now.
    if (since < 0) {
        m_tries.LastAt = now;
        if (const WriteResult saved = lock::SaveTries(m_user, m_tries); !saved)
            qCWarning(lcStore).noquote() << "the wrong-try count could not be kept:" << saved.error;
        return wait;
    }
    const qint64 left = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count() - since;
    // Rounded up so that the wait does not read 0 too early: with 500 ms left, (500 + 999) / 1000
    // gives 1 second.
    return std::chrono::seconds(left <= 0 ? 0 : (left + 999) / 1000);
}

AppLock::Answer AppLock::Try(const QString& pin) {
    // A PIN typed during the wait is neither checked nor counted, so even the right one is turned
    // away until the wait is over.
    if (const auto wait = WaitLeft(); wait.count() > 0) return {Answer::Kind::Waiting, TriesLeft(), wait};
    if (lock::VerifyPin(lock::PinHash(), pin)) {
        open();
        return {Answer::Kind::Opened, TriesLeft(), {}};
    }
    m_tries.Count += 1;
    m_tries.LastAt = m_clocks.wall();
    // On the device before the answer: a kill now keeps the count.
    if (const WriteResult saved = lock::SaveTries(m_user, m_tries); !saved)
        qCWarning(lcStore).noquote() << "the wrong-try count could not be kept:" << saved.error;
    if (m_tries.Count >= lock::ResetAfter) {
        Q_EMIT resetNeeded();
        return {Answer::Kind::Reset, 0, {}};
    }
    return {Answer::Kind::Wrong, TriesLeft(), lock::WaitAfter(m_tries.Count)};
}

void AppLock::open() {
    // With no wrong tries there is nothing to clear, and the write is spared.
    if (m_tries.Count != 0) {
        m_tries = {};
        if (const WriteResult saved = lock::SaveTries(m_user, m_tries); !saved)
            qCWarning(lcStore).noquote() << "the wrong-try count could not be cleared:" << saved.error;
    }
    m_idle.activity();
    setLocked(false);
}

void AppLock::OpenByBiometrics() {
    if (m_locked && m_settings.Biometrics) open();
}

void AppLock::refreshUser() {
    // Registered since the start (or since a reset): the lock is the new user's.
    if (!m_user.isNull()) return;
    if (const auto user = AdapterLocal::Load<User>()) m_user = user->ID;
}

QCoro::Task<WriteResult> AppLock::SetPin(QString pin) {
    refreshUser();
    if (!lock::ValidPin(pin)) co_return WriteResult::failure(QStringLiteral("The PIN must be 4 to 8 digits."));
    if (m_user.isNull()) co_return WriteResult::failure(QStringLiteral("No user is registered on this device."));
    const QString hash = lock::HashPin(pin, m_cost);
    if (hash.isEmpty()) co_return WriteResult::failure(QStringLiteral("The PIN could not be kept."));
    // The hash is stored before the lock is switched on. If that fails, the settings and the tries
    // stay as they were.
    const WriteResult saved = co_await lock::SavePinHash(hash);
    if (!saved) co_return saved;
    m_settings.On = true;
    m_tries = {};
    if (const WriteResult cleared = lock::SaveTries(m_user, m_tries); !cleared)
        qCWarning(lcStore).noquote() << "the wrong-try count could not be cleared:" << cleared.error;
    co_return saveSettings();
}

QCoro::Task<WriteResult> AppLock::TurnOff() {
    m_settings.On = false;
    m_settings.Biometrics = false;
    // The hash is removed even when the settings could not be saved; the settings' failure is then
    // the one returned.
    const WriteResult settings = saveSettings();
    const WriteResult removed = co_await lock::RemovePinHash();
    co_return settings ? removed : settings;
}

WriteResult AppLock::SetAfter(int minutes) {
    if (std::find(std::begin(lock::AfterChoices), std::end(lock::AfterChoices), minutes) ==
        std::end(lock::AfterChoices))
        return WriteResult::failure(QStringLiteral("Not a choice of \"Lock after\"."));
    m_settings.After = minutes;
    return saveSettings();
}

WriteResult AppLock::SetBiometrics(bool on) {
    m_settings.Biometrics = on;
    return saveSettings();
}

// m_locked is left alone, but with no user IsOn turns false, which is what lets ReleaseAfterReset
// unlock later.
void AppLock::Forget() {
    m_user = QUuid();
    m_settings = {};
    m_tries = {};
    Q_EMIT settingsChanged();
}

// The signal comes before the write and reports the values in memory, so listeners hear of the
// change even when the result is a failure.
WriteResult AppLock::saveSettings() {
    refreshUser();
    Q_EMIT settingsChanged();
    if (m_user.isNull()) return WriteResult::failure(QStringLiteral("No user is registered on this device."));
    return lock::SaveSettings(m_user, m_settings);
}

void AppLock::setLocked(bool locked) {
    if (m_locked == locked) return;
    m_locked = locked;
    Q_EMIT lockedChanged();
}

} // namespace kelvaro
