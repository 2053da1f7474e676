// Screens opened on top of another, driven as a user drives them in the app's window: a tap, a
// drag and the mouse wheel where a row of the screen underneath lies reach the top screen only,
// keys typed go nowhere beneath, and back (the key, and the screen's own back or close button)
// returns to the screen it came from, with that screen's bar and nothing over it.
#include "QmlScreenFixture.h"

#include "testing/QtPrinters.h"

#include "screens/filter/FilterForm.h"
#include "screens/filter/SelectionForm.h"
#include "screens/analytics/AnalyticsForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/checklists/OpenReport.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"

#include <QPointer>
// The QML module is imported once for this program, in ScreenQmlTest.cpp.

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class OnTopTest : public QmlScreenTest {
protected:
    void SetUp() override {
        QmlScreenTest::SetUp();
        window->resize(390, 780);
        globals.SiteName = QStringLiteral("Depot");
        globals.OperatorName = QStringLiteral("Operator");
        ASSERT_TRUE(wait(sync().GetReportsList()).ok());
    }

public:
    // What shows as the bar: the main bar and its title, and the titles of the top screen's own bar.
    struct Bar {
        bool main = false;
        QString mainTitle;
        QStringList own;
        bool operator==(const Bar&) const = default;
    };
    Bar bar() {
        Bar b;
        b.main = shell->managerForm().navShown();
        if (b.main) b.mainTitle = shell->managerForm().txtMainTitle();
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
            if (!i->isVisible()) return;
            if (i->objectName() == QLatin1String("txtMainTitle") || i->objectName() == QLatin1String("txtHeader"))
                b.own.append(i->property("text").toString());
            for (QQuickItem* c : i->childItems())
                walk(c);
        };
        if (QQuickItem* top = sceneItem(scenes().Top())) walk(top);
        return b;
    }
    // The open screens with their controllers, so that a screen closed and opened again counts.
    QList<QPair<QString, QObject*>> stack() {
        QList<QPair<QString, QObject*>> out;
        for (const QString& id : scenes().OpenScenes())
            out.append({id, scenes().Form(id)});
        return out;
    }
    // The middle of the lowest row of that list of a screen that lies wholly in the window.
    QPoint lowestRow(const QString& id, const char* list) {
        QQuickItem* view = findShown(sceneItem(id), QString::fromLatin1(list));
        if (!view) return {};
        auto* content = view->property("contentItem").value<QQuickItem*>();
        const QRectF shown = view->mapRectToScene(view->boundingRect()) & QRectF(0, 0, window->width(), window->height());
        QPoint lowest;
        for (QQuickItem* row : (content ? content : view)->childItems()) {
            if (!row->isVisible() || row->height() < 40) continue;
            const QRectF at = row->mapRectToScene(row->boundingRect());
            if (shown.contains(at) && at.center().y() > lowest.y()) lowest = at.center().toPoint();
        }
        return lowest;
    }
    // Where every scrolling view of the screens below the top one stands.
    QStringList scrolledBelow() {
        QStringList out;
        QList<QQuickItem*> todo;
        for (const QString& id : scenes().OpenScenes())
            if (id != scenes().Top()) todo.append(sceneItem(id));
        while (!todo.isEmpty()) {
            QQuickItem* i = todo.takeFirst();
            if (!i) continue;
            if (i->inherits("QQuickFlickable"))
                out.append(QStringLiteral("%1 at %2,%3")
                               .arg(i->objectName())
                               .arg(i->property("contentX").toDouble())
                               .arg(i->property("contentY").toDouble()));
            todo += i->childItems();
        }
        return out;
    }
    // The mouse wheel turned by that many notches, down (negative) or up, gapMs apart.
    void wheel(QPoint at, int notches, int gapMs) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            settle(gapMs);
        }
        settle(600);
    }
    QQuickItem* flickableOf(const QString& id) {
        for (QQuickItem* i : sceneItem(id)->childItems())
            if (i->inherits("QQuickFlickable")) return i;
        return nullptr;
    }
    bool quiet() {
        for (const QString& id : scenes().OpenScenes())
            if (SceneForm* f = scenes().Form(id); f && f->busy()) return false;
        return !qmlKit.IsSpinnerShown();
    }
    void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(item));
        settle(400);
    }

    // Down to the first table of results the demo's checklists give.
    bool analyticsResults(AnalyticsForm* form) {
        for (int c = 0; c < form->evalList.size(); ++c) {
            form->OnChecklistClick(c);
            if (!waitFor([&] { return quiet(); })) return false;
            for (int s = 0; s < form->sectionList().size(); ++s) {
                form->OnSectionClick(s);
                if (form->subsectionList().size() > 1) form->OnSubsectionClick(0);
                if (!form->questionList().isEmpty()) {
                    form->OnQuestionClick(0);
                    if (waitFor([&] { return quiet(); }) && form->pnlResultsList()->rowCount() > 0) return true;
                    form->StepBack();
                }
                if (form->subsectionList().size() > 1) form->StepBack();
            }
            form->StepBack();
        }
        return false;
    }
    // The row of a list whose checklists have begun: a tap on it opens something.
    int startedJob(JobsForm* jobs) {
        for (int i = 0; i < jobs->jobList().size(); ++i)
            if (jobs->jobList()[i].JobStatus != JobStatus::OperatorNotStarted && jobs->jobList()[i].ChecklistList &&
                !jobs->jobList()[i].ChecklistList->isEmpty())
                return i;
        return -1;
    }
    // The jobs of the site with the fewest jobs, one of them begun: its list leaves room below.
    bool jobsOverSite(SitesForm* sites) {
        int fewest = -1, fewestJobs = 0;
        for (int i = 0; i < sites->pnlScroll()->rowCount(); ++i) {
            sites->OnSiteSelected(i);
            auto* jobs = sceneForm<JobsForm>(scene::Jobs);
            if (!jobs || !waitFor([&] { return quiet(); })) return false;
            const auto count = jobs->jobList().size();
            if (startedJob(jobs) >= 0 && (fewest < 0 || count < fewestJobs)) {
                fewest = i;
                fewestJobs = int(count);
            }
            scenes().Close(scene::Jobs);
        }
        if (fewest < 0) return false;
        sites->OnSiteSelected(fewest);
        return waitFor([&] { return quiet(); });
    }
    // Over the jobs list, the checklists of the first job that has a checklist begun.
    bool checklistsOfAJobBegun() {
        auto* jobs = sceneForm<JobsForm>(scene::Jobs);
        for (int i = 0; jobs && i < jobs->jobList().size(); ++i) {
            if (jobs->jobList()[i].JobStatus == JobStatus::OperatorNotStarted) continue;
            jobs->OnJobSelected(i);
            auto* form = sceneForm<ChecklistsForm>(scene::Checklists);
            if (!form || !waitFor([&] { return quiet() && !form->pnlScroll()->loading(); })) continue;
            for (const ChecklistException& chk : form->pnlScroll()->rows())
                if (chk.Status != qint32(ChecklistStatus::NotStarted)) return true;
            scenes().Close(scene::Checklists);
        }
        return false;
    }
};

