/*
 * Sends the stored job actions one by one. The store is the only list: each step loads it through
 * actions() and writes it back through save(), and the key finds an action again after an await.
 * drain() picks the next action that is not held and awaits sendOne(), which reads the job,
 * compares it with the copy in the action, then sends, holds or drops it. Step::Next lets the run
 * go on; Step::Stop ends it and leaves the rest to the retry timer or Connectivity::back. A held
 * action returns through retry() or the answer to ask(), which clear Held and drain again.
 */
#include "PendingQueue.h"

#include "AdapterOnlineApi.h"
#include "Connectivity.h"
#include "Sync.h"
#include "WidgetKit.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

namespace kelvaro {

namespace {

// Also a marker: retry() compares Held with this text to tell a refusal from a question, so an
// action held under other wording would be asked about instead of sent.
const QString PendingRefusedText = QStringLiteral("The service refused the change.");

QUuid pendingFirstOperator(const Job& job) {
    return job.Operators && !job.Operators->isEmpty() ? job.Operators->first().ID : QUuid();
}

QString pendingOperatorName(const Job& job) {
    if (!job.Operators || job.Operators->isEmpty()) return QStringLiteral("someone else");
    const User& u = job.Operators->first();
    const QString name = (u.FirstName + QLatin1Char(' ') + u.LastName).trimmed();
    return name.isEmpty() ? QStringLiteral("someone else") : name;
}

// "re-assigned it", for "... since you re-assigned it."
QString pendingTakenText(PendingKind kind) {
    switch (kind) {
    case PendingKind::Reassign:
        return QStringLiteral("re-assigned it");
    case PendingKind::SendBack:
        return QStringLiteral("sent it back");
    // Delete leaves the switch for the last return, which gives every path a value.
    case PendingKind::Delete:
        break;
    }
    return QStringLiteral("deleted it");
}

QString pendingVerbText(PendingKind kind) {
    switch (kind) {
    case PendingKind::Reassign:
        return QStringLiteral("Re-assign");
    case PendingKind::SendBack:
        return QStringLiteral("Send back");
    case PendingKind::Delete:
        break;
    }
    return QStringLiteral("Delete");
}

QString pendingDoneText(const PendingAction& a) {
    switch (a.kind()) {
    case PendingKind::Reassign:
        return a.Job.Reference + QStringLiteral(" re-assigned to ") + a.UserName;
    case PendingKind::SendBack:
        return a.Job.Reference + QStringLiteral(" sent back to its operator");
    case PendingKind::Delete:
        break;
    }
    return a.Job.Reference + QStringLiteral(" deleted");
}

} // namespace

PendingQueue::PendingQueue(AdapterOnlineApi& api, Sync& sync, Connectivity& connectivity, WidgetKit& kit,
                           QObject* parent)
    : QObject(parent), m_api(api), m_sync(sync), m_connectivity(connectivity), m_kit(kit) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(DefaultRetryMs);
    // A QCoro task starts at once and runs on when its handle is dropped, so nobody has to await
    // this drain.
    connect(&m_retry, &QTimer::timeout, this, [this] { drain(); });
    connect(&m_connectivity, &Connectivity::back, this, [this] { drain(); });
}

QUuid PendingQueue::user() const {
    const auto u = m_api.GetUser();
    return u ? u->ID : QUuid();
}

// With nobody signed in the list is empty, so drain() finds nothing to do.
QList<PendingAction> PendingQueue::actions() const {
    const QUuid u = user();
    return u.isNull() ? QList<PendingAction>{} : pending::Load(u);
}

QString PendingQueue::WaitingText(int count) {
    if (count <= 0) return {};
    if (count == 1) return QStringLiteral("1 change waiting to send");
    return QStringLiteral("%1 changes waiting to send").arg(count);
}

QString PendingQueue::txtWaiting() const {
    return WaitingText(count());
}

QString PendingQueue::ChangeText(const PendingAction& a) {
    switch (a.kind()) {
    case PendingKind::Reassign:
        return a.UserName;
    case PendingKind::SendBack:
        return QStringLiteral("Sent back");
    case PendingKind::Delete:
        break;
    }
    return QStringLiteral("To be deleted");
}

QString PendingQueue::changeOf(const QUuid& jobId) const {
    const QList<PendingAction> all = actions();
    // Newest first: with a re-assign and then a delete waiting for one job, the text is the
    // delete's.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->Job.Id == jobId) return ChangeText(*it);
    return {};
}

WriteResult PendingQueue::save(QList<PendingAction> list) {
    const QUuid u = user();
    if (u.isNull()) return WriteResult::failure(QStringLiteral("No user is signed in."));
    WriteResult saved = pending::Save(u, std::move(list));
    // Emitted even when the write failed; the properties read the store again, so they show what
    // it really holds.
    Q_EMIT changed();
    return saved;
}

