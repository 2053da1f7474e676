/*
 * Converts between calendar fields, ISO text, QDateTime and a tick count that starts at
 * 0001-01-01. Parsing and the conversion from QDateTime both end in fromParts, which holds the
 * range checks; output splits the ticks into fields again through civilOf. The ticks hold the
 * clock time as written, with the zone and offset kept beside them. DateTimeOffset and DateTime
 * build on this base and differ in how they treat a missing or local zone.
 */
#include "DateTime.h"

#include <QTimeZone>

#include <charconv>

namespace kelvaro::detail {

namespace {

constexpr qint64 TicksPerMinute = 60 * DateTimeBase::TicksPerSecond;
constexpr qint64 DaysTo1970 = 719'162; // 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr qint64 daysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative years too.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 306 for January.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the era is 4,
    // yoe 369 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + qint64(doe) - 719468;
}

struct Civil {
    int y;
    unsigned m, d;
};

// The inverse of daysFromCivil, working in the same March-based years.
constexpr Civil civilFromDays(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days so that dividing by 365 gives the year: for doe 135080, (135080 - 92
    // + 3) / 365 is 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = int(yoe + era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get their year back here.
    return {y + (m <= 2), m, d};
}

constexpr bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int daysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

Civil civilOf(qint64 ticks) { return civilFromDays(ticks / DateTimeBase::TicksPerDay - DaysTo1970); }

// Reads exactly n digits at p; -1 when any is not a digit.
inline int digits(const char* p, int n) {
    // The caller must have checked that n characters exist at p; there is no bounds check here.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // Characters below '0' wrap round to large unsigned values, so the one comparison rejects
        // both sides of the digit range.
        const unsigned c = unsigned(p[i]) - '0';
        if (c > 9) return -1;
        v = v * 10 + int(c);
    }
    return v;
}

// Takes only 0 to 99, writes a leading zero and returns the position after the two digits.
inline char* put2(char* p, int v) {
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
    return p + 2;
}

} // namespace

int DateTimeBase::year() const { return civilOf(m_ticks).y; }
int DateTimeBase::month() const { return int(civilOf(m_ticks).m); }
int DateTimeBase::day() const { return int(civilOf(m_ticks).d); }

std::optional<DateTimeBase> DateTimeBase::fromParts(int year, int month, int day, int hour, int minute,
                                                    int second, int fractionTicks, Zone zone,
                                                    int offsetMinutes) {
    // The month must be checked before daysInMonth is called, since it indexes a table by month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return std::nullopt;
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60) return std::nullopt;
    // The offset is not subtracted: 12:00 at +02:00 and 12:00 UTC get the same ticks and differ
    // only in zone and offset.
    const qint64 days = daysFromCivil(year, unsigned(month), unsigned(day)) + DaysTo1970;
    const qint64 ticks = days * TicksPerDay + qint64(hour) * 60 * TicksPerMinute + minute * TicksPerMinute +
                         second * TicksPerSecond + fractionTicks;
    return DateTimeBase(ticks, zone, zone == Zone::Offset ? offsetMinutes : 0);
}

// Accepts a date alone or with hh:mm, then optional seconds, then an optional fraction, and a zone
// after either form. Only the shape is checked here; a month of 13 or an hour of 25 is turned down
// by fromParts.
std::optional<DateTimeBase> DateTimeBase::parse(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    if (n < 10 || p[4] != '-' || p[7] != '-') return std::nullopt;
    const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    if (y < 0 || mo < 0 || d < 0) return std::nullopt;
    int h = 0, mi = 0, sec = 0, frac = 0;
    size_t i = 10;
    if (i < n && (p[i] == 'T' || p[i] == ' ')) {
        // The separator and hh:mm take six characters, so this length check has to come before the
        // reads.
        if (n < i + 6 || p[i + 3] != ':') return std::nullopt;
        h = digits(p + i + 1, 2);
        mi = digits(p + i + 4, 2);
        if (h < 0 || mi < 0) return std::nullopt;
        i += 6;
        if (i < n && p[i] == ':') {
            if (n < i + 3) return std::nullopt;
            sec = digits(p + i + 1, 2);
            if (sec < 0) return std::nullopt;
            i += 3;
            if (i < n && p[i] == '.') {
                ++i;
                int count = 0;
                for (; i < n && unsigned(p[i]) - '0' <= 9; ++i, ++count)
                    if (count < 7) frac = frac * 10 + (p[i] - '0'); // finer than a tick is dropped
                if (count == 0) return std::nullopt;
                // Pads the fraction to seven digits, which makes it a tick count: ".5" becomes
                // 5000000.
                for (; count < 7; ++count) frac *= 10;
            }
        }
    }
    Zone zone = Zone::Unspecified;
    int offset = 0;
    if (i < n) {
        if (p[i] == 'Z' || p[i] == 'z') {
            zone = Zone::Utc;
            ++i;
        } else if (p[i] == '+' || p[i] == '-') {
            const int sign = p[i] == '-' ? -1 : 1;
            const size_t rest = n - i - 1;
            // Stays -1 unless one of the forms hh, hhmm or hh:mm matches, so another length such
            // as "+2" is rejected.
            int oh = -1, om = 0;
            if (rest == 2) {
                oh = digits(p + i + 1, 2);
            } else if (rest == 4) {
                oh = digits(p + i + 1, 2);
                om = digits(p + i + 3, 2);
            } else if (rest == 5 && p[i + 3] == ':') {
                oh = digits(p + i + 1, 2);
                om = digits(p + i + 4, 2);
            }
            if (oh < 0 || om < 0 || om > 59) return std::nullopt;
            zone = Zone::Offset;
            // The sign covers hours and minutes together: "-05:30" gives -330, and "-00:30" still
            // gives -30.
            offset = sign * (oh * 60 + om);
            i = n;
        }
    }
    // Leftover characters, such as anything after a "Z", make the whole text invalid.
    if (i != n) return std::nullopt;
    return fromParts(y, mo, d, h, mi, sec, frac, zone, offset);
}

