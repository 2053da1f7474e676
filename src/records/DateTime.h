#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <string_view>

namespace kelvaro {

namespace detail {

// A clock reading in 100-nanosecond ticks since 0001-01-01T00:00:00, with the zone it was given in.
// The service speaks .NET date-times; keeping ticks and the zone as received lets a record be written
// back exactly as it came, including the year-1 "no date" value that QDateTime handles poorly.
class DateTimeBase {
public:
    enum class Zone : qint8 { Unspecified, Utc, Offset };

    static constexpr qint64 TicksPerSecond = 10'000'000;
    static constexpr qint64 TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr qint64 MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

    // Clock ticks as written in the text (local to the zone).
    qint64 ticks() const { return m_ticks; }
    // Minutes ahead of UTC; 0 unless the zone is Offset.
    int offsetMinutes() const { return m_offsetMinutes; }
    Zone zone() const { return m_zone; }
    // The same instant as ticks in UTC (an Unspecified zone counts as UTC).
    qint64 utcTicks() const { return m_ticks - qint64(m_offsetMinutes) * 60 * TicksPerSecond; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int(timeOfDayTicks() / (3600 * TicksPerSecond)); }
    int minute() const { return int(timeOfDayTicks() / (60 * TicksPerSecond) % 60); }
    int second() const { return int(timeOfDayTicks() / TicksPerSecond % 60); }
    // Sub-second part in ticks (0 to 9,999,999).
    int fractionTicks() const { return int(m_ticks % TicksPerSecond); }
    qint64 timeOfDayTicks() const { return m_ticks % TicksPerDay; }

    // The year 1 is the service's "no date set".
    bool isNoDate() const { return year() == 1; }

    // For display; milliseconds are the finest QDateTime keeps.
    QDateTime toQDateTime() const;

    // ISO 8601 text: fractions only when not zero (trailing zeros dropped), then the zone:
    // nothing, "Z" or "+hh:mm".
    QByteArray toIsoText() const;
    void appendIsoText(std::string& out) const;

    friend bool operator==(const DateTimeBase&, const DateTimeBase&) = default;

    constexpr DateTimeBase() = default;
    constexpr DateTimeBase(qint64 ticks, Zone zone, int offsetMinutes)
        : m_ticks(ticks), m_offsetMinutes(qint16(offsetMinutes)), m_zone(zone) {}

protected:
    // Parses "yyyy-MM-dd", optionally followed by "Thh:mm[:ss[.f...]]" and "Z" or "+hh[:mm]".
    static std::optional<DateTimeBase> parse(std::string_view text);
    static std::optional<DateTimeBase> fromParts(int year, int month, int day, int hour, int minute,
                                                 int second, int fractionTicks, Zone zone,
                                                 int offsetMinutes);
    static DateTimeBase fromQDateTime(const QDateTime& dt);

private:
    qint64 m_ticks = 0;
    qint16 m_offsetMinutes = 0;
    Zone m_zone = Zone::Unspecified;
};

} // namespace detail

// A date-time with its UTC offset. The default value is 0001-01-01T00:00:00+00:00.
class DateTimeOffset : public detail::DateTimeBase {
public:
    constexpr DateTimeOffset() : DateTimeBase(0, Zone::Offset, 0) {}

    static std::optional<DateTimeOffset> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                   int second = 0, int fractionTicks = 0,
                                                   int offsetMinutes = 0);
    static std::optional<DateTimeOffset> fromIsoText(std::string_view text);
    static DateTimeOffset fromQDateTime(const QDateTime& dt);

    // Order by instant, as the service does.
    friend std::weak_ordering operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) {
        return a.utcTicks() <=> b.utcTicks();
    }
    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;

private:
    explicit DateTimeOffset(const DateTimeBase& b) : DateTimeBase(b) {}
};

// A date-time without an offset (the zone is kept only when the text carried one).
// The default value is 0001-01-01T00:00:00.
class DateTime : public detail::DateTimeBase {
public:
    constexpr DateTime() = default;

    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int fractionTicks = 0);
    static std::optional<DateTime> fromIsoText(std::string_view text);
    static DateTime fromQDateTime(const QDateTime& dt);

    friend std::weak_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.utcTicks() <=> b.utcTicks();
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(const DateTimeBase& b) : DateTimeBase(b) {}
};

} // namespace kelvaro
