// The job actions: delete, send back to the operator, re-assign. Each is one request whose answer
// is not read; on success the jobs list is corrected so the screen can redraw without reloading.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;

QCoro::Task<> Sync::DeleteJobFromApp(QUuid JobId) {
    begin(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"));
    co_await DeleteJob(true, JobId);
    end();
}

QCoro::Task<> Sync::SendJobBackToOperator(kelvaro::Job Job) {
    begin(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"));
    co_await SendBackToOperator(true, std::move(Job));
    end();
}

QCoro::Task<> Sync::ReassignJobToUser(kelvaro::Job Job, QUuid UserId) {
    begin(Reads::UserCheck, QStringLiteral("---------- Deleting Job -------------"));
    co_await ReassignJobToUser(true, std::move(Job), UserId);
    end();
}

QCoro::Task<> Sync::DeleteJob(bool spin, QUuid JobId) {
    showSpinner(spin);
    adapterOnlineApi.result.reset();
    co_await adapterOnlineApi.WebRequestSend(
        options(QStringLiteral("Jobs"), QStringLiteral("DeleteJobFromApp/") + guidText(JobId)));
    if (failed()) co_return;
    jobs.removeIf([&](const kelvaro::Job& j) { return j.Id == JobId; });
}

QCoro::Task<> Sync::SendBackToOperator(bool spin, kelvaro::Job Job) {
    showSpinner(spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("SendJobsBackToOperator"));
    o.SetData(QList<kelvaro::Job>{Job});
    adapterOnlineApi.result.reset();
    co_await adapterOnlineApi.WebRequestSend(std::move(o));
    if (failed()) co_return;
    for (kelvaro::Job& j : jobs)
        if (j.Id == Job.Id) {
            j.JobStatus = JobStatus::OperatorReview;
            break;
        }
}

QCoro::Task<> Sync::ReassignJobToUser(bool spin, kelvaro::Job Job, QUuid UserId) {
    showSpinner(spin);
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("ReassignJobs/") + guidText(UserId) +
                                                 QLatin1Char('/') + QStringLiteral("True"));
    o.SetData(QList<kelvaro::Job>{Job});
    adapterOnlineApi.result.reset();
    co_await adapterOnlineApi.WebRequestSend(std::move(o));
    // The jobs screen puts the chosen user on its own list after a success.
}

} // namespace kelvaro
