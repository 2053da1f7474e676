/*
 * Lists the actions held by the shared PendingQueue and hands cancel and retry back to it. The
 * rows are only a picture of the queue: its changed signal runs fill, which rebuilds them all and
 * then has the waiting text read again. Each row carries its action's key as its name, and that
 * key, not the row number, identifies the action to the queue.
 */
#include "PendingForm.h"

#include "service/PendingQueue.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QPointer>

namespace kelvaro {

PendingForm::PendingForm(QObject* parent) : SceneForm(parent), m_rows({}, this) {}

void PendingForm::Opened() {
    UseOwnBar();
    // The signal reports later changes only, so the first fill is called directly. The connection
    // is unique because the screen can be opened more than once.
    connect(&shell().pending(), &PendingQueue::changed, this, &PendingForm::fill, Qt::UniqueConnection);
    fill();
}

QString PendingForm::txtWaiting() const {
    // The text may be read before the form has its shell; it is empty then.
    if (!hasShell()) return {};
    const int n = shell().pending().count();
    return n == 0 ? QStringLiteral("Nothing is waiting to send.") : PendingQueue::WaitingText(n);
}

void PendingForm::fill() {
    QList<EntryModel::Entry> rows;
    for (const PendingAction& a : shell().pending().actions()) {
        EntryModel::Entry e;
        e.name = a.Key.toString(QUuid::WithoutBraces);
        e.text = a.Job.Reference + QStringLiteral(" \u2014 ") + PendingQueue::ChangeText(a);
        // The row's second line: why it waits for the user, else that it goes when the service is back.
        e.detail = a.Held.isEmpty() ? (a.Sending ? QStringLiteral("Sending") : QStringLiteral("Waiting to send"))
                                    : a.Held;
        // Section 1 marks a held action, the only kind OnRetry accepts.
        e.section = a.Held.isEmpty() ? 0 : 1;
        rows.append(e);
    }
    m_rows.setEntries(std::move(rows));
    Q_EMIT changed();
}

void PendingForm::OnCancel(int row) {
    if (row < 0 || row >= m_rows.size()) return;
    // Key and text are read before asking, since the rows can be rebuilt while the dialog is open
    // and this number could then mean another action.
    const QUuid key = QUuid::fromString(m_rows.at(row).name);
    const QString what = m_rows.at(row).text;
    QPointer<PendingForm> self(this);
    shell().kit.Confirm(
        what + QStringLiteral(" will not be sent."),
        [self, key] {
            if (!self) return;
            if (const WriteResult cancelled = self->shell().pending().cancel(key); !cancelled)
                self->shell().kit.Alert(cancelled.error, QStringLiteral("Not cancelled"), DialogIcon::None);
        },
        QStringLiteral("Cancel change"), QStringLiteral("Cancel this change?"), DialogIcon::None,
        QStringLiteral("Keep"));
}

void PendingForm::OnRetry(int row) {
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).section == 0) return;
    shell().pending().retry(QUuid::fromString(m_rows.at(row).name));
}

void PendingForm::OnBackButton() {
    shell().scenes().Close(scene::Pending);
}

} // namespace kelvaro
