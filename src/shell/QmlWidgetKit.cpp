/*
 * Keeps the state of dialogs, date picker, toast, progress and spinner, and tells QML of changes
 * through signals. Dialogs form a queue with only the first in front; affirm and dismiss close it
 * and bring up the next. HoldBehindLock sets things aside: dialogs not marked overLock move to a
 * waiting list and a toast waits in its own slot until the hold ends, unless DropHeld discards
 * them first. dialogsClosed is emitted when closing or holding leaves no dialog shown.
 */
#include "QmlWidgetKit.h"

#include "display/UiHelper.h"

#include <QJSEngine>

namespace kelvaro {

namespace {
QmlWidgetKit* s_instance = nullptr;
}

QmlWidgetKit* QmlWidgetKit::instance() {
    return s_instance;
}

QmlWidgetKit::QmlWidgetKit(QObject* parent) : WidgetKit(parent) {}

void QmlWidgetKit::setInstance(QmlWidgetKit* kit) {
    s_instance = kit;
}

QString QmlWidgetKit::IconName(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::Info:
        return QStringLiteral("info");
    case DialogIcon::InfoOutline:
        return QStringLiteral("info_outline");
    case DialogIcon::NotificationsNone:
        return QStringLiteral("notifications_none");
    case DialogIcon::None:
        break;
    }
    return QStringLiteral("");
}

const QmlWidgetKit::Dialog& QmlWidgetKit::front() const {
    // A static empty dialog, so the reference returned stays valid when the queue is empty.
    static const Dialog none;
    return m_dialogs.isEmpty() ? none : m_dialogs.first();
}

void QmlWidgetKit::queue(Dialog dialog) {
    // Fixed at queueing time: a later hold sorts dialogs by this mark, not by the state of that
    // moment.
    dialog.overLock = overLock();
    if (m_held && !dialog.overLock) {
        m_waiting.append(std::move(dialog));
        return;
    }
    m_dialogs.append(std::move(dialog));
    // Only a new front dialog changes what is shown: of two alerts queued in a row, the first
    // emits here and the second is announced when closeFront uncovers it.
    if (m_dialogs.size() == 1) Q_EMIT dialogChanged();
}

void QmlWidgetKit::Alert(const QString& body, const QString& title, DialogIcon icon) {
    // There is no affirmative action, so affirm and dismiss do the same to an alert.
    queue({body, title, icon, false, QStringLiteral("OK"), {}, {}});
}

void QmlWidgetKit::Confirm(const QString& body, std::function<void()> affirmative,
                           const QString& affirmativeText, const QString& title, DialogIcon icon,
                           const QString& dismissiveText) {
    queue({body, title, icon, true, affirmativeText, dismissiveText, std::move(affirmative)});
}

void QmlWidgetKit::HoldBehindLock(bool held) {
    if (m_held == held) return;
    const bool pickerWas = datePickerShown();
    const bool frontWas = !m_dialogs.isEmpty();
    m_held = held;
    if (held) {
        // What was shown waits, ahead of what comes later; the lock's own stay in front.
        QList<Dialog> own;
        for (Dialog& d : m_dialogs) (d.overLock ? own : m_waiting).append(std::move(d));
        m_dialogs = std::move(own);
        if (frontWas) Q_EMIT dialogChanged();
    } else {
        const bool wasEmpty = m_dialogs.isEmpty();
        // Dialogs already in front keep their place and the waiting ones follow.
        m_dialogs.append(std::move(m_waiting));
        m_waiting.clear();
        if (wasEmpty && !m_dialogs.isEmpty()) Q_EMIT dialogChanged();
    }
    if (pickerWas != datePickerShown()) Q_EMIT datePickerChanged();
    if (held && (frontWas || pickerWas) && !IsDialogShown()) Q_EMIT dialogsClosed();
    if (!held && !m_waitingToast.isEmpty()) Toast(std::exchange(m_waitingToast, {}));
}

