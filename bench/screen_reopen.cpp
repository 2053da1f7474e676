// What each screen keeps after it closes: the app's window offscreen (software renderer) against the
// demo service in this process, with the demo manager registered. Each screen is opened and closed
// once to warm up (its QML compiled, its lookups downloaded), then 20 times; the resident set and the
// live QObjects by class are taken after the warm-up and after the 20th close, each time with the
// events processed, the QML garbage collected, the deferred deletes run and the heap's free pages
// handed back (malloc_trim, so that a freed page does not count as kept). Beside the screens, the
// same cycles of a plain one-text item made and deleted in the same window (the floor).
// The goal is no growth beyond 2 MB per screen; the summary says "met" or "above" for each, and
// lists the classes whose live objects grew.
#include "demo/DemoService.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/checklists/PDFData.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"
#include "storage/AppConfig.h"
#include "testing/DemoOnLoopback.h"
#include "testing/FakePlatform.h"
#include "testing/FakePlatformServices.h"
#include "testing/ServiceFixture.h"
#include "testing/TempStore.h"

#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

// Qt's own hooks for tools that follow every QObject (QtCore exports the table; the indices are
// fixed by its version 1 layout: 3 is an object made, 4 one destroyed).
extern quintptr Q_DECL_IMPORT qtHookData[];

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

constexpr int Cycles = 20;
constexpr double GoalMB = 2.0;

// ---- live objects ----

std::mutex g_liveLock;
long g_made = 0; // objects made since the start
std::unordered_set<QObject*>* g_live = nullptr;

void objectMade(QObject* o) {
    const std::lock_guard lock(g_liveLock);
    ++g_made;
    if (g_live) g_live->insert(o);
}
void objectGone(QObject* o) {
    const std::lock_guard lock(g_liveLock);
    if (g_live) g_live->erase(o);
}

void followObjects() {
    g_live = new std::unordered_set<QObject*>;
    qtHookData[3] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[4] = reinterpret_cast<quintptr>(&objectGone);
}

// Live objects by class, the QML types under their own names (Type_QMLTYPE_12 is Type).
std::map<std::string, int> liveByClass() {
    std::map<std::string, int> out;
    const std::lock_guard lock(g_liveLock);
    if (!g_live) return out;
    for (QObject* o : *g_live) {
        std::string name = o->metaObject()->className();
        if (const auto cut = name.find("_QML"); cut != std::string::npos) name.resize(cut);
        ++out[name];
    }
    return out;
}

// The allocator's bytes in use: what the C++ side holds, apart from mapped pages (the JS heap).
double heapMB() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int openFiles() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// ---- the app's window against the demo service ----

struct App {
    TempStore store{true};
    AppConfig baseConfig = AppConfig::Current();
    std::unique_ptr<demo::DemoService> service;
    FakePlatform platform;
    FakePlatformServices services;
    QmlWidgetKit kit{nullptr};
    Globals globals;
    AuthToken token;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    QQuickWindow* window = nullptr;
    QQuickItem* container = nullptr;
    QString error;

    App() {
        if (!store.opened()) {
            error = QStringLiteral("the record store did not open: ") + store.opened().error;
            return;
        }
        service = startDemoService(todaysDemoSettings(), &error);
        if (!service) return;
        useDemoService(*service);
        if (const WriteResult r = registerDemoManager(*service, platform.uniqueId, token); !r) {
            error = QStringLiteral("registration failed: ") + r.error;
            return;
        }
        useTestCulture();
        globals.StartUp(Globals::Today());
        filterAllDates(globals);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QmlWidgetKit::setInstance(&kit);
        shell = std::make_unique<Shell>(
            platform, services, kit, [this] { kit.DismissFront(); }, globals);
        engine = std::make_unique<QQmlApplicationEngine>();
        host = std::make_unique<QmlSceneHost>(*engine);
        shell->setSceneHost(host.get());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kelvarolead/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        if (!window) {
            error = QStringLiteral("the main window did not load");
            return;
        }
        window->resize(390, 780);
        container = window->findChild<QQuickItem*>(QStringLiteral("sceneHost"));
        host->setContainer(container);
        shell->managerForm().EnableNav(true);
        shell->managerForm().ShowNav();
    }

