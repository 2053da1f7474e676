// Start-up: process start to the first frame of the start menu on a registered device that cannot
// reach its service (and of the lock screen with the app lock on), beside the floor of a minimal Qt Quick Material window, both measured as child
// processes from the moment they are started to the line that reports their first frame.
//
// Run as "startup --floor" it is that minimal window itself.
#include "FloorWindow.h"
#include "records/Records.h"
#include "storage/LockStore.h"
#include "testing/TempStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

QString g_self;

// A registered device that cannot reach its service: its data folder and the config file naming the
// keychain service its stores were written with.
struct Device {
    TempStore store;
    QTemporaryDir configDir;
    QString config;
};
Device* g_unlocked = nullptr;
Device* g_locked = nullptr; // the same, with the app lock on: the lock screen is its first frame

// User, token and company stored, the service bases on a closed port; with `lockOn` a PIN and the
// lock's settings too.
Device* prepareDevice(bool lockOn) {
    auto* device = new Device;
    if (!device->store.opened()) return nullptr;
    User user;
    user.ID = QUuid::createUuid();
    user.FirstName = QStringLiteral("Morgan");
    user.LastName = QStringLiteral("Demo");
    user.Email = QStringLiteral("manager@kelvaro.demo");
    AuthToken token;
    token.UserID = user.ID;
    token.Email = user.Email;
    Company company;
    company.ID = QUuid::createUuid();
    company.Status = 3;
    bool stored = storeRegistration(token, user, company).ok();
    if (stored && lockOn) {
        LockSettings settings;
        settings.On = true;
        const QString hash = lock::HashPin(QStringLiteral("2468"), lock::HashCost::Minimal);
        const WriteResult saved = QCoro::waitFor(lock::SavePinHash(hash));
        stored = !hash.isEmpty() && saved.ok() && lock::SaveSettings(user.ID, settings).ok();
    }
    device->store.close(); // the app opens it

    device->config = device->configDir.filePath(QStringLiteral("offline.json"));
    QFile config(device->config);
    if (!config.open(QIODevice::WriteOnly)) return nullptr;
    config.write(QStringLiteral(R"({
      "MainServiceUrl": "http://127.0.0.1:9/main/",
      "AltServiceUrl": "http://127.0.0.1:9/alt/",
      "ReportingServiceUrl": "http://127.0.0.1:9/reporting/",
      "KeychainService": "%1",
      "AllowPlaintextTokenFallback": true
    })")
                     .arg(device->store.options().keychainService)
                     .toUtf8());
    if (!stored) {
        delete device;
        return nullptr;
    }
    return device;
}

// Starts a child and waits for its "first frame after" line: the wall time in milliseconds, and
// the child's own figure in `reported`.
double firstFrame(const QString& program, const QStringList& arguments, double& reported) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No session bus: the keychain is skipped at once instead of after a time-out.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/kelvaro-bench"));
    child.setProcessEnvironment(env);
    // With KELVARO_STARTUP_TRACE set the app's steps (its standard error) show beside the figures.
    child.setProcessChannelMode(qEnvironmentVariableIsSet("KELVARO_STARTUP_TRACE") ? QProcess::ForwardedErrorChannel
                                                                                   : QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    QByteArray out;
    while (!out.contains("first frame after") || !out.contains('\n')) {
        if (!child.waitForReadyRead(20000)) break;
        out += child.readAllStandardOutput();
    }
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(10000);
    const qsizetype at = out.indexOf("first frame after ");
    reported = at < 0 ? -1 : out.mid(at + 18).split(' ').value(0).toDouble();
    return at < 0 ? -1 : wall;
}

void run(benchmark::State& state, const QString& program, const QStringList& arguments) {
    double reportedSum = 0;
    for (auto _ : state) {
        double reported = 0;
        const double ms = firstFrame(program, arguments, reported);
        if (ms < 0) {
            state.SkipWithError("the child did not report a first frame");
            return;
        }
        reportedSum += reported;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["own_ms"] = benchmark::Counter(reportedSum, benchmark::Counter::kAvgIterations);
}

void BM_FirstFrame_MinimalMaterialWindow(benchmark::State& state) {
    run(state, g_self, {QStringLiteral("--floor")});
}

void runApp(benchmark::State& state, const Device& device) {
    run(state, QStringLiteral(KELVARO_APP_PATH),
        {QStringLiteral("--config"), device.config, QStringLiteral("--data-dir"), device.store.root(),
         QStringLiteral("--exit-after-first-frame")});
}

void BM_FirstFrame_StartMenuRegisteredOffline(benchmark::State& state) {
    runApp(state, *g_unlocked);
}

void BM_FirstFrame_LockScreenRegisteredOffline(benchmark::State& state) {
    runApp(state, *g_locked);
}

BENCHMARK(BM_FirstFrame_MinimalMaterialWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK(BM_FirstFrame_StartMenuRegisteredOffline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK(BM_FirstFrame_LockScreenRegisteredOffline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--floor") == 0) return floorWindow(argc, argv);
    disconnectSessionBus();
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    g_unlocked = prepareDevice(false);
    g_locked = prepareDevice(true);
    if (!g_unlocked || !g_locked) {
        std::fprintf(stderr, "startup: could not prepare the registered device\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_locked;
    delete g_unlocked;
    return 0;
}
