#pragma once

#include "shell/EntryModel.h"
#include "shell/SceneForm.h"

#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// The changes waiting to be sent, on top of the screen that opened it: each job action taken
// offline, in the order taken, with what it will change and why it waits; each can be cancelled,
// and one held with a question or refused by the service can be sent again.
class PendingForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* pnlPending READ pnlPending CONSTANT)
    Q_PROPERTY(QString txtWaiting READ txtWaiting NOTIFY changed)

public:
    explicit PendingForm(QObject* parent = nullptr);

    void Opened() override;

    EntryModel* pnlPending() { return &m_rows; }
    QString txtWaiting() const;

    // The row's action leaves the queue, after the user confirms.
    Q_INVOKABLE void OnCancel(int row);
    // The row's held action: its question again, or sent again.
    Q_INVOKABLE void OnRetry(int row);
    Q_INVOKABLE void OnBackButton();

Q_SIGNALS:
    void changed();

private:
    void fill();

    EntryModel m_rows;
};

} // namespace kelvaro