    ~App() {
        if (shell) {
            finishRequests(shell->sync().adapterOnlineApi);
            shell->scenes().CloseAllNow();
        }
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
        service.reset();
        AppConfig::SetCurrent(baseConfig);
    }

    SceneManager& scenes() { return shell->scenes(); }

    // Waits for the screen's routines and lets it lay out and draw.
    bool settled(const QString& id) {
        SceneForm* form = scenes().Form(id);
        const bool done = waitFor([form] { return !form || !form->busy(); });
        spin(60);
        window->grabWindow();
        return done;
    }

    // Everything a closed screen left to the event loop, the QML heap and the allocator, done.
    void quiesce() {
        service->clearRequests(); // the demo's log of what it was asked, not the app's
        for (int i = 0; i < 3; ++i) {
            finishRequests(shell->sync().adapterOnlineApi);
            spin(100);
            engine->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        malloc_trim(0);
    }
};

App* g_app = nullptr;

// ---- the screens ----

struct ScreenCase {
    std::string name;
    std::function<bool(App&)> prepare; // once, before the warm-up: what the screen is opened over
    std::function<bool(App&)> open;    // false when it did not open
    std::function<void(App&)> close;
};

template <class Form> Form* formOf(App& a, const QString& id) { return qobject_cast<Form*>(a.scenes().Form(id)); }

bool openAlone(App& a, const QString& id) {
    a.scenes().OpenAlone(id);
    return a.scenes().IsOpen(id) && a.settled(id);
}
bool openOnTop(App& a, const QString& id, SceneArgument with = {}) {
    a.scenes().OpenOnTop(id, std::move(with));
    return a.scenes().IsOpen(id) && a.settled(id);
}
void closeScene(App& a, const QString& id) {
    a.scenes().Close(id);
    spin(30);
}

// What the screens opened on top are opened for, found once in the demo company.
struct Chosen {
    std::optional<Job> job;                 // started, with checklists
    std::optional<JobDetail> detail;        // its detail
    std::optional<ChecklistException> checklist; // a started checklist of it
    std::shared_ptr<FileDownload> document; // a report of that checklist
};
Chosen g_chosen;

bool chooseJob(App& a) {
    if (g_chosen.job) return true;
    if (!openAlone(a, scene::Jobs)) return false;
    auto* jobs = formOf<JobsForm>(a, scene::Jobs);
    if (!jobs) return false;
    for (const Job& j : jobs->jobList())
        if (j.JobStatus != JobStatus::OperatorNotStarted && j.ChecklistList && !j.ChecklistList->isEmpty()) {
            g_chosen.job = j;
            break;
        }
    return g_chosen.job.has_value();
}

int startedChecklistRow(ChecklistsForm* f) {
    const auto& rows = f->pnlScroll()->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].Status != qint32(ChecklistStatus::NotStarted)) return i;
    return -1;
}

// The checklists screen alone, on a tab with started checklists.
ChecklistsForm* allChecklists(App& a) {
    a.scenes().CloseAllNow();
    if (!openAlone(a, scene::Checklists)) return nullptr;
    auto* f = formOf<ChecklistsForm>(a, scene::Checklists);
    if (f && startedChecklistRow(f) < 0) {
        f->SelectStatus(2); // the started ones' tab
        a.settled(scene::Checklists);
    }
    return f;
}

