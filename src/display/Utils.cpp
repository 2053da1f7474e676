/*
 * Turns points in time into fixed, friendly or relative texts, and strips spaces from contact
 * numbers. GetDateString picks the writer by format; only the friendly form looks at now, and only
 * the time-on-date form uses the culture. The current moment and day are passed in to the relative
 * texts, so the same arguments give the same result. Friendly texts measure elapsed time, whereas
 * GetRelativeDayLabel compares calendar days.
 */
#include "Utils.h"

#include "Fmt.h"

#include <QDateTime>

#include <cmath>

namespace kelvaro {

namespace {

QString twoDigits(int v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

DateTimeOffset Utils::Now() {
    return DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
}

QString Utils::GetDateString(const DateTimeOffset& date, DateFormat format, const Culture& culture,
                             const DateTimeOffset& now) {
    switch (format) {
    case DateFormat::Friendly:
        return GetFriendlyDateString(date, now);
    case DateFormat::ShortMonthName:
        return GetShortMonthNameDateString(date);
    case DateFormat::DashedWithTime:
        return GetShortDateString(date, QLatin1Char('-')) + QLatin1Char(' ') + GetTimeString(date);
    case DateFormat::TimeOnDate:
        return GetTimeString(date) + QLatin1String(" on ") + culture.format(date, Fmt::DayDateMonthYear);
    case DateFormat::ShortDashed:
    default:
        return GetShortDateString(date, QLatin1Char('-'));
    }
}

QString Utils::GetShortDateString(const DateTimeOffset& date, QChar separator) {
    return QString::number(date.year()) + separator + twoDigits(date.month()) + separator +
           twoDigits(date.day());
}

QString Utils::GetTimeString(const DateTimeOffset& date) {
    return twoDigits(date.hour()) + QLatin1Char(':') + twoDigits(date.minute());
}

QString Utils::GetShortMonthNameDateString(const DateTimeOffset& date) {
    // Months count from 1 and the table from 0, so the month must be at least 1 for a valid index.
    return QString::number(date.day()) + QLatin1Char(' ') + MonthNames[size_t(date.month() - 1)] +
           QLatin1Char(' ') + QString::number(date.year());
}

QString Utils::GetFriendlyDateString(const DateTimeOffset& date, const DateTimeOffset& now) {
    const qint64 spanTicks = now.utcTicks() - date.utcTicks();
    // Integer division truncates toward zero, as the span's whole days and seconds do.
    const qint64 days = spanTicks / DateTimeOffset::TicksPerDay;
    const qint64 seconds = spanTicks / DateTimeOffset::TicksPerSecond;
    // A date a whole day or more ahead, or over 30 days back, gives a null text. One less than a
    // day ahead truncates to 0 days with negative seconds, and so reads "just now".
    if (days < 0 || days > 30) return {};
    if (days == 1) return QStringLiteral("yesterday");
    if (days == 0) {
        // The limits rise, and each test relies on those before it having failed. 5400 seconds
        // pass the first three and give "1 hour ago"; 7200 give 7200 / 3600, "2 hours ago".
        if (seconds < 60) return QStringLiteral("just now");
        if (seconds < 120) return QStringLiteral("1 minute ago");
        if (seconds < 3600) return QStringLiteral("%1 minutes ago").arg(seconds / 60);
        if (seconds < 7200) return QStringLiteral("1 hour ago");
        return QStringLiteral("%1 hours ago").arg(seconds / 3600);
    }
    if (days < 7) return QStringLiteral("%1 days ago").arg(days);
    // Adding 6 rounds up to whole weeks: 8 days give 14 / 7 = 2, and 30 days give 36 / 7 = 5.
    return QStringLiteral("%1 weeks ago").arg((days + 6) / 7);
}

QString Utils::GetRelativeDayLabel(QDate day, const Culture& culture, QDate today) {
    // daysTo counts from day towards today, so a past day is positive: the 4th seen from the 5th
    // gives 1, "Yesterday".
    switch (day.daysTo(today)) {
    case 0:
        return QStringLiteral("Today");
    case 1:
        return QStringLiteral("Yesterday");
    case -1:
        return QStringLiteral("Tomorrow");
    default:
        return culture.format(day, Fmt::DayMonthYear);
    }
}

QString Utils::GetRelativeDayLabel(const detail::DateTimeBase& date, const Culture& culture, QDate today) {
    // Takes the calendar day as the value itself states it, with no conversion to another offset.
    return GetRelativeDayLabel(QDate(date.year(), date.month(), date.day()), culture, today);
}

QString Utils::CleanContactNumber(const QString& number) {
    QString out = number;
    // Only the plain space goes; other characters stay, so "012 34-5" becomes "01234-5".
    out.remove(QLatin1Char(' '));
    return out;
}

} // namespace kelvaro
