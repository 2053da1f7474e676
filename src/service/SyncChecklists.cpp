// Checklists and alerts: the checklists of a job or of a template, the templates, and the alerts.
#include "Sync.h"
#include "SyncSupport.h"

#include "display/Culture.h"
#include "storage/AdapterLocal.h"

namespace kelvaro {

using namespace sync;
using R = Request;

// Fetches checklists, evaluations and alerts, and turns a job's checklists into the same
// ChecklistException rows that the two paged lists use. The Load methods hand operation a matching
// Download call with the spinner on; the Download methods send the request and return or publish
// the answer. The two request builders turn a filter into a Request of the kind the paged methods
// take, while the start row travels separately. What outlives a call is kept in
// lookups.evaluations and evaluation.
QCoro::Task<Loaded<QList<ChecklistException>>> Sync::LoadChecklistsForJob(Job job) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Checklists -------------"),
                     [this, job] { return DownloadChecklistsForJob(true, job); });
}

QCoro::Task<Outcome> Sync::LoadEvaluations() {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Checklists -------------"),
                     [this] { return DownloadEvaluations(true); });
}

// start and request are captured by value, so the lambda owns its copies and does not depend on
// how long the caller's arguments live.
QCoro::Task<Sync::Page<ChecklistException>> Sync::LoadChecklists(int start, Request request) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Evaluations -------------"),
                     [this, start, request] { return DownloadChecklists(true, start, request); });
}

QCoro::Task<Loaded<Evaluation>> Sync::LoadEvaluation(QUuid EvaluationId) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Evaluation -------------"),
                     [this, EvaluationId] { return DownloadEvaluation(true, EvaluationId); });
}

QCoro::Task<Sync::Page<ChecklistException>> Sync::LoadChecklistExceptions(int start, Request request) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Alerts -------------"),
                     [this, start, request] { return DownloadChecklistExceptions(true, start, request); });
}

// Joins a checklist with its job, so the row carries the job's order number, reference and site
// name. It works from its two arguments alone and changes no member, which lets
// DownloadChecklistsForJob call it once per checklist.
ChecklistException Sync::ConvertToChecklistException(const Checklist& checklist, const kelvaro::Job& job) {
    ChecklistException c;
    c.ChecklistID = checklist.ID;
    c.JobID = job.Id;
    c.LogTypeID = checklist.LogTypeID;
    c.ChecklistName = checklist.Name;
    c.PercentageComplete = checklist.PercentageComplete;
    c.DateStarted = checklist.StartDate;
    c.LastUpdated = checklist.LastUpdated;
    c.JobOrderNumber = job.OrderNumber;
    c.JobReference = job.Reference;
    c.SiteName = job.SiteName;
    // Operators can be unset as well as empty, and first() needs an element, so both are tested. A
    // job with several operators shows just the first one; a job with none gets an empty text.
    if (job.Operators && !job.Operators->isEmpty()) {
        const User& op = job.Operators->first();
        c.Operator = op.FirstName + QLatin1Char(' ') + op.LastName;
    } else {
        c.Operator = QStringLiteral("");
    }
    // The status follows from the percentage: 0 gives NotStarted, 40 gives InProgress, 100 gives
    // Completed. The test for 0 has to come before the one for less than 100, or an untouched
    // checklist would count as in progress. A value above 100 matches no branch and leaves Status
    // as the new record had it.
    const int percent = checklist.PercentageComplete;
    if (percent == 0)
        c.Status = qint32(ChecklistStatus::NotStarted);
    else if (percent < 100)
        c.Status = qint32(ChecklistStatus::InProgress);
    else if (percent == 100)
        c.Status = qint32(ChecklistStatus::Completed);
    return c;
}

// job is taken by value because the coroutine still reads it after the wait, when the rows are
// built.
QCoro::Task<Loaded<QList<ChecklistException>>> Sync::DownloadChecklistsForJob(bool spin, kelvaro::Job job) {
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::Value, &R::EvaluationID, &R::UserID, &R::TagID, &R::TagsFilterType,
             &R::SiteTagID, &R::SiteTagsFilterType, &R::Search, &R::ItemID, &R::ProjectGroupID);
    r.ID = QStringLiteral("");
    // The range runs from the job's creation date to today; the filter's own dates are not among
    // the fields copied above.
    r.DateFrom = Culture::current().format(job.CreateDate, u"d");
    r.DateTo = Globals::Today();
    r.JobStatus = QList<qint32>{0};
    r.Status = 0;
    emptyTexts(r, &R::UserID, &R::EvaluationID, &R::Search, &R::ItemID, &R::ProjectGroupID);
    noTags(r);
    r.Start = 0;
    // The whole list is asked for at once, from row 0 with EverythingLarge as the count; no second
    // page follows.
    r.Count = EverythingLarge;
    auto o = options(QStringLiteral("Evaluations"),
                     QStringLiteral("GetChecklistsForJobNoScore/") + guidText(job.Id));
    o.SetData(r);
    Loaded<QList<Checklist>> got = co_await load<QList<Checklist>>(std::move(o));
    if (got.failed()) co_return Loaded<QList<ChecklistException>>::failure(got.outcome);
    QList<ChecklistException> rows;
    // A successful answer without a list ends as an empty list of rows, not as a failure.
    if (const QList<Checklist>* list = got.get())
        for (const Checklist& k : *list)
            rows.append(ConvertToChecklistException(k, job));
    co_return Loaded<QList<ChecklistException>>{std::move(rows), got.outcome};
}

