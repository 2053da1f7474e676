/*
 * Computes views of the shared DataSet: filtered job lists, site summaries, checklist rows and
 * alerts. Jobs, sites, templates and users are passed around as list indexes, so an index is good
 * only for the data set it came from. alerts and alertCounts both walk the answers through
 * forEachAlert, and alerts builds its rows on checklistRow. jobsMatching keeps its last result in
 * the data set, tied to the data version, and reuses it only while that version and the filter
 * stay the same.
 */
#include "Views.h"
#include "Answers.h"

#include "records/json/Json.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace kelvaro::demo {

namespace {

// siteView uses this for the completed share, the operator share and the monthly chart, so a
// status added here changes all three.
bool completed(JobStatus s) {
    return s == JobStatus::OperatorSignedOff || s == JobStatus::JobClosed ||
           s == JobStatus::InProgressCompleted || s == JobStatus::OperatorCompletedMA;
}

// Folds the job states into fewer site states. Statuses without a case, among them
// InProgressCompleted and OperatorCompletedMA, count as signed off, and so will a new status until
// it gets its own case.
qint32 siteStatusOf(JobStatus s) {
    switch (s) {
    case JobStatus::OperatorNotStarted:
    case JobStatus::Recurring:
        return qint32(SiteStatus::OperatorNotStarted);
    case JobStatus::OperatorInProgress:
    case JobStatus::StartedNotOperatorCompleteMA:
        return qint32(SiteStatus::OperatorInProgress);
    case JobStatus::OperatorReview:
        return qint32(SiteStatus::OperatorReview);
    case JobStatus::JobClosed:
        return qint32(SiteStatus::JobClosed);
    default:
        return qint32(SiteStatus::OperatorSignedOff);
    }
}

} // namespace

namespace {

// The filter without its page, as a cache key.
QByteArray filterKey(const Query& q, int extra) {
    // A copy, so the query itself is not changed. With Start and Count at 0, all pages of one
    // filter give the same key. extra keeps apart results that share a filter: withStatus as 0 or
    // 1, or the alert priority.
    Request r = q.request();
    r.Start = 0;
    r.Count = 0;
    return json::write(r) + '|' + QByteArray::number(extra);
}

} // namespace

// Returns indexes into data.jobs for the whole filter, not for one page. With withStatus false,
// the status part of the filter is not tested.
QList<int> jobsMatching(const DataSet& data, const Query& q, bool withStatus) {
    const QByteArray key = filterKey(q, withStatus);
    // Version and key must both match: the same filter after a data change, or another filter on
    // the same data, is worked out anew.
    if (data.jobsCache.version == data.version() && data.jobsCache.key == key) return data.jobsCache.jobs;
    QList<int> out;
    for (int i = 0; i < data.jobs.size(); ++i) {
        const DemoJob& j = data.jobs[i];
        if (q.matchesJob(j) && (!withStatus || q.matchesStatus(j))) out.append(i);
    }
    // Puts the latest expected start first and orders equal dates by reference. Only the indexes
    // move, not the jobs.
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        const Job& x = data.jobs[a].job;
        const Job& y = data.jobs[b].job;
        if (x.ExpectedStartDate != y.ExpectedStartDate) return x.ExpectedStartDate > y.ExpectedStartDate;
        return x.Reference < y.Reference;
    });
    // There is one slot, so a new filter replaces the previous result. The last member is reset
    // with it, so that nothing stored beside the earlier jobs remains.
    data.jobsCache = {data.version(), key, out, {}};
    return out;
}

// Sorts all jobs into one list per site in a single pass, so siteView can be given the entry at a
// site's index without a scan of all jobs. Deleted jobs and jobs without a site are left out, and
// a site without jobs gets an empty list.
QList<QList<int>> jobsBySite(const DataSet& data) {
    QList<QList<int>> out(data.sites.size());
    for (int i = 0; i < data.jobs.size(); ++i)
        if (!data.jobs[i].deleted && data.jobs[i].site >= 0) out[data.jobs[i].site].append(i);
    return out;
}

