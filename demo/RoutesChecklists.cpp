/*
 * Answers checklist and alert requests from the data set carried in the call. The handlers test
 * path and body first and return an error Reply before any row is built. Job checklists are
 * addressed by job index and slot, a slot being a template's position in the job's list, and
 * checklistRow and checklistLog take that same pair. Lists that are paged are filtered and sorted
 * beforehand. addChecklistRoutes binds the action names to the handlers, which are otherwise
 * private to this unit.
 */
#include "Answers.h"
#include "RouteHelpers.h"
#include "Views.h"

#include <algorithm>

namespace kelvaro::demo {

namespace {

Reply checklistsForJob(Call& c) {
    Reply failure;
    // A negative index means that failure already holds the reply to send, so the jobs list must
    // not be indexed before this test.
    const int index = pathRecord(c.params[0], c.data.jobIndex, "job", failure);
    if (index < 0) return failure;
    // The query filters nothing here. It is built so that a body which cannot be turned into one
    // is still refused.
    if (!queryOf(c, failure)) return failure;
    const DemoJob& dj = c.data.jobs[index];
    // A deleted job keeps its place in jobs and jobIndex, so finding an index does not prove that
    // the job still exists.
    if (dj.deleted) return Reply::error(404, QStringLiteral("The job %1 was deleted.").arg(c.params[0]));
    QList<Checklist> out;
    for (int slot = 0; slot < dj.templates.size(); ++slot) {
        const ChecklistException row = checklistRow(c.data, index, slot);
        const int log = checklistLog(c.data, dj, slot);
        Checklist k;
        k.ID = row.ChecklistID;
        k.JobID = dj.job.Id;
        // Without a log for the slot the index is negative and LogID keeps its default.
        if (log >= 0) k.LogID = dj.logs[log].ID;
        k.LogTypeID = row.LogTypeID;
        k.Name = row.ChecklistName;
        k.PercentageComplete = row.PercentageComplete;
        k.StartDate = row.DateStarted;
        k.LastUpdated = row.LastUpdated;
        out.append(k);
    }
    return Reply::of(out);
}

Reply checklistList(Call& c) {
    Reply failure;
    if (!c.decode<Request>(failure)) return failure;
    // The action names a log type; "All" takes every template.
    const QString kind = c.params[0];
    // -1 means that no name matched, while 0 is a match that switches the type filter off below.
    int logType = -1;
    for (int code : {0, 1, 5, 6, 7, 8, 9, 13, 14, 15, 16})
        if (logTypeName(code).compare(kind, Qt::CaseInsensitive) == 0) logType = code;
    if (logType < 0) return Reply::error(400, QStringLiteral("'%1' is not a log type.").arg(kind));
    QList<Evaluation> out;
    for (const DemoTemplate& t : c.data.templates) {
        // LogTypeIds is dereferenced here, so templates must carry it. Code 0 leaves the test
        // before that point.
        if (logType != 0 && !t.evaluation.LogTypeIds->contains(logType)) continue;
        // A copy, so dropping the sections does not strip them from the stored template that
        // evaluation() returns.
        Evaluation e = t.evaluation;
        e.Sections.reset(); // the list names the templates; GetEvaluation gives one in full
        out.append(e);
    }
    return Reply::of(out);
}

Reply evaluation(Call& c) {
    Reply failure;
    const int index = pathRecord(c.params[0], c.data.templateIndex, "checklist", failure);
    if (index < 0) return failure;
    // Nothing in the body is used, but it still has to be JSON.
    if (!bodyIsJson(c, failure)) return failure;
    return Reply::of(c.data.templates[index].evaluation);
}

Reply checklistsByEvaluation(Call& c) {
    Reply failure;
    auto request = c.decode<Request>(failure);
    if (!request) return failure;
    // UserID is the signed-in manager here, not an operator to filter on.
    request->UserID = QString();
    // Built after UserID is cleared, otherwise the manager's own identifier would narrow the jobs.
    Query q(c.data, *request);
    int tpl = -1;
    const QUuid id = q.uuid(request->ID, "ID");
    if (!id.isNull()) {
        // Two negative values keep two cases apart: -1 means no template was asked for, -2 that
        // the one asked for is unknown.
        tpl = c.data.templateIndex.value(id, -2);
        if (tpl == -2)
            return Reply::error(404, QStringLiteral("No checklist has the identifier %1.").arg(request->ID));
    }
    // The query gathers errors instead of returning them, so this test has to follow q.uuid.
    if (!q.error().isEmpty()) return Reply::error(400, q.error());
    QList<qint32> statuses;
    // Zero stands for no status filter: [0] leaves the list empty and every status passes, while
    // [0, 3] keeps status 3.
    for (qint32 s : request->ChecklistStatus.value_or(QList<qint32>{}))
        if (s != 0) statuses.append(s);
    QList<ChecklistException> rows;
    for (int j : jobsMatching(c.data, q, false)) {
        const DemoJob& dj = c.data.jobs[j];
        for (int slot = 0; slot < dj.templates.size(); ++slot) {
            if (tpl >= 0 && dj.templates[slot] != tpl) continue;
            ChecklistException row = checklistRow(c.data, j, slot);
            if (!statuses.isEmpty() && !statuses.contains(row.Status)) continue;
            rows.append(row);
        }
    }
    // In the jobs list's order, latest expected start first, so the app's day groups hold together.
    std::stable_sort(rows.begin(), rows.end(), [](const ChecklistException& a, const ChecklistException& b) {
        // Rows equal on start date, reference and name keep their job and slot order because the
        // sort is stable.
        if (a.JobExpectedStartDate != b.JobExpectedStartDate)
            return a.JobExpectedStartDate > b.JobExpectedStartDate;
        if (a.JobReference != b.JobReference) return a.JobReference < b.JobReference;
        return a.ChecklistName < b.ChecklistName;
    });
    return Reply::of(page(rows, *request));
}

Reply checklistExceptions(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    // Status is the alert level: 0 all, otherwise a priority code (1 critical, 2 high ...).
    return Reply::of(page(alerts(c.data, *q, q->request().Status), q->request()));
}

// "Demo/RaiseAlert/{priority}": one more alert, stamped now, so a running app has news to tell.
Reply raiseAlertRoute(Call& c) {
    bool ok = false;
    // A missing parameter reads as an empty string, which fails toInt and gets the same 400 as 0
    // or 9.
    const int priority = c.params.value(0).toInt(&ok);
    if (!ok || priority < 1 || priority > 8) return Reply::error(400, QStringLiteral("priority 1 to 8"));
    return Reply::of(c.data.raiseAlert(priority));
}

} // namespace

// The trailing 1 belongs to handlers that read a path parameter. All but raiseAlertRoute index
// c.params[0] directly, so the two must stay in step.
void addChecklistRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Evaluations/GetChecklistsForJobNoScore"), {checklistsForJob, false, 1});
    t.insert(QStringLiteral("Evaluations/GetChecklistListPost"), {checklistList, false, 1});
    t.insert(QStringLiteral("Evaluations/GetEvaluation"), {evaluation, false, 1});
    t.insert(QStringLiteral("Evaluations/GetChecklistByEvaluationId"), {checklistsByEvaluation});
    t.insert(QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), {checklistExceptions});
    t.insert(QStringLiteral("Demo/RaiseAlert"), {raiseAlertRoute, false, 1});
}

} // namespace kelvaro::demo
