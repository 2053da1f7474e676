// One jobs page through the app's whole stack (request built, sent over loopback HTTP, answer
// decoded into records) beside a bare QNetworkAccessManager POST of the same bytes to the same route.
#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/DemoService.h"
#include "platform/FakePlatform.h"
#include "service/AdapterOnlineApi.h"
#include "service/RecordingWidgetKit.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/AppConfig.h"
#include "storage/RecordStore.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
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
    AuthToken token;

    Stack() {
        StoreOptions options;
        options.root = root.path();
        options.keychainService = QStringLiteral("kelvaro-bench");
        options.allowPlaintextTokenFallback = true;
        RecordStore::Open(options);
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
        AdapterLocal::Save(token);
        AdapterLocal::Save(service->api().data().users[0].user);
        AdapterFs::Save(service->api().data().company);
        api = std::make_unique<AdapterOnlineApi>(platform, kit);
    }
};

Stack& stack() {
    static Stack s;
    return s;
}

AdapterOnlineOptions jobsPage() {
    AdapterOnlineOptions o;
    o.RouteName = QStringLiteral("Jobs");
    o.RouteAction = QStringLiteral("GetJobs");
    Request r;
    r.Count = 40;
    r.DateFrom = QStringLiteral("01/01/2016");
    r.DateTo = QStringLiteral("31/12/2030");
    r.TagID = QList<QString>{QStringLiteral("")};
    r.SiteTagID = QList<QString>{QStringLiteral("")};
    r.Value = Values::Job;
    o.SetData(r);
    return o;
}

void roundtripOurs(benchmark::State& state) {
    Stack& s = stack();
    size_t bytes = 0;
    for (auto _ : state) {
        auto page = QCoro::waitFor(s.api->WebRequestLoad<RequestResult<QList<Job>>>(jobsPage()));
        if (!page || !page->Data || page->Data->isEmpty()) {
            state.SkipWithError("the page did not load");
            return;
        }
        benchmark::DoNotOptimize(page);
    }
    state.counters["answer_bytes"] = double(bytes);
}

void roundtripBare(benchmark::State& state) {
    Stack& s = stack();
    const QByteArray body = *jobsPage().BodyJson();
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
        if (m_times.count("roundtrip/ours") && m_times.count("roundtrip/bare") && m_times["roundtrip/bare"] > 0) {
            const double ratio = m_times["roundtrip/ours"] / m_times["roundtrip/bare"];
            std::fprintf(stderr, "roundtrip/ours vs roundtrip/bare: %.2fx the bare time%s\n", ratio,
                         ratio < 1.8 ? "  (target met)" : "  (above target)");
        }
    }

private:
    benchmark::BenchmarkReporter* m_inner;
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-bench-bus");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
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