// Copies a chosen set of fields into a fresh User. All others keep their defaults, so a field
// added to User does not show in the view until it is copied here.
User operatorView(const User& u) {
    User v;
    v.ID = u.ID;
    v.CompanyID = u.CompanyID;
    v.FirstName = u.FirstName;
    v.LastName = u.LastName;
    v.Email = u.Email;
    v.MobileNumber = u.MobileNumber;
    v.UserActive = u.UserActive;
    v.DeviceUserActive = u.DeviceUserActive;
    return v;
}

// Fills a copy of the site with figures from jobs, which holds indexes into data.jobs and may be
// empty. The caller must pass only the jobs of this site, as nothing here compares them with it.
Site siteView(const DataSet& data, int site, const QList<int>& jobs) {
    Site s = data.sites[site].site;
    s.NumberOfJobs = int(jobs.size());
    QStringList names;
    int visits = 0, done = 0, open = 0, waiting = 0, byOperator = 0;
    ChecklistStats checklists;
    const DemoJob* latest = nullptr;
    for (int j : jobs) {
        const DemoJob& dj = data.jobs[j];
        for (const Log& l : dj.logs) {
            if (l.LogTypeID == int(LogTypeId::Started)) ++visits;
            // Only Started logs count as visits, but a log of any type can move LastVisited
            // forward. A later time already stored on the site stays.
            if (!s.LastVisited || *s.LastVisited < l.TimeStamp) s.LastVisited = l.TimeStamp;
        }
        for (int u : dj.operators) {
            const QString name = data.userName(u);
            // Compared by name, so two operators with the same name appear once.
            if (!names.contains(name)) names.append(name);
        }
        const JobStatus st = dj.job.JobStatus;
        // Each job falls into exactly one of done, waiting and open, so the three add up to the
        // total.
        if (completed(st))
            ++done;
        else if (st == JobStatus::OperatorNotStarted || st == JobStatus::Recurring)
            ++waiting;
        else
            ++open;
        // Overlaps the three groups above: of four jobs, one closed, one in review and two not
        // started, done is 25 percent and byOperator 50 percent.
        if (st == JobStatus::OperatorReview || completed(st)) ++byOperator;
        for (int slot = 0; slot < dj.templates.size(); ++slot) {
            switch (checklistStatus(checklistPercent(dj, slot))) {
            case ChecklistStatus::NotStarted:
                ++checklists.NotStarted;
                break;
            case ChecklistStatus::InProgress:
                ++checklists.InProgress;
                break;
            default:
                ++checklists.Completed;
                break;
            }
        }
        // The site's state is that of its latest job that has begun, else of its next one.
        const bool begun = dj.job.ExpectedStartDate.toQDateTime().date() <= data.settings().today;
        // With today the 10th and jobs on the 1st, 8th and 12th, the 8th is chosen: of two begun
        // jobs the later wins, and a begun job beats a future one. With no begun job, the earliest
        // future one wins. Equal dates keep the job found first.
        if (!latest)
            latest = &dj;
        else {
            const bool latestBegun =
                latest->job.ExpectedStartDate.toQDateTime().date() <= data.settings().today;
            if (begun != latestBegun ? begun
                                     : (begun ? dj.job.ExpectedStartDate > latest->job.ExpectedStartDate
                                              : dj.job.ExpectedStartDate < latest->job.ExpectedStartDate))
                latest = &dj;
        }
    }
    s.NumberOfVisits = visits;
    // Sorted so that the operators' text does not depend on the order of the jobs.
    std::sort(names.begin(), names.end());
    s.Operators = QList<QString>(names.begin(), names.end());
    s.OperatorsList = names.isEmpty() ? QStringLiteral("") : names.join(QStringLiteral(", "));
    s.Status = latest ? siteStatusOf(latest->job.JobStatus) : qint32(SiteStatus::NoJobsAssigned);
    JobStats stats;
    const int total = int(jobs.size());
    // Gives 0 for a site without jobs, which also avoids dividing by zero. Each share is rounded
    // on its own, so three equal groups give 33, 33 and 33, which add up to 99.
    const auto pct = [total](int n) { return total ? int(std::lround(100.0 * n / total)) : 0; };
    stats.CompletedJobsPercentage = pct(done);
    stats.OpenedJobsPercentage = pct(open);
    stats.NotStartedJobsPercentage = pct(waiting);
    stats.OperatorCompletedJobsPercentage = pct(byOperator);
    QList<ChartDataItem> activity;
    // Runs from two months ago to the current month, so the oldest comes first. addMonths shortens
    // the day where needed, 31 May becoming 30 April, so no month is skipped.
    for (int m = 2; m >= 0; --m) {
        const QDate month = data.settings().today.addMonths(-m);
        ChartDataItem c;
        c.Name = month.toString(QStringLiteral("MMM yyyy"));
        for (int j : jobs) {
            const QDate d = data.jobs[j].job.ExpectedStartDate.toQDateTime().date();
            if (d.year() != month.year() || d.month() != month.month()) continue;
            // The target counts the jobs expected to start in the month, and the achieved value
            // counts those of them that are completed now, whenever that happened.
            c.TargetValue += 1;
            if (completed(data.jobs[j].job.JobStatus)) c.AchievedValue += 1;
        }
        activity.append(c);
    }
    stats.Activities = activity;
    s.JobStatsModel = stats;
    s.ChecklistStatsModel = checklists;
    return s;
}

