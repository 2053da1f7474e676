/*
 * Checks the demo company through the answers its service gives. Most tests post a request to a
 * route, decode the JSON and compare it with the generated data set or with what another route
 * says about the same records. The DataTest helpers fetch a list in one piece or page by page, and
 * read dashboard counts by label. The tests at the end build a DataSet directly, without the
 * service, to check its size and how request dates are read. Many comparisons come with a check
 * that the list is not empty, since two empty answers would agree without proving anything.
 */
#include "DemoTestSupport.h"

#include "demo/Answers.h"
#include "demo/Query.h"
#include "testing/QtPrinters.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace kelvaro::demo::testing {

// Adds typed fetching to the fixture. Requests are taken by value where paging fields are set, so
// a test can reuse one filter for several calls.
class DataTest : public DemoTest {
protected:
    // Asks for up to 100000 rows from the start and expects CanPaginate to be false, which shows
    // that the list came back complete. An answer without data counts as an empty list, so it
    // shows up in the caller's comparison.
    template <class T> QList<T> whole(const QString& route, Request r) {
        r.Start = 0;
        r.Count = 100000;
        const auto env = decoded<RequestResult<QList<T>>>(call(route, r));
        EXPECT_FALSE(env.CanPaginate);
        return env.Data.value_or(QList<T>{});
    }

    // Pages through a list as a screen does: Start = rows held, until CanPaginate is false.
    template <class T> QList<T> walk(const QString& route, Request r, int pageSize) {
        QList<T> held;
        // The guard ends the loop after 1000 pages if CanPaginate never turns false; the test then
        // fails on its comparisons instead of hanging.
        for (int guard = 0; guard < 1000; ++guard) {
            // The next start is the number of rows received, not page number times page size. With
            // full pages of 40 it runs 0, 40, 80, and a short page in the middle would not leave a
            // gap.
            r.Start = int(held.size());
            r.Count = pageSize;
            const auto env = decoded<RequestResult<QList<T>>>(call(route, r));
            EXPECT_LE(env.Data.value_or(QList<T>{}).size(), pageSize);
            held += env.Data.value_or(QList<T>{});
            if (!env.CanPaginate) break;
        }
        return held;
    }

    QList<DashboardListItem> counts(const QString& route, const Request& r) {
        return decoded<QList<DashboardListItem>>(call(route, r));
    }
    // A missing label is recorded as a failure, but the test goes on with -1, a value that no list
    // size can equal.
    static int valueOf(const QList<DashboardListItem>& items, const char* label) {
        for (const DashboardListItem& d : items)
            if (d.Label == QLatin1String(label)) return d.Value;
        ADD_FAILURE() << "no count " << label;
        return -1;
    }
};

