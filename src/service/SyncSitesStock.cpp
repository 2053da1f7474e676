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
    // The empty text is set but not null, so emptyTexts would leave it as it stands. The same
    // holds for the other text members below.
    r.UserID = QStringLiteral("");
    r.DateFrom = QString(Globals::AllDatesMarker);
    // Reaches one year past today: on 10 March 2025 the range ends on 10 March 2026, written in
    // the current culture's form.
    r.DateTo = Culture::current().format(QDate::currentDate().addYears(1), u"d");
    r.DeletedSites = false;
    r.SitesWithNoActivity = false;
    r.SitesWithNoJobs = false;
    r.Value = Values::Job;
    // Set but empty, which differs both from an unset list and from the list of one empty text
    // that noTags puts in its place.
    r.TagID = QList<QString>{};
    // The shared request may still name a team, checklist or project of an earlier operation;
    // the filter's site pickers list every site of the company.
    r.TeamID = QStringLiteral("");
    r.EvaluationID = QStringLiteral("");
    r.ProjectID = QStringLiteral("");
    r.ProjectGroupID = QStringLiteral("");
    r.ItemID = QStringLiteral("");
    r.SiteTagID = QList<QString>{};
    r.Overdue = false;
    r.JobsInPendingState = false;
}

} // namespace

// Like the other Load methods here, this is no coroutine itself: it hands operation() the kind of
// check, a log text and a lambda that starts the matching download. The lambda captures by value
// because the task can still run after this call has returned and its parameters are gone.
QCoro::Task<Sync::Page<Site>> Sync::LoadSites(int start, Request request) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Sites -------------"),
                     [this, start, request] { return DownloadSites(true, start, request); });
}

// spin goes to two places, the download and operation() itself; pass both the same value, or a
// load asked to run without the spinner is only half told so.
QCoro::Task<Sync::Page<AnswerItem>> Sync::LoadTransactions(int start, Request request, bool spin) {
    return operation(
        Reads::CompanyStatus, QStringLiteral("---------- Loading Transactions -------------"),
        [this, start, request, spin] { return DownloadTransactions(spin, start, request); }, spin);
}

QCoro::Task<Sync::Page<AnswerItem>> Sync::LoadTotalHoldings(int start, Request request, bool spin) {
    return operation(
        Reads::CompanyStatus, QStringLiteral("---------- Loading Holdings -------------"),
        [this, start, request, spin] { return DownloadTotalHoldings(spin, start, request); }, spin);
}

QCoro::Task<Sync::Page<AnswerItem>> Sync::LoadSiteTotalHoldings(int start, Request request, bool spin) {
    return operation(
        Reads::CompanyStatus, QStringLiteral("---------- Loading Site Holdings -------------"),
        [this, start, request, spin] { return DownloadStockTotalHoldings(spin, start, request); }, spin);
}

// Takes no Request from the caller: the download builds its own from the item code and the global
// filter.
QCoro::Task<Sync::Page<AnswerItem>> Sync::LoadSitesForHoldings(QString itemCode) {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Site Holdings -------------"),
                     [this, itemCode] { return DownloadSitesForHoldings(true, itemCode); });
}

QCoro::Task<Loaded<Site>> Sync::LoadSiteDetails(QUuid SiteId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Site -------------"),
                     [this, SiteId] { return DownloadSiteDetails(true, SiteId); });
}

QCoro::Task<Outcome> Sync::LoadFilterSites() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Sites -------------"),
                     [this] { return DownloadFilterSites(true); });
}

// Loads one page of the sites matching searchText, where the overload above loads the whole list
// in one request.
QCoro::Task<Outcome> Sync::LoadFilterSites(int start, QString searchText, bool spin) {
    return operation(
        Reads::UserCheck, QStringLiteral("---------- Loading Sites -------------"),
        [this, start, searchText, spin] { return DownloadFilterSites(spin, start, searchText); }, spin);
}

