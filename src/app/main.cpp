// kelvarolead: the managers' app. Builds the persistent components once, loads the main window and
// opens the first screen; optionally with the demo service in-process, or as the headless tour.
#include "demo/DemoService.h"
#ifdef KELVARO_MONKEY
#include "drive/Monkey.h"
#include "drive/WindowCheck.h"
#endif
#include "platform/DeferredPlatform.h"
#include "platform/DesktopPlatform.h"
#include "platform/DesktopPlatformServices.h"
#include "service/AppLogger.h"
#include "shell/AccessCheck.h"
#include "shell/Appearance.h"
#include "shell/BackKey.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlSingletons.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/LockForm.h"
#include "shell/Shell.h"
#include "drive/Tour.h"
#include "storage/AppConfig.h"
#include "storage/RecordStore.h"
#include "storage/ReportLibrary.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;

namespace {

// Milliseconds since the process started (from the kernel where it says so, else since main()).
class SinceStart {
public:
    SinceStart() {
        m_main.start();
#ifdef Q_OS_LINUX
        QFile stat(QStringLiteral("/proc/self/stat"));
        timespec now{};
        if (stat.open(QIODevice::ReadOnly) && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            const QByteArray text = stat.readAll();
            // Field 22 (start time in clock ticks since boot) counts from after the command name.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 19) {
                const double started = fields[19].toDouble() / double(sysconf(_SC_CLK_TCK));
                const double nowSeconds = double(now.tv_sec) + double(now.tv_nsec) / 1e9;
                m_beforeMain = qint64((nowSeconds - started) * 1000);
                if (m_beforeMain < 0) m_beforeMain = 0;
            }
        }
#endif
    }
    qint64 ms() const {
        return m_beforeMain + m_main.elapsed();
    }

    // With KELVARO_STARTUP_TRACE set, each start-up step's time goes to standard error.
    void mark(const char* step) const {
        static const bool tracing = qEnvironmentVariableIsSet("KELVARO_STARTUP_TRACE");
        if (tracing) std::fprintf(stderr, "start-up: %-12s %4lld ms\n", step, static_cast<long long>(ms()));
    }

private:
    QElapsedTimer m_main;
    qint64 m_beforeMain = 0;
};

int failWith(const QString& message) {
    std::fprintf(stderr, "kelvarolead: %s\n", qPrintable(message));
    return 2;
}

// --help and --version are answered before the GUI app is made, so they need no display; a
// QCoreApplication serves for printing them.
void answerWithoutGui(QCommandLineParser& parser, int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    (void)parser.parse(arguments); // an error is told later, once the GUI app has taken Qt's options
    for (const char* name : {"help", "help-all", "version"}) {
        if (!parser.isSet(QLatin1String(name))) continue;
        QCoreApplication core(argc, argv);
        parser.process(core); // prints and exits
    }
}

// "EMAIL:PASSWORD" as the e-mail and the password (which may hold colons).
std::optional<QStringList> splitLogin(const QString& login) {
    const qsizetype colon = login.indexOf(QLatin1Char(':'));
    if (colon <= 0) return std::nullopt;
    return QStringList{login.left(colon), login.mid(colon + 1)};
}

} // namespace

