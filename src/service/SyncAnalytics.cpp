// The dashboard's recent logs and counts, and the analytics results.
#include "Sync.h"
#include "SyncSupport.h"

namespace kelvaro {

using namespace sync;
using R = Request;

namespace {

// The filter members the dashboard and analytics downloads share, with empty dates for none.
void dashboardFilter(Request& r, const Request& f, bool withItemAndGroup) {
    // Copies from the filter into the new request, so the steps that follow, which fill in for
    // unset texts, tags and dates, never change the user's own filter. They have to run after the
    // copy, or it would overwrite them.
    copyFrom(r, f, &R::UserID, &R::TeamID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::Search, &R::Overdue,
             &R::JobsInPendingState, &R::ProjectID, &R::Value);
    // The dashboard downloads pass true and analytics() passes false, so the filter's item and
    // project group narrow the dashboard but are not sent with analytics.
    if (withItemAndGroup) {
        copyFrom(r, f, &R::ItemID, &R::ProjectGroupID);
        emptyTexts(r, &R::ItemID, &R::ProjectGroupID);
    }
    r.Status = 0;
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::ProjectID, &R::Search);
    noTags(r);
    dates(r, QStringLiteral(""));
}

// The order here is the order of the requests, and so the order of the rows in
// dashboardSnapshotListItem.
const QStringList SnapshotActions = {QStringLiteral("GetAlertCounts"), QStringLiteral("GetJobCounts")};

} // namespace

QCoro::Task<Outcome> Sync::LoadDashboardLogs() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Dashboard -------------"),
                     [this] { return DownloadDashboardLogs(true); });
}

QCoro::Task<Outcome> Sync::LoadDashboardSnapshotData() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Dashboard -------------"),
                     [this] { return DownloadDashboardSnapshotData(true); });
}

QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::GetTableAnalytics() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Performing Analytics -------------"),
                     [this] { return DownloadTableAnalytics(true); });
}

QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::GetFilteredAnalytics() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Performing Analytics -------------"),
                     [this] { return DownloadFilteredAnalytics(true); });
}

// The options are captured by value, because the routine starts inside the operation's coroutine
// and must not depend on this call's parameter.
QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::GetPivotAnalyticsResult(QuestionOptions QOptions) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Performing Analytics -------------"),
                     [this, QOptions] { return DownloadPivotAnalyticsResult(true, QOptions); });
}

// Asks for the first 20 logs that match the filter. On a failure the earlier logs stay in
// dashboardLogs.
QCoro::Task<Outcome> Sync::DownloadDashboardLogs(bool spin) {
    const SpinnerHold hold(this, spin);
    // This refers to the shared request field, which an overlapping operation may replace during a
    // wait. It is therefore filled and passed to SetData before the first co_await and not touched
    // afterwards.
    Request& r = newRequest();
    dashboardFilter(r, m_globals.Request, true);
    r.JobStatus = QList<qint32>{0};
    r.Start = 0;
    r.Count = 20;
    auto o = options(QStringLiteral("Dashboard"), QStringLiteral("GetMostRecentLogs"));
    o.SetData(r);
    Loaded<QList<kelvaro::Log>> got = co_await load<QList<kelvaro::Log>>(std::move(o));
    if (got.ok()) dashboardLogs = std::move(got.value);
    co_return got.outcome;
}

QCoro::Task<Outcome> Sync::DownloadDashboardSnapshotData(bool spin) {
    const SpinnerHold hold(this, spin);
    // Emptied before asking, because the answers are appended; otherwise each refresh would add
    // its counts to the old ones.
    dashboardSnapshotListItem.clear();
    Request& r = newRequest();
    dashboardFilter(r, m_globals.Request, true);
    r.JobStatus.reset();
    r.Start = 0;
    r.Count = 0;
    // Both counts go to the main base whatever the company's status. Both requests are made when
    // the routine is called, so what the caller holds then (an offline banner's hold) holds for both.
    QList<AdapterOnlineOptions> requests;
    for (const QString& action : SnapshotActions) {
        auto o = options(QStringLiteral("Dashboard"), action);
        o.CompanyStatus = CompanyStatus::Default;
        o.SetData(r);
        requests.append(std::move(o));
    }
    for (AdapterOnlineOptions& o : requests) {
        Loaded<QList<DashboardListItem>> got = co_await load<QList<DashboardListItem>>(std::move(o));
        // The second request is not sent if the first failed. If the second fails, the rows of the
        // first remain in the list.
        if (got.failed()) co_return got.outcome;
        append(dashboardSnapshotListItem, got.value);
    }
    co_return Outcome();
}

// The shared part of the three analytics downloads, which differ only in their action and
// criteria. It adds the dashboard filter to the criteria and hands the answer straight back,
// keeping no copy in a field.
QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::analytics(bool spin, QString action,
                                                            QList<AnalyticsRequest> criteria) {
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    dashboardFilter(r, m_globals.Request, false);
    r.JobStatus.reset();
    r.ARequests = std::move(criteria);
    r.Start = 0;
    // Starts at 0 with this large count, so the results are asked for in one request and not page
    // by page.
    r.Count = EverythingLarge;
    auto o = options(QStringLiteral("Jobs"), action);
    o.SetData(r);
    Loaded<QList<AnalyticsResult>> got = co_await load<QList<AnalyticsResult>>(std::move(o));
    co_return got;
}

QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::DownloadTableAnalytics(bool spin) {
    QList<AnalyticsRequest> criteria;
    // Appends a copy of the current selection, so changing it in Globals while the request is
    // under way does not affect what was asked.
    criteria.append(m_globals.ARequest);
    Loaded<QList<AnalyticsResult>> got =
        co_await analytics(spin, QStringLiteral("GetTableAnalyticsList"), std::move(criteria));
    co_return got;
}

QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::DownloadFilteredAnalytics(bool spin) {
    QList<AnalyticsRequest> criteria;
    criteria.append(m_globals.ARequest);
    Loaded<QList<AnalyticsResult>> got =
        co_await analytics(spin, QStringLiteral("GetFilteredAnalyticsList"), std::move(criteria));
    co_return got;
}

// Turns the options into criteria that share the selected evaluation, question and section and
// differ only in Answer and Text. A question with three options sends three criteria in one
// request; with no options the request still goes out, with an empty list.
QCoro::Task<Loaded<QList<AnalyticsResult>>> Sync::DownloadPivotAnalyticsResult(bool spin,
                                                                               QuestionOptions QOptions) {
    // One criterion per option of the question, in order.
    const AnalyticsRequest& a = m_globals.ARequest;
    QList<AnalyticsRequest> criteria;
    for (const QuestionOption& option : QOptions) {
        AnalyticsRequest c;
        c.Answer = option.AnswerText;
        c.Text = option.Text;
        c.EvaluationID = a.EvaluationID;
        c.QuestionID = a.QuestionID;
        c.QuestionTypeID = a.QuestionTypeID;
        c.SectionID = a.SectionID;
        c.SubsectionID = a.SubsectionID;
        criteria.append(c);
    }
    Loaded<QList<AnalyticsResult>> got =
        co_await analytics(spin, QStringLiteral("GetPivotAnalyticsResult"), std::move(criteria));
    co_return got;
}

} // namespace kelvaro