// On failure Set is skipped, so the lookup stays as EmptyFirst left it and the caller learns of
// the problem from the outcome.
QCoro::Task<Outcome> Sync::DownloadEvaluations(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.evaluations.EmptyFirst();
    Request& r = newRequest();
    r.Value = m_globals.Request.Value;
    // The action names the log type All.
    auto o = options(QStringLiteral("Evaluations"), QStringLiteral("GetChecklistListPost/All"));
    o.SetData(r);
    Loaded<QList<Evaluation>> got = co_await load<QList<Evaluation>>(std::move(o));
    if (got.ok()) {
        QList<Evaluation> built;
        append(built, got.value);
        lookups.evaluations.Set(std::move(built), true);
    }
    co_return got.outcome;
}

// Works on its own Request, so neither the filter nor the shared request changes. The copy comes
// first and the fixed values after it, since the other order would let the filter overwrite them.
Request Sync::ChecklistsRequest(const Request& filter, QUuid EvaluationId) {
    Request r;
    copyFrom(r, filter, &R::Value, &R::TeamID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::DateFrom, &R::DateTo, &R::ChecklistStatus, &R::Search, &R::Overdue,
             &R::JobsInPendingState, &R::ProjectID, &R::ProjectGroupID);
    // For a null id the two texts differ: ID still gets what guidText makes of it, while
    // EvaluationID is empty. For a real id both hold the same text.
    r.ID = guidText(EvaluationId);
    r.EvaluationID = EvaluationId.isNull() ? QStringLiteral("") : guidText(EvaluationId);
    // The signed-in manager, not the filter's operator.
    if (const auto user = AdapterLocal::Load<User>()) r.UserID = guidText(user->ID);
    // The filter's ChecklistStatus is carried over, but JobStatus and Status are fixed here
    // whatever the filter holds.
    r.JobStatus = QList<qint32>{0};
    r.Status = 0;
    emptyTexts(r, &R::TeamID, &R::ProjectID, &R::Search);
    noTags(r);
    dates(r, Globals::Today());
    return r;
}

// The answer is read straight into ChecklistException rows, so ConvertToChecklistException plays
// no part here. request is moved on because it is not used again.
QCoro::Task<Sync::Page<ChecklistException>> Sync::DownloadChecklists(bool spin, int start, Request request) {
    return page<ChecklistException>(spin, start, ChecklistsPage, std::move(request),
                                    QStringLiteral("Evaluations"),
                                    QStringLiteral("GetChecklistByEvaluationId"));
}

QCoro::Task<Loaded<Evaluation>> Sync::DownloadEvaluation(bool spin, QUuid EvaluationId) {
    const SpinnerHold hold(this, spin);
    // Cleared before the wait, so a failed load leaves a blank evaluation and not the one opened
    // earlier. Anything reading it during the load also meets the blank one.
    evaluation = Evaluation{};
    Loaded<Evaluation> got = co_await load<Evaluation>(
        options(QStringLiteral("Evaluations"), QStringLiteral("GetEvaluation/") + guidText(EvaluationId)));
    if (got.ok()) evaluation = got.value;
    co_return got;
}

// Unlike ChecklistsRequest, this keeps the filter's UserID, EvaluationID and Status, does not copy
// ChecklistStatus and leaves ID empty.
Request Sync::ChecklistExceptionsRequest(const Request& filter) {
    Request r;
    copyFrom(r, filter, &R::Value, &R::UserID, &R::TeamID, &R::EvaluationID, &R::TagID, &R::TagsFilterType,
             &R::SiteTagID, &R::SiteTagsFilterType, &R::DateFrom, &R::DateTo, &R::Status, &R::Search,
             &R::Overdue, &R::JobsInPendingState, &R::ProjectID, &R::ProjectGroupID);
    r.ID = QStringLiteral("");
    r.JobStatus = QList<qint32>{0};
    emptyTexts(r, &R::UserID, &R::TeamID, &R::ProjectID, &R::EvaluationID, &R::Search);
    noTags(r);
    dates(r, Globals::Today());
    return r;
}

// Takes the same path as DownloadChecklists, with AlertsPage and another action.
QCoro::Task<Sync::Page<ChecklistException>> Sync::DownloadChecklistExceptions(bool spin, int start,
                                                                              Request request) {
    return page<ChecklistException>(spin, start, AlertsPage, std::move(request),
                                    QStringLiteral("Evaluations"),
                                    QStringLiteral("GetChecklistExceptionsWithPaginationFlag"));
}

} // namespace kelvaro