void DateTimeBase::appendIsoText(std::string& out) const {
    // The longest text takes 33 characters: 19 for date and time, 8 for the fraction and 6 for the
    // offset.
    char buf[40];
    char* p = buf;
    const Civil c = civilOf(m_ticks);
    p = put2(p, c.y / 100);
    p = put2(p, c.y % 100);
    *p++ = '-';
    p = put2(p, int(c.m));
    *p++ = '-';
    p = put2(p, int(c.d));
    *p++ = 'T';
    p = put2(p, hour());
    *p++ = ':';
    p = put2(p, minute());
    *p++ = ':';
    p = put2(p, second());
    if (int frac = fractionTicks()) {
        *p++ = '.';
        int width = 7;
        // Drops trailing zeros, and ends because the fraction is not zero. 50000 ticks become 5
        // with width 3, which the right-to-left fill below writes as ".005".
        while (frac % 10 == 0) {
            frac /= 10;
            --width;
        }
        for (int k = width - 1; k >= 0; --k, frac /= 10) p[k] = char('0' + frac % 10);
        p += width;
    }
    if (m_zone == Zone::Utc) {
        *p++ = 'Z';
    } else if (m_zone == Zone::Offset) {
        // The sign is written separately because put2 cannot take negative numbers; -330 comes out
        // as "-05:30".
        const int off = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
        *p++ = m_offsetMinutes < 0 ? '-' : '+';
        p = put2(p, off / 60);
        *p++ = ':';
        p = put2(p, off % 60);
    }
    out.append(buf, size_t(p - buf));
}

QByteArray DateTimeBase::toIsoText() const {
    std::string s;
    appendIsoText(s);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QDateTime DateTimeBase::toQDateTime() const {
    const Civil c = civilOf(m_ticks);
    const QDate date(c.y, int(c.m), int(c.d));
    // QTime stops at milliseconds, so the last four digits of the fraction are lost.
    const QTime time(hour(), minute(), second(), fractionTicks() / 10'000);
    switch (m_zone) {
    case Zone::Utc:
        return QDateTime(date, time, QTimeZone::utc());
    case Zone::Offset:
        return QDateTime(date, time, QTimeZone(m_offsetMinutes * 60));
    case Zone::Unspecified:
        break;
    }
    // A value without a zone is read as the system's local time.
    return QDateTime(date, time);
}

DateTimeBase DateTimeBase::fromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    Zone zone = Zone::Offset;
    if (dt.timeSpec() == Qt::UTC) zone = Zone::Utc;
    // Local times keep the offset in force at that moment, in whole minutes.
    const auto v = fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                             t.msec() * 10'000, zone, dt.offsetFromUtc() / 60);
    // An invalid datetime, or a year outside 1 to 9999, becomes tick 0, midnight on 0001-01-01,
    // instead of an error.
    return v.value_or(DateTimeBase(0, zone, 0));
}

} // namespace kelvaro::detail

namespace kelvaro {

std::optional<DateTimeOffset> DateTimeOffset::fromParts(int year, int month, int day, int hour, int minute,
                                                        int second, int fractionTicks, int offsetMinutes) {
    auto b = DateTimeBase::fromParts(year, month, day, hour, minute, second, fractionTicks, Zone::Offset,
                                     offsetMinutes);
    if (!b) return std::nullopt;
    return DateTimeOffset(*b);
}

std::optional<DateTimeOffset> DateTimeOffset::fromIsoText(std::string_view text) {
    auto b = parse(text);
    if (!b) return std::nullopt;
    if (b->zone() == Zone::Unspecified) // a text without a zone is taken as UTC, written with +00:00
        b = DateTimeBase(b->ticks(), Zone::Offset, 0);
    return DateTimeOffset(*b);
}

DateTimeOffset DateTimeOffset::fromQDateTime(const QDateTime& dt) {
    // Fixes the offset in force at that moment without moving the clock time. For an offset of 0
    // Qt returns a UTC datetime, which gives Zone::Utc.
    return DateTimeOffset(DateTimeBase::fromQDateTime(dt.toOffsetFromUtc(dt.offsetFromUtc())));
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int fractionTicks) {
    auto b = DateTimeBase::fromParts(year, month, day, hour, minute, second, fractionTicks,
                                     Zone::Unspecified, 0);
    if (!b) return std::nullopt;
    return DateTime(*b);
}

std::optional<DateTime> DateTime::fromIsoText(std::string_view text) {
    auto b = parse(text);
    if (!b) return std::nullopt;
    // Unlike DateTimeOffset, a missing zone is left as Unspecified here.
    return DateTime(*b);
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
    auto b = DateTimeBase::fromQDateTime(dt);
    // Local time drops its offset, matching toQDateTime, which reads Unspecified as local time;
    // other kinds keep their zone.
    if (dt.timeSpec() == Qt::LocalTime) b = DateTimeBase(b.ticks(), Zone::Unspecified, 0);
    return DateTime(b);
}

} // namespace kelvaro
