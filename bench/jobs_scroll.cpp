// The jobs list scrolled from top to bottom over 10,000 jobs held by its model, in the app's own
// screen offscreen: the time to produce each frame (layout, delegates filled or reused, render),
// beside the same list and model with a delegate of one plain text of the same row height.
// Reports the median and 99th percentile per list, the ratio of the medians, and how many job
// delegates were ever made against the rows the viewport shows.
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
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
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// Brings in the static QML module that holds Main.qml and the app's screens.
Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

constexpr int JobCount = 10000;
constexpr qreal Step = 240; // pixels scrolled per frame

// Waits with the event loop running, which the screen's loading, the toast and the list's
// delegates depend on.
void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Apart from the random ids, every field follows from the index, so each run scrolls over the same
// mix of rows.
QList<Job> manyJobs() {
    QList<Job> jobs;
    jobs.reserve(JobCount);
    const QDate first(2026, 1, 5);
    User op;
    op.FirstName = QStringLiteral("Lerato");
    op.LastName = QStringLiteral("Nkosi");
    const JobStatus statuses[] = {JobStatus::OperatorNotStarted, JobStatus::OperatorInProgress,
                                  JobStatus::OperatorReview, JobStatus::OperatorSignedOff,
                                  JobStatus::JobClosed};
    for (int i = 0; i < JobCount; ++i) {
        Job j;
        j.Id = QUuid::createUuid();
        // Every seventh job, starting with the first, has a null site id and, below, no site name,
        // so rows without a site are scrolled too.
        j.SiteID = i % 7 ? QUuid::createUuid() : QUuid();
        j.Reference = QStringLiteral("JOB-%1").arg(10000 + i);
        j.SiteName = i % 7 ? QStringLiteral("Hatfield School %1").arg(i % 40) : QString();
        j.ChecklistList =
            QStringList{QStringLiteral("Site Safety Inspection"), QStringLiteral("Stock Count")};
        // Jobs 0 to 5 fall on 5 January, 6 to 11 on the next day, and so on; 10,000 jobs cover
        // 1667 days.
        const QDate day = first.addDays(i / 6); // a header every six jobs
        // The parts come from a real calendar day and the hours run from 8 to 16, so the
        // dereferenced result is valid. The hours wrap every nine jobs and thus don't rise
        // steadily within a day.
        j.ExpectedStartDate = *DateTimeOffset::fromParts(day.year(), day.month(), day.day(), 8 + i % 9, 30);
        j.JobStatus = statuses[i % 5];
        // 37 and 100 share no factor, so a hundred jobs in a row show each value from 0 to 99
        // once: 0, 37, 74, 11 and so on.
        j.PercentageComplete = (i * 37) % 100;
        j.PriorityID = JobPriorityID(1 + i % 4);
        j.AdHoc = i % 19 == 0;
        j.Pending = i % 23 == 0;
        // The jobs left without an operator are those with index 0, 5, 10 and so on, the same ones
        // that got the status OperatorNotStarted above.
        if (i % 5) j.Operators = QList<User>{op};
        jobs.append(j);
    }
    return jobs;
}

