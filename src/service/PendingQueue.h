#pragma once

#include "Outcome.h"

#include "records/Jobs.h"
#include "storage/PendingActions.h"
#include "storage/WriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <optional>

namespace kelvaro {

class AdapterOnlineApi;
class Connectivity;
class Sync;
class WidgetKit;

// The job actions the signed-in user took while the service could not be reached, kept on the
// device (pending::) until they are sent. When the service is back they go in the order taken, one
// at a time; before each the job is read again, and an action the job's changes make unsafe is
// held with a question instead of sent. "Sending" is recorded before the request goes, so after a
// kill the next run asks the service whether it arrived before sending it again.
class PendingQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString txtWaiting READ txtWaiting NOTIFY changed)

public:
    static constexpr int DefaultRetryMs = 30000;

    PendingQueue(AdapterOnlineApi& api, Sync& sync, Connectivity& connectivity, WidgetKit& kit,
                 QObject* parent = nullptr);

    // The current user's actions, oldest first.
    QList<PendingAction> actions() const;
    int count() const { return int(actions().size()); }
    // "2 changes waiting to send"; empty when none waits.
    QString txtWaiting() const;
    static QString WaitingText(int count);
    // What the job's last waiting action will make of it ("Sent back", "To be deleted", the new
    // operator's name); empty when none waits for it.
    QString changeOf(const QUuid& jobId) const;
    static QString ChangeText(const PendingAction& action);

    // Takes an action into the queue (its key and time given here). A failure is the store's reason.
    WriteResult add(PendingAction action);
    WriteResult cancel(const QUuid& key);
    // A held action: asks its question again, or (a failure kept) sends it with the next drain.
    void retry(const QUuid& key);

    void setRetryInterval(int ms) { m_retry.setInterval(ms); }
    bool draining() const { return m_draining; }

    // Sends what waits, unless it is already being sent (then it goes round once more after).
    QCoro::Task<> drain();

Q_SIGNALS:
    void changed();
    // At least one action reached the service and none waits to go now: what is shown reloads.
    void drained();

private:
    enum class Step { Next, Stop };
    QCoro::Task<Step> sendOne(PendingAction action);
    // The unsafe change the job went through since the action was taken, as the question to ask.
    static QString unsafeChange(const PendingAction& action, const std::optional<JobDetail>& now);
    static bool tookEffect(const PendingAction& action, const std::optional<JobDetail>& now);
    void hold(const QUuid& key, const QString& why);
    void ask(const PendingAction& action);
    std::optional<PendingAction> find(const QUuid& key) const;
    WriteResult update(const PendingAction& action);
    WriteResult remove(const QUuid& key);
    WriteResult save(QList<PendingAction> actions);
    QUuid user() const;
    // Told, and tried again later: at once when the service is back, else after the retry interval.
    void later(const PendingAction& action);

    AdapterOnlineApi& m_api;
    Sync& m_sync;
    Connectivity& m_connectivity;
    WidgetKit& m_kit;
    QTimer m_retry;
    bool m_draining = false;
    bool m_again = false;
};

} // namespace kelvaro
