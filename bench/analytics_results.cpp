// 100,000 analytics rows from the answer's bytes to the first frame of the results list in the
// app's analytics screen (offscreen), beside our decode alone of the same bytes in the same run.
// Reports the ratio of the two, the resident memory growth of the shown result against the
// document's size, and how many row delegates the view made.
#include "DecodeCorpus.h"

#include "records/json/Json.h"
#include "screens/analytics/AnalyticsForm.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"
#include "testing/FakePlatform.h"
#include "testing/FakePlatformServices.h"
#include "testing/TempStore.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QQmlComponent>
#include <QtQml/QQmlExtensionPlugin>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// Links the static QML module's plugin into this executable; nothing else here refers to it by
// symbol.
Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

constexpr int Rows = 100'000;
constexpr qreal Step = 240;      // pixels scrolled per frame
// A cap on the run, as 100,000 rows would take far longer: 3000 frames of 240 pixels are 720,000
// pixels, or 11,250 rows of 64 pixels.
constexpr int ScrollFrames = 3000; // about 11,000 rows

// Built on the first call and kept until the process ends, so every benchmark decodes the same
// bytes. The padding is there because simdjson may read past the end of the text.
const simdjson::padded_string& document() {
    static const simdjson::padded_string text(bench::analyticsDocument(Rows));
    return text;
}

// Keeps the event loop turning for at least this long, so timers and animations go on, which a
// plain sleep would hold up.
void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// Hands free heap pages back to the system first; otherwise new rows could settle in memory that
// already counts as resident, and the growth would look too small. If the file can't be opened,
// the old peak stays in force.
void resetPeak() {
    malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear); // the peak resident size starts again from the current one
        std::fclose(clear);
    }
}

// The app's window with the analytics screen open on a table question.
struct Stage {
    TempStore store;
    FakePlatform platform;
    FakePlatformServices services;
    QmlWidgetKit kit{nullptr};
    Globals globals;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    QQuickWindow* window = nullptr;
    AnalyticsForm* form = nullptr;
    QQuickItem* list = nullptr;
    QQuickItem* plain = nullptr;
    Question question;

