/*
 * Serves job lists and job details and carries out the manager's actions on jobs: delete, send
 * back and re-assign. For lists, jobsMatching picks indices, jobRecords turns them into records
 * and page cuts the result. Actions check their whole input first, then change the jobs in c.data
 * and call touch() once at the end. Deleting only sets a flag because jobs are found by index, so
 * each lookup by identifier has to test that flag itself.
 */
#include "Answers.h"
#include "Random.h"
#include "RouteHelpers.h"
#include "Views.h"

namespace kelvaro::demo {

namespace {

// Copies the records in the order of the indices, so the caller decides the sorting. The indices
// must be valid positions in data.jobs.
QList<Job> jobRecords(const DataSet& data, const QList<int>& indices) {
    QList<Job> out;
    out.reserve(indices.size());
    for (int i : indices)
        out.append(data.jobs[i].job);
    return out;
}

Reply getJobs(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    return Reply::of(page(jobRecords(c.data, jobsMatching(c.data, *q, true)), q->request()));
}

Reply getJobsForSite(Call& c) {
    Reply failure;
    const int site = pathRecord(c.params[0], c.data.siteIndex, "site", failure);
    if (site < 0) return failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    QList<int> atSite;
    for (int j : jobsMatching(c.data, *q, true))
        if (c.data.jobs[j].site == site) atSite.append(j);
    // Paged after the site filter; the other way round, a page would lose the jobs of other sites
    // and come out short.
    const auto env = page(jobRecords(c.data, atSite), q->request());
    // Only the list is sent, without the paging envelope that getJobs returns.
    return Reply::of(*env.Data);
}

// The person a job is about: not a user of the company, so made from the job's seed when asked.
User contactPerson(const DataSet& data, const DemoJob& dj) {
    static const QStringList first = {QStringLiteral("Anna"), QStringLiteral("Themba"),
                                      QStringLiteral("Grace"), QStringLiteral("Willem"),
                                      QStringLiteral("Nandi")};
    static const QStringList last = {QStringLiteral("Mthembu"), QStringLiteral("de Villiers"),
                                     QStringLiteral("Zulu"), QStringLiteral("Hendricks")};
    // Seeded from the job, so the same job shows the same person on each request. The draws form
    // one sequence: adding, removing or moving one changes all that follow.
    Rng rng(mix(dj.seed, 11));
    User u;
    // The job must have a ContextUserID. getJobDetails tests this before calling.
    u.ID = *dj.job.ContextUserID;
    u.CompanyID = data.company.ID;
    u.FirstName = rng.pick(first);
    u.LastName = rng.pick(last);
    u.Email =
        QStringLiteral("%1.%2@clients.kelvaro.demo").arg(u.FirstName.toLower()).arg(rng.between(10, 99));
    u.MobileNumber = QStringLiteral("+27 7%1 %2 %3")
                         .arg(rng.between(1, 9))
                         .arg(rng.between(100, 999))
                         .arg(rng.between(1000, 9999));
    u.UserActive = true;
    // Half of them live elsewhere than the site.
    if (rng.chance(0.5) && dj.site >= 0) {
        // Starts from the site's address so that the remaining address fields stay plausible. The
        // site must have an address with coordinates.
        Address a = *data.sites[dj.site].site.Address;
        // A new identifier, so the home is not taken for the site's own address.
        a.ID = rng.uuid();
        a.Line1 = QStringLiteral("%1 Acacia Street").arg(rng.between(1, 90));
        // 0.01 degrees of latitude is about 1.1 km, which sets the home apart from the site on a
        // map.
        a.Coords->Geometry->latitude += 0.01;
        a.Coords->Geometry->longitude -= 0.01;
        u.Address = a;
    }
    return u;
}

Reply getJobDetails(Call& c) {
    Reply failure;
    const int index = pathRecord(c.params[0], c.data.jobIndex, "job", failure);
    if (index < 0) return failure;
    if (!c.decode<Request>(failure)) return failure;
    const DemoJob& dj = c.data.jobs[index];
    if (dj.deleted) return Reply::error(404, QStringLiteral("The job %1 was deleted.").arg(c.params[0]));
    JobDetail d;
    // Assigns only the Job part of the detail. The fields that JobDetail adds are filled in below.
    static_cast<Job&>(d) = dj.job;
    if (dj.site >= 0) {
        // The site's summary is built from all its undeleted jobs, not just the one asked for.
        QList<int> atSite;
        for (int j = 0; j < c.data.jobs.size(); ++j)
            if (!c.data.jobs[j].deleted && c.data.jobs[j].site == dj.site) atSite.append(j);
        d.Site = siteView(c.data, dj.site, atSite);
    }
    QList<Tag> tags;
    for (int t : dj.tags)
        tags.append(c.data.generalTags[t]);
    d.Tags = tags;
    // A copy, because answers are filled in below and must not end up in the stored job.
    QList<Log> logs = dj.logs;
    EvaluationLogTypes types;
    for (int slot = 0; slot < dj.templates.size(); ++slot) {
        const DemoTemplate& tpl = c.data.templates[dj.templates[slot]];
        const int log = checklistLog(c.data, dj, slot);
        // log is a position in dj.logs and fits the copy as long as the copy keeps its order.
        // Answers already on the log are left alone; only a log without them gets generated ones.
        if (log >= 0 && !logs[log].AnswerEvaluation)
            logs[log].AnswerEvaluation = answerEvaluation(c.data, dj, slot);
        // One entry per slot, with or without a log, typed by the first of the template's log
        // types.
        types.append(EvaluationLogType{tpl.evaluation.Id, LogTypeId(tpl.evaluation.LogTypeIds->value(0))});
    }
    d.Logs = logs;
    // An unknown creator falls back to user 0, so the data set needs at least one user.
    const int creator = c.data.userIndex.value(dj.job.CreatedByUserID, 0);
    d.CreatedBy = operatorView(c.data.users[creator].user);
    if (dj.job.ContextUserID) d.ContextUser = contactPerson(c.data, dj);
    d.EvaluationLogTypes = types;
    d.CanCreateRecJob = dj.job.JobTypeID != JobTypeID::WorkplaceChecklist;
    return Reply::of(d);
}

Reply lastLogWithPosition(Call& c) {
    Reply failure;
    const int index = pathRecord(c.params[0], c.data.jobIndex, "job", failure);
    if (index < 0) return failure;
    if (!c.decode<Request>(failure)) return failure;
    const DemoJob& dj = c.data.jobs[index];
    if (dj.deleted) return Reply::error(404, QStringLiteral("The job %1 was deleted.").arg(c.params[0]));
    // Walks from the end, so the last log in the list that has a position wins. A latitude or
    // longitude of exactly 0 counts as having none.
    for (auto it = dj.logs.crbegin(); it != dj.logs.crend(); ++it) {
        if (it->Coords && it->Coords->Geometry && it->Coords->Geometry->latitude != 0 &&
            it->Coords->Geometry->longitude != 0)
            return Reply::of(*it);
    }
    // A job without any position is a normal case and gets an empty reply, not an error.
    return Reply::none();
}

// The job actions.

Reply deleteJob(Call& c) {
    Reply failure;
    const int index = pathRecord(c.params[0], c.data.jobIndex, "job", failure);
    if (index < 0) return failure;
    if (!bodyIsJson(c, failure)) return failure;
    DemoJob& dj = c.data.jobs[index];
    if (dj.deleted)
        return Reply::error(404, QStringLiteral("The job %1 was already deleted.").arg(c.params[0]));
    // The record stays in the list. Removing it would shift the later jobs and make the indices in
    // jobIndex point at the wrong ones.
    dj.deleted = true;
    c.data.touch();
    return okFlag();
}

// The jobs a send-back or re-assign names; every one must exist, or nothing changes.
std::optional<QList<int>> namedJobs(Call& c, QList<Job>& sent, Reply& failure) {
    auto body = c.decode<QList<Job>>(failure);
    if (!body) return std::nullopt;
    if (body->isEmpty()) {
        failure = Reply::error(400, QStringLiteral("No job was sent."));
        return std::nullopt;
    }
    // The loop only looks jobs up, so a failure on the last one still leaves the data set
    // unchanged.
    QList<int> out;
    for (const Job& j : *body) {
        const int index = c.data.jobIndex.value(j.Id, -1);
        if (index < 0 || c.data.jobs[index].deleted) {
            failure = Reply::error(
                404,
                QStringLiteral("No job has the identifier %1.").arg(j.Id.toString(QUuid::WithoutBraces)));
            return std::nullopt;
        }
        out.append(index);
    }
    // sent and the returned indices have the same length and order, so callers can pair them by
    // position.
    sent = *body;
    return out;
}

Reply sendBack(Call& c) {
    Reply failure;
    QList<Job> sent;
    const auto indices = namedJobs(c, sent, failure);
    if (!indices) return failure;
    // The sent records serve only to name the jobs; none of their other fields are taken over.
    for (int i : *indices) {
        Job& j = c.data.jobs[i].job;
        j.JobStatus = JobStatus::OperatorReview;
        j.SignOffDate.reset();
        j.HeaderUpdatedDate = c.data.now();
        j.DownloadedToAppDate.reset(); // the operator's app fetches it again
    }
    c.data.touch();
    return okFlag();
}

Reply reassign(Call& c) {
    Reply failure;
    // The new operator is resolved before the body is read, so an unknown user is reported first.
    const int user = pathRecord(c.params[0], c.data.userIndex, "user", failure);
    if (user < 0) return failure;
    QList<Job> sent;
    const auto indices = namedJobs(c, sent, failure);
    if (!indices) return failure;
    // Counted by position because sent[k] is the record that belongs to index k.
    for (qsizetype k = 0; k < indices->size(); ++k) {
        DemoJob& dj = c.data.jobs[(*indices)[k]];
        // The operator is held twice, as an index for lookups such as deviceUser and as a record
        // inside the job. Both have to change together, or counts and job details would disagree.
        dj.operators = {user};
        dj.job.Operators = QList<User>{operatorView(c.data.users[user].user)};
        // The manager's notes travel in the job's comments.
        dj.job.Comments = sent[k].Comments;
        // Cleared as in sendBack, so the job counts as not yet fetched by its new operator.
        dj.job.DownloadedToAppDate.reset();
        dj.job.HeaderUpdatedDate = c.data.now();
    }
    c.data.touch();
    return okFlag();
}

} // namespace

// The entries ending in 1 are those whose handlers index c.params[0] without testing its size.
void addJobRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Jobs/GetJobs"), {getJobs});
    t.insert(QStringLiteral("Jobs/GetJobsForSiteFiltered"), {getJobsForSite, false, 1});
    t.insert(QStringLiteral("Jobs/GetJobDetails"), {getJobDetails, false, 1});
    t.insert(QStringLiteral("Logs/GetLastLogForJobWithGeolocation"), {lastLogWithPosition, false, 1});
    t.insert(QStringLiteral("Jobs/DeleteJobFromApp"), {deleteJob, false, 1});
    t.insert(QStringLiteral("Jobs/SendJobsBackToOperator"), {sendBack});
    t.insert(QStringLiteral("Jobs/ReassignJobs"), {reassign, false, 1});
}

} // namespace kelvaro::demo