TEST_F(DataTest, PagingWalksEveryListToItsEndWithNoDuplicateAndNoGap) {
    const Request r = appRequest();
    {
        const auto pages = walk<Job>(QStringLiteral("Jobs/GetJobs"), r, 40);
        // List equality covers order as well as content, so a service that sorted differently from
        // page to page would fail here even with the right set of rows.
        EXPECT_EQ(pages, whole<Job>(QStringLiteral("Jobs/GetJobs"), r));
        EXPECT_EQ(pages.size(), data().jobs.size());
        // A set drops repeats, so its size equals the number of rows only if no job came twice.
        QSet<QUuid> ids;
        for (const Job& j : pages)
            ids.insert(j.Id);
        EXPECT_EQ(ids.size(), pages.size());
    }
    const auto alerts = walk<ChecklistException>(
        QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), r, 40);
    // More than one page of 40 is needed here, or the walk would end after its first call and
    // paging would not be tested.
    EXPECT_GT(alerts.size(), 40);
    EXPECT_EQ(alerts, whole<ChecklistException>(
                          QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), r));
    const auto sites = walk<Site>(QStringLiteral("Sites/GetSites"), r, 20);
    EXPECT_EQ(sites.size(), data().sites.size());
    EXPECT_EQ(sites, whole<Site>(QStringLiteral("Sites/GetSites"), r));
    const auto lines = walk<AnswerItem>(QStringLiteral("Items/GetTransactionList"), r, 20);
    EXPECT_EQ(lines.size(), data().transactions.size());
    EXPECT_EQ(lines, whole<AnswerItem>(QStringLiteral("Items/GetTransactionList"), r));
    const auto held = walk<AnswerItem>(QStringLiteral("Items/GetSiteHoldings"), r, 20);
    // Holdings are not compared with a size from the data set, so this makes sure that at least
    // two pages of 20 were walked.
    EXPECT_GT(held.size(), 20);
    EXPECT_EQ(held, whole<AnswerItem>(QStringLiteral("Items/GetSiteHoldings"), r));
    const auto items = walk<Item>(QStringLiteral("Items/GetItemsFiltered"), r, 50);
    EXPECT_EQ(items.size(), data().items.size());
    EXPECT_EQ(items, whole<Item>(QStringLiteral("Items/GetItemsFiltered"), r));
    Request checklists = r;
    checklists.ID = QStringLiteral("00000000-0000-0000-0000-000000000000");
    const auto rows =
        walk<ChecklistException>(QStringLiteral("Evaluations/GetChecklistByEvaluationId"), checklists, 40);
    EXPECT_EQ(rows, whole<ChecklistException>(QStringLiteral("Evaluations/GetChecklistByEvaluationId"),
                                              checklists));
    // A page past the end is empty and says there is no more.
    Request past = r;
    past.Start = 100000;
    past.Count = 40;
    const auto env = decoded<RequestResult<QList<Job>>>(call(QStringLiteral("Jobs/GetJobs"), past));
    EXPECT_TRUE(env.Data && env.Data->isEmpty());
    EXPECT_FALSE(env.CanPaginate);
}

// Asks for each count and for the list behind it under the same filter, and expects the same
// number. This keeps the dashboard and the screens it leads to in step when either side's
// filtering changes.
TEST_F(DataTest, DashboardCountsEqualWhatTheListsReturnForTheSameFilter) {
    Request all = appRequest();
    Request oneOperator = appRequest();
    // A job's operators are indexes into the data set's users. Taking the first operator of the
    // first job gives a user who surely has work, so the filter does not end in an empty list.
    oneOperator.UserID = guidText(data().users[data().jobs[0].operators[0]].user.ID);
    Request lastMonth = appRequest();
    lastMonth.DateFrom = QStringLiteral("15/05/2026");
    lastMonth.DateTo = QStringLiteral("15/06/2026");
    Request firstMonthOfNinetyDays = appRequest(); // the company's history
    firstMonthOfNinetyDays.DateFrom = QStringLiteral("17/03/2026");
    firstMonthOfNinetyDays.DateTo = QStringLiteral("15/04/2026");
    for (const Request& filter : {all, oneOperator, lastMonth, firstMonthOfNinetyDays}) {
        // The loop runs the same checks for four filters; the trace tells which user and start
        // date a failure belongs to.
        SCOPED_TRACE(filter.UserID.toStdString() + " " + filter.DateFrom.toStdString());
        const auto jobCounts = counts(QStringLiteral("Dashboard/GetJobCounts"), filter);
        // Pairs each dashboard label with the status code the job list filters by. The codes 5 to
        // 8 also occur in the data but have no count checked here, so the total may be lower than
        // the number of jobs.
        const struct {
            const char* label;
            int status;
        } statuses[] = {{"# Jobs Operator Not Started", 1},
                        {"# Jobs Operator In Progress", 2},
                        {"# Jobs Operator Review", 3},
                        {"# Jobs Operator Signed Off", 4},
                        {"# Jobs Closed", 9}};
        int total = 0;
        for (const auto& s : statuses) {
            Request tab = filter;
            // The tab differs from the filter in its status alone, so a difference between count
            // and list cannot come from another field.
            tab.Status = s.status;
            const int listed = int(whole<Job>(QStringLiteral("Jobs/GetJobs"), tab).size());
            EXPECT_EQ(valueOf(jobCounts, s.label), listed) << s.label;
            total += listed;
        }
        // Without this, a filter that matched nothing would pass with zero equal to zero on every
        // label.
        EXPECT_GT(total, 0);
        const auto alertCounts = counts(QStringLiteral("Dashboard/GetAlertCounts"), filter);
        const struct {
            const char* label;
            int priority;
        } levels[] = {
            {"# Critical Alerts", 1}, {"# High Alerts", 2}, {"# Medium Alerts", 3}, {"# Low Alerts", 4}};
        for (const auto& l : levels) {
            Request level = filter;
            // On the alerts route Status carries a priority, not a job status; the loop below
            // confirms that the rows were chosen by PriorityID.
            level.Status = l.priority;
            const auto listed = whole<ChecklistException>(
                QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), level);
            EXPECT_EQ(valueOf(alertCounts, l.label), listed.size()) << l.label;
            for (const ChecklistException& c : listed)
                EXPECT_EQ(c.PriorityID, l.priority);
        }
    }
    // Every priority has alerts in the whole company.
    const auto alertCounts = counts(QStringLiteral("Dashboard/GetAlertCounts"), all);
    for (const DashboardListItem& d : alertCounts)
        EXPECT_GT(d.Value, 0) << d.Label.toStdString();
    // So have None, a code no client knows and no priority at all, which no count counts.
    QSet<qint32> unusual;
    bool without = false;
    for (const ChecklistException& c :
         whole<ChecklistException>(QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), all)) {
        if (!c.PriorityID)
            without = true;
        else if (*c.PriorityID < 1 || *c.PriorityID > 4)
            unusual.insert(*c.PriorityID);
    }
    EXPECT_TRUE(without);
    EXPECT_EQ(unusual, (QSet<qint32>{8, 6}));
}

