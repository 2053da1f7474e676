#pragma once

#include <QLatin1StringView>

namespace kelvaro {

// Named display patterns, applied with Culture::format.
struct Fmt {
    static constexpr QLatin1StringView StdDate{"dd/MM/yyyy"};
    static constexpr QLatin1StringView DateW3c{"yyyy-MM-dd"};
    static constexpr QLatin1StringView DateTimeW3c{"yyyy-MM-dd HH:mm:ss"};
    static constexpr QLatin1StringView DateTime{"yyyy-MM-dd HH:mm:ss"};
    static constexpr QLatin1StringView DayDateMonthYear{"dddd, dd MMMM yyyy"};
    static constexpr QLatin1StringView MonthFullName{"MMMM"};
    static constexpr QLatin1StringView MonthAbreviatedName{"MMM"};
    static constexpr QLatin1StringView Year{"yyyy"};

    // The day headers' date beyond yesterday and tomorrow.
    static constexpr QLatin1StringView DayMonthYear{"d MMMM yyyy"};
    static constexpr QLatin1StringView ShortDate{"d"};
};

} // namespace kelvaro
