#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

namespace kelvaro {

// What large text breaks, found in the drawn screen: a shown text whose painted lines leave its
// parent's visible area, two shown texts of one row or bar drawn over each other, and a button
// whose label is cut. Icon glyphs are not read as text. One line per fault, naming the items.
QStringList TextLayoutFaults(QQuickItem* root);

} // namespace kelvaro
