#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

// The deployment settings: the shipped config/default.json, overridden key by key by a file given
// with --config.
struct AppConfig {
    QString MainServiceUrl;      // https base with port 443 and a trailing "/"
    QString AltServiceUrl;       // same form, for companies of the custom status
    QString ReportingServiceUrl; // https base with a trailing "/"
    QString PubKey;              // pinned server key: upper-case hex of the DER public key
    QString WebSite;             // the terms and privacy pages live under it
    QString GetStartedURL;
    QString MapServiceUrl; // "/maps?q=" + lat + "," + lon is appended
    QString FirstScene;
    QString LogLevel;       // "Verbose", "Standard" or "Off"
    QString AndroidRelease; // desktop stand-in for the Android release text; empty by default
    qint32 RequestTimeoutSeconds = 60;
    QString KeychainService; // service name of the token in the OS keychain
    bool AllowPlaintextTokenFallback = false;
    qint32 ReportLibraryDays = 30; // kept report documents older than this are removed at start-up
    qint32 AlertCheckMinutes = 5;  // new alerts are asked for this often; 0: never
    double FontScale = 1.0;        // the desktop's text size over the usual one, 1.0 to 2.0

    struct Loaded;

    // The shipped settings, then those of overridePath (when not empty) over them.
    static Loaded Load(const QString& overridePath = {});
    // The keys of json (named source in errors) over base. An unknown key or a value of the wrong
    // type is an error naming the key.
    static Loaded Apply(const AppConfig& base, const QByteArray& json, const QString& source);

    // The settings in force for this process: the shipped ones until SetCurrent.
    static const AppConfig& Current();
    static void SetCurrent(const AppConfig& config);
};
BOOST_DESCRIBE_STRUCT(AppConfig, (),
                      (MainServiceUrl, AltServiceUrl, ReportingServiceUrl, PubKey, WebSite, GetStartedURL,
                       MapServiceUrl, FirstScene, LogLevel, AndroidRelease, RequestTimeoutSeconds,
                       KeychainService, AllowPlaintextTokenFallback, ReportLibraryDays, AlertCheckMinutes, FontScale))

struct AppConfig::Loaded {
    std::optional<AppConfig> config;
    QString error; // a start-up error for the user, naming the file and the key

    bool ok() const { return config.has_value(); }
};

} // namespace kelvaro