QCoro::Task<Outcome> Sync::LoadItems() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Items -------------"),
                     [this] { return DownloadItems(true); });
}

QCoro::Task<Outcome> Sync::LoadFilteredItems(int start, QString searchText, bool spin) {
    return operation(
        Reads::UserCheck, QStringLiteral("---------- Loading Items -------------"),
        [this, start, searchText, spin] { return DownloadFilteredItems(spin, start, searchText); }, spin);
}

QCoro::Task<Outcome> Sync::LoadCategories() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Categories -------------"),
                     [this] { return DownloadCategories(true); });
}

QCoro::Task<Outcome> Sync::LoadTransactionTypes() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading transaction types -------------"),
                     [this] { return DownloadTransactionList(true); });
}

QCoro::Task<Outcome> Sync::LoadItemClassifications() {
    return operation(Reads::UserCheck,
                     QStringLiteral("---------- Loading item classifications -------------"),
                     [this] { return DownloadItemClassificationList(true); });
}

// Lays the screen's filter over a copy of the shared request, which itself stays unchanged. Unset
// members are copied too: if the shared request holds TeamID "T1" and the filter has none, the
// copy clears it and emptyTexts then makes it "". So the defaults must come after copyFrom, or
// unset filter members would overwrite them. Members not named in the copy, such as ItemID, keep
// the shared value.
Request Sync::SitesRequest(const Request& filter) const {
    Request r = request; // shared: what earlier operations left is sent again
    copyFrom(r, filter, &R::UserID, &R::TeamID, &R::TagID, &R::TagsFilterType, &R::SiteTagID,
             &R::SiteTagsFilterType, &R::EvaluationID, &R::DateFrom, &R::DateTo, &R::SiteStatus, &R::Search,
             &R::Value, &R::Overdue, &R::JobsInPendingState, &R::ProjectID, &R::SitesWithNoJobs,
             &R::ProjectGroupID);
    r.Status = 0;
    emptyTexts(r, &R::UserID, &R::TeamID, &R::EvaluationID, &R::ProjectID, &R::Search);
    noTags(r);
    // Each date is filled on its own: a filter with only DateFrom set runs from that date to
    // today.
    dates(r, Globals::Today());
    return r;
}

// Sends the request as given, in pages of 20; the defaults of SitesRequest are not applied here.
QCoro::Task<Sync::Page<Site>> Sync::DownloadSites(bool spin, int start, Request request) {
    return page<Site>(spin, start, SitesPage, std::move(request), QStringLiteral("Sites"),
                      QStringLiteral("GetSites"));
}

// The site's ID travels in the path, as GetByIdPost/ and the ID, while the body carries only the
// user, dates and value of the global filter in a renewed request.
QCoro::Task<Loaded<Site>> Sync::DownloadSiteDetails(bool spin, QUuid SiteId) {
    // Lives in the coroutine's frame, so it lasts across the co_await and ends on whichever return
    // is taken.
    const SpinnerHold hold(this, spin);
    Request& r = newRequest();
    copyFrom(r, m_globals.Request, &R::UserID, &R::DateFrom, &R::DateTo, &R::Value);
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetByIdPost/") + guidText(SiteId));
    o.SetData(r);
    Loaded<Site> got = co_await load<Site>(std::move(o));
    // Copied, not moved, since the same result is returned to the caller. After a failed load the
    // site held before stays.
    if (got.ok()) site = got.value;
    co_return got;
}

