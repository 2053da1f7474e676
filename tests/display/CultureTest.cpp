/*
 * Compares the exact text that Culture objects make from dates, times and quantities, for cultures
 * that differ in day order, clock, digits and separators. Dates go in either as a plain QDate or
 * as a date-time with its own offset from at(), and both forms must give the same text. GB comes
 * from the shared support header and US is built here; both are constant, so the tests can run in
 * any order.
 */
#include "display/Culture.h"
#include "display/Fmt.h"
#include "display/DisplayTestSupport.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;
using kelvaro::testing::at;
using kelvaro::testing::GB;

namespace {

const Culture US(QLocale(QLocale::English, QLocale::UnitedStates));

TEST(Culture, ShortDateHasAFourDigitYearAndAsciiDigits) {
    EXPECT_EQ(GB.shortDatePattern(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(US.shortDatePattern(), QStringLiteral("M/d/yyyy")); // the locale itself says M/d/yy
    EXPECT_EQ(GB.format(at(2024, 3, 5), u"d"), QStringLiteral("05/03/2024"));
    EXPECT_EQ(US.format(at(2024, 3, 5), u"d"), QStringLiteral("3/5/2024"));
    // Year 1 is padded to four digits instead of being cut to two.
    EXPECT_EQ(GB.format(at(1, 1, 1), u"d"), QStringLiteral("01/01/0001"));
    // A locale whose own short date has a two-digit year.
    const Culture de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.format(QDate(2024, 3, 5), u"d"), QStringLiteral("05.03.2024"));
    // Digits stay ASCII where the locale has its own.
    const Culture eg(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString egyptian = eg.format(QDate(2024, 3, 5), u"d");
    EXPECT_TRUE(egyptian.contains(QStringLiteral("2024"))) << egyptian.toStdString();
    // The day is the 5th, so U+0665, the Arabic-Indic five, would appear if the locale's own
    // digits got through.
    EXPECT_FALSE(egyptian.contains(QChar(0x0665))) << egyptian.toStdString();
}

TEST(Culture, QuantitiesInTheCulturesNumberForm) {
    const Culture de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GB.quantity(1250.5), QStringLiteral("1,250.5"));
    EXPECT_EQ(de.quantity(1250.5), QStringLiteral("1.250,5"));
    EXPECT_EQ(GB.quantity(3), QStringLiteral("3"));
    // Negative zero must lose its sign.
    EXPECT_EQ(GB.quantity(-0.0), QStringLiteral("0"));
    EXPECT_EQ(GB.quantity(2.5e7), QStringLiteral("25,000,000")); // never an exponent
}

TEST(Culture, TimesToTheMinuteInTheCulturesShortForm) {
    // At 59 seconds, rounding would give 14:33; the expected 14:32 shows that the seconds are cut
    // off.
    const QTime t(14, 32, 59);
    EXPECT_EQ(GB.minuteTime(t), QStringLiteral("14:32"));
    // Locale data may put a narrow no-break space, U+202F, before PM, so it is turned into a plain
    // space before comparing.
    EXPECT_EQ(US.minuteTime(t).replace(QChar(0x202F), QLatin1Char(' ')), QStringLiteral("2:32 PM"));
    // The C locale's short form carries seconds; they are left out.
    EXPECT_EQ(Culture(QLocale::c()).minuteTime(t), QStringLiteral("14:32"));
}

// Every screen's one date form and one date-with-time form: the culture's short date, then its
// time to the minute, in the value's own offset (a non-day-first culture included).
TEST(Culture, OneFormForADateAndOneForADateWithItsTime) {
    // The last argument is the offset in minutes, so this is 19:07:09 at +02:00, and the hour must
    // stay 19 in every row.
    const auto v = at(2024, 3, 5, 19, 7, 9, 120);
    const Culture C(QLocale::c());
    const Culture DE(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        // Held by reference, so each culture must outlive the table; C and DE are therefore
        // declared before it.
        const Culture& culture;
        const char* date;
        const char* dateTime;
    } cases[] = {{GB, "05/03/2024", "05/03/2024, 19:07"},
                 {US, "3/5/2024", "3/5/2024, 7:07 PM"},
                 {C, "5 Mar 2024", "5 Mar 2024, 19:07"},
                 {DE, "05.03.2024", "05.03.2024, 19:07"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(c.culture.date(v), QString::fromLatin1(c.date));
        EXPECT_EQ(c.culture.date(QDate(2024, 3, 5)), QString::fromLatin1(c.date));
        EXPECT_EQ(c.culture.dateTime(v).replace(QChar(0x202F), QLatin1Char(' ')), QString::fromLatin1(c.dateTime));
        EXPECT_EQ(c.culture.dateTime(QDate(2024, 3, 5), QTime(19, 7, 9)).replace(QChar(0x202F), QLatin1Char(' ')),
                  QString::fromLatin1(c.dateTime));
        // What date() writes must read back as the same day: the American "3/5/2024" as 5 March,
        // not 3 May, and the C locale's "5 Mar 2024" despite its month name.
        EXPECT_EQ(c.culture.readShortDate(c.culture.date(v)), QDate(2024, 3, 5));
    }
}

TEST(Culture, CustomPatterns) {
    const auto v = at(2024, 3, 5, 19, 7, 9, 120); // a Tuesday, parts in its own offset
    struct Case {
        // Repeating a letter picks a longer form: for this Tuesday d gives 5, dd 05, ddd Tue and
        // dddd Tuesday. Text in single quotes is copied as it stands, with a doubled quote inside
        // it giving one quote, and a backslash makes the next character literal, so "\\d d" gives
        // "d 5".
        const char16_t* pattern;
        const Culture& culture;
        const char* expected;
    } cases[] = {
        {u"dd/MM/yy H:mm:ss", GB, "05/03/24 19:07:09"},
        {u"dddd, dd MMMM yyyy", GB, "Tuesday, 05 March 2024"},
        {u"d MMMM yyyy", GB, "5 March 2024"},
        {u"ddd d MMM", GB, "Tue 5 Mar"},
        {u"hh:mm tt", US, "07:07 PM"},
        {u"h:mm t", US, "7:07 P"},
        {u"hh:mm tt", GB, "07:07 pm"},
        {u"yyyy-MM-dd HH:mm:ss", GB, "2024-03-05 19:07:09"},
        {u"'day' d 'of' MMMM", GB, "day 5 of March"},
        {u"\\d d 'o''clock'", GB, "d 5 o'clock"},
        {u"MMMM", GB, "March"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.culture.format(v, c.pattern), QString::fromUtf8(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(Culture, MidnightAndNoonInTwelveHourForm) {
    // Hours 0 and 12 both leave 0 when divided by 12 and must print as 12; only the AM or PM tells
    // them apart.
    EXPECT_EQ(US.format(at(2024, 3, 5, 0, 0), u"h tt"), QStringLiteral("12 AM"));
    EXPECT_EQ(US.format(at(2024, 3, 5, 12, 0), u"h tt"), QStringLiteral("12 PM"));
}

} // namespace
