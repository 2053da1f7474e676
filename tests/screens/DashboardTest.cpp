// The dashboard: opening, bars and counts, log rows, shortcuts and the user reset.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "display/Culture.h"
#include "records/json/Json.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Checks the dashboard against the demo service: the figures it derives, the requests it sends and
// the screens it leads to. The first two tests call HomeForm::Bars and DashboardLogEntry::For
// directly on hand-made records; the others open the form, act on it, and compare its texts with
// what sync() holds. Values put in globals before opening decide what the form asks for and shows,
// so they are set first. The request log and the dialog list grow during a test, so a test clears
// the log where a new count must begin.
class DashboardTest : public ScreenTest {};

// Bars picks its counts by label text, so a label passed here must match the service's wording
// exactly.
DashboardListItem item(const char* label, qint32 value) {
    DashboardListItem i;
    i.Label = QString::fromLatin1(label);
    i.Value = value;
    return i;
}

// Keeps the order of the bars, so comparing one list checks their number, order and texts
// together.
QStringList totals(const QList<StatusBar>& bars) {
    QStringList out;
    for (const StatusBar& b : bars)
        out.append(b.txtTotal);
    return out;
}

QList<double> fills(const QList<StatusBar>& bars) {
    QList<double> out;
    for (const StatusBar& b : bars)
        out.append(b.progress);
    return out;
}

TEST_F(DashboardTest, BarsShareTheTotal) {
    // No counts at all, or all 0: every bar "0" and empty.
    EXPECT_EQ(totals(HomeForm::Bars({})), QStringList(5, QStringLiteral("0")));
    const QList<DashboardListItem> zero = {item("# Jobs Operator Not Started", 0), item("# Jobs Closed", 0)};
    // With a total of 0 a plain division would give NaN, which equals nothing, so this comparison
    // also proves that the empty total is handled apart.
    EXPECT_EQ(fills(HomeForm::Bars(zero)), QList<double>(5, 0.0));

    // One large count with the others 0 fills only its bar.
    const auto one = HomeForm::Bars({item("# Jobs Operator Review", 12000), item("# Critical Alerts", 7)});
    EXPECT_EQ(totals(one), (QStringList{"0", "0", "12000", "0", "0"}));
    // The alert count has no bar and must stay out of the total as well: 12000 / 12000 fills the
    // bar exactly, while 12000 / 12007 would not.
    EXPECT_EQ(fills(one), (QList<double>{0, 0, 1, 0, 0}));

    // The last of a label wins; other labels are ignored.
    const auto mixed =
        HomeForm::Bars({item("# Jobs Operator Not Started", 9), item("# Jobs Operator In Progress", 1),
                        item("# Jobs Operator Not Started", 3), item("# Jobs Operator Signed Off", 4),
                        item("# Jobs Total", 99)});
    EXPECT_EQ(totals(mixed), (QStringList{"3", "1", "0", "4", "0"}));
    // The later 3 replaces the 9 and the 99 has no bar, so the total is 3 + 1 + 4 = 8 and the
    // fills are 3/8, 1/8 and 4/8. Eighths are exact in binary, which lets the doubles be compared
    // with ==.
    EXPECT_EQ(fills(mixed), (QList<double>{0.375, 0.125, 0, 0.5, 0}));
    // A bar without a count keeps its place, so index 4 is still the closed one.
    EXPECT_EQ(mixed[4].name, QStringLiteral("biJobClosed"));
}

TEST_F(DashboardTest, LogRowTexts) {
    Log log;
    log.ID = QUuid::createUuid();
    log.JobReference = QStringLiteral("JOB-0042");
    log.Username = QStringLiteral("Thandi Nkosi");
    // "N/A" counts as no value in both fields, and each has its own replacement text; the second
    // half of the test shows that other names pass through unchanged.
    log.ChecklistName = QStringLiteral("N/A");
    log.SiteName = QStringLiteral("N/A");
    log.LastUpdated = *DateTimeOffset::fromParts(2024, 3, 5, 7, 8, 9, 0, 120);
    auto row = DashboardLogEntry::For(log, Culture::current());
    EXPECT_EQ(row.name, log.ID.toString(QUuid::WithoutBraces));
    EXPECT_EQ(row.txtJobRef, QStringLiteral("JOB-0042"));
    EXPECT_EQ(row.txtChecklist, QStringLiteral("Site Multi Visit"));
    EXPECT_EQ(row.txtSite, QStringLiteral("No Site Allocated"));
    // Day before month, both padded to two digits; the hour and minute appear as given and the 9
    // seconds are dropped.
    EXPECT_EQ(row.txtDate, QStringLiteral("05/03/2024, 07:08"));
    EXPECT_EQ(row.txtOperator, QStringLiteral("Thandi Nkosi"));
    // The log was given no JobID, so its row must not carry one either.
    EXPECT_FALSE(row.jobId);
    log.ChecklistName = QStringLiteral("Fire safety");
    log.SiteName = QStringLiteral("North Depot");
    row = DashboardLogEntry::For(log, Culture::current());
    EXPECT_EQ(row.txtChecklist, QStringLiteral("Fire safety"));
    EXPECT_EQ(row.txtSite, QStringLiteral("North Depot"));
}