// Replaces the whole list of filter sites with a single request for up to 10000 records. It writes
// into the shared request, so these settings remain there for later operations.
QCoro::Task<Outcome> Sync::DownloadFilterSites(bool spin) {
    const SpinnerHold hold(this, spin);
    // Comes before the request is sent, so the former list is not put back when the load fails.
    lookups.filterSites.Drop();
    Request& r = request;
    allFilterSites(r);
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Sites"), QStringLiteral("GetSites"));
    o.SetData(r);
    Loaded<RequestResult<QList<Site>>> page = co_await load<RequestResult<QList<Site>>>(std::move(o));
    if (page.ok()) {
        QList<Site> all;
        if (page.value) append(all, page.value->Data);
        // The flag is true only when a value came and its CanPaginate is false. A good answer
        // without a value stores an empty list with the flag false.
        lookups.filterSites.SetAll(std::move(all), page.value && !page.value->CanPaginate);
    }
    co_return page.outcome;
}

// Fetches 50 sites by name and adds them to the same list the full load fills. Nothing is dropped
// first; AddPage receives start and searchText along with the records, so it can tell which search
// and position they belong to.
QCoro::Task<Outcome> Sync::DownloadFilterSites(bool spin, int start, QString searchText) {
    const SpinnerHold hold(this, spin);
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
    Loaded<RequestResult<QList<Site>>> page = co_await load<RequestResult<QList<Site>>>(std::move(o));
    // Guards the dereference below: without a value the list stays untouched and the caller gets
    // the outcome alone.
    if (!page.get()) co_return page.outcome;
    lookups.filterSites.AddPage(start, searchText, *page.value);
    co_return page.outcome;
}

// Loads the whole item list into itemlist, which DownloadFilteredItems fills page by page.
QCoro::Task<Outcome> Sync::DownloadItems(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.itemlist.Drop();
    // Also clears the search text: after a filtered load for "bolt" the shared request still holds
    // it, and the full list would be asked for with that text.
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetOperatorItems"));
    o.SetData(request);
    Loaded<Items> got = co_await load<Items>(std::move(o));
    // This answer is not read for CanPaginate, so the list is passed on as complete.
    if (got.ok()) lookups.itemlist.SetAll(std::move(got.value), true);
    co_return got.outcome;
}

// Sets only the members below on the shared request; the others go out as earlier operations left
// them.
QCoro::Task<Outcome> Sync::DownloadFilteredItems(bool spin, int start, QString searchText) {
    const SpinnerHold hold(this, spin);
    Request& r = request;
    r.UserID = m_globals.Request.UserID;
    // The picker's rows show code and name: a text finds either, as the stock lists search.
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    r.Search = searchText;
    r.SortColumn = 0;
    r.Ascending = true;
    r.Start = start;
    r.Count = FilterListPage;
    auto o = options(QStringLiteral("Items"), QStringLiteral("GetItemsFiltered"));
    o.SetData(r);
    Loaded<RequestResult<QList<Item>>> page = co_await load<RequestResult<QList<Item>>>(std::move(o));
    if (!page.get()) co_return page.outcome;
    lookups.itemlist.AddPage(start, searchText, *page.value);
    co_return page.outcome;
}

// Same course as the full load of filter sites: empty the list, ask for up to 10000 records, then
// store them with a flag taken from CanPaginate.
QCoro::Task<Outcome> Sync::DownloadCategories(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.categories.EmptyFirst();
    Request& r = request;
    r.UserID = m_globals.Request.UserID;
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Categories"), QStringLiteral("GetAllCategories/True"));
    o.SetData(r);
    Loaded<RequestResult<QList<Category>>> page = co_await load<RequestResult<QList<Category>>>(std::move(o));
    if (page.ok()) {
        QList<Category> built;
        if (page.value) append(built, page.value->Data);
        lookups.categories.Set(std::move(built), page.value && !page.value->CanPaginate);
    }
    co_return page.outcome;
}

QCoro::Task<Outcome> Sync::DownloadTransactionList(bool spin) {
    const SpinnerHold hold(this, spin);
    // Sent without a body, but the request record is still renewed.
    newRequest().UserID = m_globals.Request.UserID;
    Loaded<QList<TransactionType>> got = co_await load<QList<TransactionType>>(
        options(QStringLiteral("Items"), QStringLiteral("SearchTransactionTypePost")));
    // Nothing was emptied beforehand, so a failed load keeps the types already held.
    if (got.ok()) lookups.transactiontypes.Set(std::move(got.value), true);
    co_return got.outcome;
}

