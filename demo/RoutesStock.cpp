/*
 * Answers requests about stock from the in-memory data set: movements, holdings per item or per
 * site, items, categories and two type lists. A typical handler builds a query, leaves a ready
 * error in failure if that does not work, then filters, builds and sorts its rows and cuts out the
 * requested page last. Stock levels are not read from a stored figure: holdings adds them up from
 * the movements for each request, and the holdings routes filter that result. addStockRoutes ties
 * the request paths to the handlers.
 */
#include "RouteHelpers.h"

#include <QMap>

#include <algorithm>

namespace kelvaro::demo {

namespace {

QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces);
}

// The stock filter members that the general filter does not read.
struct StockFilter {
    // These are list indexes, not ids. A negative index, a classification of 0 and an empty type
    // list mean no restriction, so a default StockFilter lets everything through.
    int site = -1, sourceSite = -1, category = -1;
    qint32 classification = 0;
    QList<qint32> types;
};

// Returns nullopt after filling failure with a 400, so callers must test the result before using
// it and then return failure. Both error returns use the comma operator: the assignment to failure
// runs first, and nullopt is what goes back.
std::optional<StockFilter> stockFilter(const DataSet& data, Query& q, Reply& failure) {
    StockFilter f;
    const Request& r = q.request();
    f.site = q.lookup(r.SiteID, data.siteIndex, "SiteID");
    f.sourceSite = q.lookup(r.SourceSiteID, data.siteIndex, "SourceSiteID");
    const QUuid category = q.uuid(r.ItemCategoryID, "ItemCategoryID");
    for (int i = 0; i < data.categories.size(); ++i)
        if (data.categories[i].ID == category) f.category = i;
    // A null id means that no category was asked for. An id that matched nothing must be refused
    // here, as f.category would stay -1 and the request would list all categories.
    if (!category.isNull() && f.category < 0)
        return failure = Reply::error(
                   400, QStringLiteral("ItemCategoryID '%1' is not known.").arg(r.ItemCategoryID)),
               std::nullopt;
    f.classification = r.ItemClassificationID;
    // Zeros are dropped, so a request with {0} ends as an empty list, which means all types, while
    // {0, 3} keeps only 3.
    for (qint32 t : r.TransactionType.value_or(QList<qint32>{}))
        if (t != 0) f.types.append(t);
    // Must come after the lookup and uuid calls, as their errors are read from q here.
    if (!q.error().isEmpty()) return failure = Reply::error(400, q.error()), std::nullopt;
    return f;
}

// Classification, category and search text must all match. The text is compared with the name, the
// code or, for other field values, either of the two.
bool itemMatches(const DataSet& data, const Query& q, const StockFilter& f, int item) {
    const Item& it = data.items[item];
    if (f.classification != 0 && qint32(it.ItemClassificationID) != f.classification) return false;
    if (f.category >= 0 && it.CategoryID != data.categories[f.category].ID) return false;
    switch (q.request().SearchFieldType) {
    case SearchFieldType::ItemName:
        return q.searchMatches(it.Name);
    case SearchFieldType::ItemCode:
        return q.searchMatches(it.Code);
    default:
        return q.searchMatches(it.Name) || q.searchMatches(it.Code);
    }
}

// Fills the fields that depend only on the item and the site. A negative site leaves the site id
// and name at their defaults, as totals over all sites need. Quantity and value are left to the
// caller.
AnswerItem lineFor(const DataSet& data, int item, int site) {
    const Item& it = data.items[item];
    AnswerItem a;
    a.Code = it.Code;
    a.ItemID = it.ID;
    a.ItemName = it.Name;
    a.ItemClassificationID = qint32(it.ItemClassificationID);
    a.ItemClassificationName = it.ItemClassificationName;
    a.CategoryID = idText(it.CategoryID);
    a.CategoryName = it.CategoryName;
    a.PricePerName = it.PricePerName;
    a.UnitPrice = it.UnitPrice;
    if (site >= 0) {
        a.SiteID = idText(data.sites[site].site.ID);
        a.SiteName = data.sites[site].site.Name;
    }
    a.SourceSiteName = QStringLiteral("");
    return a;
}

