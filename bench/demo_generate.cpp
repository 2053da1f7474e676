// How long the demo service takes to generate its company: the bulk of its start-up.
#include "demo/Api.h"
#include "demo/DataSet.h"

#include <benchmark/benchmark.h>

using namespace kelvaro::demo;

static DemoSettings settingsAt(double scale) {
    DemoSettings s;
    s.seed = 20160101;
    s.scale = scale;
    s.today = QDate(2026, 6, 15);
    s.utcOffsetMinutes = 120;
    return s;
}

// range(0): the scale in tenths (10 = the default company of 750 jobs).
static void demo_generate(benchmark::State& state) {
    const DemoSettings s = settingsAt(double(state.range(0)) / 10.0);
    for (auto _ : state) {
        DataSet data(s);
        benchmark::DoNotOptimize(data.jobs.data());
    }
    state.counters["jobs"] = double(DataSet(s).jobs.size());
}
BENCHMARK(demo_generate)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The company plus the route table, as DemoService builds them before it listens.
static void demo_api(benchmark::State& state) {
    const DemoSettings s = settingsAt(1.0);
    for (auto _ : state) {
        Api api(s);
        benchmark::DoNotOptimize(&api);
    }
}
BENCHMARK(demo_api)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
