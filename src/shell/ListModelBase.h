#pragma once

#include "display/Utils.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace kelvaro {

// One page of a paged list as the service answered it.
template <class T> struct Page {
    QList<T> rows;
    bool CanPaginate = false; // the service holds more after these rows
};

// The recycling list's side in C++: a list model that owns its rows, shown by a ListView with
// reused delegates (RecyclingList.qml). A delegate reads the record of its current row through the
// roles, so an entry reused for another record only ever acts on that record.
//
// A paged list loads through a page loader its screen supplies. reload() empties it and asks for
// the first page; the view asks for the next one through fetchMore() when its last row comes into
// view, and pulling past the end or the "Load more" footer call loadMore(). One page loads at a
// time: canFetchMore() is false while a page loads and once the service said there is no more.
// A page that fails keeps the rows shown and atEnd as it was; a page of an earlier load that
// arrives after a reload is dropped. nothingFound drives the "nothing found" panel.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY atEndChanged)
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY nothingFoundChanged)

public:
    // The date header of a row, for lists grouped by day (setDayOf).
    enum HeaderRole {
        DateGroupRole = Qt::UserRole + 0x400, // "pnlDateGroup": the row is the first of its day
        DateGroupTextRole,                    // "txtDateGroup": the day's relative label
    };

    explicit ListModelBase(QObject* parent = nullptr);

    int count() const { return rowCount(); }
    bool empty() const { return rowCount() == 0; }
    bool loading() const { return m_loading; }
    bool atEnd() const { return m_atEnd; }
    // Empty once filled (a load ended, or rows were set) and no page is loading.
    bool nothingFound() const { return m_nothingFound; }

    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Empties the list and loads its first page (a filter, a tab, a refresh).
    Q_INVOKABLE void reload();
    // The next page, unless one is loading or there is no more.
    Q_INVOKABLE void loadMore() { fetchMore({}); }

Q_SIGNALS:
    void countChanged();
    void loadingChanged();
    void atEndChanged();
    void nothingFoundChanged();

protected:
    virtual bool hasLoader() const { return false; }
    // Starts loading the page from start for the load `generation`; it ends with pageEnded().
    virtual void loadPage(int /*start*/, quint64 /*generation*/) {}
    // Empties the rows for a reload.
    virtual void clearRows() {}

    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    // A page of the current load has been appended (canPaginate set) or has failed (none).
    void pageEnded(quint64 generation, std::optional<bool> canPaginate);
    // Rows set as a whole: any page on its way is dropped.
    void rowsReplaced(bool atEnd);
    // After any change of the rows.
    void updateState();

private:
    void setLoading(bool loading);
    void setAtEnd(bool atEnd);

    quint64 m_generation = 0;
    int m_count = 0;
    bool m_filled = false;
    // A page of the current load has come (or the rows were set): only then can nothing be found.
    bool m_answered = false;
    bool m_loading = false;
    bool m_atEnd = false;
    bool m_nothingFound = false;
};