    Stage() {
        platform.networkReachable = false; // the rows come from below, not from a service
        // The renderer has to be picked before the first window exists. The software one needs no
        // GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Kelvarolead/MaterialIcons-Regular.ttf"));
        QmlWidgetKit::setInstance(&kit);
        shell = std::make_unique<Shell>(
            platform, services, kit, [this] { kit.DismissFront(); }, globals);
        engine = std::make_unique<QQmlApplicationEngine>();
        host = std::make_unique<QmlSceneHost>(*engine);
        shell->setSceneHost(host.get());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        // Returning here leaves form null, which Shown and Scroll test before they touch the
        // stage.
        if (!window) return;
        window->resize(390, 780);
        // The container is an item inside Main.qml, so the host can get it only after the load,
        // and needs it before a scene is opened.
        host->setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
        shell->scenes().OpenAlone(scene::Analytics);
        form = qobject_cast<AnalyticsForm*>(shell->scenes().Form(scene::Analytics));
        // Opening the screen starts work that ends in the event loop; the loop here lets it finish
        // before anything is measured.
        while (form->busy())
            spin(10);
        spin(2600); // the "No internet connection" toast fades
        question.QuestionTypeId = QuestionTypeId::RAG;
        question.Summary = QStringLiteral("Condition");
        auto* item = qobject_cast<QQuickItem*>(shell->scenes().Item(scene::Analytics));
        list = item->findChild<QQuickItem*>(QStringLiteral("pnlResultsList"));
        // Rendering a frame runs the pending layout, so the position and size copied from the list
        // below are laid out ones.
        window->grabWindow();

        // The floor: the same list and model with one plain text a row of the same height.
        QQmlComponent plainComponent(engine.get());
        plainComponent.setData(R"(
            import QtQuick
            ListView {
                reuseItems: true
                cacheBuffer: 400
                clip: true
                delegate: Text {
                    required property string txtJob
                    width: ListView.view.width
                    height: 64
                    text: txtJob
                }
            })",
                               QUrl());
        // Creation is split in two: beginCreate makes the item, then the model, parent and
        // geometry are set, and completeCreate lets the view build its delegates with all of that
        // in place.
        plain = qobject_cast<QQuickItem*>(plainComponent.beginCreate(engine->rootContext()));
        // Both lists read the same model object, so the difference between them lies in the
        // delegates.
        plain->setProperty("model", QVariant::fromValue<QObject*>(form->pnlResultsList()));
        plain->setParentItem(list->parentItem());
        plain->setPosition(list->position());
        plain->setSize(list->size());
        plain->setZ(list->z() + 1);
        plain->setVisible(false);
        plainComponent.completeCreate();
    }

    // Frame times from the top, one fixed step a frame.
    std::vector<double> scroll(QQuickItem* view) {
        // Only the plain list is switched, and it lies above the result list, which itself stays
        // visible in both cases.
        plain->setVisible(view == plain);
        // A ListView's content need not begin at 0, so the top is taken from originY.
        view->setProperty("contentY", view->property("originY"));
        // Renders the jump back to the top before the clock is used, keeping it out of the first
        // sample.
        window->grabWindow();
        std::vector<double> ms;
        QElapsedTimer t;
        for (int frame = 0; frame < ScrollFrames && !view->property("atYEnd").toBool(); ++frame) {
            const qreal y = view->property("contentY").toReal() + Step;
            t.start();
            view->setProperty("contentY", y);
            // Grabbing renders synchronously, so layout, delegate work and drawing all end before
            // the clock is read; the copy into an image is part of the time as well.
            window->grabWindow();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        plain->setVisible(false);
        return ms;
    }

    ~Stage() {
        // The visual parent doesn't own the plain list, so it is deleted by hand, while the engine
        // that made it still exists. After an early return from the constructor it is null and the
        // delete does nothing.
        delete plain;
        if (shell) shell->scenes().CloseAllNow();
        // Reset explicitly, because the members' own order would destroy the host before the
        // engine. This way the window and its items go while the host and the shell still exist.
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
    }

    // Counts the row delegates that exist at this moment, in view or not, by their object name;
    // other children of the content item add 0.
    int delegates() const {
        auto* content = list->property("contentItem").value<QQuickItem*>();
        int n = 0;
        for (QQuickItem* child : content->childItems())
            n += child->objectName() == QLatin1String("Result");
        return n;
    }
};

// Points at main's local Stage while the benchmarks run. They are free functions and reach the
// screen through it.
Stage* stage = nullptr;

// On a decode error the benchmark is marked as skipped and an empty list comes back, so the caller
// can go on without a check of its own.
QList<AnalyticsResult> decode(benchmark::State& state) {
    auto r = json::read<QList<AnalyticsResult>>(simdjson::padded_string_view(document()));
    if (!r) {
        state.SkipWithError(r.error().toString().toStdString().c_str());
        return {};
    }
    return std::move(r.value());
}

