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
const QStringList NoTag = {QStringLiteral("")};

class SyncListsTest : public SyncTest {};

} // namespace

TEST_F(SyncListsTest, JobsPagesAppendAndTheThirdPageAsksFromEighty) {
    registerManager();
    allDates();
    globals.Request.Overdue = false;
    globals.Request.JobsInPendingState = false;
    QList<bool> more;
    for (int page = 0; page < 4; ++page) {
        wait(sync->LoadJobs());
        ASSERT_FALSE(api->result);
        more.append(sync->LoadMore);
    }
    // The company has 150 jobs in these dates: the fourth page is the last.
    EXPECT_EQ(more, (QList<bool>{true, true, true, false}));

    ASSERT_EQ(service->requests().size(), 4);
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
    EXPECT_EQ(sent.body, json::write(expected));
    EXPECT_EQ(json::read<Request>(service->requests()[1].body)->Start, 40);
    expected.Start = 120;
    EXPECT_EQ(service->requests().last().body, json::write(expected));
    EXPECT_EQ(json::write(sync->request), json::write(expected)); // the new record became Sync.request

    EXPECT_EQ(sync->jobs.size(), service->api().data().jobs.size());
    QSet<QUuid> ids;
    for (const Job& j : sync->jobs)
        ids.insert(j.Id);
    EXPECT_EQ(ids.size(), sync->jobs.size()) << "pages overlap";

    // Each wrapper: its start line, the spinner around the routine, the done line.
    EXPECT_EQ(console.count(QStringLiteral("---------- Loading Jobs -------------")), 4);
    EXPECT_EQ(console.count(Done), 4);
    EXPECT_FALSE(kit.spinnerShown);
    EXPECT_EQ(kit.spinnerChanges.mid(0, 2), (QList<bool>{true, false}));
}

TEST_F(SyncListsTest, UnsetDatesAreTodayForJobsAndEmptyForTheJobsOfASite) {
    registerManager();
    globals.Request = Request(); // no dates at all
    wait(sync->LoadJobs());
    EXPECT_EQ(lastBody<Request>().DateFrom, dayText(QDate::currentDate()));
    EXPECT_EQ(lastBody<Request>().DateTo, dayText(QDate::currentDate()));

    const auto& data = service->api().data();
    const QUuid siteId = data.sites[0].site.ID;
    const qsizetype before = sync->jobs.size();
    wait(sync->LoadJobsForSite(siteId));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Jobs/GetJobsForSiteFiltered/") +
                                                   siteId.toString(QUuid::WithoutBraces));
    const auto body = lastBody<Request>();
    EXPECT_EQ(body.DateFrom, QStringLiteral(""));
    EXPECT_EQ(body.DateTo, QStringLiteral(""));
    EXPECT_EQ(body.Search, QStringLiteral(""));
    EXPECT_EQ(body.Start, 0);
    EXPECT_EQ(body.Count, 100000);
    EXPECT_GE(sync->jobs.size(), before); // appended, never emptied
    for (qsizetype i = before; i < sync->jobs.size(); ++i)
        EXPECT_EQ(sync->jobs[i].SiteID, siteId);
}

TEST_F(SyncListsTest, AFailedLoadKeepsTheListAndFlagAndWritesNoDoneLine) {
    registerManager();
    allDates();
    wait(sync->LoadSites());
    ASSERT_FALSE(api->result);
    const QList<Site> held = sync->sites;
    const bool more = sync->LoadMore;
    ASSERT_EQ(held.size(), 20);
    EXPECT_EQ(lastBody<Request>().Count, 20);

    service->addFault(*demo::parseFault(QStringLiteral("Sites/GetSites=500")));
    console.clear();
    wait(sync->LoadSites());
    ASSERT_TRUE(api->result);
    EXPECT_EQ(sync->sites, held);
    EXPECT_EQ(sync->LoadMore, more);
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
    wait(sync->LoadJobs());
    EXPECT_EQ(sync->status, CompanyStatus::Default);
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/main/")));

    Company custom = service->api().data().company;
    custom.Status = qint16(CompanyStatus::Custom);
    ASSERT_TRUE(AdapterFs::Save(custom).ok());
    wait(sync->LoadSites());
    EXPECT_EQ(sync->status, CompanyStatus::Custom);
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
    // A user-check wrapper keeps the status the last one read.
    wait(sync->LoadUsers());
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
}

TEST_F(SyncListsTest, StockListsEmptyFirstOnlyWithoutMore) {
    registerManager();
    allDates();
    struct Case {
        QCoro::Task<Sync::Page<AnswerItem>> (Sync::*load)(bool, bool);
        const char* path;
        int sortColumn;
    };
    const Case cases[] = {{&Sync::LoadTransactions, "/main/api/Items/GetTransactionList", 0},
                          {&Sync::LoadTotalHoldings, "/main/api/Items/GetStockTotalHoldings", 2},
                          {&Sync::LoadSiteTotalHoldings, "/main/api/Items/GetSiteHoldings", 2}};
    for (const Case& c : cases) {
        sync->items = QList<AnswerItem>(3); // rows of another list
        wait((sync.get()->*c.load)(false, true));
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
        const qsizetype first = sync->items.size();
        EXPECT_EQ(first, 20) << c.path;

        wait((sync.get()->*c.load)(true, true));
        EXPECT_EQ(lastBody<Request>().Start, first) << c.path;
        EXPECT_GT(sync->items.size(), first) << c.path;
    }
    // The transactions list fills its own defaults.
    wait(sync->LoadTransactions(false));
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
    globals.Request.ChecklistStatus = QList<qint32>{3};
    wait(sync->LoadChecklists(QUuid()));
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
    ASSERT_FALSE(sync->checklists.isEmpty());
    for (const ChecklistException& c : sync->checklists)
        EXPECT_EQ(c.Status, 3);

    const QUuid tpl = service->api().data().templates[0].evaluation.Id;
    const qsizetype held = sync->checklists.size();
    wait(sync->LoadChecklists(tpl));
    body = lastBody<Request>();
    EXPECT_EQ(body.ID, tpl.toString(QUuid::WithoutBraces));
    EXPECT_EQ(body.EvaluationID, tpl.toString(QUuid::WithoutBraces));
    EXPECT_EQ(body.Start, held); // not emptied: the screen empties it for a first page
}

TEST_F(SyncListsTest, ChecklistsOfAJobAreConvertedRows) {
    registerManager();
    allDates();
    wait(sync->LoadJobs());
    ASSERT_FALSE(sync->jobs.isEmpty());
    const auto withChecklists = std::find_if(sync->jobs.cbegin(), sync->jobs.cend(), [](const Job& j) {
        return j.ChecklistList && j.ChecklistList->size() >= 1 && j.Operators && !j.Operators->isEmpty();
    });
    ASSERT_NE(withChecklists, sync->jobs.cend());
    const Job job = *withChecklists;
    wait(sync->LoadChecklistsForJob(job));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Evaluations/GetChecklistsForJobNoScore/") +
                  job.Id.toString(QUuid::WithoutBraces));
    const auto body = lastBody<Request>();
    EXPECT_EQ(body.DateFrom, Culture::current().format(job.CreateDate, u"d"));
    EXPECT_EQ(body.DateTo, dayText(QDate::currentDate()));
    EXPECT_EQ(body.ID, QStringLiteral(""));
    EXPECT_EQ(body.JobStatus, QList<qint32>{0});
    EXPECT_EQ(body.Count, 100000);
    ASSERT_FALSE(sync->checklists.isEmpty());
    const User& op = job.Operators->first();
    for (const ChecklistException& c : sync->checklists) {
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