// A list of records, T, with its roles: a name and a getter each. Filled with setRows(), or page by
// page through the loader given with setLoader().
template <class T> class RecordListModel : public ListModelBase {
public:
    using Getter = std::function<QVariant(const T&)>;
    // The page from `start`, or none when it could not be loaded (the user has been told).
    using Loader = std::function<QCoro::Task<std::optional<Page<T>>>(int start)>;
    using DayOf = std::function<QDate(const T&)>;

    explicit RecordListModel(QList<std::pair<QByteArray, Getter>> roles = {}, QObject* parent = nullptr)
        : ListModelBase(parent), m_roles(std::move(roles)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
        if (role == DateGroupRole) return beginsDay(index.row());
        if (role == DateGroupTextRole) return dayLabel(index.row());
        const int r = role - (Qt::UserRole + 1);
        if (r < 0 || r >= m_roles.size()) return {};
        return m_roles[r].second(m_rows.at(index.row()));
    }
    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (int i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + 1 + i, m_roles[i].first);
        if (m_dayOf) {
            names.insert(DateGroupRole, "pnlDateGroup");
            names.insert(DateGroupTextRole, "txtDateGroup");
        }
        return names;
    }

    const QList<T>& rows() const { return m_rows; }
    const T& at(int row) const { return m_rows.at(row); }

    // The list as a whole, e.g. one fetched at once; atEnd says whether more pages may follow.
    void setRows(QList<T> rows, bool atEnd = true) {
        rowsReplaced(atEnd);
        replaceRows(std::move(rows));
    }
    // The rows become `all`, which holds the rows shown, in their order, with new ones among them
    // (a page joined to a list kept in order): only the new ones are inserted, so the view keeps
    // its place. When the rows shown are not all there in that order, `all` replaces them whole.
    void growTo(QList<T> all) {
        qsizetype held = 0;
        for (qsizetype i = 0; i < all.size() && held < m_rows.size(); ++i)
            if (all[i] == m_rows[held]) ++held;
        if (held < m_rows.size()) {
            replaceRows(std::move(all));
            return;
        }
        for (qsizetype at = 0; at < all.size();) {
            if (at < m_rows.size() && all[at] == m_rows[at]) {
                ++at;
                continue;
            }
            qsizetype end = at + 1;
            while (end < all.size() && !(at < m_rows.size() && all[end] == m_rows[at]))
                ++end;
            beginInsertRows({}, int(at), int(end - 1));
            m_rows.insert(at, end - at, T());
            std::move(all.begin() + at, all.begin() + end, m_rows.begin() + at);
            markDays(0);
            rowsChanging();
            endInsertRows();
            at = end;
        }
        changed();
    }
    void appendRows(QList<T> rows) {
        if (rows.isEmpty()) return;
        const qsizetype first = m_rows.size();
        beginInsertRows({}, int(first), int(first + rows.size() - 1));
        m_rows.append(std::move(rows));
        markDays(first);
        rowsChanging();
        endInsertRows();
        changed();
    }
    // Removes every row that passes, a run of neighbours at a time; returns how many went.
    template <class Pred> qsizetype removeRowsIf(Pred pass) {
        qsizetype removed = 0;
        for (qsizetype last = m_rows.size() - 1; last >= 0; --last) {
            if (!pass(std::as_const(m_rows)[last])) continue;
            qsizetype first = last;
            while (first > 0 && pass(std::as_const(m_rows)[first - 1]))
                --first;
            beginRemoveRows({}, int(first), int(last));
            m_rows.remove(first, last - first + 1);
            m_beginsDay.remove(first, std::min(last + 1, m_beginsDay.size()) - first);
            rowsChanging();
            endRemoveRows();
            removed += last - first + 1;
            last = first;
        }
        if (removed) headersMoved();
        return removed;
    }
    // Changes every row that passes; returns how many changed.
    template <class Pred> qsizetype updateRowsIf(Pred pass, const std::function<void(T&)>& change) {
        qsizetype changedRows = 0;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (!pass(std::as_const(m_rows)[i])) continue;
            change(m_rows[i]);
            rowsChanging();
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
            ++changedRows;
        }
        if (changedRows) headersMoved();
        return changedRows;
    }

    // The screen's page loader; copied into each load, so it may be a coroutine lambda.
    void setLoader(Loader loader) { m_loader = std::move(loader); }

    // Groups the rows by day: the first row of each day (its day differing from the previous
    // row's) carries the date header; dayOf gives a null date for a row without a day.
    void setDayOf(DayOf dayOf) {
        m_dayOf = std::move(dayOf);
        markDays(0);
    }
    bool beginsDay(int row) const { return row >= 0 && row < m_beginsDay.size() && m_beginsDay[row]; }
    // "Today", "Yesterday", "Tomorrow" or the date, for a row that begins its day; "" otherwise.
    QString dayLabel(int row) const {
        if (!beginsDay(row)) return QStringLiteral("");
        return Utils::GetRelativeDayLabel(m_dayOf(m_rows.at(row)), Culture::current(), dayToday());
    }
    QDate today; // for the day labels; the device's today when null

protected:
    bool hasLoader() const override { return bool(m_loader); }
    void loadPage(int start, quint64 generation) override { load(start, generation); }
    void clearRows() override {
        if (m_rows.isEmpty()) return;
        beginResetModel();
        m_rows.clear();
        m_beginsDay.clear();
        rowsChanging();
        endResetModel();
        changed();
    }
    // Before the view hears of a change: for what a subclass derives from the rows.
    virtual void rowsChanging() {}

    void replaceRows(QList<T> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        markDays(0);
        rowsChanging();
        endResetModel();
        changed();
    }

    QDate dayToday() const { return today.isValid() ? today : QDate::currentDate(); }

private:
    QCoro::Task<> load(int start, quint64 generation) {
        QPointer<ListModelBase> self(this);
        const Loader loader = m_loader;
        std::optional<Page<T>> page = co_await loader(start);
        if (!self) co_return;
        // Emptied and asked again meanwhile: this page belongs to the list that was.
        if (!isCurrent(generation)) co_return;
        if (page) appendRows(std::move(page->rows));
        pageEnded(generation, page ? std::optional<bool>(page->CanPaginate) : std::nullopt);
    }

    // The header flags from row `first` on; the first row is compared with a day a hundred years
    // before today, so it always begins a day. A row without a day (a null date) never begins one,
    // and the row after it is compared with that nothing.
    void markDays(qsizetype first) {
        m_beginsDay.resize(m_dayOf ? m_rows.size() : 0);
        if (!m_dayOf) return;
        QDate previous = first > 0 ? m_dayOf(m_rows.at(first - 1)) : dayToday().addYears(-100);
        for (qsizetype i = first; i < m_rows.size(); ++i) {
            const QDate day = m_dayOf(m_rows.at(i));
            m_beginsDay[i] = day.isValid() && day != previous;
            previous = day;
        }
    }
    // Rows went or changed: a row may now begin its day, or no longer.
    void headersMoved() {
        changed();
        if (!m_dayOf || m_rows.isEmpty()) return;
        markDays(0);
        rowsChanging();
        Q_EMIT dataChanged(index(0), index(int(m_rows.size() - 1)), {DateGroupRole, DateGroupTextRole});
    }
    void changed() { updateState(); }

    QList<std::pair<QByteArray, Getter>> m_roles;
    QList<T> m_rows;
    QList<bool> m_beginsDay;
    Loader m_loader;
    DayOf m_dayOf;
};

} // namespace kelvaro