// Extends lineFor with the movement itself. t.site must be a valid index, since the destination
// fields read data.sites with it directly, while user, source site and job may be negative and are
// then left out.
AnswerItem transactionLine(const DataSet& data, const DemoTransaction& t) {
    AnswerItem a = lineFor(data, t.item, t.site);
    a.ID = t.id;
    // Seeded from the transaction's own id and not from a running generator, so the value does not
    // depend on which rows are listed or in what order.
    a.AnswerID = Rng(mix(t.id.data1, 77)).uuid();
    a.Date = t.date;
    a.TransactionTypeID = t.type;
    for (const TransactionType& tt : data.transactionTypes)
        if (tt.ID == qint32(t.type)) {
            a.TransactionTypeName = tt.Name;
            a.TransactionType = tt;
        }
    a.Quantity = t.quantity;
    a.Comment = t.comment;
    a.QuestionSummary = QStringLiteral("Stock used on the job");
    if (t.user >= 0) {
        a.OperatorID = idText(data.users[t.user].user.ID);
        a.OperatorName = data.userName(t.user);
    }
    // Needs the UnitPrice that lineFor copied from the item: 4 units at 2.5 give 10.
    a.ItemValue = t.quantity * a.UnitPrice;
    a.DestinationSiteID = data.sites[t.site].site.ID;
    a.DestinationSiteName = data.sites[t.site].site.Name;
    if (t.sourceSite >= 0) {
        a.SourceSiteID = idText(data.sites[t.sourceSite].site.ID);
        a.SourceSiteName = data.sites[t.sourceSite].site.Name;
    }
    if (t.type == TransactionTypeID::Intake || t.type == TransactionTypeID::Ordered) {
        // Item index 9 gives 9 % 7 + 1 = 3, so SUP-3 and Supplier 3. Code and name must use the
        // same formula to agree.
        a.SupplierCode = QStringLiteral("SUP-%1").arg(t.item % 7 + 1);
        a.SupplierName = QStringLiteral("Supplier %1").arg(t.item % 7 + 1);
    }
    if (t.type == TransactionTypeID::Ordered) a.OrderedQuantity = t.quantity;
    if (t.job >= 0) a.JobID = data.jobs[t.job].job.Id;
    return a;
}

// What each site holds of each item: the sum of its movements (orders and requests move nothing).
QMap<QPair<int, int>, double> holdings(const DataSet& data) {
    // Keyed by site index, then item index. operator[] starts a new pair at 0, so movements can
    // arrive in any order.
    QMap<QPair<int, int>, double> held;
    for (const DemoTransaction& t : data.transactions) {
        switch (t.type) {
        case TransactionTypeID::In:
            held[{t.site, t.item}] += t.quantity;
            // A transfer is one record with two effects: 5 units from site 1 to site 2 add 5 at
            // site 2 and take 5 from site 1.
            if (t.sourceSite >= 0) held[{t.sourceSite, t.item}] -= t.quantity;
            break;
        case TransactionTypeID::Intake:
        case TransactionTypeID::Count:
            held[{t.site, t.item}] += t.quantity;
            break;
        case TransactionTypeID::Out:
        case TransactionTypeID::Consumed:
        case TransactionTypeID::Deducted:
            held[{t.site, t.item}] -= t.quantity;
            break;
        default:
            break;
        }
    }
    // Sums of zero or less are removed only after all movements are in, as a later intake can
    // bring a pair back above zero. erase returns the next iterator, so the loop must not step
    // again after it.
    for (auto it = held.begin(); it != held.end();)
        it = it.value() <= 0 ? held.erase(it) : std::next(it);
    return held;
}

Reply transactionList(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    const auto f = stockFilter(c.data, *q, failure);
    if (!f) return failure;
    QList<AnswerItem> rows;
    for (const DemoTransaction& t : c.data.transactions) {
        if (!q->inDates(t.date) || !itemMatches(c.data, *q, *f, t.item)) continue;
        if (!f->types.isEmpty() && !f->types.contains(qint32(t.type))) continue;
        if (f->site >= 0 && t.site != f->site) continue;
        if (f->sourceSite >= 0 && t.sourceSite != f->sourceSite) continue;
        if (q->user() >= 0 && t.user != q->user()) continue;
        // t.user < 0 is tested first because it also guards the users lookup. A movement without a
        // user belongs to no team and drops out when a team is asked for.
        if (q->team() >= 0 && (t.user < 0 || c.data.users[t.user].team != q->team())) continue;
        rows.append(transactionLine(c.data, t));
    }
    return Reply::of(page(rows, q->request()));
}