// The app's window with the jobs screen open over 10,000 jobs, and a plain list beside it.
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
    JobsForm* form = nullptr;
    QQuickItem* jobsScene = nullptr;
    QQuickItem* jobsList = nullptr;
    QQuickItem* plainList = nullptr;
    qreal rowHeight = 0;
    int visibleRows = 0;

    Stage() {
        // Nothing can be measured without the store, so a failure ends the process here with its
        // reason.
        if (!store.opened()) qFatal("cannot open the record store: %s", qPrintable(store.opened().error));
        platform.networkReachable = false; // the jobs come from below, not from a service
        // Software rendering is the default; setting the variable leaves the choice of backend to
        // Qt. Either way it has to be settled before the first window is made.
        if (qEnvironmentVariableIsEmpty("KELVARO_BENCH_RHI"))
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
        // Leaves window null when Main.qml gave no window, which main checks before it registers
        // anything.
        if (!window) return;
        window->resize(390, 780);
        auto* container = window->findChild<QQuickItem*>(QStringLiteral("sceneHost"));
        host->setContainer(container);
        shell->managerForm().ShowNav();

        shell->scenes().OpenAlone(scene::Jobs);
        form = qobject_cast<JobsForm*>(shell->scenes().Form(scene::Jobs));
        jobsScene = qobject_cast<QQuickItem*>(shell->scenes().Item(scene::Jobs));
        // The screen's own opening work has to be over before the test rows are put in below.
        while (form->busy())
            spin(10);
        spin(2600); // the "No internet connection" toast fades
        form->pnlScroll()->setRows(manyJobs());
        jobsList = jobsScene->findChild<QQuickItem*>(QStringLiteral("pnlScroll"));
        // Gives the view time to build delegates for the new rows; the height measured below is
        // taken from them.
        spin(300);
        window->grabWindow();

        // The rows the viewport shows, and their mean height, give the plain list its rows.
        qreal total = 0;
        int n = 0;
        for (QQuickItem* d : delegates()) {
            // Delegates that exist but are hidden would distort the mean height.
            if (!d->isVisible()) continue;
            total += d->height();
            ++n;
        }
        // Heights of 100, 100 and 130 give 110; without a visible delegate 120 stands in, which
        // also keeps the division below away from zero.
        rowHeight = n ? total / n : 120;
        // One more than the rounded-up quotient, because the viewport can cut a row at both ends:
        // 700 / 110 is 6.4, rounded up to 7, plus 1 is 8.
        visibleRows = int(std::ceil(jobsList->height() / rowHeight)) + 1;

        QQmlComponent plain(engine.get());
        plain.setData(R"(
            import QtQuick
            ListView {
                anchors.fill: parent
                reuseItems: true
                cacheBuffer: 400
                clip: true
                property real rowHeight: 120
                delegate: Text {
                    required property string txtRef
                    width: ListView.view.width
                    height: ListView.view.rowHeight
                    text: txtRef
                }
            })",
                      QUrl());
        // The item is made first and completed last, so the row height, the model and the parent
        // that its anchors refer to are set before the view fills itself.
        plainList = qobject_cast<QQuickItem*>(plain.beginCreate(engine->rootContext()));
        // Gives each plain row the mean height of a job row, so one step brings about as many new
        // rows into view in either list.
        plainList->setProperty("rowHeight", rowHeight);
        plainList->setProperty("model", QVariant::fromValue<QObject*>(form->pnlScroll()));
        plainList->setParentItem(jobsList->parentItem());
        plainList->setPosition(jobsList->position());
        plainList->setSize(jobsList->size());
        plainList->setZ(jobsList->z());
        plainList->setVisible(false);
        plain.completeCreate();
    }

    ~Stage() {
        // Its visual parent doesn't own it, so it is deleted here, ahead of the engine.
        delete plainList;
        if (shell) shell->scenes().CloseAllNow();
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
    }

    // Picks the job rows out of the content item's children by the start of their object name, so
    // other items the view keeps there aren't counted.
    QList<QQuickItem*> delegates() const {
        auto* content = jobsList->property("contentItem").value<QQuickItem*>();
        QList<QQuickItem*> out;
        for (QQuickItem* child : content->childItems())
            if (child->objectName().startsWith(QLatin1String("pnlJob-"))) out.append(child);
        return out;
    }

    // What one pass over a list yields. The two delegate counts stay 0 when counting is off.
    struct Run {
        std::vector<double> frameMs;
        int made = 0;      // distinct delegates ever seen
        int mostAlive = 0; // delegates alive at once
    };

    // From the top to the bottom of one list, one fixed step per frame.
    Run scroll(QQuickItem* list, bool countDelegates) {
        // Hides the other list, so that a frame's time holds the work of one list only.
        jobsList->setVisible(list == jobsList);
        plainList->setVisible(list == plainList);
        list->setProperty("contentY", list->property("originY"));
        window->grabWindow();
        Run run;
        QSet<QQuickItem*> seen;
        QElapsedTimer t;
        // The loop normally ends at the bottom of the list; the limit stops it if the view never
        // reports its end. At 120 pixels a row, 10,000 jobs need about 5000 steps.
        for (int frame = 0; frame < 200000; ++frame) {
            if (list->property("atYEnd").toBool()) break;
            // Reads the position back each time instead of adding up steps, so an adjustment made
            // by the view itself carries over.
            const qreal y = list->property("contentY").toReal() + Step;
            t.start();
            list->setProperty("contentY", y);
            window->grabWindow();
            run.frameMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Counted after the frame's time has been stored, so the bookkeeping doesn't slow the
            // measured frames.
            if (countDelegates) {
                const auto now = delegates();
                run.mostAlive = std::max(run.mostAlive, int(now.size()));
                // Reused delegates keep their address and are counted once; a made count far above
                // the rows in view would mean that rows are being built anew.
                for (QQuickItem* d : now)
                    seen.insert(d);
            }
        }
        run.made = int(seen.size());
        return run;
    }
};

Stage* g_stage = nullptr;
std::map<std::string, double> g_medians;

// Nearest rank on a sorted copy: the median of 4 values is the second (ceil(2) - 1 = index 1), and
// the 99th percentile of 50 is the last. p must be above 0, or the index would fall below the
// start.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

void scrollList(benchmark::State& state, bool jobEntries) {
    // Dereferenced without a test: main sets the pointer before it registers the benchmarks and
    // returns early when the screen failed to load.
    Stage& s = *g_stage;
    for (auto _ : state) {
        const Stage::Run run = s.scroll(jobEntries ? s.jobsList : s.plainList, jobEntries);
        double total = 0;
        for (double ms : run.frameMs)
            total += ms;
        // Reports the sum of the frame times in seconds as manual time, which leaves out the setup
        // and the counting between frames.
        state.SetIterationTime(total / 1000);
        const double median = percentile(run.frameMs, 0.5);
        // Kept beyond the run, because main needs both medians for the ratio.
        g_medians[jobEntries ? "entries" : "plain"] = median;
        state.counters["frames"] = double(run.frameMs.size());
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = percentile(run.frameMs, 0.99);
        if (jobEntries) {
            state.counters["delegates_made"] = run.made;
            state.counters["delegates_alive_max"] = run.mostAlive;
            state.counters["rows_in_view"] = s.visibleRows;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // This and the test mode come before QGuiApplication, so the application starts with both in
    // effect.
    disconnectSessionBus();
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.*=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Built after app and destroyed before it, as its window and engine need a living application.
    Stage stage;
    if (!stage.window || !stage.jobsList) {
        std::fprintf(stderr, "jobs_scroll: the jobs screen could not be loaded\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::RegisterBenchmark("jobs_scroll/plain_text", scrollList, false)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("jobs_scroll/job_entries", scrollList, true)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    // A filter on the command line may have run only one of the lists; then there is no ratio to
    // print. The last test keeps the division away from zero.
    if (g_medians.count("plain") && g_medians.count("entries") && g_medians["plain"] > 0) {
        const double ratio = g_medians["entries"] / g_medians["plain"];
        // Goes to stderr, so stdout carries just the benchmark's own report.
        std::fprintf(stderr, "job entries vs plain text: median %.2fx the floor%s\n", ratio,
                     ratio < 2 ? "  (target met)" : "  (above target)");
    }
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
