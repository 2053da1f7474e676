// Lookups, filter lists, the dashboard and analytics: shared requests, follow-ups, copy modes.
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "display/Culture.h"
#include "storage/AdapterLocal.h"
#include "testing/QtPrinters.h"

#include <QCollator>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// The tests here start with a registered manager and a filter over every demo date. Faults given
// to fault() add up, so a test can make several routes fail at once; clearFaults removes them.
class SyncLookupsTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        registerManager();
        allDates();
    }
    void fault(const char* text) { service->addFault(*demo::parseFault(QLatin1String(text))); }
};

} // namespace

TEST_F(SyncLookupsTest, TagsComeInTwoRequestsOnTheSharedRequest) {
    const auto& data = service->api().data();
    // This text marks the shared record. If LoadTags built a request of its own, the mark would be
    // missing from the body checked below.
    sync->request.DateFrom = QStringLiteral("left by an earlier operation");
    globals.Request.Search = QString(); // unset: sent as the empty text
    wait(sync->LoadTags());
    ASSERT_FALSE(api->result);
    ASSERT_EQ(paths(), (QStringList{QStringLiteral("/main/api/Tags/GetTags"),
                                    QStringLiteral("/main/api/Tags/GetTags")}));
    const auto first = json::read<Request>(service->requests()[0].body).value();
    const auto second = json::read<Request>(service->requests()[1].body).value();
    EXPECT_EQ(first.TagType, TagType::General);
    EXPECT_EQ(second.TagType, TagType::Site);
    EXPECT_EQ(first.Search, QStringLiteral(""));
    EXPECT_EQ(first.DateFrom, QStringLiteral("left by an earlier operation")); // shared, not new
    // The second request went out with Site, so finding General here means the type is put back
    // once both are done. The next operation on the shared record then does not inherit Site.
    EXPECT_EQ(sync->request.TagType, TagType::General);
    ASSERT_TRUE(sync->lookups.tags);
    EXPECT_EQ(*sync->lookups.tags, data.generalTags + data.siteTags);
    EXPECT_TRUE(sync->lookups.tags.complete());

    // A failure in the second request keeps the general tags, not known whole; the next tag
    // download still asks for the general tags first.
    service->clearRequests();
    // With a count of 1 the first request is answered as usual and the fault is added as the
    // second arrives. The count passes that point once, so clearFaults below ends the failure even
    // though the counting goes on.
    failAfter(1, QStringLiteral("Tags/GetTags=500"));
    wait(sync->LoadTags());
    ASSERT_TRUE(api->result);
    EXPECT_EQ(*sync->lookups.tags, data.generalTags);
    EXPECT_FALSE(sync->lookups.tags.complete());
    service->clearFaults();
    service->clearRequests();
    wait(sync->LoadTags());
    EXPECT_EQ(json::read<Request>(service->requests()[0].body).value().TagType, TagType::General);

    // Tags found for a search text are not every tag.
    globals.Request.Search = QStringLiteral("North");
    ASSERT_TRUE(wait(sync->LoadTags()).ok());
    EXPECT_FALSE(sync->lookups.tags.complete());
}

TEST_F(SyncLookupsTest, TeamsHaveOneAllTeamsEntryWithEveryoneSortedByName) {
    const auto& data = service->api().data();
    wait(sync->LoadTeams());
    ASSERT_FALSE(api->result);
    ASSERT_TRUE(sync->lookups.teams);
    const QList<Team>& teams = *sync->lookups.teams;
    // The demo data already has a team for everyone, so nothing is added and the sizes match. The
    // next test takes that mark away and gets one entry more.
    EXPECT_EQ(teams.size(), data.teams.size());
    EXPECT_EQ(
        std::count_if(teams.cbegin(), teams.cend(), [](const Team& t) { return t.Name == "All Teams"; }), 1);
    // Names are compared by the locale of the current culture, since a plain code-point comparison
    // can order accented or mixed-case names differently from the sorted list. Equal names may
    // stand side by side.
    QCollator collator(Culture::current().locale());
    for (qsizetype i = 1; i < teams.size(); ++i)
        EXPECT_LE(collator.compare(teams[i - 1].Name, teams[i].Name), 0);

    // One request for the list, then one per team; "All Teams" asks for everyone with no TeamID.
    ASSERT_EQ(service->requests().size(), 1 + teams.size());
    EXPECT_EQ(service->requests()[0].path, QStringLiteral("/main/api/Teams/GetTeamsListForUser"));
    EXPECT_EQ(json::read<Request>(service->requests()[0].body)->Count, 100000);
    int everyone = 0;
    for (qsizetype i = 1; i < service->requests().size(); ++i) {
        const auto& r = service->requests()[i];
        const auto body = json::read<Request>(r.body).value();
        if (r.path.endsWith(QLatin1String("/GetDeviceUsersInAllTeams"))) {
            ++everyone;
            EXPECT_EQ(body.TeamID, QStringLiteral(""));
        } else {
            EXPECT_EQ(r.path, QStringLiteral("/main/api/Teams/GetDeviceUsersForTeam"));
            EXPECT_FALSE(body.TeamID.isEmpty());
        }
    }
    EXPECT_EQ(everyone, 1);
    for (const Team& t : teams)
        EXPECT_TRUE(t.DeviceUsers && !t.DeviceUsers->isEmpty()) << t.Name.toStdString();
}

