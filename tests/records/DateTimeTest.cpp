/*
 * Pins how ISO date-time texts and GUID texts turn into values and back. Both parsers give an
 * empty result for a malformed text, so a test checks the result before using it, or dereferences
 * directly where the text is known to parse. DateTimeOffset writes an offset or Z, while DateTime
 * writes a zone mark only if the text had one. The tests share no state and need no order.
 */
#include "records/DateTime.h"
#include "records/Guid.h"

#include <gtest/gtest.h>

using namespace kelvaro;

TEST(DateTimeText, RoundTripsTheFormsTheServiceWrites) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The fraction counts ticks of 100 ns, so seven digits survive, an eighth is cut off and
    // trailing zeros are dropped. Z stays distinct from +00:00 on writing, though both mean no
    // shift.
    const Case cases[] = {
        {"2026-12-20T10:15:30+02:00", "2026-12-20T10:15:30+02:00"},
        {"2026-12-20T10:15:30.1234567-05:30", "2026-12-20T10:15:30.1234567-05:30"},
        {"2026-12-20T10:15:30.5000000+00:00", "2026-12-20T10:15:30.5+00:00"},
        {"2026-12-20T10:15:30.12345678+00:00", "2026-12-20T10:15:30.1234567+00:00"}, // finer than a tick
        {"2026-12-20T10:15:30Z", "2026-12-20T10:15:30Z"},
        {"2026-12-20T10:15:30", "2026-12-20T10:15:30+00:00"},
        {"2026-12-20T10:15:30+0200", "2026-12-20T10:15:30+02:00"},
        {"2026-12-20", "2026-12-20T00:00:00+00:00"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00+00:00"},
        {"9999-12-31T23:59:59.9999999+14:00", "9999-12-31T23:59:59.9999999+14:00"},
        {"2024-02-29T00:00:00+01:00", "2024-02-29T00:00:00+01:00"},
    };
    for (const auto& c : cases) {
        const auto dt = DateTimeOffset::fromIsoText(c.in);
        ASSERT_TRUE(dt) << c.in;
        EXPECT_EQ(dt->toIsoText(), QByteArray(c.out)) << c.in;
    }
}

TEST(DateTimeText, WithoutOffsetKeepsWhatTheTextCarried) {
    EXPECT_EQ(DateTime::fromIsoText("2026-01-02T03:04:05")->toIsoText(), "2026-01-02T03:04:05");
    EXPECT_EQ(DateTime::fromIsoText("2026-01-02T03:04:05Z")->toIsoText(), "2026-01-02T03:04:05Z");
    EXPECT_EQ(DateTime().toIsoText(), "0001-01-01T00:00:00");
    EXPECT_TRUE(DateTime().isNoDate());
    EXPECT_EQ(DateTimeOffset().toIsoText(), "0001-01-01T00:00:00+00:00");
}

TEST(DateTimeText, RefusesMalformedTexts) {
    // Covers month, day, leap year, hour, minute and offset ranges, year 0, cut-off parts and
    // trailing text. 2023-02-29 fails because 2023 is no leap year.
    for (const char* bad : {"", "2026", "2026-13-01", "2026-02-30", "2023-02-29", "2026-01-01T24:00:00",
                            "2026-01-01T10:60", "2026-01-01T10:00:00.", "2026-01-01T10:00:00+2",
                            "2026-01-01T10:00:00+15:00", "2026-01-01T10:00:00 junk", "0000-01-01",
                            "2026-1-01", "20260101"})
        EXPECT_FALSE(DateTimeOffset::fromIsoText(bad)) << bad;
}

TEST(DateTimeText, ConvertsToQDateTimeForDisplay) {
    // QTime holds milliseconds. The fraction .1239999 becomes 123 and not a rounded 124, so going
    // back through QDateTime gives .123 and the finer ticks are gone.
    const auto dt = DateTimeOffset::fromIsoText("2026-12-20T10:15:30.1239999+02:00");
    const QDateTime q = dt->toQDateTime();
    EXPECT_EQ(q.date(), QDate(2026, 12, 20));
    EXPECT_EQ(q.time(), QTime(10, 15, 30, 123));
    EXPECT_EQ(q.offsetFromUtc(), 7200);
    EXPECT_EQ(DateTimeOffset::fromQDateTime(q).toIsoText(), "2026-12-20T10:15:30.123+02:00");
    EXPECT_EQ(DateTimeOffset().toQDateTime().date(), QDate(1, 1, 1));
}

TEST(DateTimeText, OrdersByInstant) {
    // This is 08:00 UTC and the next is 09:00 UTC, so the later clock time is the earlier instant.
    const auto a = *DateTimeOffset::fromIsoText("2026-12-20T10:00:00+02:00");
    const auto b = *DateTimeOffset::fromIsoText("2026-12-20T09:00:00+00:00");
    EXPECT_LT(a, b);
    EXPECT_NE(a, b);
}

TEST(GuidText, ParsesTheUsualFormsAndWritesLowerCase) {
    const QUuid expected(QStringLiteral("{e1586b1f-15f9-4539-9126-549fffdfebf6}"));
    for (const char* t : {"e1586b1f-15f9-4539-9126-549fffdfebf6", "E1586B1F-15F9-4539-9126-549FFFDFEBF6",
                          "{e1586b1f-15f9-4539-9126-549fffdfebf6}", "e1586b1f15f945399126549fffdfebf6"}) {
        const auto id = parseGuid(t);
        ASSERT_TRUE(id) << t;
        EXPECT_EQ(*id, expected) << t;
    }
    for (const char* bad : {"", "e1586b1f-15f9-4539-9126-549fffdfebf", "g1586b1f-15f9-4539-9126-549fffdfebf6",
                            "e1586b1f_15f9-4539-9126-549fffdfebf6"})
        EXPECT_FALSE(parseGuid(bad)) << bad;
    std::string out;
    appendGuid(out, expected);
    EXPECT_EQ(out, "e1586b1f-15f9-4539-9126-549fffdfebf6");
}