// Collects the ids of sites, users and templates first, then looks up the references found in
// jobs, alerts and transactions. A generator change that leaves a reference dangling fails here.
TEST_F(DataTest, RecordsReferToRecordsThatExist) {
    const Request r = appRequest();
    QSet<QUuid> sites, users;
    for (const Site& s : whole<Site>(QStringLiteral("Sites/GetSites"), r))
        sites.insert(s.ID);
    for (const User& u : whole<User>(QStringLiteral("Users/GetUsers"), r))
        users.insert(u.ID);
    QSet<QUuid> templates;
    for (const Evaluation& e :
         decoded<QList<Evaluation>>(call(QStringLiteral("Evaluations/GetChecklistListPost/All"), r)))
        templates.insert(e.Id);
    EXPECT_EQ(templates.size(), 30);
    QSet<int> statuses;
    for (const Job& j : whole<Job>(QStringLiteral("Jobs/GetJobs"), r)) {
        statuses.insert(int(j.JobStatus));
        // A job may have no site, so a null id is skipped; an id that is present must be known.
        if (!j.SiteID.isNull()) EXPECT_TRUE(sites.contains(j.SiteID));
        for (const User& u : *j.Operators)
            EXPECT_TRUE(users.contains(u.ID));
    }
    // Equality asks for all nine statuses and no other, so screens can rely on the data having a
    // job in each.
    EXPECT_EQ(statuses, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const ChecklistException& c : whole<ChecklistException>(
             QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), r)) {
        EXPECT_TRUE(templates.contains(c.ChecklistID));
        const JobDetail d =
            decoded<JobDetail>(call(QStringLiteral("Jobs/GetJobDetails/") + guidText(c.JobID), r));
        // This stops the test if the detail belongs to another job, before its logs are
        // dereferenced.
        ASSERT_EQ(d.Id, c.JobID);
        bool found = false; // the alert's answer is in the job's answered checklist
        for (const Log& l : *d.Logs) {
            EXPECT_TRUE(users.contains(l.UserID));
            // A log may have no answered checklist or may belong to another template, and neither
            // can hold this alert's answer.
            if (!l.AnswerEvaluation || l.AnswerEvaluation->EvaluationId != c.ChecklistID) continue;
            // One answer with text anywhere in the sections is enough. An answered checklist that
            // exists but is blank throughout leaves found false.
            for (const AnswerSection& s : *l.AnswerEvaluation->AnswerSections)
                for (const AnswerSubsection& sub : *s.AnswerSubsections)
                    for (const kelvaro::Answer& a : *sub.Answers)
                        found = found || !a.AnswerText.isEmpty();
        }
        EXPECT_TRUE(found);
        break; // one job in full is enough; the ids above cover the rest
    }
    for (const AnswerItem& t : whole<AnswerItem>(QStringLiteral("Items/GetTransactionList"), r)) {
        EXPECT_TRUE(sites.contains(QUuid::fromString(t.SiteID)));
        // Unlike the site itself, the source site may be empty; it is checked when there is one.
        if (!t.SourceSiteID.isEmpty()) EXPECT_TRUE(sites.contains(QUuid::fromString(t.SourceSiteID)));
    }
}