// Resets the state fields whatever the caller passed, so the action starts neither held nor
// confirmed. It is only stored here; sending waits for a drain.
WriteResult PendingQueue::add(PendingAction action) {
    action.Key = QUuid::createUuid();
    action.QueuedAt = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
    action.Sending = false;
    action.Confirmed = false;
    action.Held.clear();
    QList<PendingAction> list = actions();
    list.append(std::move(action));
    return save(std::move(list));
}

std::optional<PendingAction> PendingQueue::find(const QUuid& key) const {
    for (const PendingAction& a : actions())
        if (a.Key == key) return a;
    return std::nullopt;
}

WriteResult PendingQueue::update(const PendingAction& action) {
    QList<PendingAction> list = actions();
    for (PendingAction& a : list)
        if (a.Key == action.Key) {
            // Replaced in place, so the action keeps its turn in the order.
            a = action;
            return save(std::move(list));
        }
    return WriteResult::failure(QStringLiteral("The change is no longer waiting to send."));
}

WriteResult PendingQueue::remove(const QUuid& key) {
    QList<PendingAction> list = actions();
    const auto removed = list.removeIf([&key](const PendingAction& a) { return a.Key == key; });
    // An action already gone is no failure, and nothing is written or signalled.
    if (removed == 0) return WriteResult::success();
    return save(std::move(list));
}

// A cancel during the job read is noticed by sendOne(), which skips the action; one made after the
// request went does not call it back.
WriteResult PendingQueue::cancel(const QUuid& key) {
    return remove(key);
}

void PendingQueue::hold(const QUuid& key, const QString& why) {
    if (auto a = find(key)) {
        a->Held = why;
        // An earlier yes does not cover a new reason, so the job is checked again before the next
        // send.
        a->Confirmed = false;
        (void)update(*a);
    }
}

// The answer may come after the queue is gone or the action was cancelled, hence the QPointer and
// the new lookup by key. Confirmed lets sendOne() skip the question this once. Declining changes
// nothing here: the action stays held.
void PendingQueue::ask(const PendingAction& action) {
    QPointer<PendingQueue> self(this);
    const QUuid key = action.Key;
    m_kit.Confirm(
        action.Held,
        [self, key] {
            if (!self) return;
            auto a = self->find(key);
            if (!a) return;
            a->Held.clear();
            a->Confirmed = true;
            if (self->update(*a)) self->drain();
        },
        pendingVerbText(action.kind()), QStringLiteral("Waiting to send"), DialogIcon::None, QStringLiteral("Not now"));
}

void PendingQueue::retry(const QUuid& key) {
    auto a = find(key);
    if (!a || a->Held.isEmpty()) return;
    if (a->Held != PendingRefusedText) {
        ask(*a);
        return;
    }
    a->Held.clear();
    if (update(*a)) drain();
}

void PendingQueue::later(const PendingAction& action) {
    m_kit.Toast(action.Job.Reference + QStringLiteral(" is still waiting to send: the service did not take it. It "
                                                      "goes again later."));
    // While offline the timer is not needed, since Connectivity::back starts the drain.
    if (!m_connectivity.offline()) m_retry.start();
}

// Judged by the job's present state alone, so it cannot tell this action's effect from the same
// change made by someone else; sendOne() uses Sending for that.
bool PendingQueue::tookEffect(const PendingAction& a, const std::optional<JobDetail>& now) {
    switch (a.kind()) {
    case PendingKind::Reassign:
        return now && pendingFirstOperator(*now) == a.UserId;
    case PendingKind::SendBack:
        return now && now->JobStatus == JobStatus::OperatorReview;
    case PendingKind::Delete:
        break;
    }
    return !now;
}

QString PendingQueue::unsafeChange(const PendingAction& a, const std::optional<JobDetail>& now) {
    const QString since = QStringLiteral(" since you ") + pendingTakenText(a.kind()) + QStringLiteral(". ") +
                          pendingVerbText(a.kind()) + QStringLiteral(" anyway?");
    // Must come first: the checks below read the job.
    if (!now) return a.Job.Reference + QStringLiteral(" was deleted") + since;
    // Signed off since, or sent back and signed off again (a sign-off of its own date).
    const bool signedOff = now->JobStatus == JobStatus::OperatorSignedOff;
    // Signed off on one date when the action was taken and on another now means a new sign-off the
    // user has not seen.
    if (signedOff && (a.Job.JobStatus != JobStatus::OperatorSignedOff || now->SignOffDate != a.Job.SignOffDate))
        return a.Job.Reference + QStringLiteral(" was signed off") + since;
    // sendOne() has already dropped a send-back whose job is in OperatorReview, so the job is in
    // some other state here.
    if (a.kind() == PendingKind::SendBack && !signedOff)
        return a.Job.Reference + QStringLiteral(" is no longer signed off") + since;
    if (pendingFirstOperator(*now) != pendingFirstOperator(a.Job))
        return a.Job.Reference + QStringLiteral(" was re-assigned to ") + pendingOperatorName(*now) + since;
    return {};
}

