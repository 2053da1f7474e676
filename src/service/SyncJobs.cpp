// Jobs: the paged jobs list, the jobs of a site, a job's detail and its last located log.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;
using R = Request;

// Fetches jobs as pages, as the full list for a site or as one job's detail, plus a job's last log
// with a position. The Load methods wrap the Download methods in operation. The paged list works
// from the Request it is given, while the other downloads fill the shared request from the global
// filter at the moment they run. Successful single loads are also kept in jobdetail and log.
QCoro::Task<Sync::Page<Job>> Sync::LoadJobs(int start, Request request) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Jobs -------------"),
                     [this, start, request] { return DownloadJobs(true, start, request); });
}

QCoro::Task<Loaded<QList<Job>>> Sync::LoadJobsForSite(QUuid siteId) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Jobs for Site-------------"),
                     [this, siteId] { return DownloadJobsForSite(true, siteId); });
}

QCoro::Task<Loaded<kelvaro::Log>> Sync::LoadLastLogWithCoordForJob(QUuid JobId) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Log -------------"),
                     [this, JobId] { return DownloadLastLogWithCoordForJob(true, JobId); });
}

QCoro::Task<Loaded<JobDetail>> Sync::LoadJobDetails(QUuid JobId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Job -------------"),
                     [this, JobId] { return DownloadJobDetails(true, JobId); });
}

// Builds the request from a filter without touching the filter or the shared request. The steps
// after copyFrom work on the copied values, so they must stay behind it. Start and Count are not
// set here, as DownloadJobs passes start and JobsPage to page.
Request Sync::JobsRequest(const Request& filter) {
    Request r;
    copyFrom(r, filter, &R::Value, &R::UserID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::TeamID, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::JobStatus,
             &R::Status, &R::Search, &R::Overdue, &R::JobsInPendingState, &R::ProjectID, &R::ItemID,
             &R::ProjectGroupID);
    r.ID = QString();
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::ProjectID, &R::Search, &R::ItemID,
               &R::ProjectGroupID);
    noTags(r);
    dates(r, Globals::Today());
    return r;
}

QCoro::Task<Sync::Page<Job>> Sync::DownloadJobs(bool spin, int start, Request request) {
    return page<Job>(spin, start, JobsPage, std::move(request), QStringLiteral("Jobs"),
                     QStringLiteral("GetJobs"));
}

// Uses the global filter and not a caller's, so a change to that filter between two calls changes
// the result. Its Search, Status and ProjectID are not copied.
QCoro::Task<Loaded<QList<Job>>> Sync::DownloadJobsForSite(bool spin, QUuid siteId) {
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::Value, &R::UserID, &R::TeamID, &R::TagID, &R::TagsFilterType,
             &R::SiteTagID, &R::SiteTagsFilterType, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::Overdue,
             &R::JobsInPendingState, &R::JobStatus, &R::ItemID, &R::ProjectGroupID);
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::Search, &R::ItemID, &R::ProjectGroupID);
    noTags(r);
    // The fallback handed to dates is an empty text, where JobsRequest hands over today's date.
    dates(r, QStringLiteral(""));
    r.Start = 0;
    r.Count = EverythingLarge;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobsForSiteFiltered/") + guidText(siteId));
    o.SetData(r);
    Loaded<QList<Job>> got = co_await load<QList<Job>>(std::move(o));
    co_return got;
}

// jobdetail is replaced after a successful load only, so a failure leaves the job shown before in
// place; callers should go by the returned outcome.
QCoro::Task<Loaded<JobDetail>> Sync::DownloadJobDetails(bool spin, QUuid JobId) {
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    r.UserID = m_globals.Request.UserID;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobDetails/") + guidText(JobId));
    o.SetData(r);
    Loaded<JobDetail> got = co_await load<JobDetail>(std::move(o));
    if (got.ok()) jobdetail = got.value;
    co_return got;
}

// Follows the pattern of DownloadJobDetails: the answer is returned and, on success, also kept in
// log.
QCoro::Task<Loaded<kelvaro::Log>> Sync::DownloadLastLogWithCoordForJob(bool spin, QUuid JobId) {
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    r.UserID = m_globals.Request.UserID;
    auto o =
        options(QStringLiteral("Logs"), QStringLiteral("GetLastLogForJobWithGeolocation/") + guidText(JobId));
    o.SetData(r);
    Loaded<kelvaro::Log> got = co_await load<kelvaro::Log>(std::move(o));
    if (got.ok()) log = got.value;
    co_return got;
}

} // namespace kelvaro
