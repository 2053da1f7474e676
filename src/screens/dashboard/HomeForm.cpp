/*
 * Fills the dashboard from the service, or from the copy kept offline, and passes taps on to the
 * manager form or the scene manager. Opened connects the signals and starts Open, which prepares
 * the globals and the title bar and then awaits LoadDashboard; a changed filter or a return to the
 * screen starts LoadDashboard again. The loads leave their answers in Sync, from where the fill
 * methods make rows, bars and tile counts. The coroutines hold a BusyGuard and test it after a
 * wait before they use the form again.
 */
#include "HomeForm.h"

#include "display/Culture.h"
#include "display/UiHelper.h"
#include "shell/BusyGuard.h"
#include "shell/KeptPage.h"
#include "service/AlertWatch.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/ScreenSupport.h"
#include "shell/Shell.h"

#include <QHash>
#include <QLoggingCategory>

#include <functional>
#include <algorithm>

namespace kelvaro {

namespace {

// The job's ID is not a role: QML learns only whether there is one, and OnLogSelected finds the ID
// again by row index.
QList<std::pair<QByteArray, RecordListModel<DashboardLogEntry>::Getter>> logRoles() {
    using E = DashboardLogEntry;
    return {{"name", [](const E& e) { return e.name; }},
            {"txtJobRef", [](const E& e) { return e.txtJobRef; }},
            {"txtDate", [](const E& e) { return e.txtDate; }},
            {"txtOperator", [](const E& e) { return e.txtOperator; }},
            {"txtSite", [](const E& e) { return e.txtSite; }},
            {"txtChecklist", [](const E& e) { return e.txtChecklist; }},
            {"hasJob", [](const E& e) { return e.jobId.has_value(); }}};
}

// The label is left out because it serves only to find the bar's count in the service's items.
QList<std::pair<QByteArray, RecordListModel<StatusBar>::Getter>> barRoles() {
    using B = StatusBar;
    return {{"name", [](const B& b) { return b.name; }},
            {"title", [](const B& b) { return b.title; }},
            {"color", [](const B& b) { return UiHelper::ShownColor(b.color); }},
            {"column", [](const B& b) { return b.column; }},
            {"txtTotal", [](const B& b) { return b.txtTotal; }},
            {"progress", [](const B& b) { return b.progress; }}};
}

// The column numbers 0 to 4 are the ones OnSelectJobFilter takes. A label must equal the service's
// text exactly, since countOf compares whole strings. Count and progress keep their defaults, so
// this list is also what shows when there is no data.
QList<StatusBar> emptyBars() {
    return {
        {QStringLiteral("biOperatorNotStarted"), QStringLiteral("Not started"),
         QStringLiteral("# Jobs Operator Not Started"), QStringLiteral("F93324FF"), 0},
        {QStringLiteral("biOperatorInProgress"), QStringLiteral("In progress"),
         QStringLiteral("# Jobs Operator In Progress"), QStringLiteral("FBC02DFF"), 1},
        {QStringLiteral("biOperatorReview"), QStringLiteral("Review"),
         QStringLiteral("# Jobs Operator Review"), QStringLiteral("1E88E5FF"), 2},
        {QStringLiteral("biOperatorSignedOff"), QStringLiteral("Signed off"),
         QStringLiteral("# Jobs Operator Signed Off"), QStringLiteral("3F9D2FFF"), 3},
        {QStringLiteral("biJobClosed"), QStringLiteral("Closed"), QStringLiteral("# Jobs Closed"),
         QStringLiteral("616161FF"), 4},
    };
}

// The value of the last item with this label.
std::optional<qint32> countOf(const QList<DashboardListItem>& items, const QString& label) {
    // There is no break at a match: items of 3 and then 5 under one label give 5. Without a match
    // the result is empty, so a caller can tell "absent" from 0.
    std::optional<qint32> value;
    for (const DashboardListItem& i : items)
        if (i.Label == label) value = i.Value;
    return value;
}

Q_LOGGING_CATEGORY(lcDashboard, "kelvaro.dashboard", QtInfoMsg)

QList<EntryModel::Entry> alertTileEntries() {
    // The tile names are keys: fillAlertCounts sets the counts by them, and OnEntryChosen knows a
    // tile by them.
    auto tile = [](const char* name, const char* text, QColor colour) {
        return EntryModel::Entry{QString::fromLatin1(name), QString::fromLatin1(text), {}, colour, 0,
                                 QStringLiteral("0")};
    };
    return {tile("txtCriticalCount", "Critical", QColor(0xC6, 0x28, 0x28)),
            tile("txtHighCount", "High", QColor(0xED, 0x55, 0x65)),
            tile("txtMediumCount", "Medium", QColor(0xF7, 0xAC, 0x59)),
            tile("txtLowCount", "Low", QColor(0x43, 0xA0, 0x47))};
}

QList<EntryModel::Entry> shortcutEntries() {
    // A shortcut's name must have a handler in OnEntryChosen, otherwise a tap on it ends in the
    // warning there.
    auto shortcut = [](const char* name, const char* text, const char* icon) {
        return EntryModel::Entry{QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(icon),
                                 {}, 0, {}};
    };
    return {shortcut("btnJobs", "Jobs", "work"),
            shortcut("btnChecklists", "Checklists", "assignment"),
            shortcut("btnAlerts", "Alerts", "notifications_active"),
            shortcut("btnSites", "Sites", "location_on"),
            shortcut("btnAnalytics", "Analytics", "insights"),
            shortcut("btnStartMenu", "Start menu", "apps"),
            shortcut("btnChat", "Chat", "chat"),
            shortcut("btnAboutApp", "About", "info")};
}

} // namespace

// The bars are set here so that five bars at "0" stand on the screen before the first answer
// arrives.
HomeForm::HomeForm(QObject* parent)
    : SceneForm(parent), m_logs(logRoles(), this), m_bars(barRoles(), this), m_tiles(alertTileEntries()),
      m_shortcuts(shortcutEntries()) {
    m_bars.setRows(emptyBars());
}

// Without a shell there is no alert watch to ask, so the text is empty until Opened emits
// unseenChanged and QML reads it again.
QString HomeForm::txtUnseenAlerts() const {
    if (!hasShell()) return {};
    const int unseen = shell().alertWatch().unseenShown();
    return unseen > 0 ? QStringLiteral("%1 new").arg(unseen) : QString();
}

// Replaces the built-in word "Sites" on the shortcut with the manager form's own word for them.
void HomeForm::siteNamingChanged() {
    m_shortcuts.setText(QStringLiteral("btnSites"), shell().managerForm().txtSite());
}

void HomeForm::OnEntryChosen(const QString& name) {
    using Handler = std::function<void(HomeForm&)>;
    // Built once and shared by all forms of this class, so the handlers get the form as an
    // argument instead of capturing this.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("btnJobs"), [](HomeForm& f) { f.OnItemSelect(0); }},
        {QStringLiteral("btnChecklists"), [](HomeForm& f) { f.OnItemSelect(1); }},
        {QStringLiteral("btnAlerts"), [](HomeForm& f) { f.OnItemSelect(2); }},
        {QStringLiteral("btnSites"), [](HomeForm& f) { f.OnItemSelect(3); }},
        {QStringLiteral("btnAnalytics"), [](HomeForm& f) { f.OnClickAnalytics(); }},
        {QStringLiteral("btnStartMenu"), [](HomeForm& f) { f.OnClickOpenSelector(); }},
        {QStringLiteral("btnChat"), [](HomeForm& f) { f.OnClickChat(); }},
        {QStringLiteral("btnAboutApp"), [](HomeForm& f) { f.About(); }},
    };
    if (const auto handler = handlers.constFind(name); handler != handlers.cend()) {
        (*handler)(*this);
        return;
    }
    // Every alert tile opens the alerts.
    if (m_tiles.indexOf(name) >= 0) {
        OnItemSelect(2);
        return;
    }
    qCWarning(lcDashboard) << "no dashboard entry is named" << name;
}

