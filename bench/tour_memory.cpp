// Memory: the app's peak resident set through the whole headless tour against the demo service run
// as its own process, and through seeded monkey runs, beside the peak of a minimal Qt Quick
// Material window. Each is a child
// process; its peak is the kernel's (wait4's ru_maxrss), so the last moment before exit counts too.
//
// Run as "tour_memory --floor" it is that minimal window itself.
#include "FloorWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

QString g_self;
QProcess* g_demo = nullptr;
QTemporaryDir* g_dir = nullptr;
QString g_config;

struct Peak {
    bool ok = false;
    double megabytes = 0;
    double seconds = 0;
};

// Runs the program to its end offscreen, without a session bus (no keychain: the token goes to
// the plaintext fallback the config allows), and reports its peak resident set.
Peak runChild(const QString& program, const QStringList& arguments) {
    std::vector<std::string> args{program.toStdString()};
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/kelvaro-bench");
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    Peak peak;
    peak.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    peak.megabytes = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    peak.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return peak;
}

void run(benchmark::State& state, const QString& program, const QStringList& arguments) {
    double peakMb = 0;
    for (auto _ : state) {
        const Peak peak = runChild(program, arguments);
        if (!peak.ok) {
            state.SkipWithError("the child failed");
            return;
        }
        peakMb = std::max(peakMb, peak.megabytes);
        state.SetIterationTime(peak.seconds);
    }
    state.counters["peak_rss_MB"] = peakMb;
}

void BM_PeakRss_MinimalMaterialWindow(benchmark::State& state) {
    run(state, g_self, {QStringLiteral("--floor")});
}

// A fresh device each run: the tour registers, then walks every screen.
void BM_PeakRss_TourAgainstDemoProcess(benchmark::State& state) {
    QTemporaryDir data, pictures;
    run(state, QStringLiteral(KELVARO_APP_PATH),
        {QStringLiteral("--config"), g_config, QStringLiteral("--data-dir"), data.path(), QStringLiteral("--tour"),
         pictures.path()});
}

// The seeded monkey, 3,000 events a seed on a fresh device, the demo service inside the app as
// the monkey runs it (its records count in the peak). The argument is the seed.
void BM_PeakRss_Monkey(benchmark::State& state) {
    QTemporaryDir data;
    run(state, QStringLiteral(KELVARO_APP_PATH),
        {QStringLiteral("--demo"), QStringLiteral("--data-dir"), data.path(), QStringLiteral("--monkey"),
         QString::number(state.range(0)), QStringLiteral("--events"), QStringLiteral("3000")});
}

BENCHMARK(BM_PeakRss_MinimalMaterialWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeakRss_TourAgainstDemoProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakRss_Monkey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ArgName("seed")
    ->Args({20160101})
    ->Args({1})
    ->Args({2})
    ->Args({3})
    ->Args({4});

// The demo service on a free port; the app's config points its three bases there.
bool startDemo() {
    g_demo = new QProcess;
    g_demo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    g_demo->start(QStringLiteral(KELVARO_DEMO_PATH), {QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray out;
    while (!out.contains('\n') && g_demo->waitForReadyRead(20000))
        out += g_demo->readAllStandardOutput();
    if (!out.startsWith("PORT ")) return false;
    const int port = out.mid(5, out.indexOf('\n') - 5).trimmed().toInt();
    g_dir = new QTemporaryDir;
    g_config = g_dir->filePath(QStringLiteral("demo.json"));
    QFile config(g_config);
    if (port <= 0 || !config.open(QIODevice::WriteOnly)) return false;
    config.write(QStringLiteral(R"({
      "MainServiceUrl": "http://127.0.0.1:%1/main/",
      "AltServiceUrl": "http://127.0.0.1:%1/alt/",
      "ReportingServiceUrl": "http://127.0.0.1:%1/report/",
      "AllowPlaintextTokenFallback": true
    })")
                     .arg(port)
                     .toUtf8());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--floor") == 0) return floorWindow(argc, argv);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    if (!startDemo()) {
        std::fprintf(stderr, "tour_memory: the demo service did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_demo->terminate();
    g_demo->waitForFinished(5000);
    delete g_demo;
    delete g_dir;
    return 0;
}
