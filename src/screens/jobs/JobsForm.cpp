// The jobs screen: opening in its two modes, the status tabs, loading page by page, navigation.
#include "JobsForm.h"

#include "service/PendingQueue.h"

#include "shell/BusyGuard.h"

#include "display/UiHelper.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/ScreenSupport.h"
#include "shell/KeptPage.h"
#include "shell/Shell.h"
#include "storage/AdapterLocal.h"

namespace kelvaro {

namespace {

// Pairs each role name the QML delegate reads with the field it comes from. The colour is the
// exception: it is held as RRGGBBAA and goes through UiHelper::ShownColor on its way out.
QList<std::pair<QByteArray, RecordListModel<OptionButton>::Getter>> buttonRoles() {
    return {{"name", [](const OptionButton& b) { return b.name; }},
            {"text", [](const OptionButton& b) { return b.text; }},
            {"icon", [](const OptionButton& b) { return b.icon; }},
            {"enabled", [](const OptionButton& b) { return b.enabled; }},
            {"color", [](const OptionButton& b) { return UiHelper::ShownColor(b.color); }}};
}

} // namespace

JobsForm::JobsForm(QObject* parent)
    : PagedSceneForm(parent), m_list(this),
      m_tabs({{QStringLiteral("tabAll"), QStringLiteral("All")},
              {QStringLiteral("tabNotStarted"), QStringLiteral("Not started")},
              {QStringLiteral("tabInProgress"), QStringLiteral("In progress")},
              {QStringLiteral("tabReview"), QStringLiteral("Review")},
              {QStringLiteral("tabSignedOff"), QStringLiteral("Signed off")},
              {QStringLiteral("tabClosed"), QStringLiteral("Closed")}},
             this),
      m_buttons(buttonRoles(), this) {
    pageThrough(m_list, &JobsForm::LoadJobsPage, &JobsForm::changed);
}

void JobsForm::OpenedWith(const SceneArgument& with) {
    Globals& g = shell().globals;
    openList(scene::Jobs, FilterListType::Normal);
    const auto* ofSite = std::get_if<JobsOfSite>(&with);
    // A site from an earlier opening stays in m_site when the screen opens without one, so
    // FromSiteScene, not m_site, tells the two modes apart.
    if (ofSite) m_site = *ofSite;
    FromSiteScene = ofSite != nullptr;
    usr = AdapterLocal::Load<User>();
    // The request is shared through Globals. A status filter left there by an earlier opening
    // would otherwise narrow this one.
    g.Request.JobStatus.reset();
    PendingQueue& pending = shell().pending();
    m_list.pendingOf = [&pending](const QUuid& id) { return pending.changeOf(id); };
    // This runs on each opening, and the unique connection keeps a second one from marking the
    // rows twice for one change.
    connect(&pending, &PendingQueue::changed, &m_list, &JobListModel::pendingChanged, Qt::UniqueConnection);

    if (FromSiteScene) {
        // Over the sites screen with a bar of its own (back, no menu or filter) until it closes.
        m_title = QStringLiteral("Jobs for ") + m_site->site.Name;
        UseOwnBar();
        Q_EMIT changed();
        m_list.reload();
        return;
    }
    m_title = QStringLiteral("JOBS");
    showMainBar(m_title);
    Q_EMIT changed();
    // Tab 0 is All, so a column is one less than its tab: column 0 selects tab 1 (not started),
    // column 4 selects tab 5 (closed). The list is not reloaded here because SelectStatus goes on
    // to UpdateFilter itself.
    if (const auto* onStatus = std::get_if<JobsOnStatus>(&with)) {
        // The dashboard's columns: not started, in progress, review, signed off, closed.
        if (onStatus->column >= 0 && onStatus->column <= 4) SelectStatus(onStatus->column + 1);
        return;
    }
    JobStatus = 0;
    g.Request.Status = 0;
    m_list.reload();
}

void JobsForm::SelectStatus(int tab) {
    if (tab < 0 || tab > 5) return;
    // Tab and status differ at the end of the row: tab 4 gives status 4, but tab 5 gives 9.
    const int s = TabStatus[tab];
    Globals& g = shell().globals;
    JobStatus = s;
    // All is expressed by no status filter rather than by a list holding 0, while Request.Status
    // below does take the 0.
    if (s == 0)
        g.Request.JobStatus.reset();
    else
        g.Request.JobStatus = QList<qint32>{s};
    g.Request.Status = s;
    m_tabs.select(tab);
    Q_EMIT changed();
    UpdateFilter();
}

void JobsForm::RefreshJobs() {
    m_list.reload();
}

QCoro::Task<std::optional<Page<Job>>> JobsForm::LoadJobsPage(int start) {
    Sync& sync = shell().sync();
    Globals& g = shell().globals;
    if (!FromSiteScene) {
        // Built before the first suspension, so a tab chosen while the page loads does not alter
        // this request. The lambda below holds it by reference, which works because it lives in
        // the coroutine until the awaited load ends.
        const Request request = Sync::JobsRequest(g.Request);
        std::optional<Page<Job>> page =
            co_await listPage(start, keptKey(QStringLiteral("Jobs")),
                              StartBannerLoad(*this, start, [&] { return sync.LoadJobs(start, request); }));
        co_return page;
    }
    BusyGuard guard(this);
    // The jobs of a site come at once, as one last page.
    const QUuid site = m_site ? m_site->site.ID : QUuid();
    const std::optional<QList<qint32>> statuses = m_site ? m_site->statuses : std::nullopt;
    // A site opened for given statuses has nothing to show under another filter, so the service is
    // not asked. With statuses {4}, a request for {2} gives an empty page, while {4} or no filter
    // goes on to load.
    if (statuses && g.Request.JobStatus && *g.Request.JobStatus != *statuses) co_return Page<Job>{};
    if (statuses) g.Request.JobStatus = statuses;
    const Loaded<QList<Job>> all = co_await sync.LoadJobsForSite(site);
    // Nullopt reports a failed load; a site without jobs gives an empty page instead.
    if (all.failed()) co_return std::nullopt;
    co_return Page<Job>{all.value.value_or(QList<Job>{}), false};
}

void JobsForm::OnBackButton() {
    shell().scenes().Close(scene::Jobs);
}

void JobsForm::OnClickChecklist() {
    shell().scenes().OpenOnTop(scene::ChecklistList);
}

void JobsForm::OnClickChat() {
    ScreenSupport::AlertComingSoon(shell().kit);
}

} // namespace kelvaro