TEST_F(DashboardTest, OpeningLoadsNamingWordsLogsCountsAndReportsOnce) {
    // Neither end of the range starts as today, so the checks after opening can pass only if the
    // form itself reset both.
    globals.Request.DateFrom = QString(Globals::AllDatesMarker);
    globals.Request.DateTo = dayText(QDate::currentDate().addYears(1));
    auto* home = open<HomeForm>(scene::Home);
    // The testers stay attached until the test ends, so they also check the model signals of the
    // reload further down; Fatal aborts at the first inconsistent one.
    QAbstractItemModelTester logs(home->pnlLogList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester bars(home->statusBars(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(globals.Request.DateFrom, Globals::Today());
    EXPECT_EQ(globals.Request.DateTo, Globals::Today());
    const Company& company = service->api().data().company;
    // No SiteName or OperatorName was set in this test, so both words come from the company
    // record, with an "s" added.
    EXPECT_EQ(home->txtSite(), company.CompanySiteName + "s");
    EXPECT_EQ(home->txtOperator(), company.OperatorName + "s");
    EXPECT_EQ(home->txtMainTitle(), QStringLiteral("Kelvarolead"));
    EXPECT_EQ(paths().mid(0, 5), (QStringList{"Companies/GetCompanyDetailsForApp", "Users/GetUserForApp",
                                              "Dashboard/GetMostRecentLogs", "Dashboard/GetAlertCounts",
                                              "Dashboard/GetJobCounts"}));
    // value(5) yields an empty string when fewer requests were made, so a short list fails here
    // instead of being read past its end.
    EXPECT_TRUE(paths().value(5).startsWith("Companies/GetReportsForReportSectionPost/"));
    EXPECT_TRUE(sync().lookups.companyreports.has_value());

    // The rows and bars are what the service said.
    ASSERT_TRUE(sync().dashboardLogs);
    // This has to stop the test on a mismatch, because the loop below uses the model's row numbers
    // to index dashboardLogs.
    ASSERT_EQ(home->pnlLogList()->rowCount(), sync().dashboardLogs->size());
    EXPECT_LE(home->pnlLogList()->rowCount(), 20);
    EXPECT_EQ(home->pnlNoLogs(), sync().dashboardLogs->isEmpty());
    for (int i = 0; i < home->pnlLogList()->rowCount(); ++i)
        EXPECT_EQ(home->pnlLogList()->at(i).txtJobRef, sync().dashboardLogs->at(i).JobReference);
    EXPECT_EQ(totals(home->statusBars()->rows()), totals(HomeForm::Bars(sync().dashboardSnapshotListItem)));
    for (const auto& [label, text] : {std::pair{"# Critical Alerts", home->txtCriticalCount()},
                                      std::pair{"# Low Alerts", home->txtLowCount()}}) {
        // A label that the snapshot lacks is passed over without any check.
        for (const auto& i : sync().dashboardSnapshotListItem)
            if (i.Label == QLatin1String(label)) {
                EXPECT_EQ(text, QString::number(i.Value)) << label;
            }
    }

    // A filter change loads logs and counts again, the report list no more.
    service->clearRequests();
    home->UpdateFilter();
    ASSERT_TRUE(idle(home));
    // The whole list is compared, not just its start as above, so a repeated company or user
    // request would fail too.
    EXPECT_EQ(paths(), (QStringList{"Dashboard/GetMostRecentLogs", "Dashboard/GetAlertCounts",
                                    "Dashboard/GetJobCounts"}));
}

TEST_F(DashboardTest, KnownNamingWordsStayAndACountNotReceivedKeepsItsText) {
    globals.SiteName = QStringLiteral("Depot");
    globals.OperatorName = QStringLiteral("Technician");
    // The wider range is there to give at least one bar a count; if all were "0" already, the
    // final check would prove nothing.
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-60));
    auto* home = open<HomeForm>(scene::Home);
    // Words already known are shown as they stand, without the added "s", and spare the company
    // request.
    EXPECT_EQ(home->txtSite(), QStringLiteral("Depot"));
    EXPECT_EQ(home->txtOperator(), QStringLiteral("Technician"));
    EXPECT_FALSE(paths().contains("Companies/GetCompanyDetailsForApp"));
    const QString critical = home->txtCriticalCount();
    const QStringList before = totals(home->statusBars()->rows());
    ASSERT_NE(before, QStringList(5, QStringLiteral("0")));

    service->addFault(*demo::parseFault(QStringLiteral("Dashboard/GetAlertCounts=500")));
    home->UpdateFilter();
    ASSERT_TRUE(idle(home));
    // One failed request has two outcomes: the tile keeps its last text, while the bars fall back
    // to "0".
    EXPECT_EQ(home->txtCriticalCount(), critical);
    EXPECT_EQ(totals(home->statusBars()->rows()), QStringList(5, QStringLiteral("0")));
}

TEST_F(DashboardTest, ALogOpensItsJobDetailAndAStatusOpensItsTab) {
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-60));
    auto* home = open<HomeForm>(scene::Home);
    ASSERT_GT(home->pnlLogList()->rowCount(), 0);
    // Taken by value, so the checks after the tap do not depend on a list that a reload may
    // replace.
    const Log log = sync().dashboardLogs->first();
    ASSERT_TRUE(log.JobID);
    home->OnLogSelected(0);
    ASSERT_TRUE(idle(home));
    EXPECT_TRUE(scenes().IsOpen(scene::Detail));
    auto* detail = qobject_cast<DetailForm*>(scenes().Form(scene::Detail));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detail().Id, *log.JobID);
    EXPECT_EQ(detail->txtHeading(), detail->detail().Reference);
    scenes().Close(scene::Detail);

    // The jobs screen takes the dashboard's place, so home is not used after this call.
    home->OnSelectJobFilter(4);
    auto* jobs = qobject_cast<JobsForm*>(scenes().Form(scene::Jobs));
    ASSERT_TRUE(jobs && idle(jobs));
    EXPECT_FALSE(scenes().IsOpen(scene::Home));
    // Three numberings meet here and must not be mixed up: filter 4 selects tab 5 and sends Status
    // 9.
    EXPECT_EQ(jobs->selectedTab(), 5);
    EXPECT_EQ(json::read<Request>(service->requests().last().body)->Status, 9);
}

