// One jobs page through the app's whole stack (request built, sent over loopback HTTP, answer
// decoded into records) beside a bare QNetworkAccessManager POST of the same bytes to the same route.
#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/DemoService.h"
#include "platform/FakePlatform.h"
#include "service/AdapterOnlineApi.h"
#include "service/RecordingWidgetKit.h"
#include "service/Sync.h"
#include "state/Globals.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/AppConfig.h"
#include "storage/RecordStore.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace kelvaro;

namespace {

struct Stack {
    QTemporaryDir root;
    std::unique_ptr<demo::DemoService> service;
    FakePlatform platform;
    RecordingWidgetKit kit;
    std::unique_ptr<AdapterOnlineApi> api;
    std::unique_ptr<Sync> sync;
    Globals globals;
    AuthToken token;

    Stack() {
        StoreOptions options;
        options.root = root.path();
        options.keychainService = QStringLiteral("kelvaro-bench");
        options.allowPlaintextTokenFallback = true;
        if (const WriteResult opened = RecordStore::Open(options); !opened)
            qFatal("cannot open the record store: %s", qPrintable(opened.error));
        demo::DemoSettings settings;
        settings.seed = 11;
        settings.today = QDate(2026, 12, 20);
        service = std::make_unique<demo::DemoService>(settings);
        service->start(0);
        AppConfig c = AppConfig::Current();
        c.MainServiceUrl = service->mainUrl().toString();
        c.AltServiceUrl = service->altUrl().toString();
        c.ReportingServiceUrl = service->reportUrl().toString();
        AppConfig::SetCurrent(c);
        token = service->api().issueToken(0, platform.uniqueId);
        const bool stored = QCoro::waitFor(AdapterLocal::SaveToken(token)) &&
                            AdapterLocal::Save(service->api().data().users[0].user) &&
                            AdapterFs::Save(service->api().data().company);
        if (!stored) qFatal("cannot store the registration");
        api = std::make_unique<AdapterOnlineApi>(platform, kit);
        globals.StartUp(Globals::Today());
        globals.Request.DateFrom = QString(Globals::AllDatesMarker);
        sync = std::make_unique<Sync>(*api, kit, platform, globals);
    }
};

Stack& stack() {
    static Stack s;
    return s;
}

// The first page of the jobs list as the jobs screen asks for it: Sync.LoadJobs builds the request
// from the filter, shows the spinner, sends, decodes and appends to Sync.jobs.
void roundtripOurs(benchmark::State& state) {
    Stack& s = stack();
    for (auto _ : state) {
        s.sync->jobs.clear();
        const auto page = QCoro::waitFor(s.sync->LoadJobs());
        if (page.failed() || s.sync->jobs.isEmpty()) {
            state.SkipWithError("the page did not load");
            return;
        }
        benchmark::DoNotOptimize(s.sync->jobs);
    }
}

void roundtripBare(benchmark::State& state) {
    Stack& s = stack();
    s.service->clearRequests();
    s.sync->jobs.clear();
    QCoro::waitFor(s.sync->LoadJobs());
    if (s.service->requests().isEmpty()) {
        state.SkipWithError("LoadJobs sent nothing");
        return;
    }
    const QByteArray body = s.service->requests().last().body;
    QNetworkRequest request(QUrl(s.service->mainUrl().toString() + QStringLiteral("api/Jobs/GetJobs")));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("AuthToken", json::write(s.token));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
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
        for (const Run& r : runs) m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        m_inner->ReportRuns(runs);
    }
    void Finalize() override {
        m_inner->Finalize();
        const double ours = find("roundtrip/ours"), bare = find("roundtrip/bare");
        if (ours > 0 && bare > 0) {
            const double ratio = ours / bare;
            std::fprintf(stderr, "roundtrip/ours vs roundtrip/bare: %.2fx the bare time%s\n", ratio,
                         ratio < 1.8 ? "  (target met)" : "  (above target)");
        }
    }

private:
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-bench-bus");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.console.info=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("roundtrip/bare", roundtripBare)->Unit(benchmark::kMicrosecond)->MinTime(1);
    benchmark::RegisterBenchmark("roundtrip/ours", roundtripOurs)->Unit(benchmark::kMicrosecond)->MinTime(1);
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
