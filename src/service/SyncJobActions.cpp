// The job actions: delete, send back to the operator, re-assign. Each is one request whose answer
// is not read; on success it hands back what changed, for the screen's list to apply without
// reloading.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;

// Sends one change to a job and reports it as a JobChange: the job's id and, unless it was
// deleted, the job as it now stands. Screens come in through the methods that use operation, which
// turn the spinner on. SendPendingAction reaches the same three senders directly, without
// operation or spinner. ReadJobAgain fetches a job's detail just as quietly and leaves the shared
// request alone.
QCoro::Task<Loaded<Sync::JobChange>> Sync::DeleteJobFromApp(QUuid JobId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, JobId] { return DeleteJob(true, JobId); });
}

QCoro::Task<Loaded<Sync::JobChange>> Sync::SendJobBackToOperator(kelvaro::Job Job) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, Job] { return SendBackToOperator(true, Job); });
}

QCoro::Task<Loaded<Sync::JobChange>> Sync::ReassignJobToUser(kelvaro::Job Job, QUuid UserId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, Job, UserId] { return ReassignJobToUser(true, Job, UserId); });
}

// Picks the sender by kind. Whatever leaves the switch ends in DeleteJob, so a new PendingKind
// needs its own returning case.
QCoro::Task<Loaded<Sync::JobChange>> Sync::SendPendingAction(PendingAction action) {
    // The hold ends when this function returns, not when the task finishes. A QCoro task runs at
    // once up to its first suspension, so the chosen sender builds its options while the hold
    // still stands.
    const AdapterOnlineApi::QuietHold quiet(adapterOnlineApi);
    switch (action.kind()) {
    case PendingKind::Reassign:
        return ReassignJobToUser(false, action.Job, action.UserId);
    case PendingKind::SendBack:
        return SendBackToOperator(false, action.Job);
    case PendingKind::Delete:
        break;
    }
    return DeleteJob(false, action.Job.Id);
}

// Asks the same action as DownloadJobDetails but uses a local Request and does not store the
// answer in jobdetail, so an open job screen's state is not replaced.
QCoro::Task<Loaded<JobDetail>> Sync::ReadJobAgain(QUuid JobId) {
    const AdapterOnlineApi::QuietHold quiet(adapterOnlineApi);
    Request r;
    r.UserID = m_globals.Request.UserID;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobDetails/") + guidText(JobId));
    o.SetData(r);
    return load<JobDetail>(std::move(o));
}

namespace {

// Turns the outcome of a send into the caller's result. After a failure the id and the changed job
// are dropped, so no list applies a change that did not go through.
Loaded<Sync::JobChange> jobChange(Outcome sent, QUuid id, std::optional<Job> now) {
    if (sent.failed()) return Loaded<Sync::JobChange>::failure(std::move(sent));
    return {Sync::JobChange{id, std::move(now)}, std::move(sent)};
}

} // namespace

QCoro::Task<Loaded<Sync::JobChange>> Sync::DeleteJob(bool spin, QUuid JobId) {
    const SpinnerHold hold(this, spin);
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(
        options(QStringLiteral("Jobs"), QStringLiteral("DeleteJobFromApp/") + guidText(JobId)));
    co_return jobChange(std::move(sent), JobId, std::nullopt);
}

QCoro::Task<Loaded<Sync::JobChange>> Sync::SendBackToOperator(bool spin, kelvaro::Job Job) {
    const SpinnerHold hold(this, spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("SendJobsBackToOperator"));
    // The list takes its copy of Job here, before the status is changed below, so the body carries
    // the status the job had.
    o.SetData(QList<kelvaro::Job>{Job});
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(std::move(o));
    // Sent back, the job is in review.
    Job.JobStatus = JobStatus::OperatorReview;
    co_return jobChange(std::move(sent), Job.Id, Job);
}

QCoro::Task<Loaded<Sync::JobChange>> Sync::ReassignJobToUser(bool spin, kelvaro::Job Job, QUuid UserId) {
    const SpinnerHold hold(this, spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("ReassignJobs/") + guidText(UserId) +
                                                 QLatin1Char('/') + QStringLiteral("True"));
    // The body likewise holds the job with its earlier operators; the new user travels in the
    // action's path.
    o.SetData(QList<kelvaro::Job>{Job});
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(std::move(o));
    // The job as sent, with the chosen user its one operator; the screen knows the user's name.
    User chosen;
    chosen.ID = UserId;
    Job.Operators = QList<User>{chosen};
    co_return jobChange(std::move(sent), Job.Id, Job);
}

} // namespace kelvaro