TEST_F(SyncLookupsTest, ATeamListWithoutEveryoneGetsAnAllTeamsEntryInFront) {
    // The company-wide team left out: the app adds its own catch-all with the all-zero GUID.
    auto& data = service->api().data();
    // The data belongs to the running service and is edited in place, before the first request.
    // Renaming the team as well means that an entry called All Teams can come only from LoadTeams.
    data.teams[0].IsEveryone = false;
    data.teams[0].Name = QStringLiteral("Zulu Crew");
    // Request 1 fetches the list, request 2 the users of the added entry, and request 3, for the
    // first real team, fails. So the added entry has its users and the entry after it has none, as
    // checked below.
    failAfter(2, QStringLiteral("Teams/GetDeviceUsersForTeam=500")); // stop after the first team
    wait(sync->LoadTeams());
    ASSERT_TRUE(api->result);
    ASSERT_TRUE(sync->lookups.teams);
    EXPECT_EQ(sync->lookups.teams->size(), data.teams.size() + 1);
    const Team& all = sync->lookups.teams->first(); // not sorted: the routine stopped
    EXPECT_EQ(all.Name, QStringLiteral("All Teams"));
    EXPECT_TRUE(all.ID.isNull());
    EXPECT_FALSE(all.IsEveryone);
    EXPECT_TRUE(all.DeviceUsers);
    EXPECT_FALSE((*sync->lookups.teams)[1].DeviceUsers);
}

TEST_F(SyncLookupsTest, FilterSitesAppendNewAndLeaveTheirMembersInTheSharedRequest) {
    wait(sync->LoadFilterSites(0, QString()));
    ASSERT_FALSE(api->result);
    auto body = lastBody<Request>();
    EXPECT_EQ(body.DateFrom, QStringLiteral("01/01/2016"));
    EXPECT_EQ(body.DateTo, dayText(QDate::currentDate().addYears(1)));
    EXPECT_EQ(body.TagID, QList<QString>{});
    EXPECT_EQ(body.UserID, QStringLiteral(""));
    EXPECT_EQ(body.Value, Values::Job);
    EXPECT_EQ(body.SearchFieldType, SearchFieldType::SiteName);
    EXPECT_EQ(body.SortColumn, 2);
    EXPECT_TRUE(body.Ascending);
    EXPECT_EQ(body.Count, 50);
    ASSERT_TRUE(sync->lookups.filterSites);
    const QList<Site> first = *sync->lookups.filterSites;
    // The page size is 50, so the demo company may not have more sites than that; otherwise one
    // page would not hold them all and loadMore would be true.
    ASSERT_LE(service->api().data().sites.size(), 50);
    EXPECT_EQ(first.size(), service->api().data().sites.size());
    EXPECT_FALSE(sync->lookups.filterSites.loadMore);

    // The same page again adds nothing.
    wait(sync->LoadFilterSites(0, QString()));
    EXPECT_EQ(*sync->lookups.filterSites, first);

    // The next shared-request operation sends what this one left unless it overwrites it.
    wait(sync->LoadProjects());
    body = lastBody<Request>();
    // DateFrom and TagID still hold what LoadFilterSites wrote, while the count is LoadProjects'
    // own. An operation on the shared record has to set each field it depends on, or it sends the
    // leftovers.
    EXPECT_EQ(body.DateFrom, QStringLiteral("01/01/2016"));
    EXPECT_EQ(body.TagID, QList<QString>{});
    EXPECT_EQ(body.Search, QStringLiteral(""));
    EXPECT_EQ(body.Count, 10000);

    // The all-sites form empties its list first and leaves the paged list's flag.
    sync->lookups.filterSites.loadMore = true;
    wait(sync->LoadFilterSites());
    EXPECT_EQ(lastBody<Request>().Count, 10000);
    EXPECT_EQ(sync->lookups.filterSites->size(), first.size());
    EXPECT_TRUE(sync->lookups.filterSites.loadMore);
}

