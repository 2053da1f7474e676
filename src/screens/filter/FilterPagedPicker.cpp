#include "FilterPagedPicker.h"

#include "display/Culture.h"
#include "service/Sync.h"

#include <QCollator>
#include <QTimer>

#include <algorithm>

namespace kelvaro {

QList<std::pair<QByteArray, RecordListModel<PickRow>::Getter>> pickRowRoles() {
    return {{"id", [](const PickRow& r) { return r.id; }},
            {"text", [](const PickRow& r) { return r.text; }},
            {"detail", [](const PickRow& r) { return r.detail; }},
            {"label", [](const PickRow& r) { return r.label; }},
            {"on", [](const PickRow& r) { return r.on; }}};
}

FilterPagedPicker::FilterPagedPicker(Kind kind, QObject* parent)
    : QObject(parent), m_kind(kind), m_rows(pickRowRoles(), this) {
    m_rows.setLoader([this](int) { return fetch(); });
}

PickRow FilterPagedPicker::rowOf(const Site& site) {
    PickRow row;
    row.id = site.ID.toString(QUuid::WithoutBraces);
    row.text = site.Reference.isEmpty() ? site.Name : site.Name + QStringLiteral(" - ") + site.Reference;
    row.label = site.Name;
    return row;
}

PickRow FilterPagedPicker::rowOf(const Item& item) {
    PickRow row;
    row.id = item.ID.toString(QUuid::WithoutBraces);
    row.text = item.Code + QStringLiteral(" - ") + item.Name;
    row.label = row.text;
    return row;
}

qsizetype FilterPagedPicker::cacheSize() const {
    if (!m_sync) return 0;
    if (m_kind == Kind::Sites) return m_sync->lookups.filterSites ? m_sync->lookups.filterSites->size() : 0;
    return m_sync->lookups.itemlist ? m_sync->lookups.itemlist->size() : 0;
}

QString FilterPagedPicker::cacheSearch() const {
    if (!m_sync) return QString();
    return m_kind == Kind::Sites ? m_sync->lookups.filterSites.search : m_sync->lookups.itemlist.search;
}

namespace {

// Ordered by one text with the culture's comparison; equal texts keep their order.
template <class T> void orderBy(QList<T>& records, QString T::*text) {
    QCollator collator(Culture::current().locale());
    std::stable_sort(records.begin(), records.end(),
                     [&](const T& a, const T& b) { return collator.compare(a.*text, b.*text) < 0; });
}

template <class T> QList<PickRow> orderedRowsOf(QList<T> records, QString T::*text) {
    orderBy(records, text);
    QList<PickRow> out;
    for (const T& r : records)
        out.append(FilterPagedPicker::rowOf(r));
    return out;
}

} // namespace

// Sites by name, items by code (their rows begin with it), each with the culture's comparison.
QList<PickRow> FilterPagedPicker::orderedRows() const {
    if (!m_sync) return {};
    if (m_kind == Kind::Sites)
        return m_sync->lookups.filterSites ? orderedRowsOf(*m_sync->lookups.filterSites, &Site::Name) : QList<PickRow>{};
    return m_sync->lookups.itemlist ? orderedRowsOf(*m_sync->lookups.itemlist, &Item::Code) : QList<PickRow>{};
}

// More pages only after a full first page the service said is not the last, and never for a
// search: a search shows its first page.
bool FilterPagedPicker::canPage() const {
    if (!m_sync || !m_search.isEmpty() || cacheSize() < PageSize) return false;
    return m_kind == Kind::Sites ? m_sync->lookups.filterSites.loadMore : m_sync->lookups.itemlist.loadMore;
}

void FilterPagedPicker::setSyncing(bool syncing) {
    if (m_syncing == syncing) return;
    m_syncing = syncing;
    Q_EMIT syncingChanged();
}

void FilterPagedPicker::Open(Sync& sync) {
    m_sync = &sync;
    m_search.clear();
    m_typed = false;
    // Rows under an empty box are those of no search: a cache of another text's pages is dropped.
    if (cacheSize() == 0 || !cacheSearch().isEmpty()) {
        m_resetCache = cacheSize() > 0;
        if (!m_syncing) m_rows.reload();
        return;
    }
    m_rows.setRows(orderedRows(), !canPage());
}

void FilterPagedPicker::Search(const QString& text) {
    if (text == m_search && !m_rows.empty()) return;
    m_search = text;
    m_resetCache = true;
    m_typed = true;
    // A download on its way ends first; it then sees the newer text and asks again.
    if (!m_syncing) m_rows.reload();
}

QCoro::Task<std::optional<Page<PickRow>>> FilterPagedPicker::fetch() {
    QPointer<FilterPagedPicker> self(this);
    QPointer<Sync> sync = m_sync;
    if (!sync || m_syncing) co_return std::nullopt;
    setSyncing(true);
    if (m_resetCache) {
        if (m_kind == Kind::Sites)
            sync->lookups.filterSites.Drop();
        else
            sync->lookups.itemlist.Drop();
        m_resetCache = false;
    }
    const QString text = m_search;
    const qsizetype before = cacheSize();
    // A typed text's first page comes without the spinner; the box shows it is on its way.
    const bool quiet = m_typed && before == 0;
    if (m_quietFetch != quiet) {
        m_quietFetch = quiet;
        Q_EMIT syncingChanged();
    }
    Outcome got;
    if (m_kind == Kind::Sites) {
        Outcome sites = co_await sync->LoadFilterSites(int(before), text, !quiet);
        got = std::move(sites);
    } else {
        Outcome items = co_await sync->LoadFilteredItems(int(before), text, !quiet);
        got = std::move(items);
    }
    if (!self || !sync) co_return std::nullopt;
    // The item cache is kept in code order.
    if (m_kind == Kind::Items && sync->lookups.itemlist) orderBy<Item>(*sync->lookups.itemlist, &Item::Code);
    if (text != m_search) {
        // Typed on while this page came: the last text wins, its page replaces this one. The picker
        // stays busy until that page is asked for, so it never looks finished in between.
        m_resetCache = true;
        QTimer::singleShot(0, this, [this] {
            setSyncing(false);
            m_rows.reload();
        });
        co_return std::nullopt;
    }
    setSyncing(false);
    if (got.failed()) co_return std::nullopt;
    // The page takes its places in the ordered list, as the whole list shows when it opens; the
    // rows above the view stay where they are.
    m_rows.growTo(orderedRows());
    co_return Page<PickRow>{{}, canPage()};
}

} // namespace kelvaro