// job and slot must be valid indexes. When checklistLog returns a negative index, the row falls
// back to the job's LastUpdated for its dates.
ChecklistException checklistRow(const DataSet& data, int job, int slot) {
    const DemoJob& dj = data.jobs[job];
    const Job& j = dj.job;
    const DemoTemplate& tpl = data.templates[dj.templates[slot]];
    const int percent = checklistPercent(dj, slot);
    const int log = checklistLog(data, dj, slot);
    ChecklistException c;
    if (dj.site >= 0) c.SiteReference = data.sites[dj.site].site.Reference;
    c.SiteName = j.SiteName;
    c.JobReference = j.Reference;
    c.JobOrderNumber = j.OrderNumber;
    // Without a log, the first log type of the template stands in; value(0) gives 0 if that list
    // is empty.
    c.LogTypeID = log >= 0 ? dj.logs[log].LogTypeID : tpl.evaluation.LogTypeIds->value(0);
    c.LogType = logTypeName(c.LogTypeID);
    c.Operator = dj.operators.isEmpty() ? QStringLiteral("") : data.userName(dj.operators[0]);
    c.LogDate = log >= 0 ? dj.logs[log].TimeStamp : j.LastUpdated;
    c.ChecklistID = tpl.evaluation.Id;
    c.JobID = j.Id;
    c.ChecklistName = tpl.evaluation.Name;
    c.LastUpdated = log >= 0 ? dj.logs[log].LastUpdated : j.LastUpdated;
    // A checklist not begun has no start, whatever log it would be filled under.
    c.DateStarted = log >= 0 && percent > 0 ? dj.logs[log].DateStarted : DateTimeOffset();
    c.Status = qint32(checklistStatus(percent));
    c.PercentageComplete = percent;
    if (log >= 0) c.Coord = dj.logs[log].Coords;
    c.JobExpectedStartDate = j.ExpectedStartDate;
    c.JobCompletionDate = j.SignOffDate;
    return c;
}

namespace {

// Calls f(job, slot, questionRef, answer) for every answer of the filter's jobs that raises an alert.
template <class F> void forEachAlert(const DataSet& data, const Query& q, F&& f) {
    for (int i = 0; i < data.jobs.size(); ++i) {
        const DemoJob& dj = data.jobs[i];
        if (!q.matchesJob(dj)) continue;
        for (int slot = 0; slot < dj.templates.size(); ++slot) {
            // Skipped before the question loop, so a checklist that has not begun raises no alert.
            if (checklistPercent(dj, slot) == 0) continue;
            const DemoTemplate& tpl = data.templates[dj.templates[slot]];
            for (int qi = 0; qi < tpl.questions.size(); ++qi) {
                if (tpl.questions[qi].alertPriority == 0) continue;
                const QString answer = answerText(data, dj, slot, qi);
                // qi is an index into tpl.questions, from which the callers fetch the QuestionRef
                // themselves.
                if (raisesAlert(tpl, tpl.questions[qi], answer)) f(i, slot, qi, answer);
            }
        }
    }
}

} // namespace