std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> out;
    // The side menu's screens, each opened alone.
    const std::vector<std::pair<std::string, QString>> menu = {
        {"dashboard", scene::Home}, {"jobs", scene::Jobs},         {"checklists", scene::Checklists},
        {"alerts", scene::Alerts},  {"sites", scene::Sites},       {"analytics", scene::Analytics},
        {"stock", scene::Items},
    };
    for (const auto& [name, id] : menu)
        out.push_back({name, [](App& a) { a.scenes().CloseAllNow(); return true; },
                       [id](App& a) { return openAlone(a, id); }, [id](App& a) { closeScene(a, id); }});
    // Those opened on top of the jobs screen.
    const auto overJobs = [](App& a) {
        a.scenes().CloseAllNow();
        return chooseJob(a) && (a.scenes().IsOpen(scene::Jobs) || openAlone(a, scene::Jobs));
    };
    for (const auto& [name, id] : std::vector<std::pair<std::string, QString>>{
             {"settings", scene::Settings}, {"about", scene::About}, {"filter", scene::Filter}})
        out.push_back({name, overJobs, [id](App& a) { return openOnTop(a, id); },
                       [id](App& a) { closeScene(a, id); }});
    out.push_back({"reassign", overJobs,
                   [](App& a) {
                       return openOnTop(a, scene::Selection, ChooseUser{[](const DeviceUser&) {}});
                   },
                   [](App& a) { closeScene(a, scene::Selection); }});
    out.push_back({"job_detail",
                   [overJobs](App& a) {
                       if (!overJobs(a)) return false;
                       if (!g_chosen.detail) {
                           Loaded<JobDetail> d = QCoro::waitFor(a.shell->sync().LoadJobDetails(g_chosen.job->Id));
                           if (d.get()) g_chosen.detail = *d.value;
                       }
                       return g_chosen.detail.has_value();
                   },
                   [](App& a) { return openOnTop(a, scene::Detail, DetailOfJob{*g_chosen.detail}); },
                   [](App& a) { closeScene(a, scene::Detail); }});
    out.push_back({"job_checklists", overJobs,
                   [](App& a) { return openOnTop(a, scene::Checklists, ChecklistsOfJob{*g_chosen.job}); },
                   [](App& a) { closeScene(a, scene::Checklists); }});
    // The reports panel of a started checklist, on the checklists screen.
    out.push_back({"reports",
                   [](App& a) {
                       auto* f = allChecklists(a);
                       return f && startedChecklistRow(f) >= 0;
                   },
                   [](App& a) {
                       auto* f = formOf<ChecklistsForm>(a, scene::Checklists);
                       if (!f) return false;
                       f->OnChecklistSelected(startedChecklistRow(f));
                       const bool shown = waitFor([f] { return f->pnlReports() && !f->busy(); });
                       spin(60);
                       a.window->grabWindow();
                       return shown;
                   },
                   [](App& a) {
                       if (auto* f = formOf<ChecklistsForm>(a, scene::Checklists)) f->CloseReports();
                       spin(30);
                   }});
    // The viewer, over the checklists screen, on a report downloaded once.
    out.push_back({"viewer",
                   [](App& a) {
                       auto* f = allChecklists(a);
                       if (!f) return false;
                       if (g_chosen.document) return true;
                       const int row = startedChecklistRow(f);
                       if (row < 0) return false;
                       f->OnChecklistSelected(row);
                       if (!waitFor([f] { return f->pnlReports() && !f->busy(); })) return false;
                       g_chosen.checklist = f->pnlScroll()->at(row);
                       for (int i = 0; i < f->pnlReportList()->rowCount(); ++i)
                           if (!f->pnlReportList()->at(i).FilterOnDate) {
                               f->OnReportSelected(i);
                               break;
                           }
                       if (!waitFor([&a] { return a.scenes().IsOpen(scene::PdfViewer); })) return false;
                       g_chosen.document = a.globals.fileChecklistPdf;
                       closeScene(a, scene::PdfViewer);
                       f->CloseReports();
                       return g_chosen.document != nullptr;
                   },
                   [](App& a) {
                       if (!openOnTop(a, scene::PdfViewer, ReportOfChecklist{*g_chosen.checklist, g_chosen.document}))
                           return false;
                       auto* viewer = formOf<PDFData>(a, scene::PdfViewer);
                       return viewer && viewer->pageCount() > 0;
                   },
                   [](App& a) { closeScene(a, scene::PdfViewer); }});
    return out;
}

