#pragma once

#include "Culture.h"

#include "records/DateTime.h"

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <array>

namespace kelvaro {

enum class DateFormat : qint32 {
    ShortDashed = 0,
    Friendly = 1,
    ShortMonthName = 2,
    DashedWithTime = 3,
    TimeOnDate = 4,
};

// Date and time texts. Parts are taken in the value's own offset; "now" and "today" default to the
// device's clock and may be given for a fixed answer.
struct Utils {
    // English month names; they do not follow the culture.
    static constexpr std::array<QLatin1StringView, 12> MonthNames{
        QLatin1StringView("January"), QLatin1StringView("February"), QLatin1StringView("March"),
        QLatin1StringView("April"),   QLatin1StringView("May"),      QLatin1StringView("June"),
        QLatin1StringView("July"),    QLatin1StringView("August"),   QLatin1StringView("September"),
        QLatin1StringView("October"), QLatin1StringView("November"), QLatin1StringView("December")};

    static DateTimeOffset Now();

    static QString GetDateString(const DateTimeOffset& date, DateFormat format,
                                 const Culture& culture = Culture::current(),
                                 const DateTimeOffset& now = Now());
    // Year not zero-filled, then two-digit month and day: 2024-03-05.
    static QString GetShortDateString(const DateTimeOffset& date, QChar separator);
    // HH:mm
    static QString GetTimeString(const DateTimeOffset& date);
    // 5 March 2024
    static QString GetShortMonthNameDateString(const DateTimeOffset& date);
    // "just now", "3 minutes ago" … "5 weeks ago"; a null text outside 0 to 30 days.
    static QString GetFriendlyDateString(const DateTimeOffset& date, const DateTimeOffset& now = Now());

    // The date-group header: "Today", "Yesterday", "Tomorrow", else the date as "d MMMM yyyy".
    static QString GetRelativeDayLabel(QDate day, const Culture& culture = Culture::current(),
                                       QDate today = QDate::currentDate());
    static QString GetRelativeDayLabel(const detail::DateTimeBase& date,
                                       const Culture& culture = Culture::current(),
                                       QDate today = QDate::currentDate());

    // Removes every space.
    static QString CleanContactNumber(const QString& number);
};

} // namespace kelvaro
