#pragma once

#include "DownloadProgress.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace kelvaro {

// Icons of the Material Design set that dialogs carry.
enum class DialogIcon { None, Info, InfoOutline, NotificationsNone };

// The widget kit's notices as the app's logic calls them. The QML side shows them; tests record them.
class WidgetKit : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void Alert(const QString& body, const QString& title, DialogIcon icon) = 0;
    // The affirmative action runs only when its button is pressed; the dismissive button only closes.
    virtual void Confirm(const QString& body, std::function<void()> affirmative, const QString& affirmativeText,
                         const QString& title, DialogIcon icon, const QString& dismissiveText) = 0;
    virtual void DatePicker(QDate initial, std::function<void(QDate)> chosen, const QString& accentColour) = 0;
    virtual void Toast(const QString& message) = 0;
    virtual void SetSpinnerShown(bool shown) = 0;
    virtual bool IsSpinnerShown() const = 0;
    // The spinner shows this download's progress for as long as the object lives; its request
    // owns it. Downloads may overlap: the one shown last that is still running is shown.
    virtual void ShowProgress(DownloadProgress* progress) = 0;
    // A dialog (alert, confirmation or date picker) is shown.
    virtual bool IsDialogShown() const = 0;
    // The toast counts as showing while it is above 0.9 opacity.
    virtual bool IsToastShowing() const = 0;

    // Behind the app lock the notices asked for wait (dialogs in order, the last toast) and show
    // once it opens; a dialog shown when it locks waits too. Only what the lock itself asks for,
    // inside an OverLock scope, shows over it.
    virtual void HoldBehindLock(bool held) = 0;
    // The user was reset behind the lock: what waited was theirs and is dropped.
    virtual void DropHeld() = 0;
    class OverLock {
    public:
        explicit OverLock(WidgetKit& kit) : m_kit(kit) { ++m_kit.m_overLock; }
        ~OverLock() { --m_kit.m_overLock; }
        OverLock(const OverLock&) = delete;
        OverLock& operator=(const OverLock&) = delete;

    private:
        WidgetKit& m_kit;
    };

    // Ends once no dialog is shown: at once when none is, else when the last one has closed (a
    // dialog that opens meanwhile is waited for too).
    QCoro::Task<> WhenNoDialogShown();

Q_SIGNALS:
    // The last dialog shown has closed: none is shown now.
    void dialogsClosed();

protected:
    bool overLock() const { return m_overLock > 0; }

private:
    int m_overLock = 0;
};

} // namespace kelvaro