struct OnTop {
    const char* name;
    // Opens the screens below, then the one on top; false when that could not be done.
    std::function<bool(OnTopTest&)> openBelow;
    std::function<bool(OnTopTest&)> openTop;
    QString top;       // the screen on top
    QString rowsOf;    // the screen below whose row is tapped
    const char* rows;  // its list
    // The screen below acted on the tap without opening a screen (a panel of its own).
    std::function<bool(OnTopTest&)> belowActed;
    bool backKeyCloses;   // the back key closes the top screen (the filter's only steps back inside)
    const char* ownBack;  // the top screen's own way back
    // For a sheet in front of the top screen: it is shown, and where a tap meets none of its rows.
    std::function<bool(OnTopTest&)> sheet = nullptr;
    std::function<QPoint(OnTopTest&)> sheetTap = nullptr;
};

void PrintTo(const OnTop& c, std::ostream* os) {
    *os << c.name;
}

class OnTopCases : public OnTopTest, public ::testing::WithParamInterface<OnTop> {};

TEST_P(OnTopCases, OnlyTheTopScreenTakesInputAndBackReturnsWithTheBarOfTheScreenBelow) {
    const OnTop& c = GetParam();
    ASSERT_TRUE(c.openBelow(*this));
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    settle(300);
    const QList<QPair<QString, QObject*>> below = stack();
    const QString belowTop = scenes().Top();
    const Bar belowBar = bar();
    // A field of the screen below that has the keys (the stock search).
    QPointer<QQuickItem> field = findShown(sceneItem(belowTop), QStringLiteral("inpSearch"));
    const QString typed = field ? field->property("text").toString() : QString();
    if (field) field->forceActiveFocus();
    // Where a row of the screen below lies, taken while it is shown: covered, it is not drawn.
    const QPoint belowRow = lowestRow(c.rowsOf, c.rows);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "closed by the back key" : "closed by its own button");
        ASSERT_TRUE(c.openTop(*this));
        ASSERT_TRUE(waitFor([&] { return quiet(); }));
        settle(400);
        ASSERT_EQ(scenes().Top(), c.top);
        snap(QStringLiteral("on-top-%1").arg(QLatin1String(c.name)));
        EXPECT_FALSE(shell->managerForm().navShown()) << "one bar, the top screen's own";
        const QList<QPair<QString, QObject*>> shown = stack();
        const auto topShown = [&] { return c.sheet ? c.sheet(*this) : stack() == shown; };

        if (pass == 0) {
            const QPoint row = c.sheetTap ? c.sheetTap(*this) : belowRow;
            ASSERT_FALSE(row.isNull()) << "no row of " << c.rows << " in view";
            const QStringList where = scrolledBelow();
            QTest::mouseClick(window, Qt::LeftButton, {}, row);
            settle(600);
            EXPECT_EQ(stack(), shown) << "a screen opened or closed under the tap";
            EXPECT_TRUE(qmlKit.dialogTitle().isEmpty()) << qmlKit.dialogTitle().toStdString();
            if (c.belowActed) EXPECT_FALSE(c.belowActed(*this));
            if (!topShown()) return;
            dragUpFrom(row, 200);
            settle(600);
            // To the end of the top screen's own scrolling and on past it, then the same upwards.
            for (const int way : {-1, 1}) {
                wheel(row, 30 * way, 15);
                wheel(row, 4 * way, 150);
            }
            EXPECT_EQ(scrolledBelow(), where) << "a screen below scrolled";
            if (field) {
                QTest::keyClick(window, Qt::Key_A);
                QTest::keyClick(window, Qt::Key_B);
                EXPECT_EQ(field->property("text").toString(), typed) << "keys reached the screen below";
            }
            EXPECT_EQ(stack(), shown);
        }

        if (pass == 0 && c.backKeyCloses) {
            for (int i = 0; i < 3 && topShown(); ++i)
                pressBack();
        } else {
            if (pass == 0) {
                // The back key steps back through the screen's own panels and leaves it open.
                pressBack();
                pressBack();
                EXPECT_TRUE(topShown());
            }
            click(findShown(sceneItem(c.top), QString::fromLatin1(c.ownBack)));
        }
        ASSERT_TRUE(waitFor([&] { return quiet(); }));
        settle(300);
        EXPECT_EQ(stack(), below) << "back led elsewhere";
        EXPECT_EQ(scenes().Top(), belowTop);
        const Bar after = bar();
        EXPECT_EQ(after.main, belowBar.main);
        EXPECT_EQ(after.mainTitle, belowBar.mainTitle);
        EXPECT_EQ(after.own, belowBar.own);
        snap(QStringLiteral("on-top-%1-back%2").arg(QLatin1String(c.name)).arg(pass));
        if (stack() != below) return;
    }
}

