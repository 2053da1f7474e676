// Every paged list of the app scrolled from the top, in the app's own screens and window, beside the
// same list and model with a delegate of one plain text of the same row height (the floor), on one
// renderer, width and text scale per process: the scene graph on OpenGL (the default, as a phone
// draws; needs an X display, Xvfb here) or the software renderer (offscreen), 390 or 1280 wide, text
// at 1.0 or 2.0. A run without --renderer, --width or --font-scale measures OpenGL at 390 and 1.0,
// then runs itself again for OpenGL at 1280 and at 2.0 and for the software renderer, so all the
// figures come from one run.
// Each list reports its median and 99th-percentile frame, and how many delegates it made: the pool
// (the rows of a screen and the view's cache above and below them) and any made after it, which
// fails the benchmark. The analytics results also measure the 100,000-row answer from its bytes to
// the first frame of the list, beside our decode alone of the same bytes.
#include "DecodeCorpus.h"

#include "demo/Api.h"
#include "demo/DemoSettings.h"
#include "screens/filter/FilterForm.h"
#include "records/json/JsonRead.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/analytics/AnalyticsForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/QmlSceneHost.h"
#include "shell/QmlSingletons.h"
#include "shell/QmlWidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "state/Globals.h"
#include "testing/FakePlatform.h"
#include "testing/FakePlatformServices.h"
#include "testing/ServiceFixture.h"
#include "testing/TempStore.h"

#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

constexpr int Rows = 4000;            // rows of each list but the analytics results
constexpr int AnalyticsRows = 100'000; // the analytics answer, as big as the service sends
constexpr qreal Step = 240;           // pixels scrolled per frame
int g_mostFrames = 2000;              // --frames=N: a list longer than this many steps is scrolled that far
const char* const MarkMade = "_benchSeen";

std::string g_renderer = "gl";
// The window's width and the text scale of this process (the scale is read once, before any screen
// loads): a phone's width and a desktop's, the system's text size at 1.0 and at its largest, 2.0.
int g_width = 390;
double g_fontScale = 1.0;
constexpr int PhoneWidth = 390, WideWidth = 1280;
std::string variantName() {
    char name[32];
    std::snprintf(name, sizeof name, "%d@%.1f", g_width, g_fontScale);
    return name;
}
QString g_pictures; // --pictures=DIR: a picture of each list at its top, to check what its rows show

void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

// ---- the rows: the demo company's answers, repeated to the length wanted ----

template <class T> QList<T> repeated(const QList<T>& page, int n, const std::function<void(T&, int)>& vary = {}) {
    QList<T> out;
    if (page.isEmpty()) return out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.append(page[i % page.size()]);
        if (vary) vary(out.last(), i);
    }
    return out;
}

struct DemoRows {
    QList<Job> jobs;
    QList<ChecklistException> exceptions;
    QList<Site> sites;
    QList<AnswerItem> holdings;
    QList<AnswerItem> transactions;
    QList<Item> items;

    DemoRows() {
        useTestCulture();
        demo::DemoSettings settings;
        demo::Api api(settings);
        Login login;
        login.Email = settings.email;
        login.Password = settings.password;
        QByteArray token;
        const auto ask = [&]<class T>(const QString& path, const QByteArray& body) -> T {
            const auto reply = api.handle(demo::Api::Base::Main, path, body, token);
            auto read = json::read<T>(reply.body);
            if (!read.ok()) qFatal("the demo's %s did not read: %s", qPrintable(path), qPrintable(read.error().toString()));
            return std::move(read).value();
        };
        token = json::write(ask.operator()<AuthToken>(QStringLiteral("Security/ManagerAppLogin"),
                                                      json::write(login, json::Members::All)),
                            json::Members::All);
        Request r; // every row (Count 0) over every date the company has
        r.DateFrom = dayText(settings.today.addDays(-90));
        r.DateTo = dayText(settings.today.addDays(90));
        const QByteArray all = json::write(r, json::Members::All);
        const auto data = [](auto result) { return std::move(result.Data).value_or(typename decltype(result.Data)::value_type{}); };
        jobs = repeated<Job>(data(ask.operator()<RequestResult<QList<Job>>>(QStringLiteral("Jobs/GetJobs"), all)), Rows,
                             [](Job& j, int) { j.Id = QUuid::createUuid(); });
        std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
            return a.ExpectedStartDate.toQDateTime() < b.ExpectedStartDate.toQDateTime();
        });
        exceptions = repeated(data(ask.operator()<RequestResult<QList<ChecklistException>>>(
                                  QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), all)),
                              Rows);
        sites = repeated(data(ask.operator()<RequestResult<QList<Site>>>(QStringLiteral("Sites/GetSites"), all)), Rows);
        holdings = repeated(data(ask.operator()<RequestResult<QList<AnswerItem>>>(
                                QStringLiteral("Items/GetStockTotalHoldings"), all)),
                            Rows);
        transactions = repeated(data(ask.operator()<RequestResult<QList<AnswerItem>>>(
                                    QStringLiteral("Items/GetTransactionList"), all)),
                                Rows);
        items = repeated<Item>(data(ask.operator()<RequestResult<QList<Item>>>(QStringLiteral("Items/GetItemsFiltered"), all)),
                         Rows, [](Item& item, int i) { item.Code += QString::number(i / 100); });
    }
};

