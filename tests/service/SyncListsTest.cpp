// The download routines of the lists: what they send, where the answer goes, paging and copy modes.
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "display/Culture.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "testing/QtPrinters.h"

#include <QSet>

#include <algorithm>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

const QString Done = QStringLiteral("---------- Done -------------");
// An unset tag filter goes out as a list holding one empty text, which is not the same JSON as an
// empty list.
const QStringList NoTag = {QStringLiteral("")};

class SyncListsTest : public SyncTest {};

} // namespace

TEST_F(SyncListsTest, JobsPagesFollowEachOtherAndTheThirdPageAsksFromEighty) {
    registerManager();
    allDates();
    globals.Request.Overdue = false;
    globals.Request.JobsInPendingState = false;
    QList<bool> more;
    QList<Job> jobs;
    for (int page = 0; page < 4; ++page) {
        // The start is the count of rows already held. With 40 rows a page over 150 jobs the calls
        // ask from 0, 40, 80 and 120, and the last one brings 30 rows and no further page.
        const Sync::Page<Job> got = jobsPage(int(jobs.size()));
        ASSERT_FALSE(api->result);
        jobs += rowsOf(got);
        more.append(canPaginate(got));
    }
    // The company has 150 jobs in these dates: the fourth page is the last.
    EXPECT_EQ(more, (QList<bool>{true, true, true, false}));

    ASSERT_EQ(service->requests().size(), 4);
    // Index 2 is the third page. Its start of 80 tells a row offset apart from a page number,
    // which would be 2, and from a page size, which is 40.
    const auto& sent = service->requests()[2];
    EXPECT_EQ(sent.path, QStringLiteral("/main/api/Jobs/GetJobs"));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("AuthToken"), json::write(token));
    EXPECT_EQ(sent.header("User-Agent"), "+(kelvarolead/android/1.4.2/" + managerId().toUtf8() + ")");

    // From the filter, with the defaults for what it leaves unset.
    Request expected;
    expected.Start = 80;
    expected.Count = 40;
    expected.Value = Values::Job;
    expected.DateFrom = globals.Request.DateFrom;
    expected.DateTo = globals.Request.DateTo;
    expected.UserID = expected.TeamID = expected.EvaluationID = expected.ProjectID = expected.Search =
        expected.ItemID = expected.ProjectGroupID = QStringLiteral("");
    expected.TagID = expected.SiteTagID = NoTag;
    // Comparing the whole JSON text checks the fields that are not set above as well: a value that
    // leaks in from the filter changes the text and fails the test.
    EXPECT_EQ(sent.body, json::write(expected));
    EXPECT_EQ(json::read<Request>(service->requests()[1].body)->Start, 40);
    // Only the start differs between the third and the fourth request, so the same record serves
    // again, and it is also what sync->request must hold after the last page.
    expected.Start = 120;
    EXPECT_EQ(service->requests().last().body, json::write(expected));
    EXPECT_EQ(json::write(sync->request), json::write(expected)); // the new record became Sync.request

    EXPECT_EQ(jobs.size(), service->api().data().jobs.size());
    QSet<QUuid> ids;
    for (const Job& j : jobs)
        ids.insert(j.Id);
    // Together with the total above, this shows that each job arrived exactly once: an overlap
    // that hid a gap would keep the total at 150 but shrink the set.
    EXPECT_EQ(ids.size(), jobs.size()) << "pages overlap";

    // Each wrapper: its start line, the spinner around the routine, the done line.
    EXPECT_EQ(console.count(QStringLiteral("---------- Loading Jobs -------------")), 4);
    EXPECT_EQ(console.count(Done), 4);
    EXPECT_FALSE(kit.spinnerShown);
    EXPECT_EQ(kit.spinnerChanges.mid(0, 2), (QList<bool>{true, false}));
}

TEST_F(SyncListsTest, UnsetDatesAreTodayForJobsAndEmptyForTheJobsOfASite) {
    registerManager();
    globals.Request = Request(); // no dates at all
    jobsPage();
    EXPECT_EQ(lastBody<Request>().DateFrom, dayText(QDate::currentDate()));
    EXPECT_EQ(lastBody<Request>().DateTo, dayText(QDate::currentDate()));

    const auto& data = service->api().data();
    const QUuid siteId = data.sites[0].site.ID;
    // The jobs of a site come in one request and not in pages: it starts at 0 and asks for up to
    // 100000 rows. The unset dates go out empty here, where the jobs page above fills in today.
    const Loaded<QList<Job>> atSite = wait(sync->LoadJobsForSite(siteId));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Jobs/GetJobsForSiteFiltered/") +
                                                   siteId.toString(QUuid::WithoutBraces));
    const auto body = lastBody<Request>();
    EXPECT_EQ(body.DateFrom, QStringLiteral(""));
    EXPECT_EQ(body.DateTo, QStringLiteral(""));
    EXPECT_EQ(body.Search, QStringLiteral(""));
    EXPECT_EQ(body.Start, 0);
    EXPECT_EQ(body.Count, 100000);
    ASSERT_TRUE(atSite.get());
    for (const Job& j : *atSite.value)
        EXPECT_EQ(j.SiteID, siteId);
}