TEST_F(SyncLookupsTest, FilteredItemsAppendNewUnderTheirOwnFlag) {
    const auto& data = service->api().data();
    wait(sync->LoadFilteredItems(0, QString()));
    ASSERT_FALSE(api->result);
    auto body = lastBody<Request>();
    EXPECT_EQ(body.SearchFieldType, SearchFieldType::ItemNameAndCode); // the rows show both
    EXPECT_EQ(body.SortColumn, 0);
    EXPECT_EQ(body.Count, 50);
    ASSERT_TRUE(sync->lookups.itemlist);
    EXPECT_EQ(sync->lookups.itemlist->size(), std::min<qsizetype>(50, data.items.size()));
    // loadMore says whether rows remain beyond the page: with 50 items or fewer it is false, with
    // 51 it is true.
    EXPECT_EQ(sync->lookups.itemlist.loadMore, data.items.size() > 50);

    const qsizetype held = sync->lookups.itemlist->size();
    wait(sync->LoadFilteredItems(0, QString())); // a repeated page
    EXPECT_EQ(sync->lookups.itemlist->size(), held);

    // The whole list replaces it; a failure leaves the new empty list.
    wait(sync->LoadItems());
    EXPECT_EQ(sync->lookups.itemlist->size(), data.items.size());
    fault("Items/GetOperatorItems=500");
    wait(sync->LoadItems());
    ASSERT_TRUE(sync->lookups.itemlist);
    EXPECT_TRUE(sync->lookups.itemlist->isEmpty());
}

TEST_F(SyncLookupsTest, ReplaceAndEmptiedFirstDestinationsAfterEmptyAndFailedAnswers) {
    // A success with an empty body leaves a replace destination none and adds nothing elsewhere.
    fault("Projects=empty");
    fault("Evaluations/GetChecklistListPost=empty");
    fault("Items/SearchTransactionTypePost=empty");
    // Three results of an empty answer: projects is replaced by nothing and reads as unset,
    // evaluations was emptied beforehand and so exists with no rows, and transactiontypes behaves
    // like projects.
    wait(sync->LoadProjects());
    EXPECT_FALSE(api->result);
    EXPECT_FALSE(sync->lookups.projects);
    wait(sync->LoadEvaluations());
    ASSERT_TRUE(sync->lookups.evaluations);
    EXPECT_TRUE(sync->lookups.evaluations->isEmpty());
    wait(sync->LoadTransactionTypes());
    EXPECT_FALSE(sync->lookups.transactiontypes);
    EXPECT_EQ(service->requests().last().body, "{}"); // sent without a body
    EXPECT_EQ(sync->request.UserID, globals.Request.UserID);

    // A failure leaves emptied-first lists empty and replace destinations as they were.
    service->clearFaults();
    // These loads succeed and fill the lists, so that the failures further down have something to
    // remove or to keep.
    wait(sync->LoadUsers());
    wait(sync->LoadCategories());
    wait(sync->LoadItemClassifications());
    ASSERT_TRUE(sync->lookups.users && sync->lookups.categories && sync->lookups.itemclassifications);
    EXPECT_FALSE(sync->lookups.users->isEmpty());
    EXPECT_EQ(lastBody<Request>().UserID, globals.Request.UserID);
    const auto classifications = *sync->lookups.itemclassifications;
    fault("Users=500");
    fault("Categories=500");
    fault("Items/SearchItemClassificationsPost=invalid-json");
    wait(sync->LoadUsers());
    wait(sync->LoadCategories());
    wait(sync->LoadItemClassifications());
    EXPECT_TRUE(sync->lookups.users->isEmpty());
    EXPECT_TRUE(sync->lookups.categories->isEmpty());
    EXPECT_EQ(*sync->lookups.itemclassifications, classifications);
    // One dialog for each of the three failed loads. The empty answers earlier raised none, since
    // an empty body counts as success.
    EXPECT_EQ(kit.dialogs.size(), 3); // an unreadable answer is a failure like the others
}

TEST_F(SyncLookupsTest, UsersAreNotKeptAsTheRequestRecord) {
    // LoadUsers sends a record of its own. The mark on the shared one survives the call and is not
    // in the body sent.
    sync->request.Search = QStringLiteral("kept");
    wait(sync->LoadUsers());
    EXPECT_EQ(sync->request.Search, QStringLiteral("kept"));
    EXPECT_EQ(lastBody<Request>().Search, QStringLiteral(""));
    EXPECT_EQ(lastBody<Request>().Count, 10000);
}

