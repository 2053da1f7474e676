// The jobs screen: opening in its two modes, the status tabs, loading page by page, navigation.
#include "JobsForm.h"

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

QList<std::pair<QByteArray, RecordListModel<OptionButton>::Getter>> buttonRoles() {
    return {{"name", [](const OptionButton& b) { return b.name; }},
            {"text", [](const OptionButton& b) { return b.text; }},
            {"icon", [](const OptionButton& b) { return b.icon; }},
            {"enabled", [](const OptionButton& b) { return b.enabled; }},
            {"color", [](const OptionButton& b) { return UiHelper::ShownColor(b.color); }}};
}

} // namespace

JobsForm::JobsForm(QObject* parent)
    : SceneForm(parent), m_list(this),
      m_tabs({{QStringLiteral("tabAll"), QStringLiteral("All")},
              {QStringLiteral("tabNotStarted"), QStringLiteral("Not started")},
              {QStringLiteral("tabInProgress"), QStringLiteral("In progress")},
              {QStringLiteral("tabReview"), QStringLiteral("Review")},
              {QStringLiteral("tabSignedOff"), QStringLiteral("Signed off")},
              {QStringLiteral("tabClosed"), QStringLiteral("Closed")}},
             this),
      m_buttons(buttonRoles(), this) {
    m_list.setLoader([this](int start) { return LoadJobsPage(start); });
    connect(&m_list, &ListModelBase::nothingFoundChanged, this, &JobsForm::changed);
}

void JobsForm::OpenedWith(const SceneArgument& with) {
    // The list owns the jobs shown; Sync.jobs, which the downloads and job actions work on, is
    // kept equal to it after every change.
    m_list.mirrorTo(&shell().sync().jobs);
    Globals& g = shell().globals;
    g.currentScene = scene::Jobs;
    const auto* ofSite = std::get_if<JobsOfSite>(&with);
    if (ofSite) m_site = *ofSite;
    FromSiteScene = ofSite != nullptr;
    g.filterListType = FilterListType::Normal;
    usr = AdapterLocal::Load<User>();
    g.ResetAllDatesMarker(Globals::Today());
    g.Request.JobStatus.reset();

    ManagerForm& manager = shell().managerForm();
    if (FromSiteScene) {
        // Over the sites screen with a bar of its own (back, no menu or filter) until it closes.
        m_title = QStringLiteral("Jobs for ") + m_site->site.Name;
        UseOwnBar();
        Q_EMIT changed();
        m_list.reload();
        return;
    }
    m_title = QStringLiteral("JOBS");
    manager.setMainTitle(m_title);
    manager.ShowNav();
    manager.SetFilterButton();
    Q_EMIT changed();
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
    const int s = TabStatus[tab];
    Globals& g = shell().globals;
    JobStatus = s;
    if (s == 0)
        g.Request.JobStatus.reset();
    else
        g.Request.JobStatus = QList<qint32>{s};
    g.Request.Status = s;
    m_tabs.select(tab);
    Q_EMIT changed();
    UpdateFilter();
}

void JobsForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    m_list.reload();
}

void JobsForm::RefreshJobs() {
    m_list.reload();
}

void JobsForm::ReloadWhenBack() {
    m_list.reload();
}

QCoro::Task<std::optional<Page<Job>>> JobsForm::LoadJobsPage(int start) {
    BusyGuard guard(this);
    Shell& sh = shell();
    Sync& sync = sh.sync();
    Globals& g = sh.globals;
    // Sync.jobs follows the list, so the download asks from its length, which is start.
    if (!FromSiteScene) {
        // The first page of each tab and filter is kept for reading offline.
        const OfflineKey key = KeptKey(sh, QStringLiteral("Jobs"), g.Request);
        const Sync::Page<Job> page = co_await StartBannerLoad(*this, start, [&] { return sync.LoadJobs(); });
        if (start != 0 || !guard) co_return PageFrom(page);
        co_return KeptPageFrom(*this, key, page);
    }
    // The jobs of a site come at once, as one last page.
    const QUuid site = m_site ? m_site->site.ID : QUuid();
    const std::optional<QList<qint32>> statuses = m_site ? m_site->statuses : std::nullopt;
    if (statuses && g.Request.JobStatus && *g.Request.JobStatus != *statuses) co_return Page<Job>{};
    if (statuses) g.Request.JobStatus = statuses;
    const Loaded<QList<Job>> all = co_await sync.LoadJobsForSite(site);
    if (all.failed()) co_return std::nullopt;
    co_return Page<Job>{all.value.value_or(QList<Job>{}), false};
}

void JobsForm::OnScroll(double verticalPosition) {
    if (verticalPosition < 0) m_list.loadMore(); // unless a page is loading or there is none
}

void JobsForm::OnFilter() {
    shell().managerForm().OnFilter();
}

void JobsForm::OnBackButton() {
    shell().scenes().Close(scene::Jobs);
}

void JobsForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void JobsForm::OnClickAnalytics() {
    shell().managerForm().OnClickAnalytics();
}

void JobsForm::OnClickChecklist() {
    shell().scenes().OpenOnTop(scene::ChecklistList);
}

void JobsForm::OnClickChat() {
    ScreenSupport::AlertComingSoon(shell().kit);
}

void JobsForm::About() {
    shell().managerForm().About(scene::Jobs, ManagerForm::AboutOpens::Alone);
}

void JobsForm::Exit() {
    shell().managerForm().Exit();
}

} // namespace kelvaro