// Qt::UniqueConnection keeps a repeated opening from connecting twice, which would run the slots
// twice per signal. It works with member functions, not with lambdas.
void HomeForm::Opened() {
    connect(&shell().managerForm(), &ManagerForm::navInfoChanged, this, &HomeForm::siteNamingChanged,
            Qt::UniqueConnection);
    connect(&shell().alertWatch(), &AlertWatch::unseenChanged, this, &HomeForm::unseenChanged,
            Qt::UniqueConnection);
    // What changed before the connections existed sent nothing here, so both texts are brought up
    // to date once by hand.
    Q_EMIT unseenChanged();
    siteNamingChanged();
    // The task is not awaited: it runs to its first wait within this call and goes on later from
    // the event loop.
    Open();
}

QCoro::Task<> HomeForm::Open() {
    BusyGuard guard(this);
    Shell& sh = shell();
    Globals& g = sh.globals;
    ManagerForm& manager = sh.managerForm();
    g.currentScene = scene::Home;
    // With Normal, a filter screen opened from here builds its job rows, not those for
    // transactions, holdings or sites.
    g.filterListType = FilterListType::Normal;
    g.ResetAllDatesMarker(Globals::Today());

    m_site = g.SiteName;
    m_operator = g.OperatorName;
    m_title = sh.platform.ProductName();
    manager.setMainTitle(m_title);
    manager.ShowNav();
    manager.SetupSiteNaming();
    manager.SetFilterButton();
    Q_EMIT changed();

    // The words for site and operator are loaded only while one of them is missing; with both
    // known the dashboard loads directly.
    if (g.SiteName.isEmpty() || g.OperatorName.isEmpty()) {
        // Without the service the dashboard's banner says so, as for its logs and counts below.
        co_await StartBannerLoad(*this, 0, [&sh] { return sh.sync().LoadSiteName(); });
        if (!guard) co_return;
        m_site = g.SiteName + QStringLiteral("s");
        m_operator = g.OperatorName + QStringLiteral("s");
        // The first call above ran while a name was still missing, so the naming is set up again
        // after the load.
        manager.SetupSiteNaming();
        Q_EMIT changed();
    }
    co_await LoadDashboard();
}