// The checklists screens have something to show on every tab: each status under several templates,
// and jobs under way whose checklists are in different states.
TEST_F(DataTest, ChecklistsComeInEveryStatusUnderSeveralTemplates) {
    const Request r = appRequest();
    // One pass fills two indexes: by status, to see how many templates each tab can show, and by
    // job, to see which jobs have checklists in different states.
    QHash<int, QSet<QUuid>> templatesOf; // status -> templates with a checklist in it
    QHash<QUuid, QSet<int>> statusesOfJob;
    for (const ChecklistException& c :
         whole<ChecklistException>(QStringLiteral("Evaluations/GetChecklistByEvaluationId"), r)) {
        templatesOf[c.Status].insert(c.ChecklistID);
        statusesOfJob[c.JobID].insert(c.Status);
        // Only what was begun has a start.
        EXPECT_EQ(c.DateStarted.isNoDate(), c.Status == int(ChecklistStatus::NotStarted)) << c.JobReference.toStdString();
    }
    // Sets hold each template once, so three checklists of one template in a status count as one
    // and do not satisfy this.
    for (int status : {1, 2, 3})
        EXPECT_GE(templatesOf.value(status).size(), 3) << status;
    int mixed = 0;
    // A job with statuses 1 and 3 counts as mixed; a job with four checklists all in status 2 does
    // not.
    for (const QSet<int>& statuses : statusesOfJob)
        if (statuses.size() > 1) ++mixed;
    EXPECT_GE(mixed, 3);
}

// Tries one filter at a time, each on a fresh request, so a result cannot be narrowed by the
// filter before it. The tag, date and idle-site lists must also be non-empty, as the loops over
// them would otherwise check nothing.
TEST_F(DataTest, FiltersNarrowTheListsToWhatTheyName) {
    Request byTag = appRequest();
    byTag.TagID = QList<QString>{guidText(data().generalTags[0].ID)};
    const auto tagged = whole<Job>(QStringLiteral("Jobs/GetJobs"), byTag);
    EXPECT_FALSE(tagged.isEmpty());
    for (const Job& j : tagged) {
        // The tag is looked up in the job's detail, fetched without the tag filter, so the check
        // does not rest on the list that is being tested.
        const JobDetail d =
            decoded<JobDetail>(call(QStringLiteral("Jobs/GetJobDetails/") + guidText(j.Id), appRequest()));
        EXPECT_TRUE(d.Tags->contains(data().generalTags[0]));
    }
    Request week = appRequest();
    // Dates are written day first, so this is 8 to 14 June 2026. Jobs expected on either end day
    // are accepted.
    week.DateFrom = QStringLiteral("08/06/2026");
    week.DateTo = QStringLiteral("14/06/2026");
    const auto inWeek = whole<Job>(QStringLiteral("Jobs/GetJobs"), week);
    EXPECT_FALSE(inWeek.isEmpty());
    for (const Job& j : inWeek) {
        const QDate d = j.ExpectedStartDate.toQDateTime().date();
        EXPECT_TRUE(d >= QDate(2026, 6, 8) && d <= QDate(2026, 6, 14)) << d.toString().toStdString();
    }
    Request search = appRequest();
    search.Search = data().jobs[3].job.Reference;
    search.SearchFieldType = SearchFieldType::JobRef;
    // Exactly one hit means that references must be unique in the data, and that the search must
    // not return jobs whose reference merely resembles this one.
    EXPECT_EQ(whole<Job>(QStringLiteral("Jobs/GetJobs"), search).size(), 1);
    Request noJobs = appRequest();
    noJobs.SitesWithNoJobs = true;
    const auto idle = whole<Site>(QStringLiteral("Sites/GetSites"), noJobs);
    EXPECT_FALSE(idle.isEmpty());
    for (const Site& s : idle)
        EXPECT_EQ(s.NumberOfJobs, 0);
}