TEST_F(SyncLookupsTest, SiteNameTakesTheWordsAndStoresTheUser) {
    const auto& data = service->api().data();
    // With no stored user left, the record read back at the end can only be the one this load
    // saved.
    ASSERT_TRUE(AdapterLocal::Delete<User>().ok());
    sync->status = CompanyStatus::Default;
    wait(sync->LoadSiteName());
    ASSERT_FALSE(api->result);
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/main/api/Companies/GetCompanyDetailsForApp"),
                                    QStringLiteral("/main/api/Users/GetUserForApp")}));
    EXPECT_EQ(service->requests()[0].body, "{}");
    EXPECT_EQ(globals.SiteName, data.company.CompanySiteName);
    EXPECT_EQ(globals.ProjectName, data.company.CompanyProjectName);
    EXPECT_EQ(globals.OperatorName, data.company.OperatorName);
    EXPECT_EQ(AdapterLocal::Load<User>(), data.users[0].user);
}

TEST_F(SyncLookupsTest, DashboardCountsGoToTheMainBaseAndAppendBothAnswers) {
    // Custom sends other downloads to /alt/, as the logs request below shows. The two count
    // requests ignore it.
    sync->status = CompanyStatus::Custom;
    // Two default entries play the part of an earlier snapshot. None may be left afterwards, so
    // the old contents are dropped, and the answers of both requests then go into the same list.
    sync->dashboardSnapshotListItem = QList<DashboardListItem>(2);
    wait(sync->LoadDashboardSnapshotData());
    ASSERT_FALSE(api->result);
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/main/api/Dashboard/GetAlertCounts"),
                                    QStringLiteral("/main/api/Dashboard/GetJobCounts")}));
    const auto body = lastBody<Request>();
    // The counts go out with no job status and a count of 0, where the logs below send status 0
    // and ask for 20 rows. An unset status and a list holding 0 are different values.
    EXPECT_FALSE(body.JobStatus);
    EXPECT_EQ(body.Count, 0);
    EXPECT_EQ(body.TagID, QList<QString>{QStringLiteral("")});
    EXPECT_GT(sync->dashboardSnapshotListItem.size(), 2);
    EXPECT_FALSE(sync->dashboardSnapshotListItem.contains(DashboardListItem{}));

    // The recent logs ask with empty dates when the filter has none.
    globals.Request.DateFrom = QString();
    globals.Request.DateTo = QString();
    wait(sync->LoadDashboardLogs());
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
    EXPECT_EQ(lastBody<Request>().DateFrom, QStringLiteral(""));
    EXPECT_EQ(lastBody<Request>().JobStatus, QList<qint32>{0});
    EXPECT_EQ(lastBody<Request>().Count, 20);
}

TEST_F(SyncLookupsTest, PivotAnalyticsSendOneCriterionPerOption) {
    const auto& tpl = service->api().data().templates[0].evaluation;
    // Points into the template held by the demo service, so it stays valid as long as that data is
    // not changed. The search keeps the first question with at least two options, because with a
    // single one the test could not tell one criterion per option from one criterion in all.
    const Question* question = nullptr;
    for (const Section& s : *tpl.Sections)
        for (const Subsection& sub : *s.Subsections)
            for (const Question& q : *sub.Questions)
                if (!question && q.QuestionOptions && q.QuestionOptions->size() >= 2) question = &q;
    ASSERT_TRUE(question);
    globals.ARequest.EvaluationID = tpl.Id.toString(QUuid::WithoutBraces);
    globals.ARequest.QuestionID = question->Id.toString(QUuid::WithoutBraces);
    globals.ARequest.QuestionTypeID = question->QuestionTypeId;
    globals.ARequest.Answer = QStringLiteral("ignored for the pivot");
    const Loaded<QList<AnalyticsResult>> pivot =
        wait(sync->GetPivotAnalyticsResult(*question->QuestionOptions));
    ASSERT_FALSE(api->result);
    const auto body = lastBody<Request>();
    ASSERT_TRUE(body.ARequests);
    // Criteria are matched to options by position: criterion i takes its answer and text from
    // option i and shares the question and evaluation of ARequest.
    ASSERT_EQ(body.ARequests->size(), question->QuestionOptions->size());
    for (qsizetype i = 0; i < body.ARequests->size(); ++i) {
        const AnalyticsRequest& c = (*body.ARequests)[i];
        EXPECT_EQ(c.Answer, (*question->QuestionOptions)[i].AnswerText);
        EXPECT_EQ(c.Text, (*question->QuestionOptions)[i].Text);
        EXPECT_EQ(c.QuestionID, globals.ARequest.QuestionID);
        EXPECT_EQ(c.EvaluationID, globals.ARequest.EvaluationID);
    }
    EXPECT_EQ(body.Count, 100000);
    EXPECT_FALSE(body.JobStatus);
    EXPECT_TRUE(pivot.get());

    // The table form carries the one criterion as it stands.
    wait(sync->GetTableAnalytics());
    EXPECT_EQ(lastBody<Request>().ARequests, QList<AnalyticsRequest>{globals.ARequest});
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Jobs/GetTableAnalyticsList"));
}

