#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>

namespace kelvaro {

// The recycling list's side in C++: a list model a ListView with reused delegates shows. A delegate
// reads the record of its current row through the roles, so an entry reused for another record
// only ever acts on that record. Paged screens keep the ScrollLoad rule here: pulling the list past
// its end asks for the next page (from the number of rows held) when the service said there is
// more and no page is loading.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)
    Q_PROPERTY(bool LoadMore READ LoadMore WRITE setLoadMore NOTIFY pagingChanged)
    Q_PROPERTY(bool ScrollLoad READ ScrollLoad NOTIFY pagingChanged)

public:
    explicit ListModelBase(QObject* parent = nullptr);

    int count() const { return rowCount(); }
    bool empty() const { return rowCount() == 0; }
    bool LoadMore() const { return m_loadMore; }
    void setLoadMore(bool more);
    bool ScrollLoad() const { return m_scrollLoad; }

    // The list's vertical position went below 0.
    Q_INVOKABLE void PulledPastEnd();
    // The page asked for has been loaded (or failed): the next pull may load again.
    void LoadEnded();

Q_SIGNALS:
    void countChanged();
    void pagingChanged();
    void nextPageWanted(int start);

private:
    bool m_loadMore = true;
    bool m_scrollLoad = true;
};

// A list of records, T, with its roles: a name and a getter each.
template <class T> class RecordListModel : public ListModelBase {
public:
    using Getter = std::function<QVariant(const T&)>;

    explicit RecordListModel(QList<std::pair<QByteArray, Getter>> roles, QObject* parent = nullptr)
        : ListModelBase(parent), m_roles(std::move(roles)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
        const int r = role - (Qt::UserRole + 1);
        if (r < 0 || r >= m_roles.size()) return {};
        return m_roles[r].second(m_rows.at(index.row()));
    }
    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (int i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + 1 + i, m_roles[i].first);
        return names;
    }

    const QList<T>& rows() const { return m_rows; }
    const T& at(int row) const { return m_rows.at(row); }

    void setRows(QList<T> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
    }
    void appendRows(const QList<T>& rows) {
        if (rows.isEmpty()) return;
        beginInsertRows({}, static_cast<int>(m_rows.size()),
                        static_cast<int>(m_rows.size() + rows.size() - 1));
        m_rows.append(rows);
        endInsertRows();
        Q_EMIT countChanged();
    }

private:
    QList<std::pair<QByteArray, Getter>> m_roles;
    QList<T> m_rows;
};

} // namespace kelvaro