// Changes jobs through the service and then reads them back by several routes, to show that list,
// detail and counts answer from the same state. The steps run in order on one company: later ones
// choose from the list read after the deletion.
TEST_F(DataTest, JobActionsChangeEveryAnswerThatShowsTheJob) {
    const Request all = appRequest();
    const auto before = whole<Job>(QStringLiteral("Jobs/GetJobs"), all);
    // Taken before the deletion, because the data has no fixed number of signed-off jobs; the
    // later check compares against this value less one.
    const auto countsBefore = counts(QStringLiteral("Dashboard/GetJobCounts"), all);
    // Delete a signed-off job.
    Job doomed;
    // There is no break, so the last signed-off job in the list is the one used.
    for (const Job& j : before)
        if (j.JobStatus == JobStatus::OperatorSignedOff) doomed = j;
    ASSERT_EQ(call(QStringLiteral("Jobs/DeleteJobFromApp/") + guidText(doomed.Id)).status, 200);
    const auto after = whole<Job>(QStringLiteral("Jobs/GetJobs"), all);
    EXPECT_EQ(after.size(), before.size() - 1);
    for (const Job& j : after)
        EXPECT_NE(j.Id, doomed.Id);
    EXPECT_EQ(call(QStringLiteral("Jobs/GetJobDetails/") + guidText(doomed.Id), all).status, 404);
    EXPECT_EQ(valueOf(counts(QStringLiteral("Dashboard/GetJobCounts"), all), "# Jobs Operator Signed Off"),
              valueOf(countsBefore, "# Jobs Operator Signed Off") - 1);
    // Deleting again must give 404, which shows that the job is really gone and that a repeated
    // request is not reported as a success.
    EXPECT_EQ(call(QStringLiteral("Jobs/DeleteJobFromApp/") + guidText(doomed.Id)).status, 404);

    // Send one back: it is in review everywhere.
    Job back;
    // Chooses from the list read after the deletion, so the job just removed cannot be picked.
    for (const Job& j : after)
        if (j.JobStatus == JobStatus::OperatorSignedOff) back = j;
    ASSERT_EQ(call(QStringLiteral("Jobs/SendJobsBackToOperator"), QList<Job>{back}).status, 200);
    EXPECT_EQ(
        decoded<JobDetail>(call(QStringLiteral("Jobs/GetJobDetails/") + guidText(back.Id), all)).JobStatus,
        JobStatus::OperatorReview);
    // The detail has shown the new status; the list filtered by that status must now contain the
    // job as well.
    Request review = all;
    review.Status = int(JobStatus::OperatorReview);
    bool listed = false;
    for (const Job& j : whole<Job>(QStringLiteral("Jobs/GetJobs"), review))
        listed = listed || j.Id == back.Id;
    EXPECT_TRUE(listed);

    // Re-assign one: the new operator and the manager's notes show in the list and the detail.
    Job moved = after.first();
    const User& to = data().users[7].user;
    // The edited job is sent whole, with the note added to its existing comments. The detail must
    // later show exactly this text, so earlier comments have to survive the re-assignment.
    moved.Comments += QStringLiteral("\n\nPlease take this one");
    // Clears the download date in the copy that is sent; the detail below must come back without
    // one too.
    moved.DownloadedToAppDate.reset();
    ASSERT_EQ(call(QStringLiteral("Jobs/ReassignJobs/") + guidText(to.ID) + QStringLiteral("/True"),
                   QList<Job>{moved})
                  .status,
              200);
    const JobDetail d =
        decoded<JobDetail>(call(QStringLiteral("Jobs/GetJobDetails/") + guidText(moved.Id), all));
    // Re-assigning replaces the operators and does not add to them, so exactly one is expected.
    // The assert also guards the call to first() below.
    ASSERT_EQ(d.Operators->size(), 1);
    EXPECT_EQ(d.Operators->first().ID, to.ID);
    EXPECT_EQ(d.Comments, moved.Comments);
    EXPECT_FALSE(d.DownloadedToAppDate.has_value());
    Request theirs = all;
    theirs.UserID = guidText(to.ID);
    listed = false;
    for (const Job& j : whole<Job>(QStringLiteral("Jobs/GetJobs"), theirs))
        listed = listed || j.Id == moved.Id;
    EXPECT_TRUE(listed);
    // An unknown job changes nothing.
    Job stranger;
    stranger.Id = QUuid::createUuid();
    EXPECT_EQ(call(QStringLiteral("Jobs/SendJobsBackToOperator"), QList<Job>{back, stranger}).status, 404);
}