void QmlWidgetKit::DropHeld() {
    m_waiting.clear();
    m_waitingToast.clear();
    // Dropping the picker also drops its callback, so neither comes back when the hold ends.
    if (m_picker.shown && m_held) {
        m_picker = {};
    }
}

void QmlWidgetKit::closeFront(bool affirmed) {
    if (m_dialogs.isEmpty()) return;
    const Dialog closed = m_dialogs.takeFirst();
    Q_EMIT dialogChanged();
    if (!IsDialogShown()) Q_EMIT dialogsClosed();
    // The dialog is gone before its action runs, so the action sees no dialog in front.
    if (affirmed && closed.affirmative) closed.affirmative();
}

void QmlWidgetKit::affirm() {
    closeFront(true);
}

void QmlWidgetKit::dismiss() {
    closeFront(false);
}

void QmlWidgetKit::DatePicker(QDate initial, std::function<void(QDate)> chosen, const QString& accentColour) {
    m_picker = {true, initial.isValid() ? initial : QDate::currentDate(),
                UiHelper::ColorFromHexString(accentColour), std::move(chosen)};
    Q_EMIT datePickerChanged();
}

void QmlWidgetKit::closePicker() {
    m_picker.shown = false;
    m_picker.chosen = {};
    Q_EMIT datePickerChanged();
    if (!IsDialogShown()) Q_EMIT dialogsClosed();
}

void QmlWidgetKit::pickDate(QDate date) {
    if (!m_picker.shown) return;
    // Taken out first, because closePicker clears it, and run last, so a picker opened by the
    // callback is not closed again. An invalid date closes the picker without a call.
    auto chosen = std::move(m_picker.chosen);
    closePicker();
    if (chosen && date.isValid()) chosen(date);
}

void QmlWidgetKit::cancelDatePicker() {
    if (!m_picker.shown) return;
    closePicker();
}

void QmlWidgetKit::DismissFront() {
    if (m_picker.shown)
        cancelDatePicker();
    else
        dismiss();
}

QColor QmlWidgetKit::toastPanelColor() {
    return UiHelper::ColorFromHexString(ToastPanelColour);
}

QColor QmlWidgetKit::toastTextColor() {
    return UiHelper::ColorFromHexString(ToastTextColour);
}

void QmlWidgetKit::Toast(const QString& message) {
    if (m_held && !overLock()) {
        // One slot: a later message replaces the one waiting.
        m_waitingToast = message;
        return;
    }
    m_toastText = message;
    setToastOpacity(1.0);
    Q_EMIT toastShown();
}

void QmlWidgetKit::setToastOpacity(double opacity) {
    if (m_toastOpacity == opacity) return;
    m_toastOpacity = opacity;
    Q_EMIT toastOpacityChanged();
}

void QmlWidgetKit::ShowProgress(DownloadProgress* progress) {
    if (!progress) return;
    m_progress.append(progress);
    connect(progress, &QObject::destroyed, this, [this] {
        // QPointers are cleared before destroyed is emitted, so the entry of the dying object is
        // already null here.
        m_progress.removeIf([](const QPointer<DownloadProgress>& p) { return p.isNull(); });
        Q_EMIT progressChanged();
    });
    Q_EMIT progressChanged();
}

DownloadProgress* QmlWidgetKit::progress() const {
    // Newest first: when the latest download's object goes, the one before it shows again.
    for (auto it = m_progress.crbegin(); it != m_progress.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void QmlWidgetKit::SetSpinnerShown(bool shown) {
    if (m_spinner == shown) return;
    m_spinner = shown;
    Q_EMIT spinnerChanged();
}

bool QmlWidgetKit::isTextEntry(QObject* item) const {
    // Matched by class name, which also accepts derived types such as the TextField and TextArea
    // of Qt Quick Controls.
    if (!item || !(item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))) return false;
    return !item->property("readOnly").toBool();
}

} // namespace kelvaro
