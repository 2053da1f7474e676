#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelvaro {

class AppLock;
class Shell;

// The lock screen and the lock's settings: the PIN typed on the digit pad, the tries left and the
// wait, "Forgot PIN" and the reset after ten wrong PINs; the lock's choices of the settings screen.
// Watches the window's input (activity) and the application's state (time hidden counts).
class LockForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(int entered READ entered NOTIFY entryChanged)
    Q_PROPERTY(QString txtMessage READ message NOTIFY entryChanged)
    Q_PROPERTY(bool lockOn READ lockOn NOTIFY settingsChanged)
    Q_PROPERTY(int afterIndex READ afterIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool biometricsShown READ biometricsShown CONSTANT)
    Q_PROPERTY(bool biometricsOn READ biometricsOn NOTIFY settingsChanged)
    Q_PROPERTY(QString txtPinError READ pinError NOTIFY pinErrorChanged)

public:
    LockForm(Shell& shell, AppLock& lock, QObject* parent = nullptr);
    static LockForm* create(QQmlEngine*, QJSEngine*);

    bool locked() const;
    int entered() const { return int(m_entry.size()); }
    QString message() const { return m_message; }
    bool lockOn() const;
    int afterIndex() const;
    bool biometricsShown() const;
    bool biometricsOn() const;
    QString pinError() const { return m_pinError; }

    // The lock screen's pad.
    Q_INVOKABLE void digit(int d);
    Q_INVOKABLE void erase();
    Q_INVOKABLE void enter();
    Q_INVOKABLE void forgot();
    Q_INVOKABLE void askBiometrics();
    // The side menu's "Lock now".
    Q_INVOKABLE void lockNow();
    // The settings screen: the PIN typed twice turns the lock on (or changes the PIN).
    Q_INVOKABLE void setPin(const QString& first, const QString& second);
    Q_INVOKABLE void turnOff();
    Q_INVOKABLE void setAfterIndex(int index);
    Q_INVOKABLE void setBiometrics(bool on);

    // What the reset removes, for the confirmation and the reason after ten wrong PINs.
    QString LossText() const;

Q_SIGNALS:
    void lockedChanged();
    void entryChanged();
    void settingsChanged();
    void pinErrorChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWait();
    void onLockedChanged();
    QCoro::Task<> resetUser(QString why);
    QCoro::Task<> keepPin(QString pin);
    QCoro::Task<> turnOffNow();
    void setPinError(const QString& text);

    Shell& m_shell;
    AppLock& m_lock;
    QString m_entry;
    QString m_message;
    QString m_pinError;
    QTimer m_idleCheck;
    QTimer m_waitTick;
    bool m_resetting = false;
};

} // namespace kelvaro