// Takes the first Boolean, Option and Number question of one template and compares three routes
// for each: the table of answers, the pivot that counts them and the list filtered by one answer.
// The table serves as the reference for the other two.
TEST_F(DataTest, AnalyticsAreComputedFromTheAnswers) {
    const Evaluation& tpl = data().templates[0].evaluation;
    // Returns the first question of the type in template order, or a default one if there is none,
    // which the assert on the table is there to catch.
    const auto questionOfType = [&](QuestionTypeId type) {
        for (const Section& s : *tpl.Sections)
            for (const Subsection& sub : *s.Subsections)
                for (const Question& q : *sub.Questions)
                    if (q.QuestionTypeId == type) return q;
        return Question{};
    };
    for (QuestionTypeId type : {QuestionTypeId::Boolean, QuestionTypeId::Option, QuestionTypeId::Number}) {
        SCOPED_TRACE(int(type));
        const Question q = questionOfType(type);
        AnalyticsRequest a;
        a.EvaluationID = guidText(tpl.Id);
        a.QuestionID = guidText(q.Id);
        a.QuestionTypeID = type;
        Request r = appRequest(0, 100000);
        // appRequest fills in a status list; it is removed so that these analytics requests carry
        // none.
        r.JobStatus.reset();
        r.ARequests = QList<AnalyticsRequest>{a};
        const auto table =
            decoded<QList<AnalyticsResult>>(call(QStringLiteral("Jobs/GetTableAnalyticsList"), r));
        ASSERT_FALSE(table.isEmpty());
        // The pivot counts every answer the table lists.
        QList<AnalyticsRequest> options;
        // Counts the table's rows per distinct answer. Rows of T, T, F and NA, for example, give
        // three options for the pivot, with counts 2, 1 and 1 and a total of 4.
        QHash<QString, int> byAnswer;
        for (const AnalyticsResult& row : table)
            ++byAnswer[row.Answer];
        for (auto it = byAnswer.cbegin(); it != byAnswer.cend(); ++it) {
            AnalyticsRequest o = a;
            o.Answer = it.key();
            // The label is made up so that it differs from the answer, which lets the check below
            // tell which of the two the pivot returned.
            o.Text = QStringLiteral("label ") + it.key();
            options.append(o);
        }
        Request pivot = r;
        pivot.ARequests = options;
        int total = 0;
        const auto pivotRows =
            decoded<QList<AnalyticsResult>>(call(QStringLiteral("Jobs/GetPivotAnalyticsResult"), pivot));
        // Rows and options are compared by position from here on, so the pivot must answer in the
        // order of the request and with one row per option.
        ASSERT_EQ(pivotRows.size(), options.size());
        for (qsizetype i = 0; i < pivotRows.size(); ++i) {
            EXPECT_EQ(pivotRows[i].Count, byAnswer.value(options[i].Answer));
            // For an Option question the pivot shows the label, as the answer itself is the
            // option's id; for the other types it shows the answer unchanged.
            EXPECT_EQ(pivotRows[i].Answer,
                      type == QuestionTypeId::Option ? options[i].Text : options[i].Answer);
            total += pivotRows[i].Count;
        }
        // The options cover each distinct answer once, so a lower total means rows the pivot
        // missed and a higher one means rows it counted twice.
        EXPECT_EQ(total, table.size());
        // The filtered list is the table's rows with the chosen answer.
        Request filtered = r;
        // The answer is set this late because the table and pivot requests were built from copies
        // of this object and must not be limited to one answer.
        a.Answer = table.first().Answer;
        filtered.ARequests = QList<AnalyticsRequest>{a};
        const auto rows =
            decoded<QList<AnalyticsResult>>(call(QStringLiteral("Jobs/GetFilteredAnalyticsList"), filtered));
        EXPECT_EQ(rows.size(), byAnswer.value(a.Answer));
        for (const AnalyticsResult& row : rows)
            EXPECT_EQ(row.Answer, a.Answer);
    }
}

