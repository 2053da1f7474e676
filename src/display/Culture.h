#pragma once

#include "records/DateTime.h"

#include <QAnyStringView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace kelvaro {

// The culture that date patterns are applied with: month and day names, the AM/PM designator and
// the short-date pattern come from its locale. The device's culture unless one is set (tests fix one).
class Culture {
public:
    explicit Culture(const QLocale& locale) : m_locale(locale) {}

    static Culture device() { return Culture(QLocale::system()); }
    // The process-wide culture: the device's until setCurrent() is called.
    static const Culture& current();
    static void setCurrent(const Culture& culture);

    const QLocale& locale() const { return m_locale; }

    // The "d" pattern: the locale's short date with the year always written with four digits.
    QString shortDatePattern() const;

    // Applies a custom pattern: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, H HH h hh, m mm, s ss,
    // t tt, text in '…' or "…" and \x taken literally, every other character as it stands. The
    // one-letter pattern "d" is the short date. Digits are always ASCII, as the service reads them.
    QString format(const detail::DateTimeBase& value, QAnyStringView pattern) const;
    QString format(QDate date, QAnyStringView pattern) const;

    // A quantity in the culture's number form: its decimal and group separators, the shortest
    // digits that give the value back, never an exponent (1,250.5 in English; 1.250,5 in German).
    QString quantity(double value) const;

    // A time of day to the minute in the locale's short time form (its seconds left out): 14:32, 2:32 PM.
    QString minuteTime(QTime time) const;

    // The one form of a date on every screen: the "d" pattern (05/03/2024, 3/5/2024, 5 Mar 2024).
    QString date(QDate date) const { return format(date, u"d"); }
    QString date(const detail::DateTimeBase& value) const { return format(value, u"d"); }
    // The one form of a date with its time: the date, then the time to the minute, since the
    // service's times carry no seconds worth showing (05/03/2024, 14:30; 3/5/2024, 2:30 PM).
    QString dateTime(QDate date, QTime time) const;
    QString dateTime(const detail::DateTimeBase& value) const;

    // Today's date on the device in the "d" pattern: the form of the filter's date texts.
    QString todayText() const;
    // A date written in the "d" pattern read back; a null date when the text is not one.
    QDate readShortDate(const QString& text) const;

private:
    QLocale m_locale;
};

} // namespace kelvaro