// Loads the logs and then the counts, and ends in one of three ways: both arrived, so they are
// kept and shown; the service was out of reach, so the kept copy or nothing is shown; or another
// failure, where Sync's present lists are shown.
QCoro::Task<> HomeForm::LoadDashboard() {
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    // The dashboard of each filter is kept for reading offline: its logs and its counts.
    const OfflineKey logsKey = KeptKey(shell(), QStringLiteral("Dashboard/Logs"), shell().globals.Request);
    // Both keys are made before the first wait, so they belong to the filter this load began with.
    const OfflineKey countsKey = KeptKey(shell(), QStringLiteral("Dashboard/Counts"), shell().globals.Request);
    const Outcome logs = co_await StartBannerLoad(*this, 0, [&sync] { return sync.LoadDashboardLogs(); });
    if (!guard) co_return;
    const Outcome counts = co_await StartBannerLoad(*this, 0, [&sync] { return sync.LoadDashboardSnapshotData(); });
    if (!guard) co_return;
    if (logs.ok() && counts.ok()) {
        // Empty answers hold nothing to read later and never replace a dashboard kept before.
        if (sync.dashboardLogs && !sync.dashboardSnapshotListItem.isEmpty()) {
            // Logs and counts are kept as a pair because the offline branch shows both or neither.
            // For the logs it is enough that an answer is there, even a list of none; the counts
            // must not be empty.
            KeepShown(*this, logsKey, json::write(*sync.dashboardLogs, json::Members::NonDefault));
            KeepShown(*this, countsKey, json::write(sync.dashboardSnapshotListItem, json::Members::NonDefault));
        }
        ShowLive();
    } else if (logs.unreachable() || counts.unreachable()) {
        const auto keptLogs = OfflineStore::FindRecord<QList<Log>>(logsKey);
        const auto keptCounts = OfflineStore::FindRecord<QList<DashboardListItem>>(countsKey);
        if (keptLogs && keptCounts) {
            // The older of the two copies dates the page, so nothing on it is older than it says.
            ShowKept(std::min(keptLogs->second, keptCounts->second));
            fillLogs(keptLogs->first);
            fillBars(keptCounts->first);
            fillAlertCounts(keptCounts->first);
            co_return;
        }
        // Never kept for this filter: the banner, and the logs say nothing is kept.
        ShowNotKept();
        fillLogs(QList<Log>{});
        // An empty list still gives the five bars, each at "0".
        fillBars({});
        co_return;
    } else {
        // The service was reached but a load failed, so the kept copy is not used.
        ShowLive();
    }
    fillLogs(sync.dashboardLogs);
    fillBars(sync.dashboardSnapshotListItem);
    fillAlertCounts(sync.dashboardSnapshotListItem);
    // Fetched only while the lookups lack it. No guard test is needed after this wait, since
    // nothing follows it.
    if (!sync.lookups.companyreports) co_await sync.GetReportsList();
}

// Reloads the figures alone; the globals and the title bar that Open sets are left as they are.
void HomeForm::ReloadWhenBack() {
    LoadDashboard();
}

// Absent and empty differ: without a value the rows are cleared and m_noLogs stays as it was,
// while an empty list sets m_noLogs and so shows the "no logs" panel.
void HomeForm::fillLogs(const std::optional<QList<Log>>& logs) {
    m_logs.setRows({});
    if (!logs) return;
    m_noLogs = logs->isEmpty();
    QList<DashboardLogEntry> rows;
    rows.reserve(logs->size());
    for (const Log& log : *logs)
        rows.append(DashboardLogEntry::For(log, Culture::current()));
    m_logs.setRows(rows);
    Q_EMIT changed();
}

