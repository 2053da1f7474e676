// Reading offline: the first page a list showed is kept per user and filter and shown under the
// offline banner when the service cannot be reached, and the screen reloads when it is back.
#include "ScreenFixture.h"

#include "demo/Faults.h"
#include "display/Culture.h"
#include "screens/filter/FilterForm.h"
#include "records/Records.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/JobOptions.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/AdapterOnlineApi.h"
#include "service/Connectivity.h"
#include "service/Sync.h"
#include "shell/SceneHelper.h"
#include "storage/AdapterLocal.h"
#include "storage/OfflineStore.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QDir>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class OfflineTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        shell->connectivity().setRetryInterval(50);
        allDates();
    }
    JobsForm* openJobs() {
        scenes().OpenAlone(scene::Sites); // from another screen, as a manager comes back to it
        EXPECT_TRUE(idle(scenes().Form(scene::Sites)));
        return open<JobsForm>(scene::Jobs);
    }
    static QStringList refs(JobsForm* jobs) {
        QStringList out;
        for (const Job& j : jobs->jobList())
            out += j.Reference;
        return out;
    }
    static QString banner(const QDateTime& at) {
        return QStringLiteral("Offline \u2014 as of ") + Culture::current().minuteTime(at.toLocalTime().time());
    }
    // The two ways the service cannot be reached: the network off, the connection dropped.
    void cutOff(bool networkOff) {
        if (networkOff)
            platform.networkReachable = false;
        else
            service->addFault(demo::Fault{QStringLiteral("*"), demo::FaultKind::Drop});
    }
    void restore() {
        platform.networkReachable = true;
        service->clearFaults();
    }
    // Alerts of a failed connection since the last clear: the offline banner says it instead.
    int connectionAlerts() const {
        int n = 0;
        for (const auto& d : kit.dialogs)
            if (d.title == QStringLiteral("Connection to Servers")) ++n;
        return n;
    }
};

TEST_F(OfflineTest, KeptJobsShowUnderTheBannerOfTheirTimeAndReloadWhenTheServiceIsBack) {
    for (const bool networkOff : {true, false}) {
        SCOPED_TRACE(networkOff ? "network off" : "connection dropped");
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        JobsForm* jobs = openJobs();
        const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);
        const QStringList shown = refs(jobs);
        ASSERT_EQ(shown.size(), 40);
        EXPECT_FALSE(jobs->pnlOffline());

        cutOff(networkOff);
        kit.dialogs.clear();
        jobs = openJobs();
        EXPECT_EQ(refs(jobs), shown);
        EXPECT_TRUE(jobs->pnlOffline());
        EXPECT_FALSE(jobs->pnlNotKept());
        EXPECT_EQ(connectionAlerts(), 0) << "the banner says it";
        EXPECT_FALSE(jobs->pnlNoJobs());
        EXPECT_TRUE(jobs->pnlScroll()->atEnd()) << "kept rows are the whole list";
        EXPECT_GE(jobs->keptAt(), before);
        EXPECT_LE(jobs->keptAt(), after);
        EXPECT_EQ(jobs->txtOffline(), banner(jobs->keptAt()));
        EXPECT_TRUE(shell->connectivity().offline());

        // An action on a kept row says it needs the service and sends nothing.
        kit.toasts.clear();
        service->clearRequests();
        jobs->OnOptions(0);
        jobs->OnOptionClicked(JobOptions::Details);
        EXPECT_TRUE(kit.toasts.contains(QStringLiteral("This needs a connection to the service.")));
        EXPECT_TRUE(paths().filter(QStringLiteral("GetJobDetails")).isEmpty());
        jobs->CloseOptions();

        // Back: the screen reloads by itself and the banner goes.
        service->clearRequests();
        restore();
        EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
        ASSERT_TRUE(idle(jobs));
        EXPECT_TRUE(paths().contains(QStringLiteral("Jobs/GetJobs")));
        EXPECT_EQ(refs(jobs), shown);
        EXPECT_FALSE(shell->connectivity().offline());
    }
}