TEST_F(SyncListsTest, AFailedLoadHandsBackNoPageAndWritesNoDoneLine) {
    registerManager();
    allDates();
    const Sync::Page<Site> first = wait(sync->LoadSites(0, sync->SitesRequest(globals.Request)));
    ASSERT_FALSE(api->result);
    ASSERT_EQ(rowsOf(first).size(), 20);
    EXPECT_EQ(lastBody<Request>().Count, 20);

    service->addFault(*demo::parseFault(QStringLiteral("Sites/GetSites=500")));
    // The first load wrote its own start and done lines. Clearing them leaves just the failed
    // load's output for the comparison below, where a done line would make a second entry.
    console.clear();
    const Sync::Page<Site> second = wait(sync->LoadSites(20, sync->SitesRequest(globals.Request)));
    ASSERT_TRUE(api->result);
    EXPECT_TRUE(second.failed());
    EXPECT_FALSE(second.value);
    EXPECT_EQ(console, QStringList{QStringLiteral("---------- Loading Sites -------------")});
    EXPECT_FALSE(kit.spinnerShown);
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Connection to Servers"));
}

TEST_F(SyncListsTest, CompanyStatusWrappersReadTheStoredCompanyEachTime) {
    registerManager();
    allDates();
    // No company stored: the main base.
    for (const QString& path : AdapterFs::Dir<Company>())
        AdapterFs::Delete(path);
    jobsPage();
    // With nothing stored the status falls back to Default, and the address base follows it:
    // Default gives /main/, Custom gives /alt/.
    EXPECT_EQ(sync->status, CompanyStatus::Default);
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/main/")));

    // This is a copy, so only the stored company becomes Custom and the demo service's own record
    // keeps its status.
    Company custom = service->api().data().company;
    custom.Status = qint16(CompanyStatus::Custom);
    ASSERT_TRUE(AdapterFs::Save(custom).ok());
    wait(sync->LoadSites(0, sync->SitesRequest(globals.Request)));
    EXPECT_EQ(sync->status, CompanyStatus::Custom);
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
    // A user-check wrapper keeps the status the last one read.
    wait(sync->LoadUsers());
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
}

TEST_F(SyncListsTest, StockListsAskFromTheStartGiven) {
    registerManager();
    allDates();
    struct Case {
        // load is a pointer to a member and needs the Sync object at the call, while request is a
        // plain function pointer, so the request builders listed below have to stay static
        // members.
        QCoro::Task<Sync::Page<AnswerItem>> (Sync::*load)(int, Request, bool);
        Request (*request)(const Request&);
        const char* path;
        int sortColumn;
    };
    const Case cases[] = {
        {&Sync::LoadTransactions, &Sync::TransactionsRequest, "/main/api/Items/GetTransactionList", 0},
        {&Sync::LoadTotalHoldings, &Sync::HoldingsRequest, "/main/api/Items/GetStockTotalHoldings", 2},
        {&Sync::LoadSiteTotalHoldings, &Sync::HoldingsRequest, "/main/api/Items/GetSiteHoldings", 2}};
    for (const Case& c : cases) {
        const QList<AnswerItem> firstRows =
            rowsOf(wait((sync.get()->*c.load)(0, c.request(globals.Request), true)));
        ASSERT_FALSE(api->result) << c.path;
        EXPECT_EQ(service->requests().last().path, QLatin1String(c.path));
        auto body = lastBody<Request>();
        EXPECT_EQ(body.Start, 0) << c.path;
        EXPECT_EQ(body.Count, 20);
        EXPECT_EQ(body.SearchFieldType, SearchFieldType::ItemNameAndCode);
        EXPECT_EQ(body.SortColumn, c.sortColumn);
        EXPECT_TRUE(body.Ascending);
        EXPECT_EQ(body.Search, QStringLiteral(""));
        EXPECT_EQ(body.ItemCategoryID, QStringLiteral(""));
        // The second call starts at the number of rows the first one returned, 20. If the start
        // were dropped from the request, the same page would come back and its first row would
        // equal the earlier first row.
        const int first = int(firstRows.size());
        EXPECT_EQ(first, 20) << c.path;

        const QList<AnswerItem> next =
            rowsOf(wait((sync.get()->*c.load)(first, c.request(globals.Request), true)));
        EXPECT_EQ(lastBody<Request>().Start, first) << c.path;
        EXPECT_FALSE(next.isEmpty()) << c.path;
        EXPECT_NE(next.first(), firstRows.first()) << c.path;
    }
    // The transactions list fills its own defaults.
    wait(sync->LoadTransactions(0, Sync::TransactionsRequest(globals.Request)));
    const auto body = lastBody<Request>();
    EXPECT_EQ(body.TransactionType, QList<qint32>{});
    EXPECT_EQ(body.SiteID, QStringLiteral(""));
    EXPECT_EQ(body.SourceSiteID, QStringLiteral(""));
    EXPECT_EQ(body.TeamID, QStringLiteral(""));
}

