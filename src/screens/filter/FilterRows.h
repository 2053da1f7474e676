#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kelvaro {

// One entry of a picker's list.
struct PickRow {
    QString id;        // the value's identifier text, empty for "All Teams"
    qint32 number = 0; // item classifications and transaction types are chosen by number
    QString text;      // what the entry shows
    QString detail;    // a second line: a checklist's description
    QString label;     // what the filter row shows once the value is chosen
    bool on = false;   // multi-choice: ticked; search fields: the one chosen

    friend bool operator==(const PickRow&, const PickRow&) = default;
};

// One row of the filter screen, as the screen file draws it.
struct FilterRow {
    enum class Kind { Lookup, Team, Switch, Date, DateType, Search };
    QString name; // pnlContent…, the row's control name
    Kind kind = Kind::Lookup;
    QString heading;
    QString text;
    QColor colour;      // blue when the section differs from its default, grey otherwise
    bool reset = false; // the reset button is shown
    bool on = false;    // a switch that is on; the date type expected start
    QString extra;      // the tags' match type, the search's field name

    friend bool operator==(const FilterRow&, const FilterRow&) = default;
};

// The pickers of the filter screen, each behind one row.
enum class Picker {
    None,
    Tags,
    SiteTags,
    Operator,
    Team,
    Checklist,
    Project,
    ProjectGroup,
    Classification,
    Category,
    TransactionType,
    Site,
    SourceSite,
    Item,
};

} // namespace kelvaro
