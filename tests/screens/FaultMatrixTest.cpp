// Every screen's loads and actions under every way the service or the network can fail: no crash,
// the spinner released, the failure told as the transport tells it, the rows shown before kept,
// the stored files unchanged, and the same action working once the fault has cleared.
#include "ScreenFixture.h"

#include "demo/Faults.h"
#include "screens/filter/FilterForm.h"
#include "screens/filter/SelectionForm.h"
#include "screens/start/SelectorForm.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/analytics/AnalyticsForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/Connectivity.h"
#include "service/PendingQueue.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "storage/RecordStore.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

enum class Kind { Http500, InvalidJson, Empty, Stalled, Drop, Offline };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Http500: return "Http500";
    case Kind::InvalidJson: return "InvalidJson";
    case Kind::Empty: return "Empty";
    case Kind::Stalled: return "Stalled";
    case Kind::Drop: return "Drop";
    case Kind::Offline: return "Offline";
    }
    return "";
}

// The demo's fault for a kind; none where the network itself is off.
std::optional<demo::FaultKind> demoFault(Kind k) {
    switch (k) {
    case Kind::Http500: return demo::FaultKind::Http500;
    case Kind::InvalidJson: return demo::FaultKind::InvalidJson;
    case Kind::Empty: return demo::FaultKind::EmptyBody;
    case Kind::Stalled: return demo::FaultKind::Stall;
    case Kind::Drop: return demo::FaultKind::Drop;
    case Kind::Offline: return std::nullopt;
    }
    return std::nullopt;
}

class FaultMatrix;

// One load or action of a screen. `arrange` reaches the screen as the user has it just before;
// `act` does the load or action whole (its confirmation included), so it can be done again;
// `shown` is what the screen shows that a failure must leave as it was; `worked` says that the
// action had its effect once the fault cleared.
struct Action {
    const char* name;
    QString route; // where the fault goes: "Route/Action" or "Route"
    bool send;     // only success counts (an empty answer is a success)
    std::function<void(FaultMatrix&)> arrange;
    std::function<void(FaultMatrix&)> act;
    std::function<QString(FaultMatrix&)> shown;
    std::function<bool(FaultMatrix&)> worked;
    // The screen whose offline banner tells a failure without an answer (a kept list's first page,
    // the dashboard), instead of the alert; none for the other loads and actions.
    QString banner;
    // A job action taken offline, sent from the queue: a failure is told by the queue's own toast
    // and keeps the action (its file under data/Pending changes: "sending" is recorded).
    bool queued = false;
};

const QList<Action>& actions();

struct Param {
    int action;
    Kind kind;
};

class FaultMatrix : public ScreenTest, public ::testing::WithParamInterface<Param> {
public:
    // For the table's steps.
    using ScreenTest::globals;
    using ScreenTest::paths;
    using ScreenTest::scenes;
    using ScreenTest::shell;
    using ScreenTest::waitFor;
    using ServiceTest::kit;

    void SetUp() override {
        ScreenTest::SetUp();
        host.factories.insert(scene::Alerts, [] { return new AlertsForm; });
        host.factories.insert(scene::Analytics, [] { return new AnalyticsForm; });
        host.factories.insert(scene::Selector, [] { return new SelectorForm; });
        SelectorForm::usr.reset();
        SelectorForm::token.reset();
        allDates();
        globals.currentScene = scene::Home;
    }

    template <class Form> Form* form(const QString& id) { return qobject_cast<Form*>(scenes().Form(id)); }