// Gives one row per site and item if perSite is set, else sums the quantities by item. Since
// holdings has already dropped sums of zero or less, sites with 10 and -3 total 10, not 7.
Reply totalHoldings(Call& c, bool perSite) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    const auto f = stockFilter(c.data, *q, failure);
    if (!f) return failure;
    QMap<int, double> perItem;
    QList<AnswerItem> rows;
    const auto held = holdings(c.data);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const auto [site, item] = it.key();
        if (f->site >= 0 && site != f->site) continue;
        if (!itemMatches(c.data, *q, *f, item)) continue;
        if (!perSite) {
            perItem[item] += it.value();
            continue;
        }
        AnswerItem a = lineFor(c.data, item, site);
        // The site goes in the upper 32 bits and the item in the lower, so different pairs give
        // different numbers: site 2, item 5 gives 2 * 2^32 + 5. siteHoldingsForItem seeds the same
        // holding in the same way.
        a.ID = Rng(mix(quint64(site) << 32 | quint64(item), 91)).uuid();
        a.Quantity = it.value();
        a.ItemValue = a.Quantity * a.UnitPrice;
        rows.append(a);
    }
    // perItem is empty when perSite is set, as the loop above then added its rows directly.
    // Passing f->site gives a total limited to one site that site's name and leaves an unlimited
    // one without.
    for (auto it = perItem.cbegin(); it != perItem.cend(); ++it) {
        AnswerItem a = lineFor(c.data, it.key(), f->site);
        a.ID = Rng(mix(quint64(it.key()), 92)).uuid();
        a.Quantity = it.value();
        a.ItemValue = a.Quantity * a.UnitPrice;
        rows.append(a);
    }
    // Must run before page, or pages would be cut from index order. The site name orders the rows
    // of one item, and full ties keep the map's order because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const AnswerItem& a, const AnswerItem& b) {
        const int byName = a.ItemName.compare(b.ItemName, Qt::CaseInsensitive);
        if (byName != 0) return byName < 0;
        return a.SiteName.compare(b.SiteName, Qt::CaseInsensitive) < 0;
    });
    return Reply::of(page(rows, q->request()));
}

Reply stockTotalHoldings(Call& c) {
    return totalHoldings(c, false);
}
Reply siteHoldings(Call& c) {
    return totalHoldings(c, true);
}

// Lists the sites that hold one item. Search is taken as a whole item code, ignoring case and
// outer spaces, so AB1 does not find AB12. That is why itemMatches, which searches names and
// codes, is not used.
Reply siteHoldingsForItem(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    auto f = stockFilter(c.data, *q, failure);
    if (!f) return failure;
    const QString code = q->request().Search.trimmed();
    QList<AnswerItem> rows;
    const auto held = holdings(c.data);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const auto [site, item] = it.key();
        const Item& i = c.data.items[item];
        if (i.Code.compare(code, Qt::CaseInsensitive) != 0) continue;
        if (f->classification != 0 && qint32(i.ItemClassificationID) != f->classification) continue;
        if (f->category >= 0 && i.CategoryID != c.data.categories[f->category].ID) continue;
        AnswerItem a = lineFor(c.data, item, site);
        a.ID = Rng(mix(quint64(site) << 32 | quint64(item), 91)).uuid();
        a.Quantity = it.value();
        a.ItemValue = a.Quantity * a.UnitPrice;
        rows.append(a);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const AnswerItem& a, const AnswerItem& b) {
        return a.SiteName.compare(b.SiteName, Qt::CaseInsensitive) < 0;
    });
    return Reply::of(page(rows, q->request()));
}

// The query is built only to refuse a bad request. Its filter and page are not applied, so the
// full item list goes back.
Reply operatorItems(Call& c) {
    Reply failure;
    if (!queryOf(c, failure)) return failure;
    return Reply::of(Items(c.data.items));
}

// Only the search settings narrow this list, because the default StockFilter restricts nothing.
Reply itemsFiltered(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    StockFilter none;
    QList<Item> rows;
    for (int i = 0; i < c.data.items.size(); ++i)
        if (itemMatches(c.data, *q, none, i)) rows.append(c.data.items[i]);
    // Names compare without case, and equal names fall back to the code.
    std::stable_sort(rows.begin(), rows.end(), [](const Item& a, const Item& b) {
        const int byName = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.Code < b.Code;
    });
    return Reply::of(page(rows, q->request()));
}

Reply allCategories(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    return Reply::of(page(c.data.categories, q->request()));
}

// Takes no filter or page, so the body only has to be JSON and no query is built; classifications
// works the same way.
Reply transactionTypes(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    return Reply::of(c.data.transactionTypes);
}

Reply classifications(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    return Reply::of(c.data.classifications);
}

} // namespace

// The handlers sit in an unnamed namespace, so a new one can be reached from outside only once it
// is added to this table.
void addStockRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Items/GetTransactionList"), {transactionList});
    t.insert(QStringLiteral("Items/GetStockTotalHoldings"), {stockTotalHoldings});
    t.insert(QStringLiteral("Items/GetSiteHoldings"), {siteHoldings});
    t.insert(QStringLiteral("Items/GetSiteHoldingsForItem"), {siteHoldingsForItem});
    t.insert(QStringLiteral("Items/GetOperatorItems"), {operatorItems});
    t.insert(QStringLiteral("Items/GetItemsFiltered"), {itemsFiltered});
    t.insert(QStringLiteral("Categories/GetAllCategories"), {allCategories});
    t.insert(QStringLiteral("Items/SearchTransactionTypePost"), {transactionTypes});
    t.insert(QStringLiteral("Items/SearchItemClassificationsPost"), {classifications});
}

} // namespace kelvaro::demo