// The floor: a plain item of one text made in the same place and deleted, as a screen would be.
ScreenCase floorCase() {
    static std::unique_ptr<QQmlComponent> plain;
    static QPointer<QQuickItem> made;
    return {"floor",
            [](App& a) {
                a.scenes().CloseAllNow();
                plain = std::make_unique<QQmlComponent>(a.engine.get());
                plain->setData("import QtQuick\nItem { anchors.fill: parent; Text { text: \"Jobs\" } }", QUrl());
                return plain->isReady();
            },
            [](App& a) {
                made = qobject_cast<QQuickItem*>(plain->create(a.engine->rootContext()));
                if (!made) return false;
                made->setParentItem(a.container);
                spin(60);
                a.window->grabWindow();
                return true;
            },
            [](App&) {
                if (made) made->deleteLater();
                spin(30);
            }};
}

// ---- one screen's cycles ----

struct Figure {
    std::string name;
    double growthMB = 0;
    std::vector<std::pair<std::string, int>> grown; // classes with more live objects, most first
    int files = 0;                                  // more open files
    bool floor = false;
};
std::vector<Figure> g_figures;

void Cycle(benchmark::State& state, const ScreenCase& c) {
    App& a = *g_app;
    for (auto _ : state) {
        if (!c.prepare(a) || !c.open(a)) {
            state.SkipWithError(("the screen " + c.name + " did not open").c_str());
            break;
        }
        c.close(a);
        a.quiesce();
        const double before = residentMB();
        const double heapBefore = heapMB();
        const int filesBefore = openFiles();
        const auto objectsBefore = liveByClass();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Cycles; ++i) {
            if (!c.open(a)) {
                state.SkipWithError(("the screen " + c.name + " did not open again").c_str());
                return;
            }
            c.close(a);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / Cycles);
        a.quiesce();
        const double after = residentMB();
        state.counters["heap_growth_MB"] = heapMB() - heapBefore;
        const int files = openFiles() - filesBefore;
        state.counters["files_growth"] = files;
        const auto objectsAfter = liveByClass();
        Figure f{c.name, after - before, {}, files, c.name == "floor"};
        int objects = 0;
        for (const auto& [cls, n] : objectsAfter) {
            const auto was = objectsBefore.find(cls);
            const int more = n - (was == objectsBefore.end() ? 0 : was->second);
            if (more > 0) f.grown.emplace_back(cls, more);
            objects += more;
        }
        for (const auto& [cls, n] : objectsBefore)
            if (!objectsAfter.count(cls)) objects -= n;
        std::sort(f.grown.begin(), f.grown.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
        state.counters["rss_growth_MB"] = f.growthMB;
        state.counters["objects_growth"] = objects;
        state.counters["rss_MB"] = after;
        int live = 0;
        for (const auto& [cls, n] : objectsAfter) live += n;
        state.counters["objects"] = live;
        state.counters["made"] = double(g_made);
        g_figures.push_back(std::move(f));
    }
}

void printSummary() {
    std::printf("\nresident-set growth over %d openings and closings after a warm-up (goal: at most %.0f MB)\n",
                Cycles, GoalMB);
    for (const Figure& f : g_figures) {
        std::printf("  %-16s %+7.2f MB  %s", f.name.c_str(), f.growthMB,
                    f.floor ? "floor" : (f.growthMB <= GoalMB ? "met" : "above"));
        if (f.files > 0) std::printf("  open files +%d", f.files);
        if (!f.grown.empty()) {
            std::printf("  objects kept:");
            for (size_t i = 0; i < f.grown.size() && i < 5; ++i)
                std::printf(" %s +%d", f.grown[i].first.c_str(), f.grown[i].second);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    followObjects();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    disconnectSessionBus();
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication qapp(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.*=false\nqt.qml.*=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        App app;
        if (!app.error.isEmpty()) {
            std::fprintf(stderr, "screen_reopen: %s\n", qPrintable(app.error));
            return 1;
        }
        g_app = &app;
        static std::vector<ScreenCase> cases = screenCases();
        static ScreenCase floor = floorCase();
        benchmark::RegisterBenchmark("floor", [](benchmark::State& s) { Cycle(s, floor); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (const ScreenCase& c : cases)
            benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& s) { Cycle(s, c); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        printSummary();
        g_app = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
