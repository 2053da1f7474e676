/*
 * Turns the jobs that pass a query into dashboard lists and into statistics on the answers to one
 * checklist question. The dashboard handlers collect or count logs, job statuses and alerts. The
 * analytics handlers take the question from the first criterion through targetOf, then let
 * forEachAnswer walk the jobs that answered it. They differ in the result: table and filtered
 * analytics give one row per answer, pivot analytics one count per criterion.
 */
#include "Answers.h"
#include "RouteHelpers.h"
#include "Views.h"

#include <algorithm>

namespace kelvaro::demo {

namespace {

Reply mostRecentLogs(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    // Pointers spare copying each log just to sort it. They point into c.data.jobs, so that list
    // must not change until the chosen logs are copied out.
    QList<const Log*> logs;
    for (int j : jobsMatching(c.data, *q, true))
        for (const Log& l : c.data.jobs[j].logs)
            logs.append(&l);
    // Newest first, with the job reference deciding between equal times.
    std::stable_sort(logs.begin(), logs.end(), [](const Log* a, const Log* b) {
        if (a->LastUpdated != b->LastUpdated) return a->LastUpdated > b->LastUpdated;
        return a->JobReference < b->JobReference;
    });
    // A Count of zero or less falls back to 20. Fewer logs than that simply give a shorter list.
    const int count = q->request().Count > 0 ? q->request().Count : 20;
    QList<Log> out;
    for (qsizetype i = 0; i < logs.size() && i < count; ++i)
        out.append(*logs[i]);
    return Reply::of(out);
}

// Wraps one figure as a dashboard row. The label goes through fromLatin1, so it has to stay within
// Latin-1.
DashboardListItem countItem(const DataSet& data, const char* label, int value) {
    DashboardListItem d;
    d.Reference = QStringLiteral("");
    d.Label = QString::fromLatin1(label);
    d.DateCreated = data.at(0, 0);
    d.Value = value;
    return d;
}

Reply jobCounts(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    // Statuses without a job read as 0 from the hash, so the reply has the same five rows in the
    // same order each time. Jobs with statuses 1, 1 and 9 give 2, 0, 0, 0, 1. A status that has no
    // row below is counted but not shown.
    QHash<int, int> byStatus;
    for (int j : jobsMatching(c.data, *q, true))
        ++byStatus[int(c.data.jobs[j].job.JobStatus)];
    return Reply::of(QList<DashboardListItem>{
        countItem(c.data, "# Jobs Operator Not Started", byStatus.value(1)),
        countItem(c.data, "# Jobs Operator In Progress", byStatus.value(2)),
        countItem(c.data, "# Jobs Operator Review", byStatus.value(3)),
        countItem(c.data, "# Jobs Operator Signed Off", byStatus.value(4)),
        countItem(c.data, "# Jobs Closed", byStatus.value(9)),
    });
}

Reply alertCountsRoute(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    // The list is indexed by priority code, so alertCounts must return enough entries to cover
    // each of the four codes used below.
    const QList<int> n = alertCounts(c.data, *q);
    return Reply::of(QList<DashboardListItem>{
        countItem(c.data, "# Critical Alerts", n[int(JobPriorityID::Critical)]),
        countItem(c.data, "# High Alerts", n[int(JobPriorityID::High)]),
        countItem(c.data, "# Medium Alerts", n[int(JobPriorityID::Medium)]),
        countItem(c.data, "# Low Alerts", n[int(JobPriorityID::Low)]),
    });
}

// The question an analytics criterion names.
struct Target {
    // Both positions stay -1 until found. The question index counts within the template, so it
    // means nothing without tpl.
    int tpl = -1;
    int question = -1;
};

// Finds the template and question or fills in failure: 400 when an identifier cannot be read, 404
// when it is well formed but unknown. Callers may index with both fields once a value comes back.
std::optional<Target> targetOf(const DataSet& data, const AnalyticsRequest& a, Reply& failure) {
    Target t;
    const auto eval = parseGuid(a.EvaluationID.toStdString());
    const auto question = parseGuid(a.QuestionID.toStdString());
    if (!eval || !question) {
        failure = Reply::error(
            400, QStringLiteral("An analytics criterion needs an EvaluationID and a QuestionID."));
        return std::nullopt;
    }
    t.tpl = data.templateIndex.value(*eval, -1);
    // An unknown template skips this lookup and leaves question at -1, so the one test below
    // covers both misses.
    if (t.tpl >= 0) t.question = data.templates[t.tpl].questionIndex.value(*question, -1);
    if (t.question < 0) {
        failure = Reply::error(
            404,
            QStringLiteral("No checklist question %1 in checklist %2.").arg(a.QuestionID, a.EvaluationID));
        return std::nullopt;
    }
    return t;
}

// Calls f(job, answer) for every job of the filter that answered the question.
template <class F> void forEachAnswer(const DataSet& data, const Query& q, const Target& t, F&& f) {
    for (int j : jobsMatching(data, q, false)) {
        const DemoJob& dj = data.jobs[j];
        // indexOf gives the first slot with the template, so a job that held it twice would be
        // counted once. A job without it gives -1 and is skipped.
        const int slot = int(dj.templates.indexOf(t.tpl));
        if (slot < 0) continue;
        const QString answer = answerText(data, dj, slot, t.question);
        // Null means not answered. An answer that is empty but not null still reaches f.
        if (!answer.isNull()) f(j, answer);
    }
}

// Carries the whole job record along with the answer, so the reply can be read without a second
// request.
AnalyticsResult row(const DataSet& data, int job, const QString& answer) {
    const DemoJob& dj = data.jobs[job];
    AnalyticsResult r;
    r.SiteId = dj.job.SiteID;
    r.SiteName = dj.job.SiteName;
    r.Answer = answer;
    r.Job = dj.job;
    return r;
}

// Compares one stored answer with the criterion in the way its question type needs. The query is
// not const because reading the dates can record an error in it, which analytics looks at after
// the walk.
bool criterionMatches(Query& q, const AnalyticsRequest& a, QuestionTypeId type, const QString& answer) {
    switch (type) {
    case QuestionTypeId::Character:
    case QuestionTypeId::Barcode:
    case QuestionTypeId::Signature:
        // Part of the text is enough, ignoring case: "ab" finds "Cabin". A blank criterion matches
        // any answer.
        return answer.contains(a.Answer.trimmed(), Qt::CaseInsensitive);
    case QuestionTypeId::Number:
    case QuestionTypeId::CalculatedNumber: {
        bool okA = false, okB = false;
        const double have = answer.toDouble(&okA);
        // A decimal comma is accepted, so "3,5" is read as 3.5. The replacement works on a copy
        // because replace edits in place and the criterion is const.
        const double want =
            QString(a.Answer).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&okB);
        // If either side is not a number there is no match, even for LessThan and GreaterThan.
        if (!okA || !okB) return false;
        switch (a.NumberRange) {
        case AnalyticsNumberRange::LessThan:
            return have < want;
        case AnalyticsNumberRange::GreaterThan:
            return have > want;
        default:
            // Numbers are compared, not their text, so 2.50 equals 2.5.
            return have == want;
        }
    }
    case QuestionTypeId::Date: {
        const QDate have = QDate::fromString(answer, Qt::ISODate);
        QString fromText = a.DateFrom, toText = a.DateTo;
        if (fromText.isEmpty() && toText.isEmpty()) { // only "start - end" was given
            // The separator includes its spaces, which leaves the hyphens inside an ISO date
            // alone. A missing second part becomes an empty string through value().
            const QStringList parts = a.Answer.split(QStringLiteral(" - "));
            fromText = parts.value(0);
            toText = parts.value(1);
        }
        const auto from = q.date(fromText, "DateFrom");
        const auto to = q.date(toText, "DateTo");
        // Both ends are inclusive, and an end without a date leaves that side open.
        return have.isValid() && (!from || have >= *from) && (!to || have <= *to);
    }
    default:
        return answer.compare(a.Answer.trimmed(), Qt::CaseInsensitive) == 0;
    }
}

// Shared by the table and filtered routes. Without the filter the criterion only names the
// question, and each answer to it becomes a row.
Reply analytics(Call& c, bool filtered) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    const auto& criteria = q->request().ARequests;
    if (!criteria || criteria->isEmpty())
        return Reply::error(400, QStringLiteral("ARequests holds no criterion."));
    // Only the first criterion is used; further ones are ignored here, unlike in pivotAnalytics.
    const AnalyticsRequest& a = criteria->first();
    const auto t = targetOf(c.data, a, failure);
    if (!t) return failure;
    const QuestionTypeId type =
        questionOf(c.data.templates[t->tpl], c.data.templates[t->tpl].questions[t->question]).QuestionTypeId;
    QList<AnalyticsResult> rows;
    forEachAnswer(c.data, *q, *t, [&](int job, const QString& answer) {
        if (!filtered || criterionMatches(*q, a, type, answer)) rows.append(row(c.data, job, answer));
    });
    // Date errors arise inside the walk, so they can only be seen now, and the rows gathered so
    // far are dropped.
    if (!q->error().isEmpty()) return Reply::error(400, q->error());
    return Reply::of(rows);
}

