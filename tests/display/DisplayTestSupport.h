#pragma once

// What the display tests share: a day-first culture and date-times made from their parts.
#include "display/Culture.h"
#include "records/DateTime.h"

#include <QLocale>

namespace kelvaro::testing {

inline const Culture GB(QLocale(QLocale::English, QLocale::UnitedKingdom));

inline DateTimeOffset at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int offset = 0) {
    return *DateTimeOffset::fromParts(y, mo, d, h, mi, s, 0, offset);
}

} // namespace kelvaro::testing