TEST_F(SyncListsTest, ChecklistsOfAllTemplatesSendTheZeroGuidAndNoEvaluation) {
    registerManager();
    allDates();
    globals.Request.UserID = QStringLiteral("someone-else");
    // Status 3 is carried through to the body, and the rows that come back must all have it, so
    // both the sending and the service's filtering are covered.
    globals.Request.ChecklistStatus = QList<qint32>{3};
    // A null template means all templates. It is sent as the all-zero identifier in ID, while
    // EvaluationID stays empty; a real template, further down, fills both fields.
    const QList<ChecklistException> all =
        rowsOf(wait(sync->LoadChecklists(0, Sync::ChecklistsRequest(globals.Request, QUuid()))));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Evaluations/GetChecklistByEvaluationId"));
    auto body = lastBody<Request>();
    EXPECT_EQ(body.ID, QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(body.EvaluationID, QStringLiteral(""));
    EXPECT_EQ(body.UserID, managerId()); // the signed-in manager, not the filter's operator
    EXPECT_EQ(body.JobStatus, QList<qint32>{0});
    EXPECT_EQ(body.ChecklistStatus, QList<qint32>{3});
    EXPECT_EQ(body.Count, 40);
    ASSERT_FALSE(all.isEmpty());
    for (const ChecklistException& c : all)
        EXPECT_EQ(c.Status, 3);

    const QUuid tpl = service->api().data().templates[0].evaluation.Id;
    wait(sync->LoadChecklists(40, Sync::ChecklistsRequest(globals.Request, tpl)));
    body = lastBody<Request>();
    EXPECT_EQ(body.ID, tpl.toString(QUuid::WithoutBraces));
    EXPECT_EQ(body.EvaluationID, tpl.toString(QUuid::WithoutBraces));
    EXPECT_EQ(body.Start, 40); // the start asked for
}

TEST_F(SyncListsTest, ChecklistsOfAJobAreConvertedRows) {
    registerManager();
    allDates();
    const QList<Job> jobs = rowsOf(jobsPage());
    ASSERT_FALSE(jobs.isEmpty());
    // The checks below read the first operator's name and expect at least one row, so the search
    // takes a job that has both a checklist and an operator.
    const auto withChecklists = std::find_if(jobs.cbegin(), jobs.cend(), [](const Job& j) {
        return j.ChecklistList && j.ChecklistList->size() >= 1 && j.Operators && !j.Operators->isEmpty();
    });
    ASSERT_NE(withChecklists, jobs.cend());
    const Job job = *withChecklists;
    const Loaded<QList<ChecklistException>> rows = wait(sync->LoadChecklistsForJob(job));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Evaluations/GetChecklistsForJobNoScore/") +
                  job.Id.toString(QUuid::WithoutBraces));
    const auto body = lastBody<Request>();
    // The range runs from the day the job was created, in the short date form of the current
    // culture, up to today. The filter's own dates, set by allDates, are not used.
    EXPECT_EQ(body.DateFrom, Culture::current().format(job.CreateDate, u"d"));
    EXPECT_EQ(body.DateTo, dayText(QDate::currentDate()));
    EXPECT_EQ(body.ID, QStringLiteral(""));
    EXPECT_EQ(body.JobStatus, QList<qint32>{0});
    EXPECT_EQ(body.Count, 100000);
    ASSERT_TRUE(rows.get() && !rows.value->isEmpty());
    const User& op = job.Operators->first();
    for (const ChecklistException& c : *rows.value) {
        // Each row pairs a checklist with the job passed to the call, so the job fields are the
        // same on every row. The operator is the job's first one, even where several are assigned.
        EXPECT_EQ(c.JobID, job.Id);
        EXPECT_EQ(c.JobReference, job.Reference);
        EXPECT_EQ(c.JobOrderNumber, job.OrderNumber);
        EXPECT_EQ(c.SiteName, job.SiteName);
        EXPECT_EQ(c.Operator, op.FirstName + QLatin1Char(' ') + op.LastName);
    }
}

TEST(ConvertToChecklistException, StatusFollowsThePercentage) {
    Job job;
    job.Id = QUuid::createUuid();
    Checklist k;
    k.ID = QUuid::createUuid();
    k.Name = QStringLiteral("Daily check");
    k.LogTypeID = 5;
    // Pairs of percentage and expected status, taken at the edges: 0 gives 1, both 1 and 99 give
    // 2, exactly 100 gives 3, and 120, above the range, gives 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {99, 2}, {100, 3}, {120, 0}};
    for (const auto& [percent, status] : cases) {
        k.PercentageComplete = percent;
        const ChecklistException c = Sync::ConvertToChecklistException(k, job);
        EXPECT_EQ(c.Status, status) << percent;
        EXPECT_EQ(c.PercentageComplete, percent);
    }
    const ChecklistException c = Sync::ConvertToChecklistException(k, job);
    EXPECT_EQ(c.ChecklistID, k.ID);
    EXPECT_EQ(c.ChecklistName, QStringLiteral("Daily check"));
    EXPECT_EQ(c.LogTypeID, 5);
    EXPECT_EQ(c.Operator, QStringLiteral("")); // no operator: the empty text
    EXPECT_TRUE(c.Answer.isNull());
}
