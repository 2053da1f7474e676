/*
 * Writes the transport's trace and the progress lines to two logging categories. One process-wide
 * level gates the trace: it starts at Off, so Log writes nothing and Formatted returns an empty
 * string until SetLevel is called.
 */
#include "AppLogger.h"

#include <QLoggingCategory>

namespace kelvaro {

Q_LOGGING_CATEGORY(lcHttp, "kelvaro.http")
Q_LOGGING_CATEGORY(lcConsole, "kelvaro.console")

namespace {
LogLevel g_level = LogLevel::Off;
}

void AppLogger::SetLevel(LogLevel level) { g_level = level; }

void AppLogger::SetLevel(const QString& level) {
    if (level == QLatin1String("Verbose"))
        g_level = LogLevel::Verbose;
    else if (level == QLatin1String("Standard"))
        g_level = LogLevel::Standard;
    else
        g_level = LogLevel::Off;
}

LogLevel AppLogger::Level() { return g_level; }

QString AppLogger::Formatted(const QString& message) {
    if (g_level == LogLevel::Off) return QString();
    return message.left(maxLogLength);
}

void AppLogger::Log(const QString& message) { Log(message, true); }

void AppLogger::Log(const QString& message, bool) {
    if (g_level == LogLevel::Off) return;
    qCDebug(lcHttp).noquote() << message.left(maxLogLength);
}

// Does not look at the level, so these lines are written even when the trace is Off.
void ConsoleLine(const QString& line) { qCInfo(lcConsole).noquote() << line; }

} // namespace kelvaro