TEST_F(OfflineTest, AnotherFilterOrUserNeverSeesTheRowsAndAnErrorAnswerShowsNoneOfThem) {
    JobsForm* jobs = openJobs();
    ASSERT_EQ(jobs->jobList().size(), 40);

    for (const bool networkOff : {true, false}) {
        SCOPED_TRACE(networkOff ? "network off" : "connection dropped");
        cutOff(networkOff);
        kit.dialogs.clear();
        jobs->SelectStatus(2); // a tab never shown: nothing kept for it, which the screen says
        ASSERT_TRUE(idle(jobs));
        EXPECT_TRUE(jobs->jobList().isEmpty());
        EXPECT_TRUE(jobs->pnlOffline());
        EXPECT_TRUE(jobs->pnlNotKept());
        EXPECT_EQ(jobs->txtOffline(), QStringLiteral("Offline"));
        EXPECT_FALSE(jobs->pnlNoJobs()) << "no answer said there are none";
        jobs->SelectStatus(0);
        ASSERT_TRUE(idle(jobs));
        EXPECT_EQ(jobs->jobList().size(), 40);
        EXPECT_TRUE(jobs->pnlOffline());
        EXPECT_FALSE(jobs->pnlNotKept());
        EXPECT_EQ(connectionAlerts(), 0);
        restore();
        EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
        ASSERT_TRUE(idle(jobs));
    }

    // The never-shown tab loads by itself once the service is back.
    cutOff(false);
    jobs->SelectStatus(2);
    ASSERT_TRUE(idle(jobs));
    ASSERT_TRUE(jobs->pnlNotKept());
    restore();
    EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
    ASSERT_TRUE(idle(jobs));
    EXPECT_FALSE(jobs->jobList().isEmpty());
    jobs->SelectStatus(0);
    ASSERT_TRUE(idle(jobs));

    // Another user on this device.
    cutOff(true);
    User other = *AdapterLocal::Load<User>();
    other.ID = QUuid::createUuid();
    ASSERT_TRUE(succeeded(AdapterLocal::Save(other)));
    shell->api().ForgetAccount();
    jobs = openJobs();
    EXPECT_TRUE(jobs->jobList().isEmpty());
    EXPECT_TRUE(jobs->pnlNotKept());

    // An answer that is an error is no reason to show kept rows: the list stays as it always did.
    restore();
    ASSERT_TRUE(succeeded(AdapterLocal::Save(other)));
    jobs = openJobs(); // kept for the other user now
    ASSERT_EQ(jobs->jobList().size(), 40);
    for (const demo::FaultKind kind : {demo::FaultKind::Http500, demo::FaultKind::InvalidJson}) {
        service->addFault(demo::Fault{QStringLiteral("Jobs/GetJobs"), kind});
        kit.Dismiss();
        jobs = openJobs();
        EXPECT_TRUE(jobs->jobList().isEmpty()) << demo::faultKindName(kind).toStdString();
        EXPECT_FALSE(jobs->pnlOffline());
        service->clearFaults();
    }
    kit.Dismiss();
}

TEST_F(OfflineTest, AlertsAreKeptTooAndAUserResetTakesEverythingKept) {
    host.factories.insert(scene::Alerts, [] { return new AlertsForm; });
    auto* alerts = open<AlertsForm>(scene::Alerts);
    ASSERT_GT(alerts->pnlScroll()->rowCount(), 0);
    const int rows = alerts->pnlScroll()->rowCount();
    cutOff(false);
    scenes().OpenAlone(scene::Sites);
    ASSERT_TRUE(idle(scenes().Form(scene::Sites)));
    kit.Dismiss();
    alerts = open<AlertsForm>(scene::Alerts);
    EXPECT_EQ(alerts->pnlScroll()->rowCount(), rows);
    EXPECT_TRUE(alerts->pnlOffline());
    restore();
    EXPECT_TRUE(waitFor([&] { return !alerts->pnlOffline(); }));
    ASSERT_TRUE(idle(alerts));

    ASSERT_FALSE(QDir(OfflineStore::FolderPath()).isEmpty(QDir::Files));
    kit.Dismiss(); // the reset waits for the dropped connection's alert to go
    EXPECT_TRUE(wait(sync().ClearAuthTokenServerAndRemoveUserData()));
    EXPECT_TRUE(QDir(OfflineStore::FolderPath()).isEmpty(QDir::Files));
}