// Works as DownloadTransactionList does: renewed request, no body, and the held list replaced only
// on success.
QCoro::Task<Outcome> Sync::DownloadItemClassificationList(bool spin) {
    const SpinnerHold hold(this, spin);
    newRequest().UserID = m_globals.Request.UserID;
    Loaded<QList<ItemClassification>> got = co_await load<QList<ItemClassification>>(
        options(QStringLiteral("Items"), QStringLiteral("SearchItemClassificationsPost")));
    if (got.ok()) lookups.itemclassifications.Set(std::move(got.value), true);
    co_return got.outcome;
}

// Starts from a fresh Request, unlike SitesRequest, so nothing left by earlier operations is sent.
// Dates the filter leaves unset stay unset.
Request Sync::TransactionsRequest(const Request& filter) {
    Request r;
    copyFrom(r, filter, &R::DateFrom, &R::DateTo, &R::TransactionType, &R::ItemClassificationID,
             &R::ItemCategoryID, &R::SiteID, &R::SourceSiteID, &R::UserID, &R::TeamID, &R::Search);
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    r.SortColumn = 0;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID, &R::SiteID, &R::SourceSiteID, &R::UserID, &R::TeamID);
    // A chosen list such as {3} is kept; an unset one becomes an empty list.
    if (!r.TransactionType) r.TransactionType = QList<qint32>{};
    return r;
}

// Also built from a fresh Request, but takes no dates, user or team from the filter.
Request Sync::HoldingsRequest(const Request& filter) {
    Request r;
    copyFrom(r, filter, &R::SiteID, &R::ItemClassificationID, &R::ItemCategoryID, &R::Search);
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    r.SortColumn = 2;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID);
    return r;
}

QCoro::Task<Sync::Page<AnswerItem>> Sync::DownloadTransactions(bool spin, int start, Request request) {
    return page<AnswerItem>(spin, start, StockPage, std::move(request), QStringLiteral("Items"),
                            QStringLiteral("GetTransactionList"));
}

QCoro::Task<Sync::Page<AnswerItem>> Sync::DownloadTotalHoldings(bool spin, int start, Request request) {
    return page<AnswerItem>(spin, start, StockPage, std::move(request), QStringLiteral("Items"),
                            QStringLiteral("GetStockTotalHoldings"));
}

// Asks for GetSiteHoldings; the endpoint GetStockTotalHoldings belongs to DownloadTotalHoldings,
// however alike the names are.
QCoro::Task<Sync::Page<AnswerItem>> Sync::DownloadStockTotalHoldings(bool spin, int start, Request request) {
    return page<AnswerItem>(spin, start, StockPage, std::move(request), QStringLiteral("Items"),
                            QStringLiteral("GetSiteHoldings"));
}

// Finds the holdings of one item across sites: the code is the search text, matched as an item
// code, and SiteID is empty. Start is fixed at 0, so a call asks for the first 50 records.
QCoro::Task<Sync::Page<AnswerItem>> Sync::DownloadSitesForHoldings(bool spin, QString itemCode) {
    Request r;
    // Classification and category come from the global filter, so what is chosen there narrows
    // this list too.
    copyFrom(r, m_globals.Request, &R::ItemClassificationID, &R::ItemCategoryID);
    r.SiteID = QStringLiteral("");
    r.Search = itemCode;
    r.SearchFieldType = SearchFieldType::ItemCode;
    r.SortColumn = 2;
    r.Ascending = true;
    emptyTexts(r, &R::Search, &R::ItemCategoryID);
    return page<AnswerItem>(spin, 0, FilterListPage, std::move(r), QStringLiteral("Items"),
                            QStringLiteral("GetSiteHoldingsForItem"));
}

} // namespace kelvaro
