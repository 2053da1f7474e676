// The jobs screen: opening in its two modes, the status tabs, loading page by page, navigation.
#include "JobsForm.h"

#include "BusyGuard.h"
#include "ScreenSupport.h"

#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "storage/AdapterLocal.h"

namespace kelvaro {

namespace {

const QList<Job> NoJobs;

QList<std::pair<QByteArray, RecordListModel<StatusTab>::Getter>> tabRoles() {
    return {{"name", [](const StatusTab& t) { return t.name; }},
            {"text", [](const StatusTab& t) { return t.text; }},
            {"Image", [](const StatusTab& t) { return t.Image; }}};
}

QList<std::pair<QByteArray, RecordListModel<OptionButton>::Getter>> buttonRoles() {
    return {{"name", [](const OptionButton& b) { return b.name; }},
            {"text", [](const OptionButton& b) { return b.text; }},
            {"icon", [](const OptionButton& b) { return b.icon; }},
            {"enabled", [](const OptionButton& b) { return b.enabled; }},
            {"color", [](const OptionButton& b) { return b.color; }}};
}

} // namespace

JobsForm::JobsForm(QObject* parent)
    : SceneForm(parent), m_list(this), m_tabs(tabRoles(), this), m_buttons(buttonRoles(), this) {
    m_list.setSource(&shell().sync().jobs);
    connect(&m_list, &ListModelBase::nextPageWanted, this, [this](int) { LoadJobs(); });
    highlightTab(0);
}

const QList<Job>& JobsForm::jobList() const {
    return m_list.source() ? *m_list.source() : NoJobs;
}

void JobsForm::incrementBusy() {
    if (m_busy++ == 0) Q_EMIT busyChanged();
}

void JobsForm::decrementBusy() {
    if (--m_busy == 0) Q_EMIT busyChanged();
}

bool JobsForm::failed() const {
    return shell().api().result.has_value();
}

void JobsForm::Opened() {
    Globals& g = shell().globals;
    g.currentScene = scene::Jobs;
    FromSiteScene = g.FromSiteScene;
    g.FromSiteScene = false;
    g.filterListType = FilterListType::Normal;
    shell().sync().jobs.clear();
    m_list.Redraw();
    usr = AdapterLocal::Load<User>();
    g.ResetAllDatesMarker(Globals::Today());
    g.Request.JobStatus.reset();

    ManagerForm& manager = shell().managerForm();
    if (FromSiteScene) {
        // Over the sites screen with a bar of its own (back, no menu or filter) until it closes.
        m_title = QStringLiteral("Jobs for ") + (g.site ? g.site->Name : QString());
        manager.HideNav();
        connect(&shell().scenes(), &SceneManager::scenesChanged, this, [this] {
            if (!shell().scenes().IsOpen(scene::Jobs)) {
                disconnect(&shell().scenes(), &SceneManager::scenesChanged, this, nullptr);
                shell().managerForm().ShowNav();
            }
        });
        Q_EMIT changed();
        LoadJobs();
        return;
    }
    m_title = QStringLiteral("JOBS");
    manager.setMainTitle(m_title);
    manager.ShowNav();
    manager.SetFilterButton();
    Q_EMIT changed();
    if (g.FromDashboardScene) {
        g.FromDashboardScene = false;
        // The dashboard's columns: not started, in progress, review, signed off, closed.
        if (g.JobStatus >= 0 && g.JobStatus <= 4) SelectStatus(g.JobStatus + 1);
        return;
    }
    JobStatus = 0;
    g.Request.Status = 0;
    LoadJobs();
}

void JobsForm::highlightTab(int tab) {
    static const QStringList names = {QStringLiteral("tabAll"),        QStringLiteral("tabNotStarted"),
                                      QStringLiteral("tabInProgress"), QStringLiteral("tabReview"),
                                      QStringLiteral("tabSignedOff"),  QStringLiteral("tabClosed")};
    static const QStringList texts = {QStringLiteral("All"),         QStringLiteral("Not started"),
                                      QStringLiteral("In progress"), QStringLiteral("Review"),
                                      QStringLiteral("Signed off"),  QStringLiteral("Closed")};
    QList<StatusTab> tabs;
    for (int i = 0; i < 6; ++i)
        tabs.append({names[i], texts[i], i == tab ? TabSelectedColour : TabPlainColour});
    m_tabs.setRows(tabs);
    m_selectedTab = tab;
    Q_EMIT changed();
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
    highlightTab(tab);
    UpdateFilter();
}

void JobsForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    shell().sync().jobs.clear();
    m_list.Redraw();
    LoadJobs();
}

void JobsForm::RefreshJobs() {
    shell().sync().jobs.clear();
    m_list.Redraw();
    LoadJobs();
}

QCoro::Task<> JobsForm::LoadJobs() {
    BusyGuard guard(this);
    Shell& sh = shell();
    Sync& sync = sh.sync();
    Globals& g = sh.globals;
    if (!FromSiteScene) {
        co_await sync.LoadJobs();
    } else {
        const QUuid site = g.site ? g.site->ID : QUuid();
        if (!g.JobStatusFromSite) {
            co_await sync.LoadJobsForSite(site);
        } else if (!g.Request.JobStatus || *g.Request.JobStatus == *g.JobStatusFromSite) {
            g.Request.JobStatus = g.JobStatusFromSite;
            co_await sync.LoadJobsForSite(site);
        } else {
            sync.jobs.clear();
        }
    }
    if (!guard) co_return;
    m_list.setLoadMore(sync.LoadMore);
    m_list.LoadEnded();
    redraw();
}

void JobsForm::redraw() {
    m_list.Redraw();
    setNoJobs(jobList().isEmpty());
}

void JobsForm::setNoJobs(bool shown) {
    if (m_noJobs == shown) return;
    m_noJobs = shown;
    Q_EMIT changed();
}

void JobsForm::OnScroll(double verticalPosition) {
    if (verticalPosition >= 0) return;
    m_list.setLoadMore(shell().sync().LoadMore);
    m_list.PulledPastEnd(); // asks for the next page unless one is loading or there is none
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
    shell().kit.Alert(ScreenSupport::ComingSoon, QStringLiteral(""), DialogIcon::None);
}

void JobsForm::About() {
    ScreenSupport::OpenAboutAlone(shell(), scene::Jobs);
}

void JobsForm::Exit() {
    shell().managerForm().Exit();
}

} // namespace kelvaro
