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
// text. One download runs at a time; text typed meanwhile is searched for as soon as it ends, so
// the rows shown always belong to the last text typed.
class FilterPagedPicker : public QObject {
    Q_OBJECT

public:
    enum class Kind { Sites, Items };
    static constexpr int PageSize = 50;

    FilterPagedPicker(Kind kind, QObject* parent = nullptr);

    RecordListModel<PickRow>* model() { return &m_rows; }
    bool syncing() const { return m_syncing; }
    const QString& searchText() const { return m_search; }

    // Shows the cached records (ordered by name, items by code), or asks for the first page when
    // the cache is empty.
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
    QList<PickRow> cachedRows(qsizetype from, bool sorted) const;
    bool canPage() const;
    void setSyncing(bool syncing);

    Kind m_kind;
    QPointer<Sync> m_sync;
    RecordListModel<PickRow> m_rows;
    QString m_search;
    bool m_syncing = false;
    bool m_resetCache = false;
};

} // namespace kelvaro
