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
    QCoro::Task<Sync::Page<Job>> jobs = sync->LoadJobs(); // runs until its request is out
    const Outcome settings = wait(sync->DownloadSettings());
    EXPECT_TRUE(settings.failed());
    EXPECT_TRUE(kit.IsSpinnerShown()) << "the jobs page still loads";

    const Sync::Page<Job> page = wait(std::move(jobs));
    ASSERT_TRUE(page.ok()) << page.outcome.failure()->FullDescription.toStdString();
    ASSERT_TRUE(page.get() && page.value->Data);
    EXPECT_EQ(page.value->Data->size(), 40);
    EXPECT_EQ(sync->jobs.size(), 40);
    EXPECT_TRUE(sync->LoadMore);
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

TEST_F(SyncOverlapTest, AFailedLoadHandsBackItsFailureAndKeepsTheRowsHeld) {
    ASSERT_TRUE(wait(sync->LoadJobs()).ok());
    fault(QStringLiteral("Jobs/GetJobs=500"));
    const Sync::Page<Job> page = wait(sync->LoadJobs());
    ASSERT_TRUE(page.failed());
    EXPECT_EQ(page.outcome.failure()->Code, 20000);
    EXPECT_FALSE(page.value);
    EXPECT_EQ(sync->jobs.size(), 40);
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
