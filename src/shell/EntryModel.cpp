/*
 * Serves a flat list of entries to a view through roles and lets one colour, text or detail change
 * in place. Such a change is skipped when the row does not exist or the value is the same, and
 * otherwise reports only the roles it touched; setEntries() resets the whole model.
 */
#include "EntryModel.h"

namespace kelvaro {

EntryModel::EntryModel(QList<Entry> entries, QObject* parent)
    : QAbstractListModel(parent), m_entries(std::move(entries)) {}

void EntryModel::setEntries(QList<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int EntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant EntryModel::data(const QModelIndex& index, int role) const {
    // Turns away an invalid index, a row out of range or another model's index, so at() below
    // stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const Entry& e = m_entries.at(index.row());
    switch (role) {
    case NameRole:
        return e.name;
    case Qt::DisplayRole:
    case TextRole:
        return e.text;
    case IconRole:
        return e.icon;
    case ColorRole:
        return e.color;
    case SectionRole:
        return e.section;
    case DetailRole:
        return e.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> EntryModel::roleNames() const {
    return {{NameRole, "name"},       {TextRole, "label"},    {IconRole, "glyph"},
            {ColorRole, "entryColor"}, {SectionRole, "section"}, {DetailRole, "detail"}};
}

// Searches from the front, so when names repeat, the first entry is the one found and changed by
// setText() and setDetail().
int EntryModel::indexOf(const QString& name) const {
    for (int i = 0; i < size(); ++i)
        if (m_entries[i].name == name) return i;
    return -1;
}

void EntryModel::change(int i, QList<int> roles) {
    Q_EMIT dataChanged(index(i), index(i), roles);
}

void EntryModel::setColor(int i, const QColor& color) {
    // The range check lets the -1 of indexOf() be passed in with no effect.
    if (i < 0 || i >= size() || m_entries[i].color == color) return;
    m_entries[i].color = color;
    change(i, {ColorRole});
}

void EntryModel::setText(const QString& name, const QString& text) {
    const int i = indexOf(name);
    if (i < 0 || m_entries[i].text == text) return;
    m_entries[i].text = text;
    // data() gives the same text for both roles, so both must be reported.
    change(i, {TextRole, Qt::DisplayRole});
}

void EntryModel::setDetail(const QString& name, const QString& detail) {
    const int i = indexOf(name);
    if (i < 0 || m_entries[i].detail == detail) return;
    m_entries[i].detail = detail;
    change(i, {DetailRole});
}

} // namespace kelvaro
