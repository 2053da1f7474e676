#pragma once

#include "ListModelBase.h"

#include <QColor>
#include <QList>
#include <QString>

#include <utility>

namespace kelvaro {

// A tab of a list screen's tab strip.
struct StatusTab {
    QString name; // "tabAll" ...
    QString text;
    QString Image; // the tab's marker colour, RRGGBBAA
};

// The tabs of a list screen (TabStrip.qml): one is chosen, its marker "Image" dark, the others'
// transparent. The roles are name, text and Image, the marker as a colour.
class TabsModel : public RecordListModel<StatusTab> {
public:
    inline static const QString SelectedColour = QStringLiteral("404040FF");
    inline static const QString PlainColour = QStringLiteral("FFFFFF00");

    // The tabs by name and text, in order; the first is chosen.
    explicit TabsModel(QList<std::pair<QString, QString>> namesAndTexts, QObject* parent = nullptr);

    // Colours the markers for `tab`; an index that is no tab changes nothing.
    void select(int tab);
    int selected() const { return m_selected; }

private:
    QList<std::pair<QString, QString>> m_tabs;
    int m_selected = 0;
};

} // namespace kelvaro