QCoro::Task<PendingQueue::Step> PendingQueue::sendOne(PendingAction action) {
    QPointer<PendingQueue> self(this);
    const Loaded<JobDetail> read = co_await m_sync.ReadJobAgain(action.Job.Id);
    if (!self) co_return Step::Stop;
    std::optional<JobDetail> now;
    if (read.ok())
        now = read.value; // an empty answer: no such job
    else if (read.outcome.httpStatus() != 404 && read.outcome.httpStatus() != 410) {
        later(action); // no answer, or none to go by: nothing is sent blind
        co_return Step::Stop;
    }

    // The stored action may have changed during the read, so the copy passed in is no longer used.
    auto current = find(action.Key);
    if (!current) co_return Step::Next; // cancelled meanwhile
    PendingAction a = *current;
    if (a.Sending && tookEffect(a, now)) {
        // The last run's request arrived; only its answer was lost.
        (void)remove(a.Key);
        m_kit.Toast(pendingDoneText(a));
        co_return Step::Next;
    }
    // Deleted or sent back meanwhile by someone else: nothing left to do. (A re-assign to the same
    // user by someone else still asks: the notes would not reach the operator.)
    if (a.kind() != PendingKind::Reassign && tookEffect(a, now)) {
        (void)remove(a.Key);
        m_kit.Toast(a.Job.Reference + (a.kind() == PendingKind::Delete ? QStringLiteral(" was already deleted")
                                                                        : QStringLiteral(" was already sent back")));
        co_return Step::Next;
    }
    if (!a.Confirmed) {
        const QString question = unsafeChange(a, now);
        if (!question.isEmpty()) {
            hold(a.Key, question);
            // hold() changed the stored action, not this copy, and ask() takes its question from
            // the copy.
            a.Held = question;
            ask(a);
            co_return Step::Next;
        }
    }

    // Recorded before it goes: a kill from here on makes the next run ask the service first.
    a.Sending = true;
    // Without the stored mark a later run could not recognise a request whose answer was lost, so
    // a failed write stops the sending.
    if (!update(a)) {
        later(a);
        co_return Step::Stop;
    }
    const Loaded<JobChange> sent = co_await m_sync.SendPendingAction(a);
    if (!self) co_return Step::Stop;
    if (sent.ok()) {
        (void)remove(a.Key);
        m_kit.Toast(pendingDoneText(a));
        co_return Step::Next;
    }
    const int status = sent.outcome.httpStatus();
    // A 503 or a failure without a status stops the run with Sending still set; a 409 goes on to
    // be held as refused.
    if (sent.unreachable() || status == 0 || status >= 500) {
        later(a); // it may have arrived: kept as sending, so the next run reads the job first
        co_return Step::Stop;
    }
    // The service answered that it will not: nothing arrived, and the user decides.
    if (auto kept = find(a.Key)) {
        // The refusal settles that this request had no effect, so the next run must not take a
        // matching job state for its success.
        kept->Sending = false;
        kept->Confirmed = false;
        kept->Held = PendingRefusedText;
        (void)update(*kept);
    }
    m_kit.Alert(a.Job.Reference + QStringLiteral(": ") + PendingRefusedText +
                    QStringLiteral(" It stays waiting to send: send it again or cancel it from the changes "
                                   "waiting to send."),
                QStringLiteral("Not sent"), DialogIcon::None);
    co_return Step::Next;
}

QCoro::Task<> PendingQueue::drain() {
    if (m_draining) {
        // A call during a run only asks for another round, so two runs never send the same action.
        m_again = true;
        co_return;
    }
    if (m_connectivity.offline() || actions().isEmpty()) co_return;
    QPointer<PendingQueue> self(this);
    m_draining = true;
    // This run replaces the scheduled one; later() starts the timer again if needed.
    m_retry.stop();
    bool sentAny = false;
    bool stopped = false;
    do {
        // Cleared before the list is read, so a drain() call during an await below still earns a
        // new round. That round starts with no held jobs, which lets an action just released by
        // the user go.
        m_again = false;
        // An action held for the user holds back the later ones of its job: they go in order.
        QSet<QUuid> heldJobs;
        for (;;) {
            // A copy, because the loaded list is gone before the await. Loading it again for each
            // action picks up what was added or cancelled meanwhile.
            std::optional<PendingAction> next;
            for (const PendingAction& a : actions()) {
                if (heldJobs.contains(a.Job.Id)) continue;
                if (!a.Held.isEmpty()) {
                    heldJobs.insert(a.Job.Id);
                    continue;
                }
                next = a;
                break;
            }
            if (!next) break;
            const Step step = co_await sendOne(*next);
            if (!self) co_return;
            if (step == Step::Stop) {
                stopped = true;
                break;
            }
            // Still listed after Step::Next means held or refused, so later actions of that job
            // wait. Gone means sent, found already done or cancelled.
            if (find(next->Key))
                heldJobs.insert(next->Job.Id);
            else
                sentAny = true;
        }
    } while (m_again && !stopped);
    m_draining = false;
    // Also emitted after a stop, if an action left the list before it.
    if (sentAny) Q_EMIT drained();
}

} // namespace kelvaro