const simdjson::padded_string& analyticsDocument() {
    static const simdjson::padded_string text(bench::analyticsDocument(AnalyticsRows));
    return text;
}

std::optional<QList<AnalyticsResult>> decodeAnalytics(QString* error = nullptr) {
    auto r = json::read<QList<AnalyticsResult>>(simdjson::padded_string_view(analyticsDocument()));
    if (!r) {
        if (error) *error = r.error().toString();
        return std::nullopt;
    }
    return std::move(r.value());
}

// ---- the app's window ----

struct App {
    TempStore store;
    FakePlatform platform;
    FakePlatformServices services;
    QmlWidgetKit kit{nullptr};
    Globals globals;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QmlSceneHost> host;
    QQuickWindow* window = nullptr;
    std::unique_ptr<DemoRows> rows;
    Question question; // the analytics question the results answer

    App() {
        if (!store.opened()) qFatal("cannot open the record store: %s", qPrintable(store.opened().error));
        platform.networkReachable = false; // the rows come from below, not from a service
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
        if (!window) return;
        window->resize(g_width, g_width > PhoneWidth ? 800 : 780);
        host->setContainer(window->findChild<QQuickItem*>(QStringLiteral("sceneHost")));
        filterAllDates(globals);
        question.QuestionTypeId = QuestionTypeId::RAG;
        question.Summary = QStringLiteral("Condition");
    }

    ~App() {
        if (shell) shell->scenes().CloseAllNow();
        engine.reset();
        host.reset();
        shell.reset();
        QmlWidgetKit::setInstance(nullptr);
    }

    DemoRows& demoRows() {
        if (!rows) rows = std::make_unique<DemoRows>();
        return *rows;
    }

    // Opens a screen alone and waits for its routines (which fail offline) and the toast saying so.
    template <class Form> Form* open(const QString& id) {
        shell->scenes().OpenAlone(id);
        auto* form = qobject_cast<Form*>(shell->scenes().Form(id));
        if (!form) return nullptr;
        while (form->busy())
            spin(10);
        spin(2600); // the "No internet connection" toast fades
        return form;
    }
    template <class Form> bool settle(Form* form) {
        while (form->busy())
            spin(10);
        spin(300);
        return true;
    }
};

// The list view showing this model, anywhere in the window (screens and popups).
QQuickItem* viewOf(QQuickItem* root, const QObject* model) {
    if (!root) return nullptr;
    if (root->inherits("QQuickListView") && root->property("model").value<QObject*>() == model && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = viewOf(child, model)) return found;
    return nullptr;
}

// One list: how to show its screen with its rows, which text the floor shows, how to leave.
struct ListCase {
    std::string name;
    const char* floorRole;
    std::function<QAbstractItemModel*(App&)> show; // the model shown, filled; null when it cannot be
};