// Takes the first job's first checklist as its base, so the data set must hold a job with at least
// one template. The returned reference is to the last list entry and can be relied on only until
// the list next changes.
const ChecklistException& DataSet::raiseAlert(int priority) {
    ChecklistException c = checklistRow(*this, 0, 0);
    c.LogDate = now();
    c.LastUpdated = c.LogDate;
    c.SectionName = QStringLiteral("Raised");
    // size() is read before the append, so the first raised alert has number 1.
    c.Question = QStringLiteral("Raised alert %1").arg(raisedAlerts.size() + 1);
    c.QuestionText = QStringLiteral("An alert raised while the demo runs.");
    c.QuestionType = QStringLiteral("Yes/No");
    c.Answer = QStringLiteral("No");
    c.AnswerComment = QStringLiteral("");
    c.PriorityID = priority;
    raisedAlerts.append(c);
    touch();
    return raisedAlerts.last();
}

QList<ChecklistException> alerts(const DataSet& data, const Query& q, int priority) {
    const QByteArray key = filterKey(q, priority);
    if (data.alertsCache.version == data.version() && data.alertsCache.key == key)
        return data.alertsCache.alerts;
    // Keeps the question's position beside the alert, as the sort below needs it and the output
    // does not.
    struct Row {
        ChecklistException c;
        int position;
    };
    QList<Row> rows;
    forEachAlert(data, q, [&](int job, int slot, int qi, const QString& answer) {
        const DemoJob& dj = data.jobs[job];
        const DemoTemplate& tpl = data.templates[dj.templates[slot]];
        const QuestionRef& ref = tpl.questions[qi];
        // A priority of 0 asks for alerts of all priorities.
        if (priority != 0 && ref.alertPriority != priority) return;
        ChecklistException c = checklistRow(data, job, slot);
        const Question& question = questionOf(tpl, ref);
        c.SectionName = (*tpl.evaluation.Sections)[ref.section].Name;
        c.Question = question.Summary;
        c.QuestionText = question.Text;
        c.QuestionType = questionTypeName(question.QuestionTypeId);
        c.Answer = answer;
        // An option answer is held as the option's id, so it is replaced with the option's text.
        // An answer that matches no option stays as it is.
        if (question.QuestionOptions)
            for (const QuestionOption& o : *question.QuestionOptions)
                if (o.Id.toString(QUuid::WithoutBraces) == answer) c.Answer = o.Text;
        c.AnswerComment = answerComment(dj, slot, qi);
        // An alert without a priority leaves PriorityID at its default, so the marker value does
        // not reach the output.
        if (ref.alertPriority != AlertWithoutPriority) c.PriorityID = ref.alertPriority;
        rows.append(Row{c, ref.position});
    });
    // Raised alerts are complete rows already and are matched on priority alone. Position -1 puts
    // them ahead of answers that tie with them on date, job and checklist.
    for (const ChecklistException& raised : data.raisedAlerts)
        if (priority == 0 || raised.PriorityID == priority) rows.append(Row{raised, -1});
    // Puts the newest first. Position comes last, so alerts of one checklist follow the order of
    // its questions.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.c.LogDate != b.c.LogDate) return a.c.LogDate > b.c.LogDate;
        if (a.c.JobReference != b.c.JobReference) return a.c.JobReference < b.c.JobReference;
        if (a.c.ChecklistName != b.c.ChecklistName) return a.c.ChecklistName < b.c.ChecklistName;
        return a.position < b.position;
    });
    QList<ChecklistException> out;
    out.reserve(rows.size());
    for (Row& r : rows)
        out.append(std::move(r.c));
    return out;
}

QList<int> alertCounts(const DataSet& data, const Query& q) {
    // The index is the priority, so an alert of priority 3 adds to counts[3]. Slots 1 to 8 can
    // count, and the range test below keeps other values from indexing outside the list.
    QList<int> counts(9, 0);
    forEachAlert(data, q, [&](int job, int slot, int qi, const QString&) {
        const int priority = data.templates[data.jobs[job].templates[slot]].questions[qi].alertPriority;
        if (priority > 0 && priority < counts.size()) ++counts[priority];
    });
    return counts;
}

} // namespace kelvaro::demo
