// The sites screen: naming, the two tabs, paging, a site's jobs and its map.
#include "SitesForm.h"

#include "shell/KeptPage.h"

#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/MapsHelper.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

SitesForm::SitesForm(QObject* parent) : SceneForm(parent), m_list(SiteEntry::Roles(), this) {
    m_list.setLoader([this](int start) { return LoadSitesPage(start); });
    connect(&m_list, &ListModelBase::nothingFoundChanged, this, &SitesForm::changed);
}

void SitesForm::Opened() {
    // The list owns the sites shown; Sync.sites, from whose length the download pages, follows it.
    m_list.mirrorTo(&shell().sync().sites);
    Globals& g = shell().globals;
    g.currentScene = scene::Sites;
    g.filterListType = FilterListType::Normal;
    g.Request.SitesWithNoJobs = false;
    g.ResetAllDatesMarker(Globals::Today());
    ManagerForm& manager = shell().managerForm();
    manager.SetFilterButton();

    // Until the company's word is known the screen keeps its own.
    const QString word = g.SiteName.trimmed();
    if (!word.isEmpty()) {
        m_header = word.toUpper() + QLatin1Char('S');
        m_site1 = QStringLiteral("All ") + word.toLower() + QLatin1Char('s');
        m_site2 = QStringLiteral("Unscheduled ") + word.toLower() + QLatin1Char('s');
    }
    manager.setMainTitle(m_header);
    manager.ShowNav();
    Q_EMIT changed();
    m_list.reload();
}

void SitesForm::SelectTab(int tab) {
    if (tab < 0 || tab > 1) return;
    Globals& g = shell().globals;
    g.Request.SitesWithNoJobs = tab == 1;
    m_tab = tab;
    Q_EMIT changed();
    UpdateFilter();
}

void SitesForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    m_list.reload();
}

QCoro::Task<std::optional<Page<Site>>> SitesForm::LoadSitesPage(int start) {
    BusyGuard guard(this);
    // Sync.sites follows the list, so the download asks from its length, which is start.
    // The first page of each tab and filter is kept for reading offline.
    const OfflineKey key = KeptKey(shell(), QStringLiteral("Sites"), shell().globals.Request);
    const Sync::Page<Site> page = co_await StartBannerLoad(*this, start, [this] { return shell().sync().LoadSites(); });
    if (!guard) co_return std::nullopt;
    if (start != 0) co_return PageFrom(page);
    co_return KeptPageFrom(*this, key, page);
}

void SitesForm::OnScroll(double verticalPosition) {
    if (verticalPosition < 0) m_list.loadMore(); // unless a page is loading or there is none
}

void SitesForm::OnSiteSelected(int row) {
    if (row < 0 || row >= siteList().size()) return;
    if (!HasConnection()) return; // the site's jobs come from the service
    // The unscheduled sites' tab lists the site's jobs not yet started; the other, every job.
    std::optional<QList<qint32>> statuses;
    if (m_tab == 1) statuses = QList<qint32>{0};
    shell().scenes().OpenOnTop(scene::Jobs, JobsOfSite{siteList().at(row), statuses});
}

void SitesForm::OnMapSelected(const QString& siteId) {
    const QUuid id = QUuid::fromString(siteId);
    if (!id.isNull()) ShowMap(id);
}

QCoro::Task<> SitesForm::ShowMap(QUuid siteId) {
    if (!HasConnection()) co_return; // the site's position comes from the service
    BusyGuard guard(this);
    co_await MapsHelper::OpenSiteMap(shell(), siteId);
}

void SitesForm::OnFilter() {
    shell().managerForm().OnFilter();
}

void SitesForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void SitesForm::OnClickAnalytics() {
    shell().managerForm().OnClickAnalytics();
}

void SitesForm::Exit() {
    shell().managerForm().Exit();
}

void SitesForm::ReloadWhenBack() {
    m_list.reload();
}

} // namespace kelvaro