std::vector<ListCase> listCases() {
    std::vector<ListCase> out;
    out.push_back({"jobs", "txtRef", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<JobsForm>(scene::Jobs);
                       if (!f) return nullptr;
                       f->pnlScroll()->setRows(a.demoRows().jobs);
                       return f->pnlScroll();
                   }});
    out.push_back({"checklists", "txtRef", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<ChecklistsForm>(scene::Checklists);
                       if (!f) return nullptr;
                       f->pnlScroll()->setRows(a.demoRows().exceptions);
                       return f->pnlScroll();
                   }});
    out.push_back({"alerts", "txtQuestion", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<AlertsForm>(scene::Alerts);
                       if (!f) return nullptr;
                       f->pnlScroll()->setRows(a.demoRows().exceptions);
                       return f->pnlScroll();
                   }});
    out.push_back({"sites", "txtSiteName", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<SitesForm>(scene::Sites);
                       if (!f) return nullptr;
                       f->pnlScroll()->setRows(a.demoRows().sites);
                       return f->pnlScroll();
                   }});
    out.push_back({"holdings", "txtTitle", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<ItemsForm>(scene::Items);
                       if (!f) return nullptr;
                       f->SelectTab(0);
                       a.settle(f);
                       f->pnlScroll()->setRows(a.demoRows().holdings);
                       return f->pnlScroll();
                   }});
    out.push_back({"transactions", "txtTitle", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<ItemsForm>(scene::Items);
                       if (!f) return nullptr;
                       f->SelectTab(2);
                       a.settle(f);
                       f->pnlScroll()->setRows(a.demoRows().transactions);
                       return f->pnlScroll();
                   }});
    out.push_back({"analytics_results", "txtJob", [](App& a) -> QAbstractItemModel* {
                       auto* f = a.open<AnalyticsForm>(scene::Analytics);
                       if (!f) return nullptr;
                       if (f->pnlResultsList()->count() < AnalyticsRows) {
                           auto rows = decodeAnalytics();
                           if (!rows) return nullptr;
                           f->ShowReceived(AnalyticsType::Table, a.question, std::move(*rows));
                       }
                       return f->pnlResultsList();
                   }});
    const auto picker = [](App& a, Picker p) -> QAbstractItemModel* {
        a.globals.filterListType = p == Picker::Item ? FilterListType::Transaction : FilterListType::Normal;
        auto* f = a.open<FilterForm>(scene::Filter);
        if (!f) return nullptr;
        Sync& sync = a.shell->sync();
        if (p == Picker::Site) {
            sync.lookups.filterSites.SetAll(a.demoRows().sites, true);
            sync.lookups.filterSites.loadMore = false;
        } else {
            sync.lookups.itemlist.SetAll(Items(a.demoRows().items), true);
            sync.lookups.itemlist.loadMore = false;
        }
        QCoro::waitFor(f->OpenPicker(p));
        a.settle(f);
        return f->pickerRows();
    };
    out.push_back({"site_picker", "text", [picker](App& a) { return picker(a, Picker::Site); }});
    out.push_back({"item_picker", "text", [picker](App& a) { return picker(a, Picker::Item); }});
    return out;
}

// ---- one list on the stage, and its floor ----

struct Shown {
    QQuickItem* list = nullptr;
    QQuickItem* floor = nullptr;
    int rowsInView = 0;
};

struct Run {
    std::vector<double> frameMs;
    int made = 0;  // delegates created over the whole run
    int pool = 0;  // created by the time the first screenful and the cache above it had scrolled by
    int alive = 0; // most delegates alive at once: the pool the view needs
};

class Stage {
public:
    App app;

    bool ready() const { return app.window != nullptr; }

    // Shows the list with this name (once; the next list closes its screen).
    const Shown* show(const ListCase& c, std::string* error) {
        if (m_current == c.name) return &m_shown;
        delete m_shown.floor;
        m_shown = {};
        m_current.clear();
        QAbstractItemModel* model = c.show(app);
        if (!model) {
            *error = "the screen of " + c.name + " could not be shown with its rows";
            return nullptr;
        }
        spin(300);
        app.window->grabWindow();
        if (!g_pictures.isEmpty())
            app.window->grabWindow().save(
                QStringLiteral("%1/%2-%3-%4.png")
                    .arg(g_pictures, QString::fromStdString(c.name), QString::fromStdString(g_renderer),
                         QString::fromStdString(variantName())));
        QQuickItem* list = viewOf(app.window->contentItem(), model);
        if (!list) {
            *error = "no list shows the rows of " + c.name;
            return nullptr;
        }
        // The floor's rows are as high as the list's rows in view on average.
        qreal total = 0;
        int n = 0;
        for (QQuickItem* d : delegates(list)) {
            if (!d->isVisible() || d->y() + d->height() < list->property("contentY").toReal()) continue;
            if (d->y() > list->property("contentY").toReal() + list->height()) continue;
            total += d->height();
            ++n;
        }
        const qreal rowHeight = n ? total / n : 64;
        QQmlComponent plain(app.engine.get());
        plain.setData(QStringLiteral(R"(
            import QtQuick
            ListView {
                reuseItems: true
                cacheBuffer: %1
                clip: true
                property real rowHeight: 64
                delegate: Text {
                    required property string %2
                    width: ListView.view.width
                    height: ListView.view.rowHeight
                    text: %2
                }
            })")
                          .arg(list->property("cacheBuffer").toInt())
                          .arg(QLatin1String(c.floorRole))
                          .toUtf8(),
                      QUrl());
        auto* floor = qobject_cast<QQuickItem*>(plain.beginCreate(app.engine->rootContext()));
        if (!floor) {
            *error = plain.errorString().toStdString();
            return nullptr;
        }
        floor->setProperty("rowHeight", rowHeight);
        floor->setProperty("model", QVariant::fromValue<QObject*>(model));
        floor->setParentItem(list->parentItem());
        floor->setPosition(list->position());
        floor->setSize(list->size());
        floor->setZ(list->z() + 1);
        floor->setVisible(false);
        plain.completeCreate();
        m_shown = {list, floor, int(std::ceil(list->height() / rowHeight))};
        m_current = c.name;
        return &m_shown;
    }