Reply tableAnalytics(Call& c) {
    return analytics(c, false);
}
Reply filteredAnalytics(Call& c) {
    return analytics(c, true);
}

Reply pivotAnalytics(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    const auto& criteria = q->request().ARequests;
    if (!criteria || criteria->isEmpty())
        return Reply::error(400, QStringLiteral("ARequests holds no criterion."));
    const auto t = targetOf(c.data, criteria->first(), failure);
    if (!t) return failure;
    const QuestionTypeId type =
        questionOf(c.data.templates[t->tpl], c.data.templates[t->tpl].questions[t->question]).QuestionTypeId;
    QHash<QString, int> counts;
    // Lower-cased keys count "Yes" and "yes" together. The lookup below folds its key the same
    // way, and the two must stay alike.
    forEachAnswer(c.data, *q, *t, [&](int, const QString& answer) { ++counts[answer.toLower()]; });
    QList<AnalyticsResult> rows;
    // One row per criterion, in request order, all counted against the first criterion's question.
    // With answers yes, Yes and no, the criteria Yes and Maybe give 2 and 0, and the no is not
    // reported.
    for (const AnalyticsRequest& a : *criteria) {
        AnalyticsResult r;
        r.SiteName = QStringLiteral("");
        // An option question's rows carry the option's text, the others the answer code.
        r.Answer = type == QuestionTypeId::Option ? a.Text : a.Answer;
        r.Count = counts.value(a.Answer.trimmed().toLower());
        rows.append(r);
    }
    return Reply::of(rows);
}

} // namespace

// None of these handlers reads a path parameter, so the entries name only the function.
void addDashboardRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Dashboard/GetMostRecentLogs"), {mostRecentLogs});
    t.insert(QStringLiteral("Dashboard/GetJobCounts"), {jobCounts});
    t.insert(QStringLiteral("Dashboard/GetAlertCounts"), {alertCountsRoute});
    t.insert(QStringLiteral("Jobs/GetTableAnalyticsList"), {tableAnalytics});
    t.insert(QStringLiteral("Jobs/GetFilteredAnalyticsList"), {filteredAnalytics});
    t.insert(QStringLiteral("Jobs/GetPivotAnalyticsResult"), {pivotAnalytics});
}

} // namespace kelvaro::demo