void Decode(benchmark::State& state) {
    for (auto _ : state) {
        QList<AnalyticsResult> rows = decode(state);
        benchmark::DoNotOptimize(rows);
        // The rows are moved into a local that dies inside the pause. What is left in rows is
        // empty, so its own destruction after the clock resumes costs next to nothing.
        state.PauseTiming();
        { auto gone = std::move(rows); } // freeing is not decoding
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}

void Shown(benchmark::State& state) {
    if (!stage || !stage->form) {
        state.SkipWithError("the analytics screen did not open");
        return;
    }
    double peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Showing an empty result and rendering it drops the rows of the previous round; without
        // that the baseline would already contain them and the growth would come out near zero.
        stage->form->ShowReceived(AnalyticsType::Table, stage->question, {});
        stage->window->grabWindow();
        resetPeak();
        // Taken after the trim and the peak reset, so the peak and the kept size are both measured
        // from this point.
        const long before = statusKb("VmRSS");
        state.ResumeTiming();

        // The timed part covers decoding, handing the rows to the model and the first frame, which
        // is what the ratio compares with Decode.
        stage->form->ShowReceived(AnalyticsType::Table, stage->question, decode(state));
        stage->window->grabWindow(); // the first frame with the rows

        state.PauseTiming();
        const double kb = double(document().size()) / 1024.0;
        // Both sides are in kB, so the result is a multiple of the document: 500,000 kB of growth
        // over a 250,000 kB document gives 2.0. Each round overwrites the last, so the counters
        // show the final one.
        peak = double(statusKb("VmHWM") - before) / kb;
        kept = double(statusKb("VmRSS") - before) / kb;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
    state.counters["rows"] = stage->form->pnlResultsList()->count();
    state.counters["delegates"] = stage->delegates();
    state.counters["peak_mem_x_doc"] = peak;
    state.counters["kept_mem_x_doc"] = kept;
}

// Filled by Scroll under "rows" and "plain", and read by the reporter once all runs are over.
std::map<std::string, double> g_medians;

// Sorts its own copy, so the caller's frame order is kept. With an even count it takes the upper
// of the two middle values: the third of four.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Scroll(benchmark::State& state, bool rows) {
    if (!stage || !stage->form) {
        state.SkipWithError("the analytics screen did not open");
        return;
    }
    // Shown normally leaves its rows in the model. When a filter has left it out, they are decoded
    // here, before the loop and outside the measured time.
    if (stage->form->pnlResultsList()->count() < Rows)
        stage->form->ShowReceived(AnalyticsType::Table, stage->question, decode(state));
    for (auto _ : state) {
        const std::vector<double> ms = stage->scroll(rows ? stage->list : stage->plain);
        double total = 0;
        for (double m : ms)
            total += m;
        // The benchmark uses manual time, in seconds: 3000 frames of 2 ms each are reported as 6
        // s. The reset to the top isn't part of it.
        state.SetIterationTime(total / 1000);
        g_medians[rows ? "rows" : "plain"] = median(ms);
        state.counters["frames"] = double(ms.size());
        state.counters["median_ms"] = median(ms);
        if (rows) state.counters["delegates"] = stage->delegates();
    }
}

// Forwards to the usual reporter and prints the shown time against the decode at the end.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // The inner reporter is borrowed and has to outlive this one; main keeps it in a unique_ptr
    // declared earlier.
    explicit RatioReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}
    bool ReportContext(const Context& c) override { return m_inner->ReportContext(c); }
    // Stores each run's time under its full name before passing it on. Both compared benchmarks
    // report in milliseconds, so their times can be divided directly.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        m_inner->ReportRuns(runs);
    }
    void Finalize() override {
        m_inner->Finalize();
        // The library adds the iteration count and "real_time" to the registered name, so a change
        // of Iterations or UseRealTime in main has to be repeated here. A name that never ran
        // reads as 0 and its line is left out.
        const double d = m_times["analytics_results/decode/iterations:3/real_time"];
        const double s = m_times["analytics_results/shown/iterations:3/real_time"];
        if (d > 0 && s > 0) std::printf("shown / decode: %.2fx (target under 1.3x)\n", s / d);
        if (g_medians["plain"] > 0)
            std::printf("result rows scrolling vs plain text: median %.2fx the floor (target under 2x)\n",
                        g_medians["rows"] / g_medians["plain"]);
    }

private:
    benchmark::BenchmarkReporter* m_inner;
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    // Qt reads the variable when QGuiApplication is built, so it is set before; a platform chosen
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    disconnectSessionBus();
    // Moves Qt's standard paths to test locations, so a run stays away from a user's real settings
    // and data.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.*=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    document(); // made before anything is timed
    // Declared after app so that it is destroyed before it; windows and items must not outlive the
    // application object.
    Stage s;
    stage = &s;
    // Benchmarks run in the order of registration, so the scrolls come after Shown and find its
    // rows in the model.
    benchmark::RegisterBenchmark("analytics_results/decode", Decode)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("analytics_results/shown", Shown)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("analytics_results/scroll_plain", Scroll, false)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("analytics_results/scroll_rows", Scroll, true)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    stage = nullptr;
    benchmark::Shutdown();
    return 0;
}
