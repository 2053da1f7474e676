/*
 * Writes dates, times and quantities in the form of one locale, and reads short dates back. Both
 * format overloads break their value into Parts and hand it to apply, which walks the pattern once
 * from left to right; the pattern "d" is first replaced by shortDatePattern. The date and time
 * texts are built on these, so a change to shortDatePattern alters what is shown and what
 * readShortDate accepts together. The process-wide culture lives in one slot, filled on first use
 * or by setCurrent.
 */
#include "Culture.h"

#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace kelvaro {

namespace {

// Being local to the function, the slot is built on the first call, and the device's locale is not
// asked for until current() finds the slot empty.
std::optional<Culture>& currentSlot() {
    static std::optional<Culture> slot;
    return slot;
}

struct Parts {
    int year, month, day, hour, minute, second;
    int dayOfWeek; // 1 = Monday
};

// Pads with zeros but does not cut: 7 with two digits gives "07", and 2024 with three stays
// "2024". QString::number keeps the digits ASCII whatever the locale.
QString number(int value, int minDigits) {
    return QString::number(value).rightJustified(minDigits, QLatin1Char('0'));
}

qsizetype runLength(QStringView p, qsizetype i) {
    qsizetype n = 1;
    while (i + n < p.size() && p[i + n] == p[i])
        ++n;
    return n;
}

// Only runs of one or two d count, as longer ones write a weekday name: "d MMMM" has a day number,
// "dddd, MMMM" has none. Quoted text is skipped, and an unclosed quote runs to the end.
bool hasDayNumber(QStringView p) {
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = p.indexOf(c, i + 1);
            i = end < 0 ? p.size() : end + 1;
            continue;
        }
        const qsizetype n = runLength(p, i);
        if (c == QLatin1Char('d') && n <= 2) return true;
        i += n;
    }
    return false;
}

QString apply(const QLocale& locale, const Parts& v, QStringView p) {
    // Month names take their in-sentence form next to a day number, their standalone form alone.
    const bool monthInContext = hasDayNumber(p);
    QString out;
    out.reserve(p.size() + 16);
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (c == QLatin1Char('\'') && i + 1 < p.size() && p[i + 1] == c) { // '' is one quote
                out += c;
                i += 2;
                continue;
            }
            // Copies up to the closing quote, so "d 'o''clock'" on the 5th gives "5 o'clock". With
            // no closing quote the rest is literal, and i ends up past the pattern, which ends the
            // outer loop.
            qsizetype j = i + 1;
            while (j < p.size()) {
                if (p[j] == c) {
                    // '' inside a quoted part is one quote character
                    if (c == QLatin1Char('\'') && j + 1 < p.size() && p[j + 1] == c) {
                        out += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += p[j++];
            }
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        // The sign itself is not written. It lets "%d" reach apply and give the day number, where
        // format would take "d" for the short date. A pattern of "%" alone is printed as it
        // stands.
        if (c == QLatin1Char('%') && p.size() > 1) { // "%d": a one-letter custom pattern
            ++i;
            continue;
        }
        const qsizetype n = runLength(p, i);
        switch (c.unicode()) {
        case 'd':
            if (n <= 2)
                out += number(v.day, int(n));
            else
                out += locale.dayName(v.dayOfWeek, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'M':
            if (n <= 2) {
                out += number(v.month, int(n));
            } else {
                const auto form = n == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
                out += monthInContext ? locale.monthName(v.month, form)
                                      : locale.standaloneMonthName(v.month, form);
            }
            break;
        case 'y':
            // One or two letters keep the last two digits of the year: 2005 gives "5" for y and
            // "05" for yy. Longer runs set a minimum width for the full year.
            out += n <= 2 ? number(v.year % 100, int(n)) : number(v.year, int(n));
            break;
        case 'H':
            out += number(v.hour, int(qMin(n, qsizetype(2))));
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out += number(v.hour % 12 == 0 ? 12 : v.hour % 12, int(qMin(n, qsizetype(2))));
            break;
        case 'm':
            out += number(v.minute, int(qMin(n, qsizetype(2))));
            break;
        case 's':
            out += number(v.second, int(qMin(n, qsizetype(2))));
            break;
        case 't': {
            const QString designator = v.hour < 12 ? locale.amText() : locale.pmText();
            out += n == 1 ? designator.left(1) : designator;
            break;
        }
        default:
            out += p.sliced(i, n);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace

const Culture& Culture::current() {
    auto& slot = currentSlot();
    if (!slot) slot.emplace(device());
    return *slot;
}

void Culture::setCurrent(const Culture& culture) {
    currentSlot() = culture;
}

// Each unquoted run of y becomes yyyy, so "dd/MM/yy" turns into "dd/MM/yyyy". Quotes are copied
// along because apply and QDate still need them to see literal text; a doubled quote flips the
// flag twice and leaves it unchanged.
QString Culture::shortDatePattern() const {
    const QString qtPattern = m_locale.dateFormat(QLocale::ShortFormat);
    // Qt's date letters d, M and y mean what the custom patterns mean; only the year is widened.
    QString out;
    out.reserve(qtPattern.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('y')) {
            out += QLatin1String("yyyy");
            i += runLength(qtPattern, i);
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString Culture::format(const detail::DateTimeBase& value, QAnyStringView pattern) const {
    const QDate date(value.year(), value.month(), value.day());
    const Parts parts{value.year(),   value.month(),  value.day(),     value.hour(),
                      value.minute(), value.second(), date.dayOfWeek()};
    const QString p = pattern.toString();
    // This has to come before apply, which would read a lone d as the day number.
    if (p == QLatin1String("d")) return apply(m_locale, parts, shortDatePattern());
    return apply(m_locale, parts, p);
}

QString Culture::format(QDate date, QAnyStringView pattern) const {
    const Parts parts{date.year(), date.month(), date.day(), 0, 0, 0, date.dayOfWeek()};
    const QString p = pattern.toString();
    if (p == QLatin1String("d")) return apply(m_locale, parts, shortDatePattern());
    return apply(m_locale, parts, p);
}

QString Culture::quantity(double value) const {
    QString text = m_locale.toString(value, 'f', QLocale::FloatingPointShortest);
    // Negative zero also equals 0, so both zeros are written from the integer.
    if (value == 0) text = m_locale.toString(0); // no "-0"
    return text;
}

QString Culture::minuteTime(QTime time) const {
    // Takes the separator away with the seconds: "h:mm:ss AP" becomes "h:mm AP", with the AM/PM
    // mark kept.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    return m_locale.toString(time, m_locale.timeFormat(QLocale::ShortFormat).remove(seconds));
}

QString Culture::dateTime(QDate date, QTime time) const {
    // The parameter hides the member function of the same name, hence this->.
    return this->date(date) + QStringLiteral(", ") + minuteTime(time);
}

QString Culture::dateTime(const detail::DateTimeBase& value) const {
    return dateTime(QDate(value.year(), value.month(), value.day()), QTime(value.hour(), value.minute()));
}

QString Culture::todayText() const {
    return format(QDate::currentDate(), u"d");
}

QDate Culture::readShortDate(const QString& text) const {
    // The pattern's letters are Qt's own (shortDatePattern only widens the year), and the texts
    // are written with ASCII digits, which QDate reads whatever the locale.
    return QDate::fromString(text.trimmed(), shortDatePattern());
}

} // namespace kelvaro
