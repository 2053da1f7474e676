/*
 * Builds the settings in layers: the shipped JSON goes over a default AppConfig, and an optional
 * override file goes over that result. Both layers pass through Apply, which matches keys to
 * members by reflection and then checks the values, so the shipped file has to be valid before an
 * override is even opened. A failure returns an error text and no settings. The settings in force
 * sit in one process-wide object, filled on first use and replaced by SetCurrent.
 */
#include "AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

namespace kelvaro {

namespace {

const QString ShippedPath = QStringLiteral(":/kelvarolead/config/default.json");

using Members = boost::describe::describe_members<AppConfig, boost::describe::mod_public>;

// Sets the member called key from v; an error text when v has the wrong type.
QString assign(AppConfig& config, const QString& key, const QJsonValue& v, bool& known) {
    QString error;
    known = false;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        // mp_for_each cannot stop early, so known makes the remaining members skip once one has
        // matched. The comparison is case-sensitive: "loglevel" is an unknown key.
        if (known || key != QLatin1String(D.name)) return;
        // Set before the type is looked at, so that a wrong type is reported as such and not as an
        // unknown setting.
        known = true;
        auto& member = config.*D.pointer;
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_same_v<M, QString>) {
            if (v.isString())
                member = v.toString();
            else
                error = QStringLiteral("must be a text");
        } else if constexpr (std::is_same_v<M, bool>) {
            if (v.isBool())
                member = v.toBool();
            else
                error = QStringLiteral("must be true or false");
        } else if constexpr (std::is_same_v<M, qint32>) {
            const double d = v.toDouble();
            if (v.isDouble() && std::trunc(d) == d && d >= std::numeric_limits<qint32>::min() &&
                d <= std::numeric_limits<qint32>::max())
                member = qint32(d);
            else
                error = QStringLiteral("must be a whole number");
        } else if constexpr (std::is_same_v<M, double>) {
            if (v.isDouble() && std::isfinite(v.toDouble()))
                member = v.toDouble();
            else
                error = QStringLiteral("must be a number");
        } else {
            // The condition depends on M, so it stops the build only when a described member has a
            // type without a branch above.
            static_assert(sizeof(M) == 0, "no settings form for this member type");
        }
    });
    return error;
}

// Values that have the right type but cannot work.
QString checkValues(const AppConfig& c) {
    const auto isBase = [](const QString& url) {
        return (url.startsWith(QLatin1String("https://")) || url.startsWith(QLatin1String("http://"))) &&
               url.endsWith(QLatin1Char('/'));
    };
    // Checked in this order, and only the first failure is reported. The URLs, LogLevel,
    // KeychainService and FirstScene are empty in a default AppConfig, so the shipped file must
    // supply them.
    const struct {
        const char* key;
        bool ok;
        const char* need;
    } checks[] = {
        {"MainServiceUrl", isBase(c.MainServiceUrl), "must be an http(s) address ending in \"/\""},
        {"AltServiceUrl", isBase(c.AltServiceUrl), "must be an http(s) address ending in \"/\""},
        {"ReportingServiceUrl", isBase(c.ReportingServiceUrl), "must be an http(s) address ending in \"/\""},
        {"LogLevel",
         c.LogLevel == QLatin1String("Verbose") || c.LogLevel == QLatin1String("Standard") ||
             c.LogLevel == QLatin1String("Off"),
         "must be \"Verbose\", \"Standard\" or \"Off\""},
        {"RequestTimeoutSeconds", c.RequestTimeoutSeconds > 0, "must be at least 1"},
        {"ReportLibraryDays", c.ReportLibraryDays > 0, "must be at least 1"},
        {"AlertCheckMinutes", c.AlertCheckMinutes >= 0, "must be 0 (off) or at least 1"},
        {"FontScale", c.FontScale >= 1.0 && c.FontScale <= 2.0, "must be from 1.0 to 2.0"},
        {"KeychainService", !c.KeychainService.isEmpty(), "must not be empty"},
        {"FirstScene", !c.FirstScene.isEmpty(), "must not be empty"},
    };
    for (const auto& check : checks)
        if (!check.ok)
            return QStringLiteral("Setting \"%1\" %2")
                .arg(QLatin1String(check.key), QLatin1String(check.need));
    return {};
}

AppConfig::Loaded failed(QString error) {
    return {std::nullopt, std::move(error)};
}

// path is what gets opened and source is what error texts show, so the user reads a file name in
// place of the resource path.
AppConfig::Loaded readFile(const AppConfig& base, const QString& path, const QString& source) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Cannot read the settings file %1: %2").arg(source, file.errorString()));
    return AppConfig::Apply(base, file.readAll(), source);
}

// The static is filled once, at the first call. If the shipped settings do not load, their error
// is dropped here and a default AppConfig stands in, with its URLs empty.
AppConfig& currentSlot() {
    static AppConfig current = [] {
        const auto shipped = AppConfig::Load();
        return shipped.config.value_or(AppConfig{});
    }();
    return current;
}

} // namespace

AppConfig::Loaded AppConfig::Apply(const AppConfig& base, const QByteArray& json, const QString& source) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("The settings file %1 is not valid JSON: %2 (byte %3)")
                          .arg(source, parseError.errorString())
                          .arg(parseError.offset));
    if (!doc.isObject())
        return failed(QStringLiteral("The settings file %1 must hold one JSON object").arg(source));
    // Works on a copy: keys missing from the file keep the value of base, and a failure halfway
    // leaves base untouched.
    AppConfig config = base;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        const QString error = assign(config, it.key(), it.value(), known);
        if (!known) return failed(QStringLiteral("Unknown setting \"%1\" in %2").arg(it.key(), source));
        if (!error.isEmpty())
            return failed(QStringLiteral("Setting \"%1\" in %2 %3").arg(it.key(), source, error));
    }
    // Runs on the merged result, after all keys are in, so values inherited from base are checked
    // as well.
    if (const QString error = checkValues(config); !error.isEmpty())
        return failed(error + QStringLiteral(" (after reading %1)").arg(source));
    return {std::move(config), {}};
}

AppConfig::Loaded AppConfig::Load(const QString& overridePath) {
    auto shipped = readFile(AppConfig{}, ShippedPath, QStringLiteral("config/default.json"));
    // A failure in the shipped file is returned as it is, and the override cannot make up for it.
    if (!shipped.ok() || overridePath.isEmpty()) return shipped;
    return readFile(*shipped.config, overridePath, overridePath);
}

const AppConfig& AppConfig::Current() {
    return currentSlot();
}

// Assigns into the same object, so a reference taken earlier from Current() shows the new values.
void AppConfig::SetCurrent(const AppConfig& config) {
    currentSlot() = config;
}

} // namespace kelvaro
