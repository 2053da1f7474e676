#pragma once

#include "display/Culture.h"
#include "records/SiteStock.h"

#include <QString>

namespace kelvaro {

// The texts of one stock line as its list entry shows it. The four kinds show the same line
// differently: a transaction (type, date, item, sites), a holding (item, total held), a site
// holding (site, item, held there) and a site in a holding's details (site, held there).
struct ItemEntry {
    enum class Kind { Transaction, Holding, SiteHolding, HoldingSite };

    struct Content {
        QString name;              // the entry's object name, by the line's id
        QString txtTitle;          // the first line: type, item or site
        QString txtSubtitle;       // the item's code and name, or the site
        QString txtDetail;         // the further line: the sites of a transaction
        QString txtDate;           // a transaction's date
        QString txtQty;            // the quantity in the culture's number form
        QString txtUnit;           // PricePerName
        QString txtClassification; // the classification letter
    };

    // The first letter of the classification name upper-cased, "" without a name.
    static QString ClassificationLetter(const AnswerItem& item);
    // "Mar 05 02:30 PM" in the culture's month names and day-period; "" without a date.
    static QString TransactionDateText(const AnswerItem& item, const Culture& culture);
    // "Code · Name", or whichever of them there is.
    static QString CodeAndName(const AnswerItem& item);

    static Content For(Kind kind, const AnswerItem& item, const Culture& culture);
};

} // namespace kelvaro
