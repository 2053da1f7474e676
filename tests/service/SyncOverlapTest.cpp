// Operations that overlap: each caller sees its own outcome, whatever ends in between.
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "storage/AdapterFs.h"

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class SyncOverlapTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        auto settings = todaysDemoSettings();
        settings.slowBodyMs = 600; // long enough for the other request to end first
        startService(settings);
        registerManager();
        newSync();
        allDates();
    }
    void fault(const QString& text) { service->addFault(*demo::parseFault(text)); }
};

} // namespace

TEST_F(SyncOverlapTest, ASlowGoodJobsPageSurvivesASettingsFailureThatEndsFirst) {
    fault(QStringLiteral("Jobs/GetJobs=slow"));
    fault(QStringLiteral("Users/GetSettings=500"));
    QCoro::Task<Sync::Page<Job>> jobs =
        sync->LoadJobs(0, Sync::JobsRequest(globals.Request)); // until it is out
    const Outcome settings = wait(sync->DownloadSettings());
    EXPECT_TRUE(settings.failed());
    EXPECT_TRUE(kit.IsSpinnerShown()) << "the jobs page still loads";

    const Sync::Page<Job> page = wait(std::move(jobs));
    ASSERT_TRUE(page.ok()) << page.outcome.failure()->FullDescription.toStdString();
    ASSERT_TRUE(page.get() && page.value->Data);
    EXPECT_EQ(page.value->Data->size(), 40);
    EXPECT_TRUE(page.value->CanPaginate);
    EXPECT_FALSE(kit.IsSpinnerShown());
    EXPECT_TRUE(console.contains(QStringLiteral("---------- Done -------------")));
    // The failure is still the last one kept for the about screen.
    ASSERT_TRUE(api->result);
    EXPECT_EQ(api->result->Code, 20000);
}

TEST_F(SyncOverlapTest, SlowGoodSettingsAreStoredWhenTheCompanyRequestBesideThemFails) {
    fault(QStringLiteral("Users/GetSettings=slow"));
    fault(QStringLiteral("Companies=500"));
    QCoro::Task<Outcome> settings = sync->DownloadSettings();
    const Outcome naming = wait(sync->LoadSiteName());
    EXPECT_TRUE(naming.failed());

    const Outcome stored = wait(std::move(settings));
    EXPECT_TRUE(stored.ok());
    EXPECT_EQ(AdapterFs::Load<Settings>(false), service->api().data().serverSettings);
}

TEST_F(SyncOverlapTest, AFailedLoadHandsBackItsFailureAndNoRows) {
    ASSERT_TRUE(jobsPage().ok());
    fault(QStringLiteral("Jobs/GetJobs=500"));
    const Sync::Page<Job> page = jobsPage(40);
    ASSERT_TRUE(page.failed());
    EXPECT_EQ(page.outcome.failure()->Code, 20000);
    EXPECT_FALSE(page.value);
    EXPECT_FALSE(kit.IsSpinnerShown());
}

TEST_F(SyncOverlapTest, TwoTagLoadsOnTheirWayTogetherLeaveEachTagOnce) {
    const auto& data = service->api().data();
    fault(QStringLiteral("Tags/GetTags=slow"));
    QCoro::Task<Outcome> first = sync->LoadTags();
    sync->request.TagType = TagType::Site; // the shared request changed meanwhile: not read again
    QCoro::Task<Outcome> second = sync->LoadTags();
    EXPECT_TRUE(wait(std::move(first)).ok());
    EXPECT_TRUE(wait(std::move(second)).ok());
    ASSERT_TRUE(sync->lookups.tags);
    EXPECT_EQ(*sync->lookups.tags, data.generalTags + data.siteTags);
    EXPECT_TRUE(sync->lookups.tags.complete());
    QList<TagType> asked;
    for (const auto& r : service->requests())
        asked.append(json::read<Request>(r.body).value().TagType);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (QList<TagType>{TagType::General, TagType::General, TagType::Site, TagType::Site}));
}

// A page of one tab still on its way when the list reloads for another: each load sends the
// request made for it, from the start it asked for, and gets only its own rows back.
TEST_F(SyncOverlapTest, OverlappingPagesOfOneListKeepTheirOwnRequestAndRows) {
    fault(QStringLiteral("Jobs/GetJobs=slow"));
    const auto tab = [this](JobStatus s) {
        globals.Request.JobStatus = QList<qint32>{qint32(s)};
        globals.Request.Status = qint32(s);
        return Sync::JobsRequest(globals.Request);
    };
    QCoro::Task<Sync::Page<Job>> second = sync->LoadJobs(40, tab(JobStatus::All));
    QCoro::Task<Sync::Page<Job>> reload = sync->LoadJobs(0, tab(JobStatus::OperatorInProgress));
    globals.Request.JobStatus = QList<qint32>{qint32(JobStatus::OperatorReview)}; // changed once more
    const Sync::Page<Job> a = wait(std::move(second));
    const Sync::Page<Job> b = wait(std::move(reload));

    ASSERT_EQ(service->requests().size(), 2);
    const Request sentA = *json::read<Request>(service->requests()[0].body);
    const Request sentB = *json::read<Request>(service->requests()[1].body);
    EXPECT_EQ(sentA.Start, 40);
    EXPECT_EQ(sentA.JobStatus, QList<qint32>{qint32(JobStatus::All)});
    EXPECT_EQ(sentB.Start, 0);
    EXPECT_EQ(sentB.JobStatus, QList<qint32>{qint32(JobStatus::OperatorInProgress)});

    const QList<Job> rowsA = rowsOf(a);
    const QList<Job> rowsB = rowsOf(b);
    ASSERT_EQ(rowsA.size(), 40);
    ASSERT_FALSE(rowsB.isEmpty());
    for (const Job& j : rowsB)
        EXPECT_EQ(j.JobStatus, JobStatus::OperatorInProgress);
    EXPECT_FALSE(kit.IsSpinnerShown());
    // The second page of every job is what it is when asked for alone.
    service->clearFaults();
    EXPECT_EQ(rowsA, rowsOf(wait(sync->LoadJobs(40, tab(JobStatus::All)))));
}

// Two pages of a stock list asked together: each from its own start, neither repeating the other.
TEST_F(SyncOverlapTest, TwoStockPagesAskedTogetherAreTheTwoPages) {
    fault(QStringLiteral("Items/GetStockTotalHoldings=slow"));
    const Request holdings = Sync::HoldingsRequest(globals.Request);
    QCoro::Task<Sync::Page<AnswerItem>> first = sync->LoadTotalHoldings(0, holdings);
    QCoro::Task<Sync::Page<AnswerItem>> next = sync->LoadTotalHoldings(20, holdings);
    const QList<AnswerItem> rows0 = rowsOf(wait(std::move(first)));
    const QList<AnswerItem> rows1 = rowsOf(wait(std::move(next)));
    ASSERT_EQ(service->requests().size(), 2);
    EXPECT_EQ(json::read<Request>(service->requests()[0].body)->Start, 0);
    EXPECT_EQ(json::read<Request>(service->requests()[1].body)->Start, 20);
    ASSERT_EQ(rows0.size(), 20);
    ASSERT_FALSE(rows1.isEmpty());
    for (const AnswerItem& r : rows1)
        EXPECT_FALSE(rows0.contains(r)) << "the second page repeats the first";
}
