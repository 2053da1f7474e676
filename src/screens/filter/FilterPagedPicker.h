#pragma once

#include "FilterRows.h"

#include "records/SiteStock.h"
#include "shell/ListModelBase.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace kelvaro {

class Sync;

// The roles of a picker's entries: id, text, detail, label, on.
QList<std::pair<QByteArray, RecordListModel<PickRow>::Getter>> pickRowRoles();

// A picker over a list too long to download whole: the filter's sites (shared by the site and the
// source-site picker) or its stock items. Its rows come page by page from Sync's cache, which
// outlives the filter screen; the search box asks the service for the first page matching the
// text, without the spinner (the box shows its own mark and keeps the keys). One download runs at
// a time; text typed meanwhile is searched for as soon as it ends, so the rows shown always belong
// to the last text typed. It opens with an empty box, over the cache when that holds no search.
class FilterPagedPicker : public QObject {
    Q_OBJECT

public:
    enum class Kind { Sites, Items };
    static constexpr int PageSize = 50;

    FilterPagedPicker(Kind kind, QObject* parent = nullptr);

    RecordListModel<PickRow>* model() { return &m_rows; }
    bool syncing() const { return m_syncing; }
    // A typed search is on its way.
    bool searching() const { return m_syncing && m_quietFetch; }
    const QString& searchText() const { return m_search; }

    // Empties the search and shows the cached records (sites ordered by name, items by code), or
    // asks for the first page when the cache is empty or holds the pages of a search. Each page
    // that comes takes its places in that order, so the list reads in order however many pages
    // came, and the rows already shown do not move.
    void Open(Sync& sync);
    // The search box's text changed.
    void Search(const QString& text);

    // What a picked row shows on the filter row.
    static PickRow rowOf(const Site& site);
    static PickRow rowOf(const Item& item);

Q_SIGNALS:
    void syncingChanged();

private:
    QCoro::Task<std::optional<Page<PickRow>>> fetch();
    qsizetype cacheSize() const;
    QString cacheSearch() const;
    // The cache's records as rows, in the order the picker shows them.
    QList<PickRow> orderedRows() const;
    bool canPage() const;
    void setSyncing(bool syncing);

    Kind m_kind;
    QPointer<Sync> m_sync;
    RecordListModel<PickRow> m_rows;
    QString m_search;
    bool m_syncing = false;
    bool m_resetCache = false;
    bool m_typed = false;      // the next first page is asked for a text typed in the box
    bool m_quietFetch = false; // the download on its way is such a page
};

} // namespace kelvaro
