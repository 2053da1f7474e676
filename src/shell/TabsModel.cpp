#include "TabsModel.h"

#include "display/UiHelper.h"

namespace kelvaro {

namespace {

QList<std::pair<QByteArray, RecordListModel<StatusTab>::Getter>> tabRoles() {
    return {{"name", [](const StatusTab& t) { return t.name; }},
            {"text", [](const StatusTab& t) { return t.text; }},
            {"Image", [](const StatusTab& t) { return UiHelper::ShownColor(t.Image); }}};
}

} // namespace

TabsModel::TabsModel(QList<std::pair<QString, QString>> namesAndTexts, QObject* parent)
    : RecordListModel<StatusTab>(tabRoles(), parent), m_tabs(std::move(namesAndTexts)) {
    select(0);
}

void TabsModel::select(int tab) {
    if (tab < 0 || tab >= m_tabs.size()) return;
    m_selected = tab;
    if (rowCount() == m_tabs.size()) {
        // The markers change in place: a reset would make the strip's tabs afresh, the tapped one
        // inside its own tap, and scroll the strip back to its start from under the finger.
        const QString& chosen = m_tabs[tab].first;
        updateRowsIf([](const StatusTab&) { return true; },
                     [&chosen](StatusTab& t) { t.Image = t.name == chosen ? SelectedColour : PlainColour; });
        return;
    }
    QList<StatusTab> tabs;
    for (int i = 0; i < m_tabs.size(); ++i)
        tabs.append({m_tabs[i].first, m_tabs[i].second, i == tab ? SelectedColour : PlainColour});
    setRows(tabs);
}

} // namespace kelvaro
