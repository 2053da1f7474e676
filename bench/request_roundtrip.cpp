// One jobs page through the app's whole stack (request built, sent over loopback HTTP, answer
// decoded into records) beside a bare QNetworkAccessManager POST of the same bytes to the same route.
#include "demo/DemoService.h"
#include "service/AdapterOnlineApi.h"
#include "service/Sync.h"
#include "state/Globals.h"
#include "testing/DemoOnLoopback.h"
#include "testing/FakePlatform.h"
#include "testing/RecordingWidgetKit.h"
#include "testing/TempStore.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QStandardPaths>

#include <cstdio>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Times one jobs page two ways against a demo service on loopback HTTP and prints how many times
// slower the app's path is. The setup starts the service, registers a manager whose token both
// ways rely on, and builds the objects that send and decode requests. Both benchmarks share one
// such setup, made on first use. The bare one first runs the app's load untimed to capture its
// bytes, then posts them itself. A reporter wraps the usual one, notes the times as they pass, and
// compares them at the end.
struct Stack {
    TempStore store;
    std::unique_ptr<demo::DemoService> service;
    FakePlatform platform;
    RecordingWidgetKit kit;
    std::unique_ptr<AdapterOnlineApi> api;
    std::unique_ptr<Sync> sync;
    Globals globals;
    AuthToken token;

    Stack() {
        if (!store.opened()) qFatal("cannot open the record store: %s", qPrintable(store.opened().error));
        demo::DemoSettings settings;
        settings.seed = 11;
        settings.today = QDate(2026, 12, 20);
        QString error;
        service = startDemoService(settings, &error);
        if (!service) qFatal("cannot start the demo service: %s", qPrintable(error));
        useDemoService(*service);
        if (const WriteResult stored = registerDemoManager(*service, platform.uniqueId, token); !stored)
            qFatal("cannot store the registration: %s", qPrintable(stored.error));
        api = std::make_unique<AdapterOnlineApi>(platform, kit);
        globals.StartUp(Globals::Today());
        globals.Request.DateFrom = QString(Globals::AllDatesMarker);
        sync = std::make_unique<Sync>(*api, kit, platform, globals);
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so setup stays out of
// the figures.
Stack& stack() {
    static Stack s;
    return s;
}

// The first page of the jobs list as the jobs screen asks for it: the request made from the
// filter, then Sync.LoadJobs shows the spinner, sends, decodes and hands the page back.
void roundtripOurs(benchmark::State& state) {
    Stack& s = stack();
    for (auto _ : state) {
        // The request is made inside the loop, so building it from the filter counts towards the
        // time.
        const auto page = QCoro::waitFor(s.sync->LoadJobs(0, Sync::JobsRequest(s.globals.Request)));
        // An empty page counts as a failure too; otherwise a load without records would pass for a
        // fast one.
        if (!page.get() || !page.value->Data || page.value->Data->isEmpty()) {
            state.SkipWithError("the page did not load");
            return;
        }
        benchmark::DoNotOptimize(page.value->Data);
    }
}

void roundtripBare(benchmark::State& state) {
    Stack& s = stack();
    // Emptied first so that the log can only show what the load below sends.
    s.service->clearRequests();
    QCoro::waitFor(s.sync->LoadJobs(0, Sync::JobsRequest(s.globals.Request)));
    if (s.service->requests().isEmpty()) {
        state.SkipWithError("LoadJobs sent nothing");
        return;
    }
    // Taken from the last logged request, so the GetJobs post has to be the final thing LoadJobs
    // sends.
    const QByteArray body = s.service->requests().last().body;
    QNetworkRequest request(QUrl(s.service->mainUrl().toString() + QStringLiteral("api/Jobs/GetJobs")));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("AuthToken", json::write(s.token));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // One manager serves the whole loop, so its connection can be reused between posts.
    QNetworkAccessManager nam;
    qint64 answer = 0;
    for (auto _ : state) {
        QNetworkReply* reply = nam.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray text = reply->readAll();
        if (reply->error() != QNetworkReply::NoError || text.isEmpty()) {
            state.SkipWithError("the bare request failed");
            reply->deleteLater();
            return;
        }
        answer = text.size();
        reply->deleteLater();
        benchmark::DoNotOptimize(text);
    }
    state.counters["answer_bytes"] = double(answer);
}

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}
    bool ReportContext(const Context& c) override { return m_inner->ReportContext(c); }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Times are per iteration in the benchmark's own unit; the ratio holds because both are
        // registered in microseconds.
        for (const Run& r : runs) m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        m_inner->ReportRuns(runs);
    }
    void Finalize() override {
        m_inner->Finalize();
        const double ours = find("roundtrip/ours"), bare = find("roundtrip/bare");
        if (ours > 0 && bare > 0) {
            const double ratio = ours / bare;
            // 900 against 600 prints 1.50x and meets the target; 1200 against 600 prints 2.00x and
            // is above it, as is exactly 1.8.
            std::fprintf(stderr, "roundtrip/ours vs roundtrip/bare: %.2fx the bare time%s\n", ratio,
                         ratio < 1.8 ? "  (target met)" : "  (above target)");
        }
    }

private:
    // Matches by prefix because the library appends settings to the name, as in
    // "roundtrip/ours/min_time:1.000". A benchmark that was filtered out gives -1, and no ratio is
    // printed.
    double find(const std::string& prefix) const {
        for (const auto& [name, t] : m_times)
            if (name.rfind(prefix, 0) == 0) return t;
        return -1;
    }
    benchmark::BenchmarkReporter* m_inner;
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QGuiApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    disconnectSessionBus();
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.console.info=false"));
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistake and ends the
    // run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("roundtrip/bare", roundtripBare)->Unit(benchmark::kMicrosecond)->MinTime(1);
    benchmark::RegisterBenchmark("roundtrip/ours", roundtripOurs)->Unit(benchmark::kMicrosecond)->MinTime(1);
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