    // From the top of one view, one fixed step a frame, to its end or g_mostFrames.
    Run scroll(QQuickItem* view, QQuickItem* other) {
        other->setVisible(false);
        view->setVisible(true);
        view->setProperty("contentY", view->property("originY"));
        view->setProperty("contentY", view->property("originY"));
        app.window->grabWindow();
        spin(100); // the cache buffer fills in the background
        app.window->grabWindow();
        Run run;
        for (QQuickItem* d : delegates(view))
            mark(d, run);
        const qreal top = view->property("originY").toReal();
        const qreal poolAt = view->height() + 2 * view->property("cacheBuffer").toReal();
        bool poolTaken = false;
        QElapsedTimer t;
        for (int frame = 0; frame < g_mostFrames && !view->property("atYEnd").toBool(); ++frame) {
            const qreal y = view->property("contentY").toReal() + Step;
            t.start();
            view->setProperty("contentY", y);
            app.window->grabWindow();
            run.frameMs.push_back(double(t.nsecsElapsed()) / 1e6);
            const auto now = delegates(view);
            run.alive = std::max(run.alive, int(now.size()));
            for (QQuickItem* d : now)
                mark(d, run);
            if (!poolTaken && y - top >= poolAt) {
                run.pool = run.made;
                poolTaken = true;
            }
        }
        if (!poolTaken) run.pool = run.made;
        view->setVisible(view != m_shown.floor);
        other->setVisible(other != m_shown.floor);
        return run;
    }

    ~Stage() { delete m_shown.floor; }

private:
    // The rows' delegates: the content's children but the header and the footer.
    static QList<QQuickItem*> delegates(QQuickItem* view) {
        auto* content = view->property("contentItem").value<QQuickItem*>();
        const auto* header = view->property("headerItem").value<QQuickItem*>();
        const auto* footer = view->property("footerItem").value<QQuickItem*>();
        QList<QQuickItem*> out;
        for (QQuickItem* child : content->childItems())
            if (child != header && child != footer) out.append(child);
        return out;
    }
    // A delegate seen for the first time is one the view created (a reused one keeps its mark).
    static void mark(QQuickItem* d, Run& run) {
        if (d->property(MarkMade).isValid()) return;
        d->setProperty(MarkMade, true);
        ++run.made;
    }

    std::string m_current;
    Shown m_shown;
};

Stage* g_stage = nullptr;

struct Figures {
    double rows = 0, floor = 0, p99 = 0;
    int made = 0, pool = 0, alive = 0, inView = 0;
};
std::map<std::string, Figures> g_figures;

void ScrollList(benchmark::State& state, const ListCase& c, bool rows) {
    std::string error = "the app's window did not load";
    const Shown* shown = g_stage && g_stage->ready() ? g_stage->show(c, &error) : nullptr;
    if (!shown) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const Run run = rows ? g_stage->scroll(shown->list, shown->floor) : g_stage->scroll(shown->floor, shown->list);
        double total = 0;
        for (double ms : run.frameMs)
            total += ms;
        state.SetIterationTime(total / 1000);
        const double median = percentile(run.frameMs, 0.5);
        state.counters["frames"] = double(run.frameMs.size());
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = percentile(run.frameMs, 0.99);
        state.counters["delegates_created"] = run.made;
        state.counters["delegates_pool"] = run.pool;
        state.counters["delegates_alive_max"] = run.alive;
        Figures& f = g_figures[c.name];
        if (rows) {
            f.rows = median;
            f.p99 = percentile(run.frameMs, 0.99);
            f.made = run.made;
            f.pool = run.pool;
            f.alive = run.alive;
            f.inView = shown->rowsInView;
            state.counters["rows_in_view"] = shown->rowsInView;
            // The pool is what the view holds at once; a delegate made beyond it was thrown away
            // and made again.
            if (run.made > run.alive) {
                const std::string grew = std::to_string(run.made - run.alive) +
                                         " delegates created beyond the pool of " + std::to_string(run.alive);
                state.SkipWithError(grew.c_str());
            }
        } else {
            f.floor = median;
        }
    }
}

