// Jobs: the paged jobs list, the jobs of a site, a job's detail and its last located log.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;
using R = Request;

QCoro::Task<> Sync::LoadJobs() {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Jobs -------------"));
    co_await DownloadJobs(true);
    end();
}

QCoro::Task<> Sync::LoadJobsForSite(QUuid siteId) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Jobs for Site-------------"));
    co_await DownloadJobsForSite(true, siteId);
    end();
}

QCoro::Task<> Sync::LoadLastLogWithCoordForJob(QUuid JobId) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Log -------------"));
    co_await DownloadLastLogWithCoordForJob(true, JobId);
    end();
}

QCoro::Task<> Sync::LoadJobDetails(QUuid JobId) {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Job -------------"));
    co_await DownloadJobDetails(true, JobId);
    end();
}

QCoro::Task<> Sync::DownloadJobs(bool spin) {
    showSpinner(spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::Value, &R::UserID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::TeamID, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::JobStatus,
             &R::Status, &R::Search, &R::Overdue, &R::JobsInPendingState, &R::ProjectID, &R::ItemID,
             &R::ProjectGroupID);
    r.ID = QString();
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::ProjectID, &R::Search, &R::ItemID,
               &R::ProjectGroupID);
    noTags(r);
    dates(r, Globals::Today());
    r.Start = int(jobs.size());
    r.Count = JobsPage;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobs"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Job>>>(std::move(o));
    if (failed()) co_return;
    appendPage(jobs, page, LoadMore);
}

QCoro::Task<> Sync::DownloadJobsForSite(bool spin, QUuid siteId) {
    showSpinner(spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::Value, &R::UserID, &R::TeamID, &R::TagID, &R::TagsFilterType,
             &R::SiteTagID, &R::SiteTagsFilterType, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::Overdue,
             &R::JobsInPendingState, &R::JobStatus, &R::ItemID, &R::ProjectGroupID);
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::Search, &R::ItemID, &R::ProjectGroupID);
    noTags(r);
    dates(r, QStringLiteral(""));
    r.Start = 0;
    r.Count = EverythingLarge;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobsForSiteFiltered/") + guidText(siteId));
    o.SetData(r);
    const auto got = co_await load<QList<Job>>(std::move(o));
    if (failed()) co_return;
    append(jobs, got);
}

QCoro::Task<> Sync::DownloadJobDetails(bool spin, QUuid JobId) {
    showSpinner(spin);
    Request& r = newRequest();
    r.UserID = m_globals.Request.UserID;
    auto o = options(QStringLiteral("Jobs"), QStringLiteral("GetJobDetails/") + guidText(JobId));
    o.SetData(r);
    auto got = co_await load<JobDetail>(std::move(o));
    if (failed()) co_return;
    jobdetail = std::move(got);
}

QCoro::Task<> Sync::DownloadLastLogWithCoordForJob(bool spin, QUuid JobId) {
    showSpinner(spin);
    Request& r = newRequest();
    r.UserID = m_globals.Request.UserID;
    auto o =
        options(QStringLiteral("Logs"), QStringLiteral("GetLastLogForJobWithGeolocation/") + guidText(JobId));
    o.SetData(r);
    auto got = co_await load<kelvaro::Log>(std::move(o));
    if (failed()) co_return;
    log = std::move(got);
}

} // namespace kelvaro