TEST_F(DashboardTest, TilesAndShortcutsAreNamedAndEachOpensItsScreen) {
    globals.SiteName = QStringLiteral("Depot");
    globals.OperatorName = QStringLiteral("Technician");
    globals.Request.DateFrom = dayText(QDate::currentDate().addDays(-60));
    auto* home = open<HomeForm>(scene::Home);
    EntryModel* tiles = home->alertTiles();
    ASSERT_EQ(tiles->size(), 4);
    EXPECT_EQ(tiles->at(tiles->indexOf(QStringLiteral("txtCriticalCount"))).detail, home->txtCriticalCount());
    EXPECT_EQ(tiles->at(tiles->indexOf(QStringLiteral("txtLowCount"))).detail, home->txtLowCount());
    EntryModel* shortcuts = home->shortcuts();
    // Guards the at() below, which needs an index that was found.
    ASSERT_GE(shortcuts->indexOf(QStringLiteral("btnSites")), 0);
    EXPECT_EQ(shortcuts->at(shortcuts->indexOf(QStringLiteral("btnSites"))).text, QStringLiteral("Depots"));

    for (const auto& [name, id] : {std::pair{"btnChecklists", scene::Checklists}, std::pair{"btnAlerts", scene::Alerts},
                                   std::pair{"txtHighCount", scene::Alerts}, std::pair{"btnSites", scene::Sites}}) {
        // Each entry replaces the dashboard, so every round opens it again and fetches a new
        // pointer; the one from the round before must not be reused.
        scenes().OpenAlone(scene::Home);
        home = qobject_cast<HomeForm*>(scenes().Form(scene::Home));
        ASSERT_TRUE(home && idle(home));
        home->OnEntryChosen(QString::fromLatin1(name));
        EXPECT_EQ(scenes().OpenScenes(), QStringList({id})) << name;
    }
    scenes().OpenAlone(scene::Home);
    home = qobject_cast<HomeForm*>(scenes().Form(scene::Home));
    ASSERT_TRUE(home && idle(home));
    home->OnEntryChosen(QStringLiteral("btnStartMenu"));
    // Unlike the entries above, the start menu opens over the dashboard, which stays in the list.
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::Selector}));
    home->OnEntryChosen(QStringLiteral("btnNoSuchEntry")); // logged, nothing opens
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::Selector}));
}

TEST_F(DashboardTest, UserResetRemovesTheDataWithoutAskingTheService) {
    globals.SiteName = QStringLiteral("Depot");
    globals.OperatorName = QStringLiteral("Technician");
    auto* home = open<HomeForm>(scene::Home);
    home->OnClickChat();
    EXPECT_EQ(kit.dialogs.last().body,
              QStringLiteral("We're busy working on this part of KELVARO, this will be available shortly."));
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral(""));
    kit.Dismiss();

    home->UserReset();
    // A reference into the dialog list, so it is read in full before Affirm(), after which the
    // list may grow and move its elements.
    const auto& confirm = kit.dialogs.last();
    EXPECT_EQ(confirm.title, QStringLiteral("Are you sure you wish to reset the User?"));
    EXPECT_EQ(confirm.body, QStringLiteral("This will require you to register the device again."));
    EXPECT_EQ(confirm.icon, DialogIcon::InfoOutline);
    EXPECT_EQ(confirm.affirmativeText, QStringLiteral("YES"));
    EXPECT_EQ(confirm.dismissiveText, QStringLiteral("NO"));
    // Cleared just before the answer, so that the empty list at the end speaks for the reset alone
    // and not for the opening of the form.
    service->clearRequests();
    kit.Affirm();
    ASSERT_TRUE(waitFor([this] { return scenes().IsOpen(scene::Registration); }));
    EXPECT_TRUE(paths().isEmpty());
}

} // namespace
