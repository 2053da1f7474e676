#pragma once

#include "ListModelBase.h"

#include <QString>
#include <QStringList>

namespace kelvaro {

// A tab of a list screen's tab strip (status tabs, priority tabs ...).
struct StatusTab {
    QString name; // "tabAll" ...
    QString text;
    QString Image; // the tab's marker colour, RRGGBBAA
};

// A list screen's tab strip: one row per tab with its name, text and marker colour; the chosen tab's
// marker is dark, the others' transparent.
class StatusTabModel : public RecordListModel<StatusTab> {
public:
    inline static const QString SelectedColour = QStringLiteral("404040FF");
    inline static const QString PlainColour = QStringLiteral("FFFFFF00");

    // The tabs' object names and texts, in order; the first is chosen.
    StatusTabModel(QStringList names, QStringList texts, QObject* parent = nullptr);

    // Marks tab `tab` as the chosen one; an index outside the strip is ignored.
    void select(int tab);
    int selected() const { return m_selected; }

private:
    QStringList m_names;
    QStringList m_texts;
    int m_selected = 0;
};

} // namespace kelvaro