// Analytics over the filter's longest range, the last 90 days, have answers to show: submitted
// checklists under every template and all through those days, and each kind of answer in a
// believable spread, the poor ones and N/A among them.
TEST_F(DataTest, TheLastNinetyDaysHoldSubmittedChecklistsWithASpreadOfAnswers) {
    // Today is the service's configured day, not the machine's, so the 90 days always cover the
    // generated history.
    const QDate today = service->settings().today;
    Request r = appRequest(0, 100000);
    r.DateFrom = today.addDays(-90).toString(QStringLiteral("dd/MM/yyyy"));
    r.DateTo = today.toString(QStringLiteral("dd/MM/yyyy"));
    QSet<QUuid> templates;
    QList<int> byMonth(3, 0); // submitted in the first, second and last 30 days
    for (const ChecklistException& c :
         whole<ChecklistException>(QStringLiteral("Evaluations/GetChecklistByEvaluationId"), r)) {
        if (c.Status != int(ChecklistStatus::Completed)) continue;
        templates.insert(c.ChecklistID);
        const int ago = int(c.JobExpectedStartDate.toQDateTime().date().daysTo(today));
        // Sorts by age in steps of 30 days: 0 to 29 days ago goes to index 2, 30 to 59 to index 1
        // and 60 to 89 to index 0. Exactly 90 days gives 2 - 3 = -1, which the clamp moves to
        // index 0; without it the index would fall outside the list.
        ++byMonth[std::clamp(2 - ago / 30, 0, 2)];
    }
    // With 30 templates this asks for at least 20 that have a submitted checklist.
    EXPECT_GE(templates.size(), data().templates.size() * 2 / 3);
    for (int month = 0; month < 3; ++month)
        EXPECT_GE(byMonth[month], 30) << month;

    // Every question of the first template, by type: what its answers were across those days.
    r.JobStatus.reset();
    const Evaluation& tpl = data().templates[0].evaluation;
    QHash<int, QHash<QString, int>> byType;
    for (const Section& s : *tpl.Sections)
        for (const Subsection& sub : *s.Subsections)
            for (const Question& q : *sub.Questions) {
                AnalyticsRequest a;
                a.EvaluationID = guidText(tpl.Id);
                a.QuestionID = guidText(q.Id);
                a.QuestionTypeID = q.QuestionTypeId;
                // Asks about one question at a time, so the rows that come back can be filed under
                // that question's type.
                r.ARequests = QList<AnalyticsRequest>{a};
                for (const AnalyticsResult& row :
                     decoded<QList<AnalyticsResult>>(call(QStringLiteral("Jobs/GetTableAnalyticsList"), r))) {
                    QString answer = row.Answer;
                    // Nearly every date is a different string, so real dates are merged into one
                    // key. The answer N stays apart, as the table below expects both.
                    if (q.QuestionTypeId == QuestionTypeId::Date && answer != QLatin1String("N"))
                        answer = QStringLiteral("a date");
                    // Option answers are ids that differ from question to question. Replacing them
                    // with the option's number lets several questions share a tally, so the id of
                    // option number 2 counts as 2.
                    if (q.QuestionTypeId == QuestionTypeId::Option)
                        for (const QuestionOption& o : *q.QuestionOptions)
                            if (guidText(o.Id) == answer) answer = QString::number(o.No);
                    ++byType[int(q.QuestionTypeId)][answer];
                }
            }
    // The limits of the spread for each question type. An empty common answer means that none is
    // expected to lead, as with ratings. Changing the generator's weights may mean changing these
    // percentages.
    const struct {
        QuestionTypeId type;
        QStringList answers; // all of them given
        QString common;      // the most common one, if it is plain
        int commonAtMost;    // its share, in percent: a spread, not one answer
    } spreads[] = {
        {QuestionTypeId::Boolean, {"T", "F", "NA"}, "T", 85},
        {QuestionTypeId::RAG, {"G", "A", "R", "NA"}, "G", 75},
        {QuestionTypeId::Rating, {"1", "2", "3", "4", "5"}, "", 50},
        {QuestionTypeId::Option, {"1", "2", "3"}, "1", 65},
        {QuestionTypeId::Number, {"0", "1", "2", "3"}, "0", 70}, // faults found: mostly none
        {QuestionTypeId::Date, {"a date", "N"}, "a date", 98},
    };
    for (const auto& c : spreads) {
        SCOPED_TRACE(int(c.type));
        const QHash<QString, int>& given = byType.value(int(c.type));
        int total = 0, most = 0;
        QString mostGiven;
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            total += it.value();
            // On a tie the answer met first stays in front, and the hash has no fixed order, so a
            // type with a named common answer needs a clear lead in the data.
            if (it.value() > most) {
                most = it.value();
                mostGiven = it.key();
            }
        }
        for (const QString& answer : c.answers)
            EXPECT_GT(given.value(answer), 0) << answer.toStdString();
        if (!c.common.isEmpty()) EXPECT_EQ(mostGiven, c.common);
        // Compares in whole numbers to avoid rounding: with a limit of 85, 84 of 100 gives 8400
        // against 8500 and passes, while 86 gives 8600 and fails. A total of zero would pass here,
        // but the checks for given answers have failed by then.
        EXPECT_LE(most * 100, total * c.commonAtMost) << most << " of " << total;
    }
}

