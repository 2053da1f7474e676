// The job actions: delete, send back to the operator, re-assign. Each is one request whose answer
// is not read; on success the jobs list is corrected so the screen can redraw without reloading.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;

QCoro::Task<Outcome> Sync::DeleteJobFromApp(QUuid JobId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, JobId] { return DeleteJob(true, JobId); });
}

QCoro::Task<Outcome> Sync::SendJobBackToOperator(kelvaro::Job Job) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, Job] { return SendBackToOperator(true, Job); });
}

QCoro::Task<Outcome> Sync::ReassignJobToUser(kelvaro::Job Job, QUuid UserId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"),
                     [this, Job, UserId] { return ReassignJobToUser(true, Job, UserId); });
}

QCoro::Task<Outcome> Sync::DeleteJob(bool spin, QUuid JobId) {
    const SpinnerHold hold(this, spin);
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(
        options(QStringLiteral("Jobs"), QStringLiteral("DeleteJobFromApp/") + guidText(JobId)));
    if (sent.ok()) jobs.removeIf([&](const kelvaro::Job& j) { return j.Id == JobId; });
    co_return sent;
}

QCoro::Task<Outcome> Sync::SendBackToOperator(bool spin, kelvaro::Job Job) {
    const SpinnerHold hold(this, spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("SendJobsBackToOperator"));
    o.SetData(QList<kelvaro::Job>{Job});
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(std::move(o));
    if (sent.failed()) co_return sent;
    for (kelvaro::Job& j : jobs)
        if (j.Id == Job.Id) {
            j.JobStatus = JobStatus::OperatorReview;
            break;
        }
    co_return sent;
}

QCoro::Task<Outcome> Sync::ReassignJobToUser(bool spin, kelvaro::Job Job, QUuid UserId) {
    const SpinnerHold hold(this, spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("ReassignJobs/") + guidText(UserId) +
                                                 QLatin1Char('/') + QStringLiteral("True"));
    o.SetData(QList<kelvaro::Job>{Job});
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(std::move(o));
    // The jobs screen puts the chosen user on its own list after a success.
    co_return sent;
}

} // namespace kelvaro
