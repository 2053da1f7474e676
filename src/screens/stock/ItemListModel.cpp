/*
 * Serves stock lines as the texts ItemEntry::For builds for the current kind. A view asks for a
 * row's roles one by one, so data keeps the Content of the last row asked for and builds it once.
 * That copy depends on both the kind and the rows, so whatever changes either must set m_cachedRow
 * to -1.
 */
#include "ItemListModel.h"

namespace kelvaro {

ItemListModel::ItemListModel(ItemEntry::Kind kind, QObject* parent)
    : RecordListModel<AnswerItem>({}, parent), m_kind(kind) {}

void ItemListModel::setKind(ItemEntry::Kind kind) {
    if (kind == m_kind) return;
    beginResetModel();
    m_kind = kind;
    // Cleared before endResetModel, because views may read the rows again as soon as that signals.
    m_cachedRow = -1;
    endResetModel();
}

// Unlike setKind, this does not return early for the same kind, so choosing the current tab again
// still reloads it.
void ItemListModel::reloadAs(ItemEntry::Kind kind) {
    m_kind = kind;
    m_cachedRow = -1;
    reload(); // its reset shows the rows, none yet, as the new kind
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    // The range test needs the roles to stay consecutive, so a new one belongs between NameRole
    // and ClassificationRole.
    if (role < NameRole || role > ClassificationRole) return RecordListModel<AnswerItem>::data(index, role);
    if (index.row() != m_cachedRow) {
        m_cached = ItemEntry::For(m_kind, at(index.row()), Culture::current());
        m_cachedRow = index.row();
    }
    const ItemEntry::Content& c = m_cached;
    switch (role) {
    case NameRole:
        return c.name;
    case TitleRole:
        return c.txtTitle;
    case SubtitleRole:
        return c.txtSubtitle;
    case DetailRole:
        return c.txtDetail;
    case DateRole:
        return c.txtDate;
    case QtyRole:
        return c.txtQty;
    case UnitRole:
        return c.txtUnit;
    case ClassificationRole:
        return c.txtClassification;
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemListModel::roleNames() const {
    QHash<int, QByteArray> names = RecordListModel<AnswerItem>::roleNames();
    names.insert({{NameRole, "name"},
                  {TitleRole, "txtTitle"},
                  {SubtitleRole, "txtSubtitle"},
                  {DetailRole, "txtDetail"},
                  {DateRole, "txtDate"},
                  {QtyRole, "txtQty"},
                  {UnitRole, "txtUnit"},
                  {ClassificationRole, "txtClassification"}});
    return names;
}

} // namespace kelvaro
