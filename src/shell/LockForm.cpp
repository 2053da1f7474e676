/*
 * Drives the lock screen and the lock's settings on top of AppLock, which keeps the lock state,
 * the wrong-try count and the waits. Pad presses build m_entry, enter() hands it to AppLock::Try,
 * and a change of state comes back through lockedChanged into onLockedChanged. A reset starts from
 * the resetNeeded signal or from forgot(); both lead to resetUser(), where m_resetting keeps out a
 * second run. The coroutines hold a QPointer to the form and test it after each wait before using
 * its members.
 */
#include "LockForm.h"

#include "ManagerForm.h"
#include "SceneManager.h"
#include "Shell.h"

#include "platform/PlatformServices.h"
#include "service/AppLock.h"
#include "service/PendingQueue.h"
#include "service/Sync.h"
#include "storage/ReportLibrary.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QPointer>

namespace kelvaro {

namespace {

const QString EnterPin = QStringLiteral("Enter your PIN");

// Picks the events that reach AppLock::Activity as use of the app. Pointer moves and releases are
// left out, so a mouse drifting over the window does not count.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Counts the .json files directly in the current user's folder. A null user gives 0 before any
// path is built, and a folder that does not exist lists nothing, so it gives 0 too.
int keptReports() {
    const QUuid user = ReportLibrary::CurrentUser();
    if (user.isNull()) return 0;
    return int(QDir(ReportLibrary::UserFolder(user)).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

// Only the plural text goes through arg(), so it must hold %1, while the singular spells out its
// own 1. With "1 try left" and "%1 tries left", n = 1 gives the first as it is and n = 3 gives "3
// tries left"; 0 takes the plural.
QString counted(int n, const char* one, const char* many) {
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

} // namespace

LockForm::LockForm(Shell& shell, AppLock& lock, QObject* parent)
    : QObject(parent), m_shell(shell), m_lock(lock), m_message(EnterPin) {
    connect(&m_lock, &AppLock::lockedChanged, this, &LockForm::onLockedChanged);
    connect(&m_lock, &AppLock::settingsChanged, this, &LockForm::settingsChanged);
    // LossText is read when the signal arrives, before the wipe starts, so it still counts the
    // changes and reports about to go.
    connect(&m_lock, &AppLock::resetNeeded, this, [this] {
        resetUser(QStringLiteral("A wrong PIN was entered %1 times, so the user was reset on this device to keep the "
                                 "company's data safe. %2")
                      .arg(lock::ResetAfter)
                      .arg(LossText()));
    });
    // Idle time while the app is shown, checked now and then; the application's state tells
    // when it is left and when it comes back.
    m_idleCheck.setInterval(5000);
    // At this interval an idle limit tested by CheckIdle is noticed up to about 5 s after it has
    // passed.
    connect(&m_idleCheck, &QTimer::timeout, this, [this] { m_lock.CheckIdle(); });
    m_idleCheck.start();
    m_waitTick.setInterval(1000);
    // The timer is only set up here; showWait starts it when a wait runs and stops it when the
    // wait is over.
    connect(&m_waitTick, &QTimer::timeout, this, &LockForm::showWait);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // ApplicationInactive matches neither branch, so a window that only loses the focus is
        // reported neither as shown nor as hidden.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                m_lock.Shown();
            else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                m_lock.Hidden();
        });
    }
}

LockForm* LockForm::create(QQmlEngine* engine, QJSEngine*) {
    Shell* shell = Shell::of(engine);
    Q_ASSERT_X(shell, "LockForm", "the app binds its shell to the engine before loading QML");
    auto* form = &shell->lockForm();
    // The form belongs to the shell; without this the QML engine could take ownership of the
    // singleton and delete it.
    QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
    return form;
}

bool LockForm::locked() const {
    return m_lock.IsLocked();
}

bool LockForm::lockOn() const {
    return m_lock.IsOn();
}

int LockForm::afterIndex() const {
    const auto& choices = lock::AfterChoices;
    const auto* at = std::find(std::begin(choices), std::end(choices), m_lock.settings().After);
    // A stored time that is not among the choices shows as index 2, the third one; otherwise the
    // index is the distance from the start of the list.
    return at == std::end(choices) ? 2 : int(at - std::begin(choices));
}

bool LockForm::biometricsShown() const {
    return m_shell.services.HasBiometrics();
}

bool LockForm::biometricsOn() const {
    return m_lock.settings().Biometrics;
}

// Runs on locking and on opening alike. Entry and message go back to the start first, because
// showWait replaces the message only while a wait runs or once the free tries are used up.
void LockForm::onLockedChanged() {
    m_entry.clear();
    m_message = EnterPin;
    // Results of requests that end behind the lock wait for it to open.
    m_shell.kit.HoldBehindLock(m_lock.IsLocked());
    if (m_lock.IsLocked()) {
        m_shell.managerForm().setDrawerOpen(false);
        showWait();
        // A lock that comes up with the tries already used up starts the reset at once, without
        // another PIN. resetUser ignores the signal if a reset is already running.
        if (m_lock.WrongCount() >= lock::ResetAfter) Q_EMIT m_lock.resetNeeded();
    }
    // Follows whether the lock is on, not whether it is closed, so the window stays secure while
    // the app is open.
    m_shell.services.SetSecureWindow(m_lock.IsOn());
    Q_EMIT entryChanged();
    Q_EMIT lockedChanged();
    if (m_lock.IsLocked() && m_lock.settings().Biometrics) askBiometrics();
}

// Called on locking, after a refused try and on each tick of m_waitTick. With 30 s left it shows
// "Try again in 30 s" and starts the timer; each tick reads the rest from AppLock, and at 0 the
// timer stops and the tries left are shown if the free ones are gone.
void LockForm::showWait() {
    const auto wait = m_lock.WaitLeft();
    if (wait.count() > 0) {
        m_message = QStringLiteral("Too many wrong PINs. Try again in %1 s.").arg(wait.count());
        if (!m_waitTick.isActive()) m_waitTick.start();
    } else {
        m_waitTick.stop();
        if (m_lock.WrongCount() >= lock::FreeTries)
            m_message = counted(m_lock.TriesLeft(), "1 try left before the user is reset.",
                                "%1 tries left before the user is reset.");
    }
    Q_EMIT entryChanged();
}

void LockForm::digit(int d) {
    if (!m_lock.IsLocked() || d < 0 || d > 9 || m_entry.size() >= lock::PinMax) return;
    m_entry.append(QChar(u'0' + d));
    Q_EMIT entryChanged();
}

void LockForm::erase() {
    if (m_entry.isEmpty()) return;
    m_entry.chop(1);
    Q_EMIT entryChanged();
}

// Does nothing while a reset runs. A PIN that is too short is turned down here and never reaches
// Try, so it does not use up a try.
void LockForm::enter() {
    if (!m_lock.IsLocked() || m_resetting) return;
    if (m_entry.size() < lock::PinMin) {
        m_message = QStringLiteral("The PIN has %1 to %2 digits.").arg(lock::PinMin).arg(lock::PinMax);
        Q_EMIT entryChanged();
        return;
    }
    // Taking the digits out empties the pad whatever the answer is.
    const QString pin = std::exchange(m_entry, {});
    const AppLock::Answer answer = m_lock.Try(pin);
    switch (answer.kind) {
    case AppLock::Answer::Kind::Opened:
    case AppLock::Answer::Kind::Reset:
        break;
    case AppLock::Answer::Kind::Waiting:
        showWait();
        break;
    case AppLock::Answer::Kind::Wrong:
        m_message = QStringLiteral("Wrong PIN.");
        if (m_lock.WrongCount() >= lock::FreeTries) {
            // Called for its timer: the message it sets is replaced just below by one that also
            // says the PIN was wrong, and the next tick goes back to the plain countdown.
            showWait();
            m_message = QStringLiteral("Wrong PIN. ") +
                        counted(answer.triesLeft, "1 try left before the user is reset.",
                                "%1 tries left before the user is reset.") +
                        (answer.wait.count() > 0 ? QStringLiteral(" Try again in %1 s.").arg(answer.wait.count())
                                                 : QString());
        }
        break;
    }
    Q_EMIT entryChanged();
}

// Names only losses that exist. With 2 changes and 1 report the first sentence ends ", with 2
// changes still waiting to send and 1 kept report"; with neither it ends after "this device".
QString LockForm::LossText() const {
    const int waiting = m_shell.pending().count();
    const int reports = keptReports();
    QString text = QStringLiteral("The sign-in and this user's data are removed from this device");
    QStringList lost;
    if (waiting > 0) lost << counted(waiting, "1 change still waiting to send", "%1 changes still waiting to send");
    if (reports > 0) lost << counted(reports, "1 kept report", "%1 kept reports");
    if (!lost.isEmpty()) text += QStringLiteral(", with ") + lost.join(QStringLiteral(" and "));
    return text + QStringLiteral(". The device must be registered again.");
}

void LockForm::forgot() {
    if (!m_lock.IsLocked() || m_resetting) return;
    const WidgetKit::OverLock over(m_shell.kit);
    m_shell.kit.Confirm(
        LossText(),
        [this] { resetUser({}); },
        QStringLiteral("Reset"), QStringLiteral("Forgot your PIN? Reset the user"), DialogIcon::InfoOutline,
        QStringLiteral("Cancel"));
}

// Takes the reason by value, so the coroutine keeps its own copy while it is suspended.
QCoro::Task<> LockForm::resetUser(QString why) {
    if (m_resetting) co_return;
    m_resetting = true;
    QPointer<LockForm> self(this);
    // Taken before the wait, so that the code after it, the end of the OverLock scope included,
    // reaches the shell without going through a form that may be gone.
    Shell& shell = m_shell;
    AppLock& appLock = m_lock;
    bool mayRegister = false;
    {
        // The reason and what the wipe reports are the lock's own: they show over it.
        const WidgetKit::OverLock over(shell.kit);
        if (!why.isEmpty()) shell.kit.Alert(why, QStringLiteral("User reset"), DialogIcon::InfoOutline);
        // The screens stay behind the lock until registration replaces them.
        mayRegister = co_await shell.sync().RemoveUserData();
    }
    if (!self) co_return;
    m_resetting = false;
    // Without leave to register, the lock stays as it is and, with m_resetting cleared, the reset
    // can be tried again.
    if (!mayRegister) co_return;
    // What waited behind the lock was the removed user's.
    shell.kit.DropHeld();
    appLock.Forget();
    shell.managerForm().FilterMenuColors(0);
    shell.scenes().OpenAlone(scene::Registration);
    // Comes last, once registration has replaced the old user's screens, so that they are not
    // uncovered.
    appLock.ReleaseAfterReset();
}

void LockForm::askBiometrics() {
    if (!m_lock.IsLocked() || !m_lock.settings().Biometrics || !biometricsShown()) return;
    QPointer<LockForm> self(this);
    // The answer may come after the form is gone, so the callback holds the guarded pointer
    // instead of this. A refusal changes nothing and the PIN pad stays usable.
    m_shell.services.AskBiometrics(QStringLiteral("Unlock Kelvarolead"), [self](bool confirmed) {
        if (self && confirmed) self->m_lock.OpenByBiometrics();
    });
}

void LockForm::lockNow() {
    m_lock.LockNow();
}

void LockForm::setPinError(const QString& text) {
    if (m_pinError == text) return;
    m_pinError = text;
    Q_EMIT pinErrorChanged();
}

// Checks the form of the PIN before comparing the two, so a bad first entry is reported even if
// both match. Only a PIN that passes both goes to keepPin.
void LockForm::setPin(const QString& first, const QString& second) {
    if (!lock::ValidPin(first)) return setPinError(QStringLiteral("The PIN must be 4 to 8 digits."));
    if (first != second) return setPinError(QStringLiteral("The two PINs are not the same."));
    keepPin(first);
}

QCoro::Task<> LockForm::keepPin(QString pin) {
    QPointer<LockForm> self(this);
    const WriteResult kept = co_await m_lock.SetPin(std::move(pin));
    if (!self) co_return;
    // Success clears an error left by an earlier attempt; failure shows the one from the write.
    setPinError(kept ? QString() : kept.error);
    if (kept) {
        m_shell.services.SetSecureWindow(true);
        m_shell.kit.Toast(QStringLiteral("The app lock is on."));
    }
}

void LockForm::turnOff() {
    turnOffNow();
}

QCoro::Task<> LockForm::turnOffNow() {
    QPointer<LockForm> self(this);
    const WriteResult off = co_await m_lock.TurnOff();
    if (!self) co_return;
    m_shell.services.SetSecureWindow(false);
    if (!off) m_shell.kit.Toast(off.error);
}

// Turns the index back into a time, the reverse of afterIndex. An index outside the list is
// ignored, which also covers the -1 a list without a selection gives.
void LockForm::setAfterIndex(int index) {
    if (index < 0 || index >= int(std::size(lock::AfterChoices))) return;
    if (const WriteResult saved = m_lock.SetAfter(lock::AfterChoices[index]); !saved) m_shell.kit.Toast(saved.error);
}

void LockForm::setBiometrics(bool on) {
    if (const WriteResult saved = m_lock.SetBiometrics(on); !saved) m_shell.kit.Toast(saved.error);
}

// Sees input before its target does. Returning true swallows Escape and Back, both press and
// release, so neither half reaches the screens behind the lock; other events go on as usual.
bool LockForm::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type())) m_lock.Activity();
    // Behind the lock the back key has nothing to go back to; it still closes a dialog in front.
    if (m_lock.IsLocked() && !m_shell.kit.IsDialogShown() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Back) return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvaro
