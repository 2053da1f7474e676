// Sites and stock: the sites list and a site's detail, the filter screen's site and item lists,
// stock lookups, transactions and holdings.
#include "Sync.h"
#include "SyncSupport.h"

#include "display/Culture.h"

#include <QDate>

namespace kelvaro {

using namespace sync;
using R = Request;

namespace {

// What both filter-site downloads set on the shared request: every site, active or not.
void allFilterSites(Request& r) {
    r.UserID = QStringLiteral("");
    r.DateFrom = QString(Globals::AllDatesMarker);
    r.DateTo = Culture::current().format(QDate::currentDate().addYears(1), u"d");
    r.DeletedSites = false;
    r.SitesWithNoActivity = false;
    r.SitesWithNoJobs = false;
    r.Value = Values::Job;
    r.TagID = QList<QString>{};
}

} // namespace

QCoro::Task<> Sync::LoadSites() {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Sites -------------"));
    co_await DownloadSites(true);
    end();
}

QCoro::Task<> Sync::LoadTransactions(bool More) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Transactions -------------"));
    co_await DownloadTransactions(true, More);
    end();
}

QCoro::Task<> Sync::LoadTotalHoldings(bool More) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Holdings -------------"));
    co_await DownloadTotalHoldings(true, More);
    end();
}

QCoro::Task<> Sync::LoadSiteTotalHoldings(bool More) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Site Holdings -------------"));
    co_await DownloadStockTotalHoldings(true, More);
    end();
}

QCoro::Task<> Sync::LoadSitesForHoldings(QString itemCode) {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Site Holdings -------------"));
    co_await DownloadSitesForHoldings(true, std::move(itemCode));
    end();
}

QCoro::Task<> Sync::LoadSiteDetails(QUuid SiteId) {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Site -------------"));
    co_await DownloadSiteDetails(true, SiteId);
    end();
}

QCoro::Task<> Sync::LoadFilterSites() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Sites -------------"));
    co_await DownloadFilterSites(true);
    end();
}

QCoro::Task<> Sync::LoadFilterSites(int start, QString searchText) {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Sites -------------"));
    co_await DownloadFilterSites(true, start, std::move(searchText));
    end();
}

QCoro::Task<> Sync::LoadItems() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Items -------------"));
    co_await DownloadItems(true);
    end();
}

QCoro::Task<> Sync::LoadFilteredItems(int start, QString searchText) {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Items -------------"));
    co_await DownloadFilteredItems(true, start, std::move(searchText));
    end();
}

QCoro::Task<> Sync::LoadCategories() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Categories -------------"));
    co_await DownloadCategories(true);
    end();
}

QCoro::Task<> Sync::LoadTransactionTypes() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading transaction types -------------"));
    co_await DownloadTransactionList(true);
    end();
}

QCoro::Task<> Sync::LoadItemClassifications() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading item classifications -------------"));
    co_await DownloadItemClassificationList(true);
    end();
}

QCoro::Task<> Sync::DownloadSites(bool spin) {
    showSpinner(spin);
    Request& r = request; // shared: what earlier operations left is sent again
    copyFrom(r, m_globals.Request, &R::UserID, &R::TeamID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::SiteStatus, &R::Search,
             &R::Value, &R::Overdue, &R::JobsInPendingState, &R::ProjectID, &R::SitesWithNoJobs,
             &R::ProjectGroupID);
    r.Status = 0;
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::ProjectID, &R::Search);
    noTags(r);
    dates(r, Globals::Today());
    r.Start = int(sites.size());
    r.Count = SitesPage;
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetSites"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Site>>>(std::move(o));
    if (failed()) co_return;
    appendPage(sites, page, LoadMore);
}

QCoro::Task<> Sync::DownloadSiteDetails(bool spin, QUuid SiteId) {
    showSpinner(spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::UserID, &R::DateFrom, &R::DateTo, &R::Value);
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetByIdPost/") + guidText(SiteId));
    o.SetData(r);
    auto got = co_await load<Site>(std::move(o));
    if (failed()) co_return;
    site = std::move(got);
}

QCoro::Task<> Sync::DownloadFilterSites(bool spin) {
    showSpinner(spin);
    filterSites = QList<Site>{};
    Request& r = request;
    allFilterSites(r);
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetSites"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Site>>>(std::move(o));
    if (failed()) co_return;
    appendPage(*filterSites, page, LoadMore);
}

QCoro::Task<> Sync::DownloadFilterSites(bool spin, int start, QString searchText) {
    showSpinner(spin);
    if (!filterSites) filterSites = QList<Site>{};
    Request& r = request;
    allFilterSites(r);
    r.SearchFieldType = SearchFieldType::SiteName;
    r.Search = searchText;
    r.SortColumn = 2;
    r.Ascending = true;
    r.Start = start;
    r.Count = FilterListPage;
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetSites"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Site>>>(std::move(o));
    if (failed() || !page) co_return;
    filterSitesLoadMore = page->CanPaginate;
    if (page->Data) appendNew(*filterSites, *page->Data);
}

QCoro::Task<> Sync::DownloadItems(bool spin) {
    showSpinner(spin);
    itemlist = Items{};
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetOperatorItems"));
    o.SetData(request);
    auto got = co_await load<Items>(std::move(o));
    if (failed()) co_return;
    itemlist = std::move(got);
}

QCoro::Task<> Sync::DownloadFilteredItems(bool spin, int start, QString searchText) {
    showSpinner(spin);
    if (!itemlist) itemlist = Items{};
    Request& r = request;
    r.UserID = m_globals.Request.UserID;
    r.SearchFieldType = SearchFieldType::ItemCode;
    r.Search = searchText;
    r.SortColumn = 0;
    r.Ascending = true;
    r.Start = start;
    r.Count = FilterListPage;
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetItemsFiltered"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Item>>>(std::move(o));
    if (failed() || !page) co_return;
    filterItemsLoadMore = page->CanPaginate;
    if (page->Data) appendNew(*itemlist, *page->Data);
}

QCoro::Task<> Sync::DownloadCategories(bool spin) {
    showSpinner(spin);
    categories = QList<Category>{};
    Request& r = request;
    r.UserID = m_globals.Request.UserID;
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Categories"), QStringLiteral("GetAllCategories/True"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<Category>>>(std::move(o));
    if (failed()) co_return;
    appendPage(*categories, page, LoadMore);
}

QCoro::Task<> Sync::DownloadTransactionList(bool spin) {
    showSpinner(spin);
    // Sent without a body, but the request record is still renewed.
    newRequest().UserID = m_globals.Request.UserID;
    auto got = co_await load<QList<TransactionType>>(
        options(QStringLiteral("Items"), QStringLiteral("SearchTransactionTypePost")));
    if (failed()) co_return;
    transactiontypes = std::move(got);
}

QCoro::Task<> Sync::DownloadItemClassificationList(bool spin) {
    showSpinner(spin);
    newRequest().UserID = m_globals.Request.UserID;
    auto got = co_await load<QList<ItemClassification>>(
        options(QStringLiteral("Items"), QStringLiteral("SearchItemClassificationsPost")));
    if (failed()) co_return;
    itemclassifications = std::move(got);
}

QCoro::Task<> Sync::DownloadTransactions(bool spin, bool More) {
    showSpinner(spin);
    if (!More) items.clear();
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::DateFrom, &R::DateTo, &R::TransactionType, &R::ItemClassificationID,
             &R::ItemCategoryID, &R::SiteID, &R::SourceSiteID, &R::UserID, &R::TeamID, &R::Search);
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    r.SortColumn = 0;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID, &R::SiteID, &R::SourceSiteID, &R::UserID, &R::TeamID);
    if (!r.TransactionType) r.TransactionType = QList<qint32>{};
    r.Start = More ? int(items.size()) : 0;
    r.Count = StockPage;
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetTransactionList"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<AnswerItem>>>(std::move(o));
    if (failed()) co_return;
    appendPage(items, page, LoadMore);
}

QCoro::Task<> Sync::stockList(bool spin, bool More, QString action, int sortColumn) {
    showSpinner(spin);
    if (!More) items.clear();
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::SiteID, &R::ItemClassificationID, &R::ItemCategoryID, &R::Search);
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    r.SortColumn = sortColumn;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID);
    r.Start = More ? int(items.size()) : 0;
    r.Count = StockPage;
    auto o = options(QStringLiteral("Items"), action);
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<AnswerItem>>>(std::move(o));
    if (failed()) co_return;
    appendPage(items, page, LoadMore);
}

QCoro::Task<> Sync::DownloadTotalHoldings(bool spin, bool More) {
    co_await stockList(spin, More, QStringLiteral("GetStockTotalHoldings"), 2);
}

QCoro::Task<> Sync::DownloadStockTotalHoldings(bool spin, bool More) {
    co_await stockList(spin, More, QStringLiteral("GetSiteHoldings"), 2);
}

QCoro::Task<> Sync::DownloadSitesForHoldings(bool spin, QString itemCode) {
    showSpinner(spin);
    itemsSitesForHoldings.clear();
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::ItemClassificationID, &R::ItemCategoryID);
    r.SiteID = QStringLiteral("");
    r.Search = itemCode;
    r.SearchFieldType = SearchFieldType::ItemCode;
    r.SortColumn = 2;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID);
    r.Start = 0;
    r.Count = FilterListPage;
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetSiteHoldingsForItem"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<AnswerItem>>>(std::move(o));
    if (failed()) co_return;
    appendPage(itemsSitesForHoldings, page, LoadMore);
}

} // namespace kelvaro