bool openJobs(OnTopTest& t) {
    t.shell->managerForm().OnClickJobs();
    return t.sceneForm<JobsForm>(scene::Jobs) != nullptr;
}

const OnTop Cases[] = {
    {"job-checklists", openJobs, [](OnTopTest& t) { return t.checklistsOfAJobBegun(); },
     scene::Checklists, scene::Jobs, "pnlScroll", nullptr, true, "btnBack"},
    {"site-jobs",
     [](OnTopTest& t) {
         t.shell->managerForm().OnClickSites();
         return t.sceneForm<SitesForm>(scene::Sites) != nullptr;
     },
     [](OnTopTest& t) { return t.jobsOverSite(t.sceneForm<SitesForm>(scene::Sites)); },
     scene::Jobs, scene::Sites, "pnlScroll", nullptr, true, "btnBack"},
    {"job-detail",
     [](OnTopTest& t) {
         t.shell->managerForm().OnClickDashboard();
         auto* home = t.sceneForm<HomeForm>(scene::Home);
         if (!home || !t.waitFor([&] { return t.quiet() && home->pnlLogList()->rowCount() > 3; })) return false;
         // Scrolled down to the logs, with room to scroll on either way.
         QQuickItem* page = t.flickableOf(scene::Home);
         if (!page) return false;
         t.settle(300);
         page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height() - 200);
         return true;
     },
     [](OnTopTest& t) {
         // A job whose detail is longer than the screen, so that the wheel can go past its end.
         auto* home = t.sceneForm<HomeForm>(scene::Home);
         for (int i = 0; i < home->pnlLogList()->rowCount(); ++i) {
             home->OnLogSelected(i);
             if (!t.waitFor([&] { return t.quiet(); }) || t.scenes().Top() != scene::Detail) continue;
             t.settle(300);
             QQuickItem* page = t.flickableOf(scene::Detail);
             if (page && page->property("contentHeight").toDouble() > page->height() + 40) return true;
             t.scenes().Close(scene::Detail);
         }
         return false;
     },
     scene::Detail, scene::Home, "pnlLogList", nullptr, true, "btnBack"},
    {"analytics-job",
     [](OnTopTest& t) {
         t.globals.currentScene = scene::Home;
         t.shell->managerForm().OnClickAnalytics();
         auto* form = t.sceneForm<AnalyticsForm>(scene::Analytics);
         return form && t.waitFor([&] { return t.quiet(); }) && t.analyticsResults(form);
     },
     [](OnTopTest& t) {
         t.sceneForm<AnalyticsForm>(scene::Analytics)->OnResultClick(0);
         return t.waitFor([&] { return t.scenes().Top() == scene::Detail; });
     },
     scene::Detail, scene::Analytics, "pnlResultsList", nullptr, true, "btnBack"},
    {"reports", [](OnTopTest& t) { return openJobs(t) && t.waitFor([&] { return t.quiet(); }) && t.checklistsOfAJobBegun(); },
     [](OnTopTest& t) {
         auto* form = t.sceneForm<ChecklistsForm>(scene::Checklists);
         // As a finger opens it: a tap on the first checklist begun.
         for (int i = 0; i < form->pnlScroll()->rowCount(); ++i) {
             if (form->pnlScroll()->rows()[i].Status == qint32(ChecklistStatus::NotStarted)) continue;
             QQuickItem* list = findShown(t.sceneItem(scene::Checklists), QStringLiteral("pnlScroll"));
             QQuickItem* row = list ? findShown(list, form->pnlScroll()->data(form->pnlScroll()->index(i),
                                                        form->pnlScroll()->roleNames().key("name")).toString())
                                    : nullptr;
             if (!row) return false;
             const QString title = form->txtMainTitle();
             const QList<QPair<QString, QObject*>> before = t.stack();
             QTest::mouseClick(t.window, Qt::LeftButton, {}, t.centre(row));
             t.settle(600);
             return form->pnlReports() && t.stack() == before && form->txtMainTitle() == title;
         }
         return false;
     },
     scene::Checklists, scene::Jobs, "pnlScroll", nullptr, true, "btnCloseReports",
     [](OnTopTest& t) { return t.sceneForm<ChecklistsForm>(scene::Checklists)->pnlReports(); },
     [](OnTopTest& t) {
         // The sheet's title, over the rows of the lists below.
         QQuickItem* sheet = findShown(t.sceneItem(scene::Checklists), QStringLiteral("pnlReports"));
         return sheet ? sheet->mapToScene(QPointF(sheet->width() / 3, 36)).toPoint() : QPoint();
     }},
    {"viewer", [](OnTopTest& t) { return openJobs(t) && t.waitFor([&] { return t.quiet(); }) && t.checklistsOfAJobBegun(); },
     [](OnTopTest& t) {
         auto* form = t.sceneForm<ChecklistsForm>(scene::Checklists);
         for (const ChecklistException& chk : form->pnlScroll()->rows())
             if (chk.Status != qint32(ChecklistStatus::NotStarted)) {
                 return t.wait(OpenReport(*t.shell, t.sync().lookups.companyreports->first(), chk, chk.ChecklistID));
             }
         return false;
     },
     scene::PdfViewer, scene::Checklists, "pnlScroll",
     [](OnTopTest& t) { return t.sceneForm<ChecklistsForm>(scene::Checklists)->pnlReports(); }, true, "btnClose"},
    {"re-assign", openJobs,
     [](OnTopTest& t) {
         auto* jobs = t.sceneForm<JobsForm>(scene::Jobs);
         for (int i = 0; i < jobs->jobList().size(); ++i)
             if (jobs->jobList()[i].JobStatus <= JobStatus::OperatorReview) {
                 jobs->OnOptions(i);
                 jobs->OnClickReassign();
                 auto* chooser = t.sceneForm<SelectionForm>(scene::Selection);
                 if (!chooser || !t.waitFor([&] { return t.quiet(); })) return false;
                 // No one matches, so a tap meets no row of the chooser.
                 chooser->OnSearchOperatorFilterEdit(QStringLiteral("zzzz"));
                 return true;
             }
         return false;
     },
     scene::Selection, scene::Jobs, "pnlScroll", nullptr, true, "btnBack"},
    {"about", openJobs,
     [](OnTopTest& t) {
         t.shell->managerForm().About();
         return true;
     },
     scene::About, scene::Jobs, "pnlScroll", nullptr, true, "btnCancel"},
    {"filter", openJobs,
     [](OnTopTest& t) {
         t.shell->managerForm().OnFilter();
         return true;
     },
     scene::Filter, scene::Jobs, "pnlScroll", nullptr, false, "btnBack"},
    {"stock-filter",
     [](OnTopTest& t) {
         t.shell->managerForm().OnClickItems();
         return t.sceneForm<ItemsForm>(scene::Items) != nullptr;
     },
     [](OnTopTest& t) {
         t.sceneForm<ItemsForm>(scene::Items)->OnFilter();
         return true;
     },
     scene::Filter, scene::Items, "pnlScroll",
     [](OnTopTest& t) {
         auto* items = t.sceneForm<ItemsForm>(scene::Items);
         return items->pnlHoldingDetails() || items->pnlSiteHoldingDetails() || items->pnlTransactionDetails();
     },
     false, "btnBack"},
};

INSTANTIATE_TEST_SUITE_P(Screens, OnTopCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<OnTop>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