// Builds the company directly at scale 2, eight times the 0.25 that smallCompany sets. Sites go
// from 30 to 240 and transactions from 250 to 2000.
TEST(DataSetTest, ScaleSizesTheCompany) {
    DemoSettings s = smallCompany();
    s.scale = 2;
    const DataSet big(s);
    EXPECT_EQ(big.jobs.size(), 1500); // 1,200 around today and 300 in the month before
    EXPECT_EQ(big.sites.size(), 240);
    EXPECT_EQ(big.transactions.size(), 2000);
    EXPECT_EQ(big.users.size(), 40);
    EXPECT_EQ(big.teams.size(), 6); // five teams and the company-wide one
    EXPECT_EQ(big.templates.size(), 30);
    // Gathers the question types used across all templates; twelve must occur, so that every one
    // of those kinds can be seen in some checklist.
    QSet<int> types;
    for (const DemoTemplate& t : big.templates)
        for (const QuestionRef& ref : t.questions)
            types.insert(int(questionOf(t, ref).QuestionTypeId));
    EXPECT_EQ(types.size(), 12);
}

} // namespace kelvaro::demo::testing

namespace kelvaro::demo::testing {

TEST(RequestDates, TheShortDatesAppsWriteAreRead) {
    DemoSettings s = smallCompany();
    // Date reading needs a data set only for its settings, so the company is kept very small to
    // build quickly.
    s.scale = 0.02;
    s.dateFormats = DemoSettings::commonDateFormats();
    const DataSet data(s);
    // The order of the formats decides unclear dates: 3/4/2026 is 3 April, so day first is tried
    // before month first. 12/23/2026 has no month 23 and can only match month first.
    const struct {
        const char* text;
        QDate expected;
    } cases[] = {{"23/12/2026", {2026, 12, 23}}, {"3/4/2026", {2026, 4, 3}},
                 {"2026-12-23", {2026, 12, 23}}, {"2026/12/23", {2026, 12, 23}},
                 {"23.12.2026", {2026, 12, 23}}, {"23 Dec 2026", {2026, 12, 23}},
                 {"12/23/2026", {2026, 12, 23}}, {"01/01/2016", {2016, 1, 1}}};
    for (const auto& c : cases) {
        // A new query for each text keeps an error from one case out of the next.
        Query q(data, Request{});
        EXPECT_EQ(q.date(QString::fromLatin1(c.text), "DateFrom"), c.expected) << c.text;
        EXPECT_TRUE(q.error().isEmpty()) << c.text;
    }
    Query q(data, Request{});
    // Text that fits no format gives no date and also sets the error, so a caller can tell it from
    // a date that was read.
    EXPECT_FALSE(q.date(QStringLiteral("yesterday"), "DateFrom").has_value());
    EXPECT_FALSE(q.error().isEmpty());
    // By default the system's own pattern is tried first, as the app writes in it.
    QString system = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The system's short pattern may have a two-digit year; any run of y becomes yyyy, so dd/MM/yy
    // turns into dd/MM/yyyy before the comparison.
    system.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    EXPECT_EQ(DemoSettings::defaultDateFormats().first(), system);
}

} // namespace kelvaro::demo::testing
