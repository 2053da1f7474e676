/*
 * Builds the display texts of a stock line. For fills the parts common to the kinds, then lets the
 * kind choose title, subtitle and further texts; ItemListModel serves the result role by role.
 * ItemsForm also uses TransactionDateText for its details panel.
 */
#include "ItemEntry.h"

namespace kelvaro {

QString ItemEntry::ClassificationLetter(const AnswerItem& item) {
    if (item.ItemClassificationName.isEmpty()) return QStringLiteral("");
    return item.ItemClassificationName.left(1).toUpper();
}

QString ItemEntry::TransactionDateText(const AnswerItem& item, const Culture& culture) {
    if (!item.Date) return QStringLiteral("");
    return culture.dateTime(*item.Date);
}

QString ItemEntry::CodeAndName(const AnswerItem& item) {
    if (item.Code.isEmpty()) return item.ItemName;
    if (item.ItemName.isEmpty()) return item.Code;
    return item.Code + QStringLiteral(" · ") + item.ItemName;
}

ItemEntry::Content ItemEntry::For(Kind kind, const AnswerItem& item, const Culture& culture) {
    // The strings start empty and a kind sets only what it shows, so a HoldingSite entry keeps an
    // empty subtitle, detail and date.
    Content c;
    c.name = QStringLiteral("pnlItem-") + item.ID.toString(QUuid::WithoutBraces);
    c.txtQty = culture.quantity(item.Quantity);
    c.txtUnit = item.PricePerName;
    c.txtClassification = ClassificationLetter(item);
    switch (kind) {
    case Kind::Transaction:
        c.txtTitle = item.TransactionTypeName;
        c.txtSubtitle = CodeAndName(item);
        c.txtDate = TransactionDateText(item, culture);
        // A line moved from "Depot" to "Yard" reads "Depot → Yard"; without a source site only
        // "Yard" is shown.
        c.txtDetail = item.SourceSiteName.isEmpty() ? item.SiteName
                                                    : item.SourceSiteName + QStringLiteral(" → ") + item.SiteName;
        break;
    case Kind::Holding:
        c.txtTitle = item.ItemName;
        c.txtSubtitle = item.Code;
        break;
    case Kind::SiteHolding:
        c.txtTitle = item.SiteName;
        c.txtSubtitle = CodeAndName(item);
        break;
    case Kind::HoldingSite:
        c.txtTitle = item.SiteName;
        break;
    }
    return c;
}

} // namespace kelvaro