int main(int argc, char** argv) {
    const SinceStart sinceStart;
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvarolead"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVARO_VERSION));

    const demo::DemoSettings demoDefaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kelvarolead, the managers' app of the Kelvaro platform."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Deployment settings over the shipped ones."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption dataOption(
        QStringLiteral("data-dir"), QStringLiteral("Private storage root (default: the app data location)."),
        QStringLiteral("DIR"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Run the demo service in-process and use it."));
    const QCommandLineOption tourOption(QStringLiteral("tour"),
                                        QStringLiteral("Walk through the screens and write pictures to DIR."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption loginOption(
        QStringLiteral("tour-login"), QStringLiteral("Log-in the tour registers with (default: the demo's)."),
        QStringLiteral("EMAIL:PASSWORD"), demoDefaults.email + QLatin1Char(':') + demoDefaults.password);
    const QCommandLineOption firstFrameOption(QStringLiteral("exit-after-first-frame"),
                                              QStringLiteral("Print the time to the first frame and exit."));
    const QCommandLineOption fontScaleOption(
        QStringLiteral("font-scale"), QStringLiteral("Text size over the usual one, 1.0 to 2.0 (over FontScale)."),
        QStringLiteral("SCALE"));
    parser.addOptions(
        {configOption, dataOption, demoOption, tourOption, loginOption, firstFrameOption, fontScaleOption});
    const QCommandLineOption themeOption(
        QStringLiteral("theme"),
        QStringLiteral("Draws this run light, dark or as the system does, whatever the settings hold (nothing is stored)."),
        QStringLiteral("light|dark|system"));
    parser.addOption(themeOption);
#ifdef KELVARO_MONKEY
    const QCommandLineOption monkeyOption(
        QStringLiteral("monkey"),
        QStringLiteral("With --demo: random input to every screen, the demo's faults on and off (offscreen)."),
        QStringLiteral("SEED"));
    const QCommandLineOption eventsOption(QStringLiteral("events"),
                                          QStringLiteral("How many events the monkey sends (default 1000)."),
                                          QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption checkOption(
        QStringLiteral("window-check"),
        QStringLiteral("With --demo: walk the jobs' checklists, a site's job and the stock search by taps and keys "
                       "in the window, and exit 0 when each ends where it should (pictures of a failure to DIR)."),
        QStringLiteral("DIR"));
    const QCommandLineOption registerOption(
        QStringLiteral("register-first"),
        QStringLiteral("With --demo: register through the screens, then leave the window to whoever drives it "
                       "(a screen reader, say); pictures of a failure to DIR."),
        QStringLiteral("DIR"));
    parser.addOptions({monkeyOption, eventsOption, checkOption, registerOption});
#endif
    answerWithoutGui(parser, argc, argv);
#ifdef KELVARO_MONKEY
    // The monkey's taps are its own: no window of the desktop takes them.
    const bool monkeying = parser.isSet(monkeyOption);
    if (monkeying && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The check drives the real window: the display's, as a user has it.
    const bool checking = parser.isSet(checkOption);
#else
    constexpr bool monkeying = false;
    constexpr bool checking = false;
#endif
    QGuiApplication app(argc, argv);
    sinceStart.mark("app");
    parser.process(app);

    const AppConfig::Loaded loaded = AppConfig::Load(parser.value(configOption));
    if (!loaded.ok()) return failWith(loaded.error);
    AppConfig config = *loaded.config;
    if (parser.isSet(fontScaleOption)) {
        bool ok = false;
        const double scale = parser.value(fontScaleOption).toDouble(&ok);
        if (!ok || !(scale >= 1.0 && scale <= 2.0)) return failWith(QStringLiteral("--font-scale takes 1.0 to 2.0"));
        config.FontScale = scale;
    }

    // The demo keeps its own storage root, so a registration with a real service is never mixed
    // with the demo's, and the tokens it issued in earlier runs beside it.
    QString root = parser.value(dataOption);
    std::unique_ptr<demo::DemoService> demoService;
    if (parser.isSet(demoOption)) {
        if (root.isEmpty()) root = RecordStore::DefaultRoot() + QStringLiteral("/demo");
        demo::DemoSettings demoSettings = demoDefaults;
        RecordStore::MakePrivatePath(root);
        demoSettings.tokenFile = root + QStringLiteral("/demo-tokens.json");
        if (monkeying || checking) demoSettings.slowBodyMs = 1000; // slow answers, but many of them in a run
        demoService = std::make_unique<demo::DemoService>(demoSettings);
        if (!demoService->start(0))
            return failWith(QStringLiteral("demo service: ") + demoService->errorString());
        config.MainServiceUrl = demoService->mainUrl().toString();
        config.AltServiceUrl = demoService->altUrl().toString();
        config.ReportingServiceUrl = demoService->reportUrl().toString();
        config.AllowPlaintextTokenFallback = true;
        std::fprintf(stdout, "Demo service on %s - log in as %s with the password %s\n",
                     qPrintable(config.MainServiceUrl), qPrintable(demoDefaults.email),
                     qPrintable(demoDefaults.password));
        std::fflush(stdout);
    }
    AppConfig::SetCurrent(config);
    AppLogger::SetLevel(config.LogLevel);

    StoreOptions store;
    store.root = root;
    store.keychainService = config.KeychainService;
    store.allowPlaintextTokenFallback = config.AllowPlaintextTokenFallback;
    if (const WriteResult opened = RecordStore::Open(store); !opened) return failWith(opened.error);
    sinceStart.mark("stores");

    QQuickStyle::setStyle(QStringLiteral("Material"));

    DeferredPlatform platform(config.AndroidRelease, [release = config.AndroidRelease] {
        return std::make_unique<DesktopPlatform>(release);
    });
    sinceStart.mark("platform");
    DesktopPlatformServices desktopServices;
#ifdef KELVARO_MONKEY
    MonkeyServices monkeyServices;
    // Nothing is handed to the system, and nothing quits the app, while it drives itself.
    PlatformServices& services =
        monkeying || checking ? static_cast<PlatformServices&>(monkeyServices) : desktopServices;
#else
    PlatformServices& services = desktopServices;
#endif
#ifdef KELVARO_MONKEY
    MonkeyPlatform monkeyPlatform(platform);
    Platform& device = monkeying ? static_cast<Platform&>(monkeyPlatform) : platform;
#else
    Platform& device = platform;
#endif
    // The system's text size where it has one (Android); the desktop's comes from the settings.
    // Set before any screen loads: Theme's sizes and the app's font read it once.
    const double fontScale = parser.isSet(fontScaleOption) ? config.FontScale
                                                           : services.SystemFontScale().value_or(config.FontScale);
    QmlTextScale::apply(fontScale);
    QmlWidgetKit kit;
    QmlWidgetKit::setInstance(&kit);
    Shell shell(device, services, kit, [&kit] { kit.DismissFront(); });
    if (parser.isSet(themeOption)) {
        const std::optional<Appearance::Choice> look = Appearance::FromText(parser.value(themeOption));
        if (!look) return failWith(QStringLiteral("--theme takes light, dark or system"));
        shell.appearance().Force(look);
    }
    sinceStart.mark("shell");

    QQmlApplicationEngine engine;
    QmlSceneHost host(engine);
    shell.setSceneHost(&host);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
    sinceStart.mark("window");
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return failWith(QStringLiteral("the main window could not be loaded"));
    host.setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
    BackKey backKey(shell);
    window->installEventFilter(&backKey);
    // After the back key's, so it sees input first: activity for the idle clock, no back behind the lock.
    window->installEventFilter(&shell.lockForm());

    // Told before the work that waits for the first frame runs in the same signal, so the figure is
    // the frame's own.
    if (parser.isSet(firstFrameOption)) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&] {
                std::fprintf(stdout, "first frame after %lld ms\n", static_cast<long long>(sinceStart.ms()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::SingleShotConnection);
    }
    shell.WaitForFirstFrame();
    // Kept reports past their age go once the first screen shows, before anything can list them.
    shell.AfterFirstFrame([days = config.ReportLibraryDays] { ReportLibrary::RemoveOlderThan(days); });
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app, [&shell] { shell.FirstFrameShown(); },
        Qt::SingleShotConnection);
    shell.StartUp();
    sinceStart.mark("first screen");

    std::optional<Tour> tour;
    if (parser.isSet(tourOption)) {
        const std::optional<QStringList> login = splitLogin(parser.value(loginOption));
        if (!login) return failWith(QStringLiteral("--tour-login takes EMAIL:PASSWORD"));
        tour.emplace(shell, *window, QDir(parser.value(tourOption)), login->at(0), login->at(1));
        // With the demo in-process the tour can lose the service, and show the kept jobs offline.
        if (demoService)
            tour->setServiceCut([service = demoService.get()](bool cut) {
                if (cut)
                    service->addFault(demo::Fault{QStringLiteral("*"), demo::FaultKind::Drop});
                else
                    service->clearFaults();
            });
        // Every screen passed is walked as a screen reader walks it.
        tour->setScreenCheck([window] { return access::Problems(*window); });
        if (demoService)
            tour->setAlertRaiser([service = demoService.get()](int priority) { service->raiseAlert(priority); });
        [](Tour& t) -> QCoro::Task<> { QCoreApplication::exit(co_await t.Run()); }(*tour);
    }

#ifdef KELVARO_MONKEY
    std::optional<Tour> registration;
    std::optional<Monkey> monkey;
    if (monkeying) {
        bool seedOk = false, eventsOk = false;
        const quint32 seed = parser.value(monkeyOption).toUInt(&seedOk);
        const int events = parser.value(eventsOption).toInt(&eventsOk);
        if (!seedOk || !eventsOk || events < 0) return failWith(QStringLiteral("--monkey takes a whole number, --events too"));
        if (!demoService) return failWith(QStringLiteral("--monkey needs --demo (it switches the demo's faults)"));
        const std::optional<QStringList> login = splitLogin(parser.value(loginOption));
        if (!login) return failWith(QStringLiteral("--tour-login takes EMAIL:PASSWORD"));
        registration.emplace(shell, *window, QDir(root + QStringLiteral("/monkey")), login->at(0), login->at(1));
        registration->setSnapping(false);
        monkey.emplace(shell, *window, *demoService, monkeyPlatform, *registration, seed, events);
        [](Monkey& m) -> QCoro::Task<> { QCoreApplication::exit(co_await m.Run()); }(*monkey);
    }
    std::optional<WindowCheck> check;
    if (checking) {
        if (!demoService) return failWith(QStringLiteral("--window-check needs --demo (it slows the demo's answers)"));
        if (monkeying) return failWith(QStringLiteral("--window-check and --monkey are runs of their own"));
        const std::optional<QStringList> login = splitLogin(parser.value(loginOption));
        if (!login) return failWith(QStringLiteral("--tour-login takes EMAIL:PASSWORD"));
        const QDir pictures(parser.value(checkOption));
        registration.emplace(shell, *window, pictures, login->at(0), login->at(1));
        registration->setSnapping(false);
        check.emplace(shell, *window, *demoService, *registration, pictures);
        [](WindowCheck& c) -> QCoro::Task<> { QCoreApplication::exit(co_await c.Run()); }(*check);
    }
    if (parser.isSet(registerOption)) {
        if (!demoService) return failWith(QStringLiteral("--register-first needs --demo"));
        if (monkeying || checking) return failWith(QStringLiteral("--register-first is a run of its own"));
        const std::optional<QStringList> login = splitLogin(parser.value(loginOption));
        if (!login) return failWith(QStringLiteral("--tour-login takes EMAIL:PASSWORD"));
        registration.emplace(shell, *window, QDir(parser.value(registerOption)), login->at(0), login->at(1));
        registration->setSnapping(false);
        [](Tour& t) -> QCoro::Task<> {
            const int failed = co_await t.Register();
            if (failed) QCoreApplication::exit(failed);
            else Tour::Say(QStringLiteral("registered: the start menu is shown"));
        }(*registration);
    }
#endif

    const int code = app.exec();
    // Screens go before the engine that made them.
    shell.scenes().CloseAllNow();
    return code;
}
