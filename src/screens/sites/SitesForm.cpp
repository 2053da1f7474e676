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

SitesForm::SitesForm(QObject* parent) : PagedSceneForm(parent), m_list(SiteEntry::Roles(), this) {
    pageThrough(m_list, &SitesForm::LoadSitesPage, &SitesForm::changed);
}

void SitesForm::Opened() {
    Globals& g = shell().globals;
    openList(scene::Sites, FilterListType::Normal);
    g.Request.SitesWithNoJobs = false;

    // Until the company's word is known the screen keeps its own.
    const QString word = g.SiteName.trimmed();
    if (!word.isEmpty()) {
        m_header = word.toUpper() + QLatin1Char('S');
        m_site1 = QStringLiteral("All ") + word.toLower() + QLatin1Char('s');
        m_site2 = QStringLiteral("Unscheduled ") + word.toLower() + QLatin1Char('s');
    }
    showMainBar(m_header);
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

QCoro::Task<std::optional<Page<Site>>> SitesForm::LoadSitesPage(int start) {
    Sync& sync = shell().sync();
    const Request request = sync.SitesRequest(shell().globals.Request);
    return listPage(start, keptKey(QStringLiteral("Sites")),
                    StartBannerLoad(*this, start, [&] { return sync.LoadSites(start, request); }));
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

} // namespace kelvaro
