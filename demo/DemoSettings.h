#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelvaro::demo {

// Everything the demo service can be told. The defaults are what a newcomer's run uses; tests fix
// the seed, the day and the offset so that the company comes out the same everywhere.
struct DemoSettings {
    // The system locale's short date (with a four-digit year), then the common forms.
    static QStringList defaultDateFormats();
    // Day-first, ISO, dotted, English month names, and month-first last.
    static QStringList commonDateFormats();

    // The company is a function of these three: the same values give the same bytes.
    quint64 seed = 20160101;
    double scale = 1.0;                 // 1 = 750 jobs, 120 sites, 1,000 transactions
    QDate today = QDate::currentDate(); // the jobs lie from 90 days before it to 60 after
    int utcOffsetMinutes = 0;           // the offset the service writes its date-times with

    // The demo manager's log-in.
    QString email = QStringLiteral("manager@kelvaro.demo");
    QString password = QStringLiteral("Demo2016!");
    QString firstName = QStringLiteral("Morgan");
    QString lastName = QStringLiteral("Demo");

    // Server settings handed to the app.
    QString minAppVersion = QStringLiteral("0.1.0");
    QString minAppVersionMessage =
        QStringLiteral("A new version of Kelvarolead is available. Please update to keep using the app.");

    // How request dates are read, first match wins. The app writes them in its culture's short-date
    // pattern, which is the system's unless it was told otherwise: that pattern comes first.
    QStringList dateFormats = defaultDateFormats();

    // The "slow" fault spreads the body over this long.
    int slowBodyMs = 3000;

    // Serve HTTPS with a key pair made at start.
    bool tls = false;

    // Where issued tokens are remembered across restarts (only their hashes); empty = in memory only.
    QString tokenFile;
};

} // namespace kelvaro::demo
