// The stock screen: the three tabs, paging, the search, the details panels and the site map.
#include "ItemsForm.h"

#include "shell/KeptPage.h"

#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/MapsHelper.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

namespace {

struct Tab {
    ItemType type;
    FilterListType filter;
    const char* header;
    ItemEntry::Kind kind;
};
constexpr Tab Tabs[3] = {
    {ItemType::Holding, FilterListType::Holding, "HOLDINGS", ItemEntry::Kind::Holding},
    {ItemType::Site, FilterListType::Site, "SITE HOLDINGS", ItemEntry::Kind::SiteHolding},
    {ItemType::Transaction, FilterListType::Transaction, "TRANSACTIONS", ItemEntry::Kind::Transaction},
};

} // namespace

ItemsForm::ItemsForm(QObject* parent)
    : PagedSceneForm(parent), m_list(ItemEntry::Kind::Holding, this),
      m_holdingSites(ItemEntry::Kind::HoldingSite, this) {
    pageThrough(m_list, &ItemsForm::LoadItemsPage, &ItemsForm::changed);
    connect(&m_list, &ListModelBase::loadingChanged, this, &ItemsForm::searchEnded);
}

void ItemsForm::Opened() {
    Globals& g = shell().globals;
    itemsType = ItemType::Holding;
    g.AnalyticsReturnScene = g.currentScene.isEmpty() ? scene::Home : g.currentScene;
    // Not a screen the others return to: the way back is the one just recorded.
    openList(QString(), FilterListType::Holding);
    m_searchWanted = g.Request.Search;
    shell().managerForm().SetFilterButton();
    Q_EMIT changed();
    reloadItems(false);
}

bool ItemsForm::StepBack() {
    if (!m_details) return false;
    CloseDetails();
    return true;
}

void ItemsForm::SelectTab(int tab) {
    if (tab < 0 || tab > 2) return;
    const Tab& t = Tabs[tab];
    Globals& g = shell().globals;
    g.filterListType = t.filter;
    itemsType = t.type;
    m_header = QString::fromLatin1(t.header);
    m_tab = tab;
    CloseDetails();
    shell().managerForm().SetFilterButton();
    Q_EMIT changed();
    // One reset for the new kind and the emptied list: a reset that still held the last tab's
    // rows let the view ask for their next page, of the new tab, beside its first.
    m_typedSearch = false;
    m_list.reloadAs(t.kind);
}

void ItemsForm::OnSearchFilterEdit(const QString& text) {
    if (text == m_searchWanted) return;
    m_searchWanted = text;
    Q_EMIT changed();
    if (m_list.loading()) {
        m_searchWaiting = true;
        Q_EMIT searchingChanged();
        return;
    }
    applySearch();
}

void ItemsForm::applySearch() {
    Globals& g = shell().globals;
    g.Request.Search = m_searchWanted;
    g.Request.SearchFieldType = SearchFieldType::ItemCode;
    shell().managerForm().SetFilterButton();
    reloadItems(true);
}

void ItemsForm::reloadItems(bool typedSearch) {
    m_typedSearch = typedSearch;
    m_list.reload();
}

void ItemsForm::countSearchLoad(int delta) {
    const bool was = searching();
    m_searchLoads += delta;
    if (searching() != was) Q_EMIT searchingChanged();
}

void ItemsForm::searchEnded() {
    if (m_list.loading() || !m_searchWaiting) return;
    m_searchWaiting = false;
    if (m_searchWanted != shell().globals.Request.Search) applySearch();
    if (!searching()) Q_EMIT searchingChanged();
}

void ItemsForm::filterChanged() {
    m_searchWanted = shell().globals.Request.Search;
    Q_EMIT changed();
}

QCoro::Task<std::optional<Page<AnswerItem>>> ItemsForm::LoadItemsPage(int start) {
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    const bool more = start > 0;
    const bool quiet = m_typedSearch && !more;
    if (quiet) countSearchLoad(+1);
    const QString searched = shell().globals.Request.Search;
    // The first page of each tab, search and filter is kept for reading offline.
    const OfflineKey key = keptKey(QStringLiteral("Stock/%1").arg(int(itemsType)));
    // The request is made now: the filter and the search may change while it is on its way.
    const Request request = itemsType == ItemType::Transaction
                                ? Sync::TransactionsRequest(shell().globals.Request)
                                : Sync::HoldingsRequest(shell().globals.Request);
    Sync::Page<AnswerItem> page;
    switch (itemsType) {
    case ItemType::Holding:
        page = co_await StartBannerLoad(*this, start,
                                        [&] { return sync.LoadTotalHoldings(start, request, !quiet); });
        break;
    case ItemType::Site:
        page = co_await StartBannerLoad(*this, start,
                                        [&] { return sync.LoadSiteTotalHoldings(start, request, !quiet); });
        break;
    case ItemType::Transaction:
        page = co_await StartBannerLoad(*this, start,
                                        [&] { return sync.LoadTransactions(start, request, !quiet); });
        break;
    }
    if (!guard) co_return std::nullopt;
    if (quiet) countSearchLoad(-1);
    // A newer text is waiting: this answer is to a search already replaced.
    if (m_searchWaiting && m_searchWanted != searched) co_return std::nullopt;
    co_return pageFrom(start, key, page);
}

