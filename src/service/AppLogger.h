#pragma once

#include <QString>

namespace kelvaro {

enum class LogLevel { Verbose = 0, Standard = 1, Off = 2 };

// The transport's trace. Messages are cut to maxLogLength characters and written to the debug
// console unless the level is Off, which is what the app runs with.
class AppLogger {
public:
    static constexpr int maxLogLength = 10000;

    static void SetLevel(LogLevel level);
    // "Verbose", "Standard" or "Off"; anything else is Off.
    static void SetLevel(const QString& level);
    static LogLevel Level();

    static void Log(const QString& message);
    static void Log(const QString& message, bool console);

    // The text that Log would write: cut, or empty when the level is Off.
    static QString Formatted(const QString& message);
};

// Progress lines such as "---------- Loading Jobs -------------" go straight to the debug console.
void ConsoleLine(const QString& line);

} // namespace kelvaro
