#include "UiHelper.h"

namespace kelvaro {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

QColor UiHelper::ColorFromHexString(const QString& text) {
    const qsizetype n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return {};
    uint value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) return {};
        value = value << 4 | uint(digit);
    }
    if (n <= 4) { // one digit per channel, doubled
        const auto digit = [&](int index) { return int((value >> (4 * (n - 1 - index))) & 0xF) * 0x11; };
        return QColor(digit(0), digit(1), digit(2), n == 4 ? digit(3) : 255);
    }
    const auto byte = [&](int index) { return int((value >> (8 * (n / 2 - 1 - index))) & 0xFF); };
    return QColor(byte(0), byte(1), byte(2), n == 8 ? byte(3) : 255);
}

QColor UiHelper::ShownColor(const QString& text) {
    const QColor colour = ColorFromHexString(text);
    return colour.isValid() ? colour : QColor(Qt::transparent);
}

} // namespace kelvaro
