/*
 * Reads colour texts and shortens labels to the space they have. Elision is trial and error:
 * ElideAtWord drops words from the end and asks fitsBetweenWords, which lays the candidate out in
 * the real font, until one fits. The cost therefore grows with the number of words dropped.
 */
#include "UiHelper.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace kelvaro {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Whether the text, broken between words only, takes at most `lines` lines none wider than width.
bool fitsBetweenWords(const QString& text, const QFont& font, qreal width, int lines) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    bool fits = true;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line's text range is known only once its width is set, so this comes before
        // textStart and textLength are read.
        line.setLineWidth(width);
        // A word wider than the line stays whole on it and overflows.
        const QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
        // Stops at the first line too many or too wide. The text was trimmed so that the space at
        // a line break does not count towards the width.
        if (++count > lines || metrics.horizontalAdvance(shown) > width) {
            fits = false;
            break;
        }
    }
    layout.endLayout();
    return fits;
}

} // namespace

QColor UiHelper::ColorFromHexString(const QString& text) {
    const qsizetype n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return {};
    uint value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) return {};
        // Eight digits fill the 32 bits exactly, which is why the length is checked first.
        value = value << 4 | uint(digit);
    }
    if (n <= 4) { // one digit per channel, doubled
        // Index 0 is the leftmost digit. "F80" gives 0xF80, whose digits F, 8 and 0 become 255,
        // 136 and 0.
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

QString UiHelper::ElideAtWord(const QString& text, const QFont& font, qreal width, int lines) {
    if (width <= 0 || lines < 1 || fitsBetweenWords(text, font, width, lines)) return text;
    static const QString ellipsis = QStringLiteral("\u2026");
    static const QString hanging = QStringLiteral(",;:-\u2013\u2014\u00B7/");
    // From the longest head of whole words down to the first word alone.
    for (qsizetype end = text.lastIndexOf(QLatin1Char(' ')); end > 0;
         end = text.lastIndexOf(QLatin1Char(' '), end - 1)) {
        QString head = text.left(end).trimmed();
        // Repeats because removing a mark can bare a space or another mark: "Pump room -" ends as
        // "Pump room".
        while (!head.isEmpty() && (hanging.contains(head.back()) || head.back().isSpace()))
            head.chop(1);
        if (head.isEmpty()) break;
        QString cut = head + ellipsis;
        if (fitsBetweenWords(cut, font, width, lines)) return cut;
    }
    // Reached when not even the first word fits with its ellipsis; this cut is made for one line,
    // whatever lines says.
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace kelvaro
