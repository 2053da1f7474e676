/*
 * Builds the item record list from a plain list through its ListRecord base.
 */
#include "SiteStock.h"

namespace kelvaro {

Items::Items(const QList<Item>& items) : ListRecord(items) {}

} // namespace kelvaro
