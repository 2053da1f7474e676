/*
 * Records dialogs, toasts, spinner changes and download progress in public fields instead of
 * drawing them, so a test can check them afterwards. Opening a dialog only appends an entry and
 * raises one shared open flag; the test then plays the user through Affirm() or Dismiss(). Both
 * end in close(), which lowers the flag and emits dialogsClosed. The recorded entries stay in
 * their lists after closing.
 */
#pragma once

#include "service/WidgetKit.h"

#include <QList>

namespace kelvaro::testing {

// A widget kit that shows nothing and remembers what it was asked to show, for tests.
class RecordingWidgetKit : public WidgetKit {
public:
    struct Dialog {
        QString body;
        QString title;
        DialogIcon icon = DialogIcon::None;
        bool confirmation = false;
        QString affirmativeText;
        QString dismissiveText;
        std::function<void()> affirmative;
    };

    QList<Dialog> dialogs;
    QStringList toasts;
    bool heldBehindLock = false;
    // Gets an entry per call, even without a change: showing the spinner twice gives true, true.
    QList<bool> spinnerChanges;
    bool spinnerShown = false;
    bool dialogOpen = false;
    std::function<void(QDate)> lastDatePicked;
    QDate lastDatePickerStart; // the day the last date picker opened at
    QString lastDatePickerAccent;
    // Each download shown, with every (received, total) it reported.
    QList<QList<std::pair<qint64, qint64>>> progress;

    void Alert(const QString& body, const QString& title, DialogIcon icon) override {
        // The empty last member is the action, so Affirm() on an alert only closes it.
        dialogs.append({body, title, icon, false, {}, {}, {}});
        dialogOpen = true;
    }
    void Confirm(const QString& body, std::function<void()> affirmative, const QString& affirmativeText,
                 const QString& title, DialogIcon icon, const QString& dismissiveText) override {
        dialogs.append({body, title, icon, true, affirmativeText, dismissiveText, std::move(affirmative)});
        dialogOpen = true;
    }
    void DatePicker(QDate initial, std::function<void(QDate)> chosen, const QString& accent) override {
        // Kept but not called here: the test picks a day by calling lastDatePicked itself.
        lastDatePicked = std::move(chosen);
        lastDatePickerStart = initial;
        lastDatePickerAccent = accent;
    }
    void Toast(const QString& message) override { toasts.append(message); }
    void HoldBehindLock(bool held) override { heldBehindLock = held; }
    void DropHeld() override {}
    void SetSpinnerShown(bool shown) override {
        spinnerShown = shown;
        spinnerChanges.append(shown);
    }
    bool IsSpinnerShown() const override { return spinnerShown; }
    void ShowProgress(DownloadProgress* shown) override {
        // The index ties later reports to this download's own list: the second one shown gets 1
        // and keeps writing there after a third is added.
        const qsizetype at = progress.size();
        progress.append(QList<std::pair<qint64, qint64>>());
        connect(shown, &DownloadProgress::changed, this,
                [this, at, shown] { progress[at].append({shown->received(), shown->total()}); });
    }
    bool IsDialogShown() const override { return dialogOpen; }
    bool IsToastShowing() const override { return false; }

    // Presses the affirmative button of the last confirmation.
    void Affirm() {
        // Closes before running the action, so a dialog that the action opens stays marked as
        // open.
        close();
        if (!dialogs.isEmpty() && dialogs.last().affirmative) dialogs.last().affirmative();
    }
    void Dismiss() { close(); }

private:
    void close() {
        // The flag is lowered before the signal, so listeners already see IsDialogShown() false;
        // closing with nothing open emits nothing.
        const bool wasOpen = dialogOpen;
        dialogOpen = false;
        if (wasOpen) Q_EMIT dialogsClosed();
    }
};

} // namespace kelvaro::testing