TEST_F(OfflineTest, TheDashboardKeepsItsLogsAndCountsAndALogsJobNeedsTheService) {
    auto* home = open<HomeForm>(scene::Home);
    const auto texts = [](HomeForm* h) {
        QStringList out;
        for (int i = 0; i < h->pnlLogList()->rowCount(); ++i)
            out += h->pnlLogList()->data(h->pnlLogList()->index(i), Qt::UserRole + 1).toString();
        for (const StatusBar& b : h->statusBars()->rows())
            out += b.txtTotal;
        return out + QStringList{h->txtCriticalCount(), h->txtHighCount(), h->txtMediumCount(), h->txtLowCount()};
    };
    const QStringList shown = texts(home);
    ASSERT_GT(home->pnlLogList()->rowCount(), 0);

    cutOff(true);
    scenes().OpenAlone(scene::Sites);
    ASSERT_TRUE(idle(scenes().Form(scene::Sites)));
    kit.dialogs.clear();
    home = open<HomeForm>(scene::Home);
    EXPECT_EQ(texts(home), shown);
    EXPECT_TRUE(home->pnlOffline());
    EXPECT_FALSE(home->pnlNotKept());
    EXPECT_EQ(connectionAlerts(), 0) << "neither its logs nor its counts raise an alert over the banner";
    kit.toasts.clear();
    service->clearRequests();
    home->OnLogSelected(0);
    ASSERT_TRUE(idle(home));
    EXPECT_TRUE(kit.toasts.contains(SceneForm::NeedsConnectionText()));
    EXPECT_EQ(scenes().Top(), scene::Home);

    restore();
    EXPECT_TRUE(waitFor([&] { return !home->pnlOffline(); }));
    ASSERT_TRUE(idle(home));
    EXPECT_EQ(texts(home), shown);

    // A filter never seen online: the dashboard says nothing is kept, under its banner.
    cutOff(false);
    kit.dialogs.clear();
    globals.Request.Overdue = true;
    home->UpdateFilter();
    ASSERT_TRUE(idle(home));
    EXPECT_TRUE(home->pnlOffline());
    EXPECT_TRUE(home->pnlNotKept());
    EXPECT_EQ(home->pnlLogList()->rowCount(), 0);
    EXPECT_EQ(connectionAlerts(), 0);
    restore();
    EXPECT_TRUE(waitFor([&] { return !home->pnlOffline(); }));
    ASSERT_TRUE(idle(home));
}

// The other lists keep their first page the same way: each is opened, the connection dropped, the
// screen opened again from the jobs list, and the service brought back.
TEST_F(OfflineTest, SitesStockAndChecklistsReadOfflineToo) {
    for (const QString& id : {scene::Sites, scene::Items, scene::Checklists}) {
        SCOPED_TRACE(id.toStdString());
        const auto rowsOf = [](SceneForm* f) {
            auto* model = qobject_cast<QAbstractItemModel*>(f->property("pnlScroll").value<QObject*>());
            return model ? model->rowCount() : -1;
        };
        SceneForm* form = open<SceneForm>(id);
        ASSERT_TRUE(form);
        const int rows = rowsOf(form);
        ASSERT_GT(rows, 0);
        cutOff(false);
        open<JobsForm>(scene::Jobs);
        kit.dialogs.clear();
        form = open<SceneForm>(id);
        EXPECT_EQ(rowsOf(form), rows);
        EXPECT_TRUE(form->pnlOffline());
        EXPECT_EQ(connectionAlerts(), 0) << "the banner says it";
        restore();
        EXPECT_TRUE(waitFor([&] { return !form->pnlOffline(); }));
        ASSERT_TRUE(idle(form));
        EXPECT_EQ(rowsOf(form), rows);
        kit.Dismiss();
    }
}

// The filter opened over a list's offline banner: its own loads raise no alert either (a picker
// with nothing to show says it needs the service); over a list that reads live they do, as before.
TEST_F(OfflineTest, TheFilterOverTheOfflineBannerRaisesNoAlert) {
    JobsForm* jobs = openJobs();
    cutOff(false);
    jobs = openJobs();
    ASSERT_TRUE(jobs->pnlOffline());
    kit.dialogs.clear();
    kit.toasts.clear();
    sync().lookups.tags.Clear();
    sync().lookups.teams.Clear();
    auto* filter = open<FilterForm>(scene::Filter, true);
    ASSERT_TRUE(filter);
    wait(filter->OpenPicker(Picker::Tags));
    EXPECT_EQ(connectionAlerts(), 0);
    EXPECT_TRUE(kit.toasts.contains(SceneForm::NeedsConnectionText()));
    filter->OnBackButton();

    // The jobs list live again, then the service gone: the filter's failure is told.
    restore();
    EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
    ASSERT_TRUE(idle(jobs));
    cutOff(false);
    open<FilterForm>(scene::Filter, true);
    EXPECT_GT(connectionAlerts(), 0);
    kit.Dismiss();
}