// ---- the analytics answer from its bytes to its first frame ----

void resetPeak() {
    malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear); // the peak resident size starts again from the current one
        std::fclose(clear);
    }
}

std::map<std::string, double> g_answerMs;

void Decode(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        auto rows = decodeAnalytics(&error);
        if (!rows) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(*rows);
        state.PauseTiming();
        { auto gone = std::move(rows); } // freeing is not decoding
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(analyticsDocument().size()));
}

void ShownAnswer(benchmark::State& state) {
    auto* form = g_stage && g_stage->ready() ? g_stage->app.open<AnalyticsForm>(scene::Analytics) : nullptr;
    if (!form) {
        state.SkipWithError("the analytics screen did not open");
        return;
    }
    App& a = g_stage->app;
    double peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->ShowReceived(AnalyticsType::Table, a.question, {});
        a.window->grabWindow();
        resetPeak();
        const long before = bench::statusKb("VmRSS");
        state.ResumeTiming();

        auto rows = decodeAnalytics();
        if (!rows) {
            state.SkipWithError("the analytics answer did not read");
            return;
        }
        form->ShowReceived(AnalyticsType::Table, a.question, std::move(*rows));
        a.window->grabWindow(); // the first frame with the rows

        state.PauseTiming();
        const double kb = double(analyticsDocument().size()) / 1024.0;
        peak = double(bench::statusKb("VmHWM") - before) / kb;
        kept = double(bench::statusKb("VmRSS") - before) / kb;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(analyticsDocument().size()));
    state.counters["rows"] = form->pnlResultsList()->count();
    state.counters["peak_mem_x_doc"] = peak;
    state.counters["kept_mem_x_doc"] = kept;
}

// Forwards to the usual reporter and prints every list against its floor at the end.
class SummaryReporter : public benchmark::BenchmarkReporter {
public:
    explicit SummaryReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}
    bool ReportContext(const Context& c) override { return m_inner->ReportContext(c); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        m_inner->ReportRuns(runs);
    }
    void Finalize() override {
        m_inner->Finalize();
        const double target = g_renderer == "gl" ? 1.5 : 3.0;
        std::printf("\n%s, %d wide, text at %.1f: median frame of each list against its floor (target under %.1fx)\n",
                    g_renderer.c_str(), g_width, g_fontScale, target);
        std::printf("%-18s %9s %9s %7s %9s  %s\n", "list", "rows ms", "floor ms", "ratio", "p99 ms",
                    "delegates: first screen, at once, created");
        for (const auto& [name, f] : g_figures) {
            if (f.rows <= 0 || f.floor <= 0) continue;
            const double ratio = f.rows / f.floor;
            std::printf("%-18s %9.3f %9.3f %6.2fx %9.3f  %d, %d, %d%s\n", name.c_str(), f.rows, f.floor, ratio,
                        f.p99, f.pool, f.alive, f.made, ratio < target ? "" : "  (above target)");
        }
        for (const auto& [name, ms] : m_times)
            if (name.find("analytics_results/decode") == 0) m_decode = ms;
            else if (name.find("analytics_results/shown") == 0) m_shownMs = ms;
        if (m_decode > 0 && m_shownMs > 0)
            std::printf("analytics answer shown / decode: %.2fx (target under 1.3x)\n", m_shownMs / m_decode);
        std::fflush(stdout);
    }

private:
    benchmark::BenchmarkReporter* m_inner;
    std::map<std::string, double> m_times;
    double m_decode = 0, m_shownMs = 0;
};

} // namespace

