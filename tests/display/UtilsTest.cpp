/*
 * Checks the date, time and relative-day texts made by Utils, along with its month names and its
 * clean-up of contact numbers. Where a text depends on the present, the test passes its own now or
 * today, so results do not hang on the machine's clock. Two rules run through the cases: friendly
 * phrases count elapsed time between instants, while day labels and written dates use the calendar
 * day in the value's own offset.
 */
#include "display/Utils.h"
#include "display/DisplayTestSupport.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;
using kelvaro::testing::at;
using kelvaro::testing::GB;

namespace {

// Negative seconds give a later moment, which is how the table below reaches the future: -3600
// from noon is 13:00.
DateTimeOffset minus(const DateTimeOffset& t, qint64 seconds) {
    return DateTimeOffset::fromQDateTime(t.toQDateTime().addSecs(-seconds));
}

TEST(Utils, ShortDateAndTimeTexts) {
    // The year is not padded here though month and day are, unlike the culture's short date, which
    // writes 0001.
    EXPECT_EQ(Utils::GetShortDateString(at(1, 1, 1), QLatin1Char('-')), QStringLiteral("1-01-01"));
    EXPECT_EQ(Utils::GetShortDateString(at(2024, 3, 5), QLatin1Char('/')), QStringLiteral("2024/03/05"));
    EXPECT_EQ(Utils::GetTimeString(at(2024, 3, 5, 7, 5)), QStringLiteral("07:05"));
    EXPECT_EQ(Utils::GetShortMonthNameDateString(at(2024, 3, 5)), QStringLiteral("5 March 2024"));
}

TEST(Utils, GetDateStringForms) {
    // Parts are the value's own: 23:30 at +05:00 is not moved to another zone or day.
    const auto v = at(2024, 3, 5, 23, 30, 0, 300);
    // One hour after v but already the next calendar day, so the friendly form must say "1 hour
    // ago" and not "yesterday".
    const auto now = at(2024, 3, 6, 0, 30, 0, 300);
    EXPECT_EQ(Utils::GetDateString(v, DateFormat::ShortDashed, GB, now), QStringLiteral("2024-03-05"));
    EXPECT_EQ(Utils::GetDateString(v, DateFormat::Friendly, GB, now), QStringLiteral("1 hour ago"));
    EXPECT_EQ(Utils::GetDateString(v, DateFormat::ShortMonthName, GB, now), QStringLiteral("5 March 2024"));
    EXPECT_EQ(Utils::GetDateString(v, DateFormat::DashedWithTime, GB, now),
              QStringLiteral("2024-03-05 23:30"));
    EXPECT_EQ(Utils::GetDateString(v, DateFormat::TimeOnDate, GB, now),
              QStringLiteral("23:30 on Tuesday, 05 March 2024"));
    // A number cast to the enum gets the same text as ShortDashed.
    EXPECT_EQ(Utils::GetDateString(v, static_cast<DateFormat>(42), GB, now), QStringLiteral("2024-03-05"));
}

// Minutes, hours and days round down, so 119 seconds is 1 minute and 7199 seconds is 1 hour. Weeks
// round up: 8 days is 2 weeks and 29 days is 5. At 31 days back, or a full day ahead, there is no
// phrase.
TEST(Utils, FriendlyPhraseBoundaries) {
    const auto now = at(2024, 3, 31, 12, 0, 0, 120);
    // A day is 86,400 elapsed seconds, not a change of date: one second less than that before noon
    // is 12:00:01 the day before, yet still "23 hours ago".
    const qint64 day = 86400;
    struct Case {
        qint64 secondsAgo;
        const char* expected; // nullptr: no text
    } cases[] = {
        {0, "just now"},           {59, "just now"},
        {-3600, "just now"}, // an hour in the future
        {60, "1 minute ago"},      {119, "1 minute ago"},
        {120, "2 minutes ago"},    {3599, "59 minutes ago"},
        {3600, "1 hour ago"},      {7199, "1 hour ago"},
        {7200, "2 hours ago"},     {day - 1, "23 hours ago"},
        {day, "yesterday"},        {2 * day - 1, "yesterday"},
        {2 * day, "2 days ago"},   {6 * day, "6 days ago"},
        {7 * day, "1 weeks ago"},  {8 * day, "2 weeks ago"},
        {14 * day, "2 weeks ago"}, {15 * day, "3 weeks ago"},
        {28 * day, "4 weeks ago"}, {29 * day, "5 weeks ago"},
        {30 * day, "5 weeks ago"}, {31 * day, nullptr},
        {-day, nullptr},
    };
    for (const auto& c : cases) {
        const QString got = Utils::GetFriendlyDateString(minus(now, c.secondsAgo), now);
        // QString treats null and empty as equal, so the rows without text need isNull() to tell
        // the two apart.
        if (c.expected)
            EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.secondsAgo;
        else
            EXPECT_TRUE(got.isNull()) << c.secondsAgo << " gave " << got.toStdString();
    }
}

TEST(Utils, FriendlyPhraseComparesInstantsNotClockTexts) {
    // 10:00 at +02:00 is 08:00 UTC, ten minutes before 08:10 UTC.
    EXPECT_EQ(Utils::GetFriendlyDateString(at(2024, 3, 5, 10, 0, 0, 120), at(2024, 3, 5, 8, 10, 0, 0)),
              QStringLiteral("10 minutes ago"));
}

TEST(Utils, RelativeDayLabel) {
    const QDate today(2024, 3, 5);
    EXPECT_EQ(Utils::GetRelativeDayLabel(today, GB, today), QStringLiteral("Today"));
    EXPECT_EQ(Utils::GetRelativeDayLabel(today.addDays(-1), GB, today), QStringLiteral("Yesterday"));
    EXPECT_EQ(Utils::GetRelativeDayLabel(today.addDays(1), GB, today), QStringLiteral("Tomorrow"));
    // From two days away, in either direction, the label is the written date.
    EXPECT_EQ(Utils::GetRelativeDayLabel(today.addDays(2), GB, today), QStringLiteral("7 March 2024"));
    EXPECT_EQ(Utils::GetRelativeDayLabel(today.addDays(-2), GB, today), QStringLiteral("3 March 2024"));
    // The calendar day in the value's own offset counts, late evening included.
    EXPECT_EQ(Utils::GetRelativeDayLabel(at(2024, 3, 4, 23, 59, 0, -300), GB, today),
              QStringLiteral("Yesterday"));
}

TEST(Utils, MonthNamesAndContactNumber) {
    // Stops the test before index 11 could run past the end; month m is found at index m - 1.
    ASSERT_EQ(Utils::MonthNames.size(), 12u);
    EXPECT_EQ(Utils::MonthNames[0], QLatin1StringView("January"));
    EXPECT_EQ(Utils::MonthNames[11], QLatin1StringView("December"));
    // Inner blanks go as well as outer ones, and the leading zero stays because the number is kept
    // as text.
    EXPECT_EQ(Utils::CleanContactNumber(QStringLiteral(" 082 555  1234 ")), QStringLiteral("0825551234"));
}

} // namespace