TEST_F(SyncLookupsTest, OneRecordDownloadsReplaceTheirField) {
    const auto& data = service->api().data();
    const Job& job = data.jobs[0].job;
    const Site& site = data.sites[0].site;
    const Evaluation& tpl = data.templates[0].evaluation;
    // The job request takes its user from the filter, so an empty user here is expected as an
    // empty UserID in the body.
    globals.Request.UserID = QStringLiteral("");
    const QString id = QStringLiteral("");

    wait(sync->LoadJobDetails(job.Id));
    ASSERT_TRUE(sync->jobdetail);
    EXPECT_EQ(sync->jobdetail->Id, job.Id);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Jobs/GetJobDetails/") + job.Id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(lastBody<Request>().UserID, id);

    wait(sync->LoadLastLogWithCoordForJob(job.Id));
    EXPECT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Logs/GetLastLogForJobWithGeolocation/") +
                  job.Id.toString(QUuid::WithoutBraces));

    wait(sync->LoadSiteDetails(site.ID));
    ASSERT_TRUE(sync->site);
    EXPECT_EQ(sync->site->ID, site.ID);
    EXPECT_EQ(lastBody<Request>().DateFrom, globals.Request.DateFrom);

    wait(sync->LoadEvaluation(tpl.Id));
    ASSERT_TRUE(sync->evaluation);
    EXPECT_EQ(*sync->evaluation, tpl);
    EXPECT_EQ(service->requests().last().body, "{}");

    // A failure keeps a replaced record, but the template starts again from a new empty one.
    fault("Jobs/GetJobDetails=500");
    fault("Evaluations/GetEvaluation=500");
    wait(sync->LoadJobDetails(job.Id));
    ASSERT_TRUE(sync->jobdetail);
    EXPECT_EQ(sync->jobdetail->Id, job.Id);
    wait(sync->LoadEvaluation(tpl.Id));
    EXPECT_EQ(sync->evaluation, Evaluation{});
}

// The pickers' pages make a whole list only when pages of no search run from the first to a last.
TEST(PagedLookup, IsWholeOnlyForPagesOfNoSearchFromTheFirstToTheLast) {
    // Makes a page of the given number of rows, each with a new identifier, so that no row can be
    // taken for one already held. Data is set even for no rows.
    const auto page = [](int rows, bool more) {
        RequestResult<QList<Site>> p;
        p.CanPaginate = more;
        p.Data = QList<Site>{};
        for (int i = 0; i < rows; ++i) {
            Site s;
            s.ID = QUuid::createUuid();
            p.Data->append(s);
        }
        return p;
    };
    struct Step {
        int start;
        QString text;
        int rows;
        bool more;
    };
    struct Case {
        const char* what;
        QList<Step> steps;
        bool whole;
    };
    const QString north = QStringLiteral("North");
    // A list becomes whole in two ways: a page from 0 that is also the last, or a first page
    // followed by a last one, as with 50 rows and then 10. A search text on the first page or a
    // missing first page prevents it, even when the final page says nothing follows.
    const QList<Case> cases = {
        {"one last page", {{0, {}, 30, false}}, true},
        {"a first and a last page", {{0, {}, 50, true}, {50, {}, 10, false}}, true},
        {"a first page of more", {{0, {}, 50, true}}, false},
        {"a search's last page", {{0, north, 3, false}}, false},
        {"a last page after a search's first", {{0, north, 50, true}, {50, {}, 3, false}}, false},
        {"a later page without the first", {{50, {}, 3, false}}, false},
    };
    for (const Case& c : cases) {
        PagedLookup<QList<Site>> l;
        for (const Step& s : c.steps)
            l.AddPage(s.start, s.text, page(s.rows, s.more));
        EXPECT_EQ(l.complete(), c.whole) << c.what;
    }
    // Dropped for a search on its way: not whole, however whole it was.
    PagedLookup<QList<Site>> l;
    l.AddPage(0, {}, page(5, false));
    ASSERT_TRUE(l.complete());
    // Drop takes the mark away at once, before an answer to the search has come, so the list is
    // not read as whole in the meantime.
    l.Drop();
    EXPECT_FALSE(l.complete());
}