int main(int argc, char** argv) {
    // --renderer=gl|software: this process draws with that one only; without it, OpenGL here and
    // the software renderer in a second process afterwards.
    std::vector<char*> args;
    bool chosen = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--renderer=", 11) == 0) {
            g_renderer = argv[i] + 11;
            chosen = true;
        } else if (std::strncmp(argv[i], "--width=", 8) == 0) {
            g_width = std::atoi(argv[i] + 8);
            chosen = true;
        } else if (std::strncmp(argv[i], "--font-scale=", 13) == 0) {
            g_fontScale = std::atof(argv[i] + 13);
            chosen = true;
        } else if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            g_mostFrames = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--pictures=", 11) == 0) {
            g_pictures = QString::fromLocal8Bit(argv[i] + 11);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (g_renderer != "gl" && g_renderer != "software") {
        std::fprintf(stderr, "list_scroll: --renderer is gl or software\n");
        return 2;
    }
    if (g_width < 320 || g_width > 2000 || !(g_fontScale >= 1.0 && g_fontScale <= 2.0)) {
        std::fprintf(stderr, "list_scroll: --width takes 320 to 2000, --font-scale 1.0 to 2.0\n");
        return 2;
    }
    const bool gl = g_renderer == "gl";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", gl ? "xcb" : "offscreen");
    const bool noDisplay = gl && qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qgetenv("QT_QPA_PLATFORM") == "xcb";
    if (noDisplay) {
        std::fprintf(stderr, "list_scroll: OpenGL needs an X display (./dev.sh bench list_scroll starts Xvfb); "
                             "--renderer=software runs without one\n");
        if (chosen) return 1;
    }
    QQuickWindow::setGraphicsApi(gl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
    disconnectSessionBus();
    QStandardPaths::setTestModeEnabled(true);
    int qtArgc = int(args.size());
    std::vector<char*> qtArgs = args;
    int rc = 0;
    {
        QGuiApplication app(qtArgc, qtArgs.data());
        QmlTextScale::apply(g_fontScale);
        QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.*=false"));
        int benchArgc = int(args.size());
        std::vector<char*> benchArgs = args;
        benchmark::Initialize(&benchArgc, benchArgs.data());
        if (benchmark::ReportUnrecognizedArguments(benchArgc, benchArgs.data())) return 1;
        if (!noDisplay) {
            static const std::vector<ListCase> cases = listCases();
            Stage stage;
            g_stage = &stage;
            if (gl) {
                analyticsDocument(); // made before anything is timed
                benchmark::RegisterBenchmark("analytics_results/decode", Decode)
                    ->Iterations(3)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark("analytics_results/shown", ShownAnswer)
                    ->Iterations(3)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
            for (const ListCase& c : cases)
                for (const bool rows : {true, false})
                    benchmark::RegisterBenchmark((c.name + "/" + g_renderer + "/" + variantName() + (rows ? "/rows" : "/floor")).c_str(),
                                                 [&c, rows](benchmark::State& s) { ScrollList(s, c, rows); })
                        ->Iterations(1)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
            std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
            SummaryReporter reporter(display.get());
            benchmark::RunSpecifiedBenchmarks(&reporter);
            g_stage = nullptr;
        }
        benchmark::Shutdown();
        if (!chosen) {
            // The other variants, each in a process of its own: OpenGL 1280 wide and at text 2.0,
            // then the software renderer at the phone's width.
            QStringList rest;
            for (size_t i = 1; i < args.size(); ++i)
                rest << QString::fromLocal8Bit(args[i]);
            if (!g_pictures.isEmpty()) rest << QStringLiteral("--pictures=") + g_pictures;
            if (g_mostFrames != 2000) rest << QStringLiteral("--frames=%1").arg(g_mostFrames);
            struct Variant {
                const char* renderer;
                int width;
                const char* scale;
            };
            const Variant others[] = {{"gl", WideWidth, "1.0"},
                                      {"gl", PhoneWidth, "2.0"},
                                      {"gl", WideWidth, "2.0"},
                                      {"software", PhoneWidth, "1.0"}};
            for (const Variant& v : others) {
                if (noDisplay && std::strcmp(v.renderer, "gl") == 0) continue;
                QProcess child;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.remove(QStringLiteral("QT_QPA_PLATFORM"));
                child.setProcessEnvironment(env);
                child.setProcessChannelMode(QProcess::ForwardedChannels);
                std::fflush(stdout);
                child.start(QCoreApplication::applicationFilePath(),
                            rest + QStringList{QStringLiteral("--renderer=") + QLatin1String(v.renderer),
                                               QStringLiteral("--width=%1").arg(v.width),
                                               QStringLiteral("--font-scale=") + QLatin1String(v.scale)});
                child.waitForFinished(-1);
                const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
                if (code != 0) rc = code;
            }
        }
    }
    return noDisplay ? 1 : rc;
}