// ---- details ----

void ItemsForm::showDetails(ItemType kind, const AnswerItem& line) {
    m_details = kind;
    m_line = line;
    m_mapSite.reset();
    m_holdingSitesLoading = false;
    m_holdingSitesFailed = false;
    m_holdingSites.setRows({});
    Q_EMIT detailsChanged();
}

void ItemsForm::CloseDetails() {
    if (!m_details) return;
    m_details.reset();
    m_mapSite.reset();
    Q_EMIT detailsChanged();
}

void ItemsForm::OnTransactionSelected(int row) {
    if (itemsType != ItemType::Transaction || row < 0 || row >= itemList().size()) return;
    showDetails(ItemType::Transaction, itemList().at(row));
}

void ItemsForm::OnHoldingSelected(int row) {
    if (itemsType != ItemType::Holding || row < 0 || row >= itemList().size()) return;
    showDetails(ItemType::Holding, itemList().at(row));
    ShowHoldingSites(m_line);
}

void ItemsForm::OnSiteHoldingSelected(int row) {
    if (itemsType != ItemType::Site || row < 0 || row >= itemList().size()) return;
    showDetails(ItemType::Site, itemList().at(row));
    FindSitePosition(QUuid::fromString(m_line.SiteID));
}

QCoro::Task<> ItemsForm::ShowHoldingSites(AnswerItem holding) {
    // Over kept rows the sites come from nowhere: the details say they could not be loaded.
    if (!HasConnection()) {
        m_holdingSitesFailed = true;
        Q_EMIT detailsChanged();
        co_return;
    }
    BusyGuard guard(this);
    m_holdingSitesLoading = true;
    Q_EMIT detailsChanged();
    Sync& sync = shell().sync();
    const Sync::Page<AnswerItem> got = co_await sync.LoadSitesForHoldings(holding.Code);
    // Closed, or another line chosen meanwhile: this answer is not theirs.
    if (!guard || m_details != ItemType::Holding || m_line.ID != holding.ID) co_return;
    m_holdingSitesLoading = false;
    m_holdingSitesFailed = got.failed();
    if (got.ok())
        m_holdingSites.setRows(got.get() ? got.value->Data.value_or(QList<AnswerItem>{})
                                         : QList<AnswerItem>{});
    Q_EMIT detailsChanged();
}

QCoro::Task<> ItemsForm::FindSitePosition(QUuid siteId) {
    // Over kept rows no map is offered: the position comes from the service.
    if (siteId.isNull() || pnlOffline()) co_return;
    BusyGuard guard(this);
    const Loaded<Site> got = co_await shell().sync().DownloadSiteDetails(false, siteId);
    if (!guard || m_details != ItemType::Site || QUuid::fromString(m_line.SiteID) != siteId) co_return;
    const Site* site = got.get();
    if (!site || site->ID != siteId || !MapsHelper::HasPosition(*site)) co_return;
    m_mapSite = siteId;
    Q_EMIT detailsChanged();
}

void ItemsForm::OnClickSiteMap() {
    if (m_mapSite) ShowMap(*m_mapSite);
}

void ItemsForm::OnMapSelected(const QString& siteId) {
    const QUuid id = QUuid::fromString(siteId);
    if (!id.isNull()) ShowMap(id);
}

QCoro::Task<> ItemsForm::ShowMap(QUuid siteId) {
    if (!HasConnection()) co_return; // the site's position comes from the service
    BusyGuard guard(this);
    co_await MapsHelper::OpenSiteMap(shell(), siteId);
}

QString ItemsForm::txtUnitPrice() const {
    return m_details ? Culture::current().quantity(m_line.UnitPrice) : QString();
}

QString ItemsForm::txtQty() const {
    return m_details ? Culture::current().quantity(m_line.Quantity) : QString();
}

QString ItemsForm::txtOrdered() const {
    return m_details ? Culture::current().quantity(m_line.OrderedQuantity) : QString();
}

QString ItemsForm::txtDate() const {
    return ItemEntry::TransactionDateText(m_line, Culture::current());
}

} // namespace kelvaro
