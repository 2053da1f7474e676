// The sites screen: naming, paging, the two tabs, the entries, a site's jobs and its map.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "records/json/Json.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Drives the sites screen against the demo service and judges it by both the rows it shows and the
// requests it sent. The fixture opens the screen and puts a model tester on its list; the tests
// then pull, switch tabs, choose sites or go back, wait for the form to be idle, and read the
// decoded requests. Those add up until cleared, so a test clears them before the step it wants to
// count. The filter travels through the shared globals.Request, which the screen turns into its
// next request.
const QString GetSites = QStringLiteral("Sites/GetSites");

class SitesTest : public ScreenTest {
protected:
    // Opening the screen already sends the first page's request, so the dates are widened
    // beforehand. The navigation panel is shown first as well, so that tests can see it hidden and
    // brought back. The tester is attached only after opening and watches the changes from then
    // on.
    SitesForm* openSites() {
        allDates();
        shell->managerForm().ShowNav();
        auto* form = open<SitesForm>(scene::Sites);
        if (form)
            tester = std::make_unique<QAbstractItemModelTester>(
                form->pnlScroll(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return form;
    }
    // Decodes the bodies of the requests to one path, in the order the service holds them. The
    // path must match to its end, so a route with an ID after it is not counted under its stem.
    QList<Request> sent(const QString& path) const {
        QList<Request> out;
        for (const auto& r : service->requests())
            if (r.path.endsWith(QStringLiteral("/api/") + path)) out.append(*json::read<Request>(r.body));
        return out;
    }
    // Reads a cell by role name, as the screen's delegates do. The name must be spelt as in
    // roleNames: for an unknown one key() gives 0, which is Qt::DisplayRole, not an error.
    static QVariant role(SitesForm* form, int row, const QByteArray& name) {
        auto* model = form->pnlScroll();
        return model->data(model->index(row), model->roleNames().key(name));
    }

    // Held by the fixture so that the model stays watched after openSites returns.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SitesTest, TheCompanysWordNamesTheScreen) {
    // Set before opening, since the header and both tabs are built from it: "Store" becomes
    // "STORES" in the titles and "stores" within the tab texts.
    globals.SiteName = QStringLiteral("Store");
    auto* sites = openSites();
    ASSERT_TRUE(sites);
    EXPECT_EQ(sites->txtHeader(), QStringLiteral("STORES"));
    EXPECT_EQ(shell->managerForm().txtMainTitle(), QStringLiteral("STORES"));
    EXPECT_EQ(sites->txtSite1(), QStringLiteral("All stores"));
    EXPECT_EQ(sites->txtSite2(), QStringLiteral("Unscheduled stores"));
    EXPECT_EQ(globals.currentScene, scene::Sites);
    EXPECT_EQ(globals.filterListType, FilterListType::Normal);
}

TEST_F(SitesTest, TwentyAtATimeOnePagePerPullAndTheNoJobsTab) {
    globals.Request.SitesWithNoJobs = true; // reset at every opening
    service->clearRequests();
    auto* sites = openSites();
    ASSERT_TRUE(sites);
    ASSERT_EQ(sent(GetSites).size(), 1);
    EXPECT_FALSE(sent(GetSites)[0].SitesWithNoJobs);
    EXPECT_EQ(sent(GetSites)[0].Start, 0);
    EXPECT_EQ(sent(GetSites)[0].Count, 20);
    ASSERT_EQ(sites->pnlScroll()->rowCount(), 20);
    EXPECT_FALSE(sites->pnlNoSites());

    service->clearRequests();
    sites->OnScroll(-0.1);
    // Pulled again while the first pull's page is still awaited: it must not ask for another, so
    // one request with Start 20 is expected.
    sites->OnScroll(-0.4);
    ASSERT_TRUE(idle(sites));
    ASSERT_EQ(sent(GetSites).size(), 1);
    EXPECT_EQ(sent(GetSites)[0].Start, 20);
    EXPECT_GT(sites->pnlScroll()->rowCount(), 20);
    EXPECT_TRUE(sites->pnlScroll()->atEnd());
    // The second page ended the list, so this pull sends nothing and the count stays at the one
    // request made above.
    sites->OnScroll(-0.1);
    ASSERT_TRUE(idle(sites));
    EXPECT_EQ(sent(GetSites).size(), 1);

    service->clearRequests();
    // Changing tab starts a new list: Start goes back to 0 although the other tab had already read
    // two pages.
    sites->OnClickNoJobs();
    ASSERT_TRUE(idle(sites));
    ASSERT_EQ(sent(GetSites).size(), 1);
    EXPECT_TRUE(sent(GetSites)[0].SitesWithNoJobs);
    EXPECT_EQ(sent(GetSites)[0].Start, 0);
    EXPECT_EQ(sites->tabColours()[1].value<QColor>(), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(sites->tabColours()[0].value<QColor>().alpha(), 0);
    sites->OnClickAll();
    ASSERT_TRUE(idle(sites));
    // The requests were not cleared after the other tab, so only the last one belongs to this tap.
    EXPECT_FALSE(sent(GetSites).last().SitesWithNoJobs);
}

TEST_F(SitesTest, EntriesShowTheLastVisitAndAMapOnlyWithAPosition) {
    Site s;
    s.ID = QUuid::createUuid();
    EXPECT_EQ(SiteEntry::LastVisitText(s, Culture::current()), QStringLiteral("Never Visited"));
    EXPECT_EQ(SiteEntry::LastVisitColour(s), QStringLiteral("FF0000FF"));
    // The day in the visit's own offset: late on the 5th at +02:00 is still the 5th.
    s.LastVisited = *DateTimeOffset::fromParts(2024, 3, 5, 23, 30, 0, 0, 120);
    // At +03:00 the same instant would be 00:30 on the 6th, so a conversion to another zone could
    // show the wrong day.
    EXPECT_EQ(SiteEntry::LastVisitText(s, Culture::current()), QStringLiteral("Last visited: 05/03/2024"));
    EXPECT_EQ(SiteEntry::LastVisitColour(s), QStringLiteral("323232FF"));
    EXPECT_FALSE(SiteEntry::HasMap(s)); // no address
    Address a;
    a.Coords = MapStudyCoordinate{};
    a.Coords->Geometry = Coordinate{};
    s.Address = a;
    EXPECT_FALSE(SiteEntry::HasMap(s)); // 0,0 is no position
    s.Address->Coords->Geometry->latitude = -26.2;
    s.Address->Coords->Geometry->longitude = 28.0;
    EXPECT_TRUE(SiteEntry::HasMap(s));
    // A position alone is not enough: the map is opened by the site's ID, so a site with a null ID
    // offers none.
    s.ID = QUuid();
    EXPECT_FALSE(SiteEntry::HasMap(s));

    // The demo's sites as listed: one without a position hides its map and opens none.
    auto* sites = openSites();
    ASSERT_TRUE(sites);
    // Each keeps the last row of its kind; -1 means none was found, and the asserts after the loop
    // stop the test before such a row is used.
    int placed = -1, unplaced = -1;
    for (int i = 0; i < sites->siteList().size(); ++i) {
        const bool has = role(sites, i, "pnlMap").toBool();
        EXPECT_EQ(has, JobDetail::HasCoords(sites->siteList()[i].Address));
        (has ? placed : unplaced) = i;
        EXPECT_EQ(role(sites, i, "txtSiteNumber").toString(), sites->siteList()[i].Reference);
    }
    ASSERT_GE(placed, 0);
    ASSERT_GE(unplaced, 0);
    sites->OnMapSelected(role(sites, unplaced, "siteId").toString());
    ASSERT_TRUE(idle(sites));
    EXPECT_TRUE(services.openedUrls.isEmpty());
    sites->OnMapSelected(role(sites, placed, "siteId").toString());
    ASSERT_TRUE(idle(sites));
    // Counts both taps together: the site without a position added nothing.
    ASSERT_EQ(services.openedUrls.size(), 1);
    EXPECT_TRUE(services.openedUrls[0].contains(QStringLiteral("/maps?q=-")));
}

TEST_F(SitesTest, ASitesJobsOpenOnTopAndBackRestoresTheNavigationPanel) {
    auto* sites = openSites();
    ASSERT_TRUE(sites);
    // Going to the other tab and back reloads the list, so the row chosen below comes from a list
    // that has been replaced.
    sites->OnClickNoJobs();
    ASSERT_TRUE(idle(sites));
    sites->OnClickAll();
    ASSERT_TRUE(idle(sites));
    // A copy, to compare with after the jobs screen has opened on top.
    const Site site = sites->siteList().at(2);
    service->clearRequests();
    sites->OnSiteSelected(2);
    auto* jobs = qobject_cast<JobsForm*>(scenes().Form(scene::Jobs));
    ASSERT_TRUE(jobs);
    ASSERT_TRUE(idle(jobs));
    EXPECT_TRUE(jobs->btnBack());
    EXPECT_FALSE(jobs->btnFilter());
    EXPECT_EQ(jobs->txtMainTitle(), QStringLiteral("Jobs for ") + site.Name);
    EXPECT_FALSE(shell->managerForm().navShown());
    // Exactly one request, with the site's ID in its path: the general job list is not fetched
    // first.
    EXPECT_EQ(paths(), QStringList{QStringLiteral("Jobs/GetJobsForSiteFiltered/") +
                                   site.ID.toString(QUuid::WithoutBraces)});
    for (const Job& j : jobs->jobList())
        EXPECT_EQ(j.SiteID, site.ID);

    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(scenes().IsOpen(scene::Jobs));
    EXPECT_EQ(scenes().Top(), scene::Sites);
    EXPECT_TRUE(shell->managerForm().navShown());
    // The sites screen itself takes no back step.
    SceneHelper::BackReleased(*shell);
    EXPECT_EQ(scenes().Top(), scene::Sites);
    // The rows are still there after the visit to the jobs and the second back step.
    EXPECT_EQ(sites->siteList().size(), 20);
}

TEST_F(SitesTest, AFailedPageKeepsTheRowsAndTheFilterReachesTheRequest) {
    auto* sites = openSites();
    ASSERT_TRUE(sites);
    const QList<Site> before = sites->siteList();
    service->addFault(*demo::parseFault(GetSites + QStringLiteral("=500")));
    sites->OnScroll(-0.1);
    ASSERT_TRUE(idle(sites));
    EXPECT_EQ(sites->siteList(), before);
    EXPECT_FALSE(sites->pnlNoSites());
    // A failed page must not count as the end of the list, or later pulls would send nothing.
    EXPECT_FALSE(sites->pnlScroll()->atEnd());
    service->clearFaults();

    const auto& data = service->api().data();
    ASSERT_FALSE(data.siteTags.isEmpty());
    const QString tag = data.siteTags[0].ID.toString(QUuid::WithoutBraces);
    globals.Request.SiteTagID = QList<QString>{tag};
    globals.Request.Search = QStringLiteral("1");
    service->clearRequests();
    sites->UpdateFilter();
    // Checked before waiting: the old rows go at once, not when the filtered answer arrives.
    EXPECT_EQ(sites->pnlScroll()->rowCount(), 0);
    ASSERT_TRUE(idle(sites));
    ASSERT_EQ(sent(GetSites).size(), 1);
    const Request r = sent(GetSites)[0];
    EXPECT_EQ(r.Start, 0);
    EXPECT_EQ(r.SiteTagID, QList<QString>{tag});
    EXPECT_EQ(r.Search, QStringLiteral("1"));
    // Fewer than a full page of 20 shows that the service applied the filter.
    EXPECT_LT(sites->siteList().size(), 20);
}

} // namespace
