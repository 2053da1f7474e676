// kelvaro-demo-service: the demo service on its own, for tests and for exploring the app's data.
#include "DemoService.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace kelvaro::demo;

// Turns the command line into DemoSettings, builds the service from them, prints where it listens
// and then runs the event loop until the application quits. The options are checked before the
// service is constructed, so a bad value ends the program with code 2 and one line on stderr. A
// failed start ends it the same way.
int main(int argc, char** argv) {
    // Report documents are drawn with Qt's painter, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen inside this constructor, so QT_QPA_PLATFORM has to be in the
    // environment before it runs. A platform the caller has already exported is kept.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kelvaro-demo-service"));

    // Made before the options because its own defaults for seed, e-mail, password and slow time
    // become the defaults of those options. An option left out therefore writes back the value
    // that was already there.
    DemoSettings settings;
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("The Kelvaro demo service: a generated company behind the "
                                                 "platform's REST routes, on 127.0.0.1."));
    cli.addHelpOption();
    const QCommandLineOption port({QStringLiteral("port")},
                                  QStringLiteral("Port to listen on; 0 = any free port."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption seed({QStringLiteral("seed")}, QStringLiteral("Seed of the generated company."),
                                  QStringLiteral("n"), QString::number(settings.seed));
    const QCommandLineOption scale(
        {QStringLiteral("scale")},
        QStringLiteral("Size of the company; 1 = 750 jobs, 120 sites, 1,000 transactions."),
        QStringLiteral("x"), QStringLiteral("1"));
    const QCommandLineOption today(
        {QStringLiteral("today")},
        QStringLiteral("The day the jobs are placed around (yyyy-MM-dd); default: today."),
        QStringLiteral("date"));
    const QCommandLineOption offset(
        {QStringLiteral("utc-offset")},
        QStringLiteral("Offset of the service's date-times in minutes; default: local."),
        QStringLiteral("minutes"));
    const QCommandLineOption email({QStringLiteral("email")},
                                   QStringLiteral("The demo manager's e-mail address."),
                                   QStringLiteral("address"), settings.email);
    const QCommandLineOption password({QStringLiteral("password")},
                                      QStringLiteral("The demo manager's password."), QStringLiteral("text"),
                                      settings.password);
    const QCommandLineOption dateFormat(
        {QStringLiteral("date-format")},
        QStringLiteral("How request dates are read (Qt date format); repeatable, "
                       "tried before the defaults."),
        QStringLiteral("format"));
    const QCommandLineOption fault(
        {QStringLiteral("fault")},
        QStringLiteral("Make a route misbehave: ROUTE=KIND, KIND one of 500, invalid-json, "
                       "empty, slow, drop; ROUTE like Jobs/GetJobs or Jobs. Repeatable."),
        QStringLiteral("ROUTE=KIND"));
    const QCommandLineOption slow({QStringLiteral("slow-ms")}, QStringLiteral("How long a slow body takes."),
                                  QStringLiteral("ms"), QString::number(settings.slowBodyMs));
    const QCommandLineOption tls({QStringLiteral("tls")},
                                 QStringLiteral("Serve HTTPS with a key pair made at start."));
    const QCommandLineOption tokenFile(
        {QStringLiteral("token-file")},
        QStringLiteral("Remember issued tokens (their hashes only) in this file across restarts."),
        QStringLiteral("path"));
    cli.addOptions(
        {port, seed, scale, today, offset, email, password, dateFormat, fault, slow, tls, tokenFile});
    // On --help or an unknown option this call prints its text and exits the process itself, so
    // the code below sees a command line that parsed.
    cli.process(app);

    QTextStream err(stderr);
    // Messages go to stderr because callers parse stdout. It returns the exit code so that a check
    // can report and leave in one statement.
    const auto fail = [&](const QString& message) {
        err << "kelvaro-demo-service: " << message << Qt::endl;
        return 2;
    };
    bool ok = true;
    // The single ok flag is overwritten by each conversion, so it has to be tested before the next
    // one.
    settings.seed = cli.value(seed).toULongLong(&ok);
    if (!ok) return fail(QStringLiteral("--seed takes a whole number"));
    settings.scale = cli.value(scale).toDouble(&ok);
    // 1,000 is 600,000 jobs, several gigabytes: beyond that a machine runs out before the company is made.
    if (!ok || settings.scale <= 0 || settings.scale > 1000)
        return fail(QStringLiteral("--scale takes a number above 0 and up to 1000"));
    // Without the option the day in the settings stays as DemoSettings made it. A day that does
    // not exist, such as 2024-02-30, parses to an invalid QDate and is refused.
    if (cli.isSet(today)) {
        settings.today = QDate::fromString(cli.value(today), Qt::ISODate);
        if (!settings.today.isValid()) return fail(QStringLiteral("--today takes a date as yyyy-MM-dd"));
    }
    if (cli.isSet(offset)) {
        settings.utcOffsetMinutes = cli.value(offset).toInt(&ok);
        // 14 * 60 is 840, so 840 and -840 pass and 841 is refused.
        if (!ok || qAbs(settings.utcOffsetMinutes) > 14 * 60)
            return fail(QStringLiteral("--utc-offset takes minutes"));
    }
    settings.email = cli.value(email);
    settings.password = cli.value(password);
    // The caller's formats go in front, in the order given, because the list is tried from the
    // start. A default format can then no longer claim a date that a given format also matches.
    settings.dateFormats = cli.values(dateFormat) + settings.dateFormats;
    settings.slowBodyMs = cli.value(slow).toInt(&ok);
    if (!ok || settings.slowBodyMs < 0)
        return fail(QStringLiteral("--slow-ms takes a number of milliseconds"));
    settings.tls = cli.isSet(tls);
    settings.tokenFile = cli.value(tokenFile);
    QList<Fault> faults;
    // Faults are parsed into a list first, since there is no service yet to add them to. The first
    // malformed one ends the program.
    for (const QString& text : cli.values(fault)) {
        QString why;
        const auto f = parseFault(text, &why);
        if (!f) return fail(QStringLiteral("--fault %1: %2").arg(text, why));
        faults.append(*f);
    }
    const quint16 wanted = quint16(cli.value(port).toUInt(&ok));
    if (!ok) return fail(QStringLiteral("--port takes a port number"));

    DemoService service(settings);
    for (const Fault& f : faults)
        service.addFault(f);
    // The faults are already in place here, so even the first request meets them. When 0 was asked
    // for, the real port is known only after this call succeeds.
    if (!service.start(wanted)) return fail(service.errorString());

    // Callers read the first line for the port.
    QTextStream out(stdout);
    // These lines stay in the stream's buffer until the Qt::endl after the REPORT line. Without
    // that flush a caller reading a pipe would wait, because exec() below does not return while
    // the service runs.
    out << "PORT " << service.port() << '\n';
    // This line appears only with TLS and pushes the URL lines down by one, so read them by their
    // leading word and not by line number.
    if (settings.tls) out << "PUB_KEY " << service.publicKeyHex() << '\n';
    out << "MAIN " << service.mainUrl().toString() << '\n'
        << "ALT " << service.altUrl().toString() << '\n'
        << "REPORT " << service.reportUrl().toString() << Qt::endl;
    return app.exec();
}