// Counts of 2, 3, 4, 1 and 0 make a total of 10 and progress values of 0.2, 0.3, 0.4, 0.1 and 0.
// Despite its name, txtTotal gets the bar's own count, here "2" for the first.
QList<StatusBar> HomeForm::Bars(const QList<DashboardListItem>& items) {
    QList<StatusBar> bars = emptyBars();
    qint64 total = 0;
    QList<qint64> counts;
    for (const StatusBar& b : bars) {
        // A missing or negative count is taken as 0, so the total cannot fall below any single
        // count.
        counts.append(std::max<qint64>(0, countOf(items, b.label).value_or(0)));
        total += counts.last();
    }
    // Guards the division below; the bars go back with their default "0" and no progress.
    if (total == 0) return bars;
    for (int i = 0; i < bars.size(); ++i) {
        bars[i].txtTotal = QString::number(counts[i]);
        bars[i].progress = std::min(1.0, double(counts[i]) / double(total));
    }
    return bars;
}

void HomeForm::fillBars(const QList<DashboardListItem>& items) {
    m_bars.setRows(Bars(items));
}

// A label missing from the items leaves the earlier text standing, unlike the bars, which fall
// back to "0".
void HomeForm::fillAlertCounts(const QList<DashboardListItem>& items) {
    const auto set = [&items](QString& text, const char* label) {
        if (const auto value = countOf(items, QString::fromLatin1(label))) text = QString::number(*value);
    };
    set(m_critical, "# Critical Alerts");
    set(m_high, "# High Alerts");
    set(m_medium, "# Medium Alerts");
    set(m_low, "# Low Alerts");
    // Each count goes out twice, as the tile's detail here and as a property that QML reads again
    // on changed.
    m_tiles.setDetail(QStringLiteral("txtCriticalCount"), m_critical);
    m_tiles.setDetail(QStringLiteral("txtHighCount"), m_high);
    m_tiles.setDetail(QStringLiteral("txtMediumCount"), m_medium);
    m_tiles.setDetail(QStringLiteral("txtLowCount"), m_low);
    Q_EMIT changed();
}

void HomeForm::OnLogSelected(int row) {
    // The index comes from QML, so it is checked against the present rows before m_logs.at uses
    // it.
    if (row < 0 || row >= m_logs.rowCount()) return;
    if (!HasConnection()) return; // the job's detail comes from the service
    // A log without a job opens nothing.
    if (const std::optional<QUuid> job = m_logs.at(row).jobId) OpenJobDetail(*job);
}

// The ID is taken by value because the coroutine runs on after the caller has returned, when a
// reference might no longer hold.
QCoro::Task<> HomeForm::OpenJobDetail(QUuid jobId) {
    BusyGuard guard(this);
    Shell& sh = shell();
    Loaded<JobDetail> detail = co_await sh.sync().LoadJobDetails(jobId);
    // A failed download opens nothing.
    if (!guard || !detail.get()) co_return;
    sh.scenes().OpenOnTop(scene::Detail, DetailOfJob{*detail.value});
}

void HomeForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void HomeForm::OnFilter() {
    shell().scenes().OpenOnTop(scene::Filter);
}

// The filter screen calls this by name through the meta-object after Apply, when this form lies
// directly beneath it. It must therefore stay invokable, without parameters and under this exact
// name.
void HomeForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    SetupDashboard();
}

void HomeForm::SetupDashboard() {
    LoadDashboard();
}

// The column is a StatusBar's column and is passed on unchecked.
void HomeForm::OnSelectJobFilter(int column) {
    shell().managerForm().OpenJobsOnStatus(column);
}

// OnEntryChosen uses the same numbers for shortcuts and tiles, so a renumbering has to be made in
// both places. Other numbers do nothing.
void HomeForm::OnItemSelect(int column) {
    ManagerForm& manager = shell().managerForm();
    switch (column) {
    case 0:
        manager.OnClickJobs();
        break;
    case 1:
        manager.OnClickChecklists();
        break;
    case 2:
        manager.OnClickAlerts();
        break;
    case 3:
        manager.OnClickSites();
        break;
    default:
        break;
    }
}

void HomeForm::OnClickAnalytics() {
    shell().managerForm().OnClickAnalytics();
}

void HomeForm::OnClickOpenSelector() {
    shell().scenes().OpenOnTop(scene::Selector);
}

void HomeForm::OnClickChat() {
    ScreenSupport::AlertComingSoon(shell().kit);
}

// aboutScene is a public member, so the scene opened here can be changed from outside without
// touching this method.
void HomeForm::About() {
    shell().managerForm().About(scene::Home, ManagerForm::AboutOpens::Alone, aboutScene);
}

void HomeForm::UserReset() {
    shell().managerForm().ConfirmUserReset();
}

void HomeForm::Exit() {
    shell().managerForm().Exit();
}

} // namespace kelvaro
