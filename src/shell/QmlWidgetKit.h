#pragma once

#include "service/WidgetKit.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelvaro {

// The widget kit as the QML side shows it: the main window binds its dialogs, date picker, toast and
// spinner to these properties and reports back what the user did. Dialogs are modal and shown one
// at a time, in the order asked; the back key dismisses the one in front as a tap on its
// background would.
class QmlWidgetKit : public kelvaro::WidgetKit {
    Q_OBJECT
    Q_PROPERTY(bool dialogShown READ dialogShown NOTIFY dialogChanged)
    Q_PROPERTY(bool dialogConfirmation READ dialogConfirmation NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogBody READ dialogBody NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogIcon READ dialogIcon NOTIFY dialogChanged)
    Q_PROPERTY(QString affirmativeText READ affirmativeText NOTIFY dialogChanged)
    Q_PROPERTY(QString dismissiveText READ dismissiveText NOTIFY dialogChanged)
    Q_PROPERTY(bool datePickerShown READ datePickerShown NOTIFY datePickerChanged)
    Q_PROPERTY(QDate datePickerDate READ datePickerDate NOTIFY datePickerChanged)
    Q_PROPERTY(QColor datePickerAccent READ datePickerAccent NOTIFY datePickerChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastShown)
    Q_PROPERTY(double toastOpacity READ toastOpacity WRITE setToastOpacity NOTIFY toastOpacityChanged)
    Q_PROPERTY(bool spinnerShown READ IsSpinnerShown NOTIFY spinnerChanged)
    // The running download whose progress the spinner shows; null when none is running.
    Q_PROPERTY(QObject* progress READ progressObject NOTIFY progressChanged)
    Q_PROPERTY(int toastMilliseconds READ toastMilliseconds CONSTANT)
    Q_PROPERTY(QColor toastPanelColor READ toastPanelColor CONSTANT)
    Q_PROPERTY(QColor toastTextColor READ toastTextColor CONSTANT)

public:
    // The look the app gives its toast.
    static constexpr int ToastMilliseconds = 2000;
    inline static const QString ToastPanelColour = QStringLiteral("444B58");
    inline static const QString ToastTextColour = QStringLiteral("FFFFFF");

    explicit QmlWidgetKit(QObject* parent = nullptr);

    // The kit the QML singleton "Kit" hands out; the app sets it before loading the main window.
    static void setInstance(QmlWidgetKit* kit);
    static QmlWidgetKit* instance();

    void Alert(const QString& body, const QString& title, DialogIcon icon) override;
    void Confirm(const QString& body, std::function<void()> affirmative, const QString& affirmativeText,
                 const QString& title, DialogIcon icon, const QString& dismissiveText) override;
    void DatePicker(QDate initial, std::function<void(QDate)> chosen, const QString& accentColour) override;
    void Toast(const QString& message) override;
    void SetSpinnerShown(bool shown) override;
    bool IsSpinnerShown() const override { return m_spinner; }
    void ShowProgress(DownloadProgress* progress) override;
    DownloadProgress* progress() const;
    QObject* progressObject() const { return progress(); }
    bool IsDialogShown() const override { return !m_dialogs.isEmpty() || datePickerShown(); }
    void HoldBehindLock(bool held) override;
    void DropHeld() override;
    bool IsToastShowing() const override { return m_toastOpacity > 0.9; }

    // The dialog in front: its affirmative button, or its dismissive button / a tap on its background.
    Q_INVOKABLE void affirm();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void pickDate(QDate date);
    Q_INVOKABLE void cancelDatePicker();
    // True for an item that takes typed text: a text input or area that is not read-only.
    Q_INVOKABLE bool isTextEntry(QObject* item) const;
    // What the back key does to the kit's dialogs: dismisses the one in front.
    void DismissFront();

    // The Material icon name of a dialog icon ("" for none).
    static QString IconName(DialogIcon icon);

    bool dialogShown() const { return !m_dialogs.isEmpty(); }
    bool dialogConfirmation() const { return front().confirmation; }
    QString dialogTitle() const { return front().title; }
    QString dialogBody() const { return front().body; }
    QString dialogIcon() const { return IconName(front().icon); }
    QString affirmativeText() const { return front().affirmativeText; }
    QString dismissiveText() const { return front().dismissiveText; }
    bool datePickerShown() const { return m_picker.shown && !m_held; }
    QDate datePickerDate() const { return m_picker.initial; }
    QColor datePickerAccent() const { return m_picker.accent; }
    QString toastText() const { return m_toastText; }
    static int toastMilliseconds() { return ToastMilliseconds; }
    static QColor toastPanelColor();
    static QColor toastTextColor();
    double toastOpacity() const { return m_toastOpacity; }
    void setToastOpacity(double opacity);

Q_SIGNALS:
    void dialogChanged();
    void datePickerChanged();
    void toastShown();
    void toastOpacityChanged();
    void spinnerChanged();
    void progressChanged();

private:
    struct Dialog {
        QString body, title;
        DialogIcon icon = DialogIcon::None;
        bool confirmation = false;
        QString affirmativeText, dismissiveText;
        std::function<void()> affirmative;
        bool overLock = false;
    };
    struct Picker {
        bool shown = false;
        QDate initial;
        QColor accent;
        std::function<void(QDate)> chosen;
    };
    const Dialog& front() const;
    void closeFront(bool affirmed);
    void closePicker();
    void queue(Dialog dialog);

    QList<Dialog> m_dialogs;
    // Behind the lock: the dialogs waiting for it to open, and the last toast asked for.
    bool m_held = false;
    QList<Dialog> m_waiting;
    QString m_waitingToast;
    Picker m_picker;
    QString m_toastText;
    double m_toastOpacity = 0;
    bool m_spinner = false;
    QList<QPointer<DownloadProgress>> m_progress; // in the order shown; gone ones are dropped
};

} // namespace kelvaro
