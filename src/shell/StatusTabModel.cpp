/*
 * Keeps the tabs' names and texts and turns them into rows, rebuilding the whole row list at each
 * choice.
 */
#include "StatusTabModel.h"

namespace kelvaro {

namespace {

QList<std::pair<QByteArray, RecordListModel<StatusTab>::Getter>> tabRoles() {
    return {{"name", [](const StatusTab& t) { return t.name; }},
            {"text", [](const StatusTab& t) { return t.text; }},
            {"Image", [](const StatusTab& t) { return t.Image; }}};
}

} // namespace

StatusTabModel::StatusTabModel(QStringList names, QStringList texts, QObject* parent)
    : RecordListModel<StatusTab>(tabRoles(), parent), m_names(std::move(names)), m_texts(std::move(texts)) {
    // One index reads both lists, so they must be equally long; a build without asserts does not
    // check it. With empty lists select(0) returns early and there are no rows.
    Q_ASSERT(m_names.size() == m_texts.size());
    select(0);
}

void StatusTabModel::select(int tab) {
    if (tab < 0 || tab >= m_names.size()) return;
    QList<StatusTab> tabs;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        tabs.append({m_names[i], m_texts[i], i == tab ? SelectedColour : PlainColour});
    m_selected = tab;
    setRows(tabs);
}

} // namespace kelvaro