// A tap on a kept row that needs the service says so (and asks whether it is back) instead of an
// alert: a site's jobs and map, a holding's sites, a report not yet opened.
TEST_F(OfflineTest, TapsOnKeptRowsThatNeedTheServiceSaySo) {
    const QString needs = SceneForm::NeedsConnectionText();
    const auto tapped = [&](const char* what, const std::function<void()>& tap) {
        SCOPED_TRACE(what);
        kit.toasts.clear();
        kit.dialogs.clear();
        service->clearRequests();
        tap();
        EXPECT_TRUE(kit.toasts.contains(needs));
        EXPECT_EQ(connectionAlerts(), 0);
        for (const auto& r : service->requests())
            EXPECT_FALSE(r.path.contains(QStringLiteral("/api/"))) << r.path.toStdString();
    };
    // Each screen read online, then opened again from the jobs list with the connection dropped.
    const auto offline = [&](const QString& id, const std::function<void(SceneForm*)>& before) {
        restore();
        SceneForm* form = open<SceneForm>(id);
        if (before) before(form);
        cutOff(false);
        open<JobsForm>(scene::Jobs);
        form = open<SceneForm>(id);
        if (before) before(form);
        EXPECT_TRUE(form->pnlOffline());
        EXPECT_FALSE(form->pnlNotKept());
        return form;
    };

    auto* sites = qobject_cast<SitesForm*>(offline(scene::Sites, {}));
    ASSERT_TRUE(sites && !sites->siteList().isEmpty());
    tapped("site's jobs", [&] { sites->OnSiteSelected(0); });
    EXPECT_FALSE(scenes().IsOpen(scene::Jobs));
    tapped("site's map", [&] {
        sites->OnMapSelected(sites->siteList().at(0).ID.toString(QUuid::WithoutBraces));
        ASSERT_TRUE(idle(sites));
    });

    auto* items = qobject_cast<ItemsForm*>(offline(scene::Items, {}));
    ASSERT_TRUE(items && items->pnlScroll()->rowCount() > 0);
    tapped("holding's sites", [&] {
        items->OnHoldingSelected(0);
        ASSERT_TRUE(idle(items));
    });
    EXPECT_TRUE(items->holdingSitesFailed());

    auto* checklists = qobject_cast<ChecklistsForm*>(offline(scene::Checklists, [this](SceneForm* f) {
        qobject_cast<ChecklistsForm*>(f)->OnClickCompleted();
        EXPECT_TRUE(idle(f));
    }));
    ASSERT_TRUE(checklists && checklists->pnlScroll()->rowCount() > 0);
    checklists->OnChecklistSelected(0);
    ASSERT_TRUE(checklists->pnlReports());
    ASSERT_GT(checklists->pnlReportList()->rowCount(), 0);
    tapped("report", [&] {
        for (int i = 0; i < checklists->pnlReportList()->rowCount(); ++i)
            if (!checklists->pnlReportList()->at(i).FilterOnDate) return checklists->OnReportSelected(i);
    });
    ASSERT_TRUE(idle(checklists));
    EXPECT_FALSE(scenes().IsOpen(scene::PdfViewer));
    restore();
}

// The service back with an empty answer: the kept rows and the banner go, and the list says it
// found nothing.
TEST_F(OfflineTest, AnEmptyAnswerEndsTheBannerAndFindsNothing) {
    JobsForm* jobs = openJobs();
    ASSERT_EQ(jobs->jobList().size(), 40);
    cutOff(false);
    jobs = openJobs();
    ASSERT_TRUE(jobs->pnlOffline());
    ASSERT_EQ(jobs->jobList().size(), 40);
    restore();
    service->addFault(demo::Fault{QStringLiteral("Jobs/GetJobs"), demo::FaultKind::EmptyBody});
    EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
    ASSERT_TRUE(idle(jobs));
    EXPECT_TRUE(jobs->jobList().isEmpty());
    EXPECT_TRUE(jobs->pnlNoJobs());
    EXPECT_FALSE(jobs->pnlNotKept());
    // The next pull asks for the first page again, and the empty answer replaced nothing kept.
    service->clearFaults();
    jobs->OnScroll(-0.1);
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(jobs->jobList().size(), 40);
    service->addFault(demo::Fault{QStringLiteral("Jobs/GetJobs"), demo::FaultKind::EmptyBody});
    jobs->RefreshJobs();
    ASSERT_TRUE(idle(jobs));
    cutOff(false);
    jobs = openJobs();
    EXPECT_EQ(jobs->jobList().size(), 40);
}

// A kept file that does not read is dropped and logged, and the screen says nothing is kept
// instead of showing an empty list.
TEST_F(OfflineTest, ADamagedKeptFileIsDroppedAndToldAsAbsent) {
    JobsForm* jobs = openJobs();
    ASSERT_EQ(jobs->jobList().size(), 40);
    const QDir folder(OfflineStore::FolderPath());
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files)
        writeAll(folder.filePath(name), "kelvaro-kept 1 0 x\n[{\"Reference\":");
    cutOff(false);
    StoreLogCapture log;
    jobs = openJobs();
    EXPECT_TRUE(jobs->jobList().isEmpty());
    EXPECT_TRUE(jobs->pnlOffline());
    EXPECT_TRUE(jobs->pnlNotKept());
    EXPECT_FALSE(jobs->pnlNoJobs());
    EXPECT_TRUE(log.anyContains(QStringLiteral("dropped"))) << log.messages().join('\n').toStdString();
    EXPECT_LT(folder.entryList(QDir::Files).size(), files.size()) << "the damaged files stay";
    restore();
    EXPECT_TRUE(waitFor([&] { return !jobs->pnlOffline(); }));
    ASSERT_TRUE(idle(jobs));
}

} // namespace
