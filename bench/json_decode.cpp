// Decoding the service's largest answers: our reader against a bare simdjson traversal (the floor)
// and against QJsonDocument with a by-name mapping (what a plain Qt app does).
#include "DecodeCorpus.h"
#include "DecodeFloor.h"
#include "QJsonMapper.h"

#include "records/json/JsonRead.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace kelvaro;

namespace {

// Each benchmark decodes one of two generated documents repeatedly and reports the bytes it went
// through, from which the library derives bytes_per_second. RatioReporter collects that counter by
// benchmark name as runs finish and divides the rates pairwise in Finalize, so the names
// registered in main must begin with the strings passed to ratio. Memory is measured apart from
// the timed loop, for the analytics document through our reader only.
constexpr int AnalyticsRows = 100'000;
constexpr int PageJobs = 40;

// Built on the first call and kept, so every caller gets the same object; measureMemory relies on
// that by using its address as a key.
const simdjson::padded_string& analyticsText() {
    static const simdjson::padded_string text(bench::analyticsDocument(AnalyticsRows));
    return text;
}

const simdjson::padded_string& pageText() {
    static const simdjson::padded_string text(bench::jobsPageDocument(PageJobs));
    return text;
}

void floorTraversal(benchmark::State& state, const simdjson::padded_string& text) {
    for (auto _ : state) {
        size_t sink = 0;
        if (!bench::floorPass(text.data(), text.size(), sink)) {
            state.SkipWithError("floor traversal failed");
            return;
        }
        // Makes the compiler treat the sum as used, so the traversal cannot be dropped as dead
        // code.
        benchmark::DoNotOptimize(sink);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Resident memory growth while decoding once: the peak (parser buffers included) and what the
// decoded rows keep, each as a multiple of the document's size.
template <class T>
void measureMemory(benchmark::State& state, const simdjson::padded_string& text) {
    // The library may call a benchmark function several times while it settles the iteration
    // count. The map, one per T, keeps the ratios so that later calls only report them; a new
    // entry starts at zero, which means not yet measured.
    static std::map<const void*, std::pair<double, double>> done;
    auto& ratios = done[&text];
    if (ratios.first == 0) {
        // Hands free heap pages back to the kernel first. Otherwise the decode could reuse pages
        // already counted as resident, and its growth would look too small.
        malloc_trim(0);
        FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear) {
            std::fputs("5", clear); // resets the peak resident size to the current one
            std::fclose(clear);
        }
        const long before = bench::statusKb("VmRSS");
        {
            auto r = json::read<T>(simdjson::padded_string_view(text));
            // Both readings are taken while r is still alive, so the second one includes the
            // decoded rows.
            const long peak = bench::statusKb("VmHWM");
            const long after = bench::statusKb("VmRSS");
            const double kb = double(text.size()) / 1024.0;
            // For a document of 10,240 kB, a peak 15,360 kB above the start gives 1.5.
            ratios = {double(peak - before) / kb, double(after - before) / kb};
            benchmark::DoNotOptimize(r);
        }
        malloc_trim(0);
    }
    state.counters["peak_mem_x_doc"] = ratios.first;
    state.counters["kept_mem_x_doc"] = ratios.second;
}

// Frees decoded rows, with the allocator's deferred work for those frees: the millions of small blocks
// freed are merged on the next large request, which would otherwise be the next decode's first.
template <class T>
void freeRows(T&& rows) {
    { auto gone = std::move(rows); }
    std::free(std::malloc(4096));
}

template <class T>
void ours(benchmark::State& state, const simdjson::padded_string& text, bool withMemory) {
    for (auto _ : state) {
        auto r = json::read<T>(simdjson::padded_string_view(text));
        if (!r) {
            state.SkipWithError(r.error().toString().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r.value());
        // Freeing the rows is not decoding; both sides leave it out.
        state.PauseTiming();
        // The rows are destroyed inside this call, while the clock is stopped; r itself goes out
        // of scope only after timing resumes.
        freeRows(std::move(r));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    // Runs after the timed loop has ended, so this extra decode does not count towards the
    // throughput.
    if (withMemory) measureMemory<T>(state, text);
}

template <class T>
void qjson(benchmark::State& state, const simdjson::padded_string& text) {
    // Copied once, ahead of the loop, so the copy is not timed.
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    for (auto _ : state) {
        T out;
        if (!bench::decodeWithQJson(bytes, out)) {
            state.SkipWithError("QJsonDocument refused the document");
            return;
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        freeRows(std::move(out));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

using AnalyticsRows_t = QList<AnalyticsResult>;
using JobsPage_t = RequestResult<QList<Job>>;

// Forwards to the usual reporter and, at the end, prints our throughput against each baseline.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // The inner reporter is not owned and must outlive this object.
    explicit RatioReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}
    bool ReportContext(const Context& c) override { return m_inner->ReportContext(c); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end()) m_rates[r.benchmark_name()] = it->second.value;
            const auto peak = r.counters.find("peak_mem_x_doc");
            // Only runs that measured memory carry this counter, so the peak lines in Finalize
            // cover just those.
            if (peak != r.counters.end()) m_peaks[r.benchmark_name()] = peak->second.value;
        }
        m_inner->ReportRuns(runs);
    }
    void Finalize() override {
        m_inner->Finalize();
        ratio("decode_analytics/ours", "decode_analytics/floor", 0.5);
        ratio("decode_analytics/ours", "decode_analytics/qjson", 6.0);
        ratio("decode_jobs_page/ours", "decode_jobs_page/qjson", 0);
        for (const auto& [name, peak] : m_peaks)
            std::fprintf(stderr, "%s: peak resident growth %.2fx the document%s\n", name.c_str(), peak,
                         peak <= 2.0 ? "  (target met)" : "  (above target)");
    }

private:
    void ratio(const std::string& a, const std::string& b, double target) {
        const auto ia = find(a), ib = find(b);
        // A benchmark that was filtered out or failed has no rate, and its comparison is left out;
        // the test on ib also prevents a division by zero.
        if (ia < 0 || ib <= 0) return;
        // Rates of 900 and 1500 MB/s print 0.60x, which meets a target of 0.5. A target of 0
        // prints the ratio without a verdict.
        std::fprintf(stderr, "%s vs %s: %.2fx%s\n", a.c_str(), b.c_str(), ia / ib,
                     target > 0 ? (ia / ib >= target ? "  (target met)" : "  (below target)") : "");
    }
    double find(const std::string& prefix) const {
        // Matches by prefix because the library appends settings such as the minimum time or
        // iteration count to the registered name.
        for (const auto& [name, rate] : m_rates)
            if (name.rfind(prefix, 0) == 0) return rate;
        return -1;
    }
    benchmark::BenchmarkReporter* m_inner;
    std::map<std::string, double> m_rates;
    std::map<std::string, double> m_peaks;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The kernel is picked at run time for the CPU, while the on-demand front end is fixed when
    // each source is compiled, so the names can differ.
    std::fprintf(stderr, "simdjson kernel: %s; on-demand front end compiled for %s (ours), %s (floor)\n",
                 simdjson::get_active_implementation()->name().c_str(),
                 SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION), bench::floorFrontEnd());
    // Asking for the sizes also generates both documents here, before anything is timed.
    std::fprintf(stderr, "analytics document: %zu bytes (%.0f bytes a row); jobs page: %zu bytes\n",
                 analyticsText().size(), double(analyticsText().size()) / AnalyticsRows, pageText().size());

    benchmark::RegisterBenchmark("decode_analytics/ours",
                                 [](benchmark::State& s) { ours<AnalyticsRows_t>(s, analyticsText(), true); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("decode_analytics/floor",
                                 [](benchmark::State& s) { floorTraversal(s, analyticsText()); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("decode_analytics/qjson",
                                 [](benchmark::State& s) { qjson<AnalyticsRows_t>(s, analyticsText()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("decode_jobs_page/ours",
                                 [](benchmark::State& s) { ours<JobsPage_t>(s, pageText(), false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decode_jobs_page/qjson",
                                 [](benchmark::State& s) { qjson<JobsPage_t>(s, pageText()); })
        ->Unit(benchmark::kMicrosecond);

    // Declared before the RatioReporter that points to it, so it is destroyed after it.
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
