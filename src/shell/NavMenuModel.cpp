/*
 * Holds the fixed list of menu entries and serves it to a view through named roles. The
 * constructor fills the rows once; no row is added or removed afterwards, so only colours and
 * texts change. setColor and setText alter one entry by its position and emit dataChanged for just
 * the roles affected, so bound delegates update without a model reset.
 */
#include "NavMenuModel.h"

namespace kelvaro {

NavMenuModel::NavMenuModel(QObject* parent) : QAbstractListModel(parent) {
    // Black with alpha 0x8A, 138 of 255, so about 54% opaque.
    const QColor plain(0, 0, 0, 0x8A);
    m_entries = {
        {QStringLiteral("btnDashboard"), QStringLiteral("Dashboard"), QStringLiteral("dashboard"), plain, 0},
        {QStringLiteral("btnJobs"), QStringLiteral("Jobs"), QStringLiteral("work"), plain, 0},
        {QStringLiteral("btnChecklists"), QStringLiteral("Checklists"), QStringLiteral("assignment"), plain,
         0},
        {QStringLiteral("btnAlerts"), QStringLiteral("Alerts"), QStringLiteral("notifications"), plain, 0},
        {QStringLiteral("btnSites"), QStringLiteral("Sites"), QStringLiteral("location_on"), plain, 0},
        {QStringLiteral("btnAnalytics"), QStringLiteral("Analytics"), QStringLiteral("insights"), plain, 1},
        {QStringLiteral("btnStock"), QStringLiteral("Stock"), QStringLiteral("inventory_2"), plain, 1},
        {QStringLiteral("btnAbout"), QStringLiteral("About"), QStringLiteral("info_outline"), plain, 1},
        {QStringLiteral("btnUserReset"), QStringLiteral("Reset user"), QStringLiteral("person_remove"), plain,
         1},
        {QStringLiteral("btnExit"), QStringLiteral("Exit"), QStringLiteral("exit_to_app"), plain, 1},
    };
}

int NavMenuModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant NavMenuModel::data(const QModelIndex& index, int role) const {
    // Rejects an invalid or out-of-range index and one with a parent, so the at() below stays
    // within the list.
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
    default:
        return {};
    }
}

QHash<int, QByteArray> NavMenuModel::roleNames() const {
    return {{NameRole, "name"},
            {TextRole, "label"},
            {IconRole, "glyph"},
            {ColorRole, "entryColor"},
            {SectionRole, "section"}};
}

void NavMenuModel::setColor(int i, const QColor& color) {
    // An unchanged value returns before the signal, so views do no needless work.
    if (i < 0 || i >= size() || m_entries[i].color == color) return;
    m_entries[i].color = color;
    Q_EMIT dataChanged(index(i), index(i), {ColorRole});
}

void NavMenuModel::setText(int i, const QString& text) {
    if (i < 0 || i >= size() || m_entries[i].text == text) return;
    m_entries[i].text = text;
    // Both roles return the text, so both are named as changed.
    Q_EMIT dataChanged(index(i), index(i), {TextRole, Qt::DisplayRole});
}

} // namespace kelvaro