    // Until no open screen runs a routine and the spinner is down.
    bool settled() {
        return waitFor([this] {
            if (kit.spinnerShown) return false;
            for (const QString& id : scenes().OpenScenes())
                if (auto* f = scenes().Form(id); f && f->busy()) return false;
            if (auto* menu = form<SelectorForm>(scene::Selector); menu && menu->loading()) return false;
            return true;
        });
    }
    template <class Form> Form* openSettled(const QString& id, bool onTop = false) {
        onTop ? scenes().OpenOnTop(id) : scenes().OpenAlone(id);
        EXPECT_TRUE(settled()) << id.toStdString();
        return form<Form>(id);
    }
    // The first row of the jobs list whose job passes; -1 when none does.
    int jobRow(const std::function<bool(const Job&)>& pass) {
        const auto& rows = form<JobsForm>(scene::Jobs)->jobList();
        for (int i = 0; i < rows.size(); ++i)
            if (pass(rows[i])) return i;
        return -1;
    }
    int tries = 0; // of the action: a job action takes another job each time
    bool dialogTitled(const QString& title, qsizetype from = 0) const {
        for (qsizetype i = from; i < kit.dialogs.size(); ++i)
            if (kit.dialogs[i].title == title) return true;
        return false;
    }
};

// Every role of every row, as one text.
QString modelText(const QAbstractItemModel* m) {
    QString out = QString::number(m->rowCount()) + QLatin1Char('\n');
    const auto roles = m->roleNames();
    for (int r = 0; r < m->rowCount(); ++r) {
        for (auto it = roles.begin(); it != roles.end(); ++it)
            out += m->data(m->index(r, 0), it.key()).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// A digest of every file under the storage root; the transport's own record of the last failure
// ("Result", which the about screen shows) is left out unless `withLastFailure`.
QMap<QString, QByteArray> storeDigest(const QString& root, bool withLastFailure, bool withoutQueue = false) {
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The queue records its sending, and a sent one reloads the lists, which keep their pages.
        if (withoutQueue && (path.contains(QStringLiteral("/data/Pending/")) || path.contains(QStringLiteral("/data/Offline/"))))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            out.insert(path, "unreadable");
            continue;
        }
        QByteArray bytes = f.readAll();
        if (!withLastFailure && path.endsWith(QStringLiteral("/local.ini"))) {
            QList<QByteArray> lines = bytes.split('\n');
            lines.removeIf([](const QByteArray& l) { return l.startsWith("Result="); });
            bytes = lines.join('\n');
        }
        out.insert(path.mid(root.size()), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    return out;
}

TEST_P(FaultMatrix, NoCrashNoSpinnerLeftToldRowsAndStoreKeptAndTheRetryWorks) {
    const Action& a = actions()[GetParam().action];
    const Kind kind = GetParam().kind;

    a.arrange(*this);
    ASSERT_TRUE(settled());
    ASSERT_FALSE(HasFatalFailure());
    kit.Dismiss();
    const QString shownBefore = a.shown(*this);
    const auto storedBefore = storeDigest(store->root(), kind == Kind::Offline, a.queued);
    const qsizetype dialogsBefore = kit.dialogs.size();
    kit.toasts.clear();

    if (const auto fault = demoFault(kind)) service->addFault(demo::Fault{a.route, *fault});
    if (kind == Kind::Offline) platform.networkReachable = false;
    // The demo's answer stops halfway; 2 s without a byte end it.
    if (kind == Kind::Stalled) setConfig([](AppConfig& c) { c.RequestTimeoutSeconds = 2; });
    service->clearRequests();
    a.act(*this);
    ASSERT_TRUE(settled()) << "still busy after the fault";
    EXPECT_FALSE(kit.spinnerShown);

    // An action's answer is not read: an empty or broken one is its success.
    const bool succeeded = a.send && (kind == Kind::Empty || kind == Kind::InvalidJson);
    const QString told = QStringLiteral("Connection to Servers");
    const bool noAnswer = kind == Kind::Stalled || kind == Kind::Drop || kind == Kind::Offline;
    if (!a.banner.isEmpty())
        EXPECT_EQ(scenes().Form(a.banner)->pnlOffline(), noAnswer) << "the banner tells a failure without an answer";
    if (a.queued && !succeeded && kind != Kind::Offline) {
        EXPECT_FALSE(kit.toasts.filter(QStringLiteral("is still waiting to send")).isEmpty())
            << kit.toasts.join(", ").toStdString();
        EXPECT_FALSE(dialogTitled(told, dialogsBefore)) << "the queue tells it once, by its toast";
    } else switch (succeeded ? Kind::Empty : kind) {
    case Kind::Offline:
        EXPECT_TRUE(kit.toasts.contains(QStringLiteral("No internet connection"))) << kit.toasts.join(", ").toStdString();
        EXPECT_FALSE(dialogTitled(told, dialogsBefore));
        break;
    case Kind::Empty:
        EXPECT_FALSE(dialogTitled(told, dialogsBefore)) << "an empty answer is no failure";
        break;
    case Kind::Stalled:
    case Kind::Drop:
        if (a.banner.isEmpty()) {
            EXPECT_TRUE(dialogTitled(told, dialogsBefore)) << "the failure was not told";
        } else {
            EXPECT_FALSE(paths().filter(a.route, Qt::CaseInsensitive).isEmpty()) << "the faulty route was not asked";
            EXPECT_FALSE(dialogTitled(told, dialogsBefore)) << "an alert over the offline banner";
        }
        break;
    default:
        EXPECT_FALSE(paths().filter(a.route, Qt::CaseInsensitive).isEmpty()) << "the faulty route was not asked";
        EXPECT_TRUE(dialogTitled(told, dialogsBefore)) << "the failure was not told";
        break;
    }
    // An empty answer to a load is a success with nothing in it, which a screen may show as
    // nothing; a list keeps its rows and asks for the same page at the next pull (`worked`).
    if (!succeeded && kind != Kind::Empty) EXPECT_EQ(a.shown(*this), shownBefore) << "the rows shown before changed";
    EXPECT_EQ(storeDigest(store->root(), kind == Kind::Offline, a.queued), storedBefore) << "a stored file changed";

    // The fault clears: the same action again works.
    service->clearFaults();
    platform.networkReachable = true;
    setConfig([](AppConfig& c) { c.RequestTimeoutSeconds = 60; });
    kit.Dismiss();
    if (succeeded) return; // done already
    a.act(*this);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(a.worked(*this)) << "the action did not work once the fault cleared";
    if (!a.banner.isEmpty()) EXPECT_FALSE(scenes().Form(a.banner)->pnlOffline());
}

// ---- the table ----

const QString ChecklistPages = QStringLiteral("Evaluations/GetChecklistByEvaluationId");
const QString AlertPages = QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag");

JobsForm* jobs(FaultMatrix& t) { return t.form<JobsForm>(scene::Jobs); }
ChecklistsForm* checklists(FaultMatrix& t) { return t.form<ChecklistsForm>(scene::Checklists); }

void openJobs(FaultMatrix& t) { t.openSettled<JobsForm>(scene::Jobs); }
QString jobRows(FaultMatrix& t) { return modelText(jobs(t)->pnlScroll()); }

// The job actions' confirmations are answered yes; a job whose action the test needs is looked
// for anew each time, since a job that went is no longer there.
void confirm(FaultMatrix& t) {
    if (!t.kit.dialogs.isEmpty() && t.kit.dialogs.last().confirmation) t.kit.Affirm();
}

Action stockPicker(const char* name, const QString& route, Picker picker) {
    return {name, route, false,
            [](FaultMatrix& t) {
                t.openSettled<ItemsForm>(scene::Items);
                t.openSettled<FilterForm>(scene::Filter, true);
            },
            [picker](FaultMatrix& t) { QCoro::waitFor(t.form<FilterForm>(scene::Filter)->OpenPicker(picker)); },
            [](FaultMatrix& t) {
                return modelText(t.form<FilterForm>(scene::Filter)->pnlRows()) +
                       modelText(t.form<ItemsForm>(scene::Items)->pnlScroll());
            },
            [](FaultMatrix& t) { return t.form<FilterForm>(scene::Filter)->pickerRows()->rowCount() > 0; }};
}

const QList<Action>& actions() {
    static const QList<Action> table = {
        {"DashboardLoad", "Dashboard/GetMostRecentLogs", false,
         [](FaultMatrix& t) { t.openSettled<HomeForm>(scene::Home); },
         [](FaultMatrix& t) { t.form<HomeForm>(scene::Home)->UpdateFilter(); },
         [](FaultMatrix& t) { return modelText(t.form<HomeForm>(scene::Home)->pnlLogList()); },
         [](FaultMatrix& t) { return t.form<HomeForm>(scene::Home)->pnlLogList()->rowCount() > 0; }, scene::Home},
        {"JobsNextPage", "Jobs/GetJobs", false, openJobs,
         [](FaultMatrix& t) { jobs(t)->OnScroll(-0.1); }, jobRows,
         [](FaultMatrix& t) { return jobs(t)->pnlScroll()->rowCount() > 40; }},
        // A tab's rows replace the list: after a failure the rows of the tab before are not shown
        // under this one, and no "nothing found" panel claims an answer that never came.
        {"JobsTab", "Jobs/GetJobs", false, openJobs,
         [](FaultMatrix& t) { jobs(t)->OnClickOperatorInProgress(); },
         [](FaultMatrix& t) { return QString::number(jobs(t)->pnlNoJobs()); },
         [](FaultMatrix& t) {
             return jobs(t)->pnlScroll()->rowCount() > 0 &&
                    t.jobRow([](const Job& j) { return j.JobStatus != JobStatus::OperatorInProgress; }) < 0;
         },
         scene::Jobs},
        {"JobsReassign", "Jobs/ReassignJobs", true,
         [](FaultMatrix& t) {
             // The chooser opened once before, as it keeps its users for choosing offline.
             openJobs(t);
             jobs(t)->OnOptions(0);
             jobs(t)->OnClickReassign();
             ASSERT_TRUE(t.settled());
             t.form<SelectionForm>(scene::Selection)->OnBackButton();
             jobs(t)->CloseOptions();
         },
         [](FaultMatrix& t) {
             const int row = t.jobRow([](const Job& j) { return j.JobStatus == JobStatus::OperatorNotStarted; });
             ASSERT_GE(row, 0);
             jobs(t)->OnOptions(row);
             jobs(t)->OnClickReassign();
             auto* chooser = t.form<SelectionForm>(scene::Selection);
             ASSERT_TRUE(chooser && t.settled());
             chooser->OnUserSelected(0);
             jobs(t)->OnClickReassignConfirm();
         },
         jobRows, [](FaultMatrix& t) { return t.dialogTitled(QStringLiteral("Successfully re-assigned!")); }},
        {"JobsSendBack", "Jobs/SendJobsBackToOperator", true,
         [](FaultMatrix& t) {
             openJobs(t);
             jobs(t)->OnClickOperatorSignedOff();
         },
         [](FaultMatrix& t) {
             const int row = t.jobRow([](const Job& j) { return j.JobStatus == JobStatus::OperatorSignedOff; });
             ASSERT_GE(row, 0);
             jobs(t)->OnOptions(row);
             jobs(t)->OnClickSendJobBack();
             confirm(t);
         },
         jobRows,
         [](FaultMatrix& t) {
             return t.paths().contains(QStringLiteral("Jobs/SendJobsBackToOperator")) && !jobs(t)->pnlOptions();
         }},
        {"JobsDelete", "Jobs/DeleteJobFromApp", true, openJobs,
         [](FaultMatrix& t) {
             // A request that timed out may still have been carried out: the retry takes another job.
             jobs(t)->OnOptions(t.tries++);
             jobs(t)->OnClickDelete();
             confirm(t);
         },
         jobRows, [](FaultMatrix& t) { return !jobs(t)->pnlOptions() && jobs(t)->pnlScroll()->rowCount() == 39; }},
        {"PendingSend", "Jobs/ReassignJobs", true,
         [](FaultMatrix& t) {
             openJobs(t);
             const int row = t.jobRow([](const Job& j) { return j.JobStatus == JobStatus::OperatorNotStarted; });
             ASSERT_GE(row, 0);
             PendingAction action;
             action.Kind = qint32(PendingKind::Reassign);
             action.Job = jobs(t)->jobList()[row];
             action.UserId = t.shell->api().GetUser()->ID;
             action.UserName = QStringLiteral("Me");
             ASSERT_TRUE(t.shell->pending().add(action).ok());
         },
         [](FaultMatrix& t) {
             // As when the service is back: the connection found again, then the queue sent.
             if (t.shell->connectivity().offline()) t.shell->connectivity().probeNow();
             ASSERT_TRUE(t.waitFor([&t] { return !t.shell->connectivity().offline(); }));
             QCoro::waitFor(t.shell->pending().drain());
             ASSERT_TRUE(t.waitFor([&t] { return !t.shell->pending().draining(); }));
         },
         [](FaultMatrix& t) {
             QString out;
             for (const PendingAction& p : t.shell->pending().actions())
                 out += p.Key.toString() + p.Held + QLatin1Char('|');
             return out + jobRows(t);
         },
         [](FaultMatrix& t) { return t.shell->pending().count() == 0; }, QString(), true},
        {"JobDetail", "Jobs/GetJobDetails", false, openJobs,
         [](FaultMatrix& t) {
             jobs(t)->OnOptions(3);
             jobs(t)->OnClickDetails();
         },
         [](FaultMatrix& t) { return jobRows(t) + t.scenes().OpenScenes().join(','); },
         [](FaultMatrix& t) { return t.scenes().IsOpen(scene::Detail); }},
        {"ChecklistsNextPage", ChecklistPages, false,
         [](FaultMatrix& t) { t.openSettled<ChecklistsForm>(scene::Checklists); },
         [](FaultMatrix& t) { checklists(t)->OnScroll(-1); },
         [](FaultMatrix& t) { return modelText(checklists(t)->pnlScroll()); },
         [](FaultMatrix& t) { return checklists(t)->pnlScroll()->rowCount() > 40; }},
        {"ChecklistReportDownload", "ChecklistsReports", false,
         [](FaultMatrix& t) {
             t.openSettled<ChecklistsForm>(scene::Checklists);
             checklists(t)->OnClickCompleted();
             ASSERT_TRUE(t.settled());
             ASSERT_GT(checklists(t)->pnlScroll()->rowCount(), 0);
             checklists(t)->OnChecklistSelected(0);
             ASSERT_TRUE(checklists(t)->pnlReports());
         },
         [](FaultMatrix& t) {
             auto* reports = checklists(t)->pnlReportList();
             for (int i = 0; i < reports->rowCount(); ++i)
                 if (!reports->at(i).FilterOnDate) return checklists(t)->OnReportSelected(i);
             ADD_FAILURE() << "no report without dates";
         },
         [](FaultMatrix& t) {
             return modelText(checklists(t)->pnlScroll()) + t.scenes().OpenScenes().join(',') +
                    QString::number(checklists(t)->pnlReports());
         },
         [](FaultMatrix& t) { return t.globals.fileChecklistPdf != nullptr; }},
        {"AlertsNextPage", AlertPages, false,
         [](FaultMatrix& t) { t.openSettled<AlertsForm>(scene::Alerts); },
         [](FaultMatrix& t) { t.form<AlertsForm>(scene::Alerts)->OnScroll(-0.1); },
         [](FaultMatrix& t) { return modelText(t.form<AlertsForm>(scene::Alerts)->pnlScroll()); },
         [](FaultMatrix& t) { return t.form<AlertsForm>(scene::Alerts)->alerts().size() > 40; }},
        {"FilterTagPicker", "Tags", false,
         [](FaultMatrix& t) {
             openJobs(t);
             t.openSettled<FilterForm>(scene::Filter, true);
         },
         [](FaultMatrix& t) { QCoro::waitFor(t.form<FilterForm>(scene::Filter)->OpenPicker(Picker::Tags)); },
         [](FaultMatrix& t) { return modelText(t.form<FilterForm>(scene::Filter)->pnlRows()) + jobRows(t); },
         [](FaultMatrix& t) { return t.form<FilterForm>(scene::Filter)->pickerRows()->rowCount() > 0; }},
        // The paged pickers of the stock filter: their first page comes when the picker opens.
        stockPicker("FilterSitePicker", QStringLiteral("Sites/GetSites"), Picker::Site),
        stockPicker("FilterItemPicker", QStringLiteral("Items/GetItemsFiltered"), Picker::Item),
        {"AnalyticsResults", "Jobs/GetTableAnalyticsList", false,
         [](FaultMatrix& t) {
             auto* f = t.openSettled<AnalyticsForm>(scene::Analytics);
             ASSERT_TRUE(f && !f->evalList.isEmpty());
             f->OnChecklistClick(0);
             ASSERT_TRUE(t.settled());
             f->OnSectionClick(0);
             if (f->subsectionList().size() > 1) f->OnSubsectionClick(0);
             ASSERT_FALSE(f->questionList().isEmpty());
             f->OnQuestionClick(0);
         },
         [](FaultMatrix& t) { t.form<AnalyticsForm>(scene::Analytics)->UpdateFilter(); },
         [](FaultMatrix& t) { return modelText(t.form<AnalyticsForm>(scene::Analytics)->pnlResultsList()); },
         [](FaultMatrix& t) { return t.form<AnalyticsForm>(scene::Analytics)->pnlResultsList()->count() > 0; }},
        {"StockHoldingsNextPage", "Items/GetStockTotalHoldings", false,
         [](FaultMatrix& t) { t.openSettled<ItemsForm>(scene::Items); },
         [](FaultMatrix& t) { t.form<ItemsForm>(scene::Items)->OnScroll(-0.1); },
         [](FaultMatrix& t) { return modelText(t.form<ItemsForm>(scene::Items)->pnlScroll()); },
         [](FaultMatrix& t) { return t.form<ItemsForm>(scene::Items)->pnlScroll()->rowCount() > 20; }},
        {"StockTransactionsTab", "Items/GetTransactionList", false,
         [](FaultMatrix& t) { t.openSettled<ItemsForm>(scene::Items); },
         [](FaultMatrix& t) { t.form<ItemsForm>(scene::Items)->OnClickTransactions(); },
         [](FaultMatrix& t) { return QString::number(t.form<ItemsForm>(scene::Items)->pnlNoTransactions()); },
         [](FaultMatrix& t) { return t.form<ItemsForm>(scene::Items)->pnlScroll()->rowCount() > 0; }, scene::Items},
        {"StockSitesTab", "Items/GetSiteHoldings", false,
         [](FaultMatrix& t) { t.openSettled<ItemsForm>(scene::Items); },
         [](FaultMatrix& t) { t.form<ItemsForm>(scene::Items)->OnClickSites(); },
         [](FaultMatrix& t) { return QString::number(t.form<ItemsForm>(scene::Items)->pnlNoTransactions()); },
         [](FaultMatrix& t) { return t.form<ItemsForm>(scene::Items)->pnlScroll()->rowCount() > 0; }, scene::Items},
        {"SitesNextPage", "Sites/GetSites", false,
         [](FaultMatrix& t) { t.openSettled<SitesForm>(scene::Sites); },
         [](FaultMatrix& t) { t.form<SitesForm>(scene::Sites)->OnScroll(-0.1); },
         [](FaultMatrix& t) { return modelText(t.form<SitesForm>(scene::Sites)->pnlScroll()); },
         [](FaultMatrix& t) { return t.form<SitesForm>(scene::Sites)->pnlScroll()->rowCount() > 20; }},
        {"StartMenuSettings", "Users/GetSettings", false,
         [](FaultMatrix& t) { t.openSettled<SelectorForm>(scene::Selector); },
         [](FaultMatrix& t) { t.openSettled<SelectorForm>(scene::Selector); },
         [](FaultMatrix& t) { return t.shell->managerForm().txtHeader() + t.scenes().OpenScenes().join(','); },
         [](FaultMatrix& t) { return t.paths().contains(QStringLiteral("Users/GetSettings")); }},
    };
    return table;
}

QList<Param> everyCase() {
    QList<Param> out;
    for (int a = 0; a < actions().size(); ++a)
        for (Kind k : {Kind::Http500, Kind::InvalidJson, Kind::Empty, Kind::Stalled, Kind::Drop, Kind::Offline})
            out.append({a, k});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FaultMatrix, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(actions()[info.param.action].name) + "_" + kindName(info.param.kind);
                         });

} // namespace
