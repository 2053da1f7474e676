// The screens of the jobs area as the app shows them: loaded from their QML files into the main
// window offscreen, against the demo service. Checks that the controls carry their names and
// accessible names, and writes pictures to $KELVARO_SCREENSHOTS when it is set.
#include "QmlScreenFixture.h"

#include "demo/Faults.h"
#include "screens/filter/SelectionForm.h"
#include "screens/checklists/ChecklistEntry.h"
#include "screens/checklists/ChecklistsForm.h"
#include "records/json/Json.h"
#include "screens/alerts/AlertEntry.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "screens/checklists/OpenReport.h"
#include "screens/checklists/PDFData.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

#include "FirstChecklist.h"

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class ScreenQmlTest : public QmlScreenTest {
protected:
    static QString accessibleName(QObject* item) {
        for (QObject* child : item->children())
            if (child->inherits("QQuickAccessibleAttached")) return child->property("name").toString();
        return {};
    }
    // Every button shown under item that has no accessible name, by its object name.
    static QStringList unnamedButtons(QQuickItem* item) {
        QStringList out;
        if (!item || !item->isVisible()) return out;
        if (item->inherits("QQuickAbstractButton") && accessibleName(item).isEmpty() &&
            item->property("text").toString().isEmpty())
            out.append(item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                    : item->objectName());
        for (QQuickItem* child : item->childItems())
            out += unnamedButtons(child);
        return out;
    }
    // The touch targets shown under item that are smaller than 48 on both sides.
    static QStringList smallTargets(QQuickItem* item) {
        QStringList out;
        if (!item || !item->isVisible()) return out;
        if (item->inherits("QQuickAbstractButton") && item->height() < 47.5 && item->width() < 47.5)
            out.append(item->objectName());
        for (QQuickItem* child : item->childItems())
            out += smallTargets(child);
        return out;
    }
    void checkControls(const QString& id) {
        QQuickItem* item = sceneItem(id);
        ASSERT_TRUE(item);
        EXPECT_EQ(unnamedButtons(item), QStringList()) << id.toStdString();
        EXPECT_EQ(smallTargets(item), QStringList()) << id.toStdString();
    }

    // The pages a report view shows drawn: the page images shown that are ready, by page.
    static QList<int> drawnPdfPages(QQuickItem* view) {
        QList<int> pages;
        QList<QQuickItem*> todo{view};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            if (!item->isVisible()) continue;
            if (item->inherits("QQuickPdfPageImage") && item->property("status").toInt() == 1)
                pages.append(item->property("currentFrame").toInt());
            todo += item->childItems();
        }
        std::sort(pages.begin(), pages.end());
        return pages;
    }
    // The file descriptors this process has open.
    static int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

    // The filter over every date the demo company has: three pages of jobs.
    void allDates() { filterAllDates(globals); }
    // The Start of each page of the route (the jobs list's unless given) asked for since the
    // service's requests were last cleared.
    QList<int> pagesAsked(const QString& route = QStringLiteral("/Jobs/GetJobs")) const {
        QList<int> starts;
        for (const auto& r : service->requests())
            if (r.path.endsWith(route)) starts.append(json::read<Request>(r.body)->Start);
        return starts;
    }
    // Drags until a page is asked for, or the list has been dragged far enough to see all of it.
    bool dragToAPage(QQuickItem* list, const QString& route = QStringLiteral("/Jobs/GetJobs")) {
        const qsizetype before = pagesAsked(route).size();
        for (int i = 0; i < 40 && pagesAsked(route).size() == before; ++i) {
            dragUp(list, int(list->height() * 0.6));
            settle(120);
        }
        return pagesAsked(route).size() > before;
    }
    // A title or name shown whole, or cut after a whole word with "…": never cut inside a word or
    // a reference, by us or by the view's own eliding.
    static ::testing::AssertionResult keepsWordsWhole(QQuickItem* text, const QString& full) {
        if (!text) return ::testing::AssertionFailure() << "not shown";
        const QString shown = text->property("text").toString();
        if (text->property("truncated").toBool())
            return ::testing::AssertionFailure() << "cut by the view: " << shown.toStdString();
        if (shown == full) return ::testing::AssertionSuccess();
        const QString head = shown.chopped(1);
        if (shown.endsWith(QChar(0x2026)) && full.startsWith(head) && !head.isEmpty() &&
            !full.at(head.size()).isLetterOrNumber())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << shown.toStdString() << "\" for \"" << full.toStdString() << "\"";
    }
};

TEST_F(ScreenQmlTest, TheJobsAreaAtPhoneAndTabletWidths) {
    for (const QSize size : {QSize(360, 740), QSize(900, 720)}) {
        window->resize(size);
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        SCOPED_TRACE(size.width());

        auto* home = openScene<HomeForm>(scene::Home);
        ASSERT_TRUE(home);
        QQuickItem* homeItem = sceneItem(scene::Home);
        QQuickItem* bar = findShown(homeItem, QStringLiteral("biOperatorSignedOff"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(findShown(bar, QStringLiteral("txtTotal"))->property("text").toString(),
                  home->statusBars()->at(3).txtTotal);
        EXPECT_TRUE(findShown(homeItem, QStringLiteral("txtCriticalCount")));
        if (home->pnlLogList()->rowCount() > 0) {
            EXPECT_TRUE(findShown(homeItem, home->pnlLogList()->at(0).name));
        }
        checkControls(scene::Home);
        snap(QStringLiteral("dashboard") + suffix);

        auto* jobs = openScene<JobsForm>(scene::Jobs);
        ASSERT_TRUE(jobs);
        QQuickItem* jobsItem = sceneItem(scene::Jobs);
        ASSERT_GT(jobs->pnlScroll()->rowCount(), 0);
        const QString first =
            jobs->pnlScroll()->data(jobs->pnlScroll()->index(0), JobListModel::NameRole).toString();
        QQuickItem* entry = findShown(jobsItem, first);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(findShown(entry, QStringLiteral("pnlDateGroup")));
        EXPECT_TRUE(findShown(jobsItem, QStringLiteral("tabClosed")));
        checkControls(scene::Jobs);
        snap(QStringLiteral("jobs") + suffix);

        // A tap on "more" opens the options and nothing else.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(entry, QStringLiteral("btnMore"))));
        settle(300);
        EXPECT_TRUE(jobs->pnlOptions());
        EXPECT_EQ(jobs->txtJobName(), jobs->jobList()[0].Reference);
        EXPECT_FALSE(shell->scenes().IsOpen(scene::Checklists));
        QQuickItem* options = findShown(jobsItem, QStringLiteral("pnlOptions"));
        ASSERT_TRUE(options);
        for (const char* name : {"btnMap", "btnDetails", "btnReassign", "btnSendJobBack", "btnDelete"}) {
            QQuickItem* button = findShown(options, QString::fromLatin1(name));
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(findShown(button, QStringLiteral("Text")) &&
                        findShown(button, QStringLiteral("Icon")))
                << name;
        }
        checkControls(scene::Jobs);
        snap(QStringLiteral("job-options") + suffix);

        jobs->OnClickDetails();
        ASSERT_TRUE(waitFor([&] { return shell->scenes().IsOpen(scene::Detail) && !jobs->busy(); }));
        settle();
        checkControls(scene::Detail);
        EXPECT_EQ(
            findShown(sceneItem(scene::Detail), QStringLiteral("txtHeading"))->property("text").toString(),
            qobject_cast<DetailForm*>(shell->scenes().Form(scene::Detail))->detail().Reference);
        snap(QStringLiteral("job-detail") + suffix);
        qobject_cast<DetailForm*>(shell->scenes().Form(scene::Detail))->OnClickBack();

        const int row = [&] {
            for (int i = 0; i < jobs->jobList().size(); ++i)
                if (jobs->jobList()[i].JobStatus <= JobStatus::OperatorReview) return i;
            return 0;
        }();
        jobs->OnOptions(row);
        jobs->OnClickReassign();
        auto* chooser = qobject_cast<SelectionForm*>(shell->scenes().Form(scene::Selection));
        ASSERT_TRUE(chooser && waitFor([&] { return !chooser->busy(); }));
        settle();
        checkControls(scene::Selection);
        snap(QStringLiteral("user-chooser") + suffix);
        chooser->OnUserSelected(0);
        settle(300);
        EXPECT_TRUE(findShown(jobsItem, QStringLiteral("pnlReassign")));
        checkControls(scene::Jobs);
        snap(QStringLiteral("reassign") + suffix);
        jobs->CloseReassign();
        jobs->CloseOptions();

        // A tap on the row opens the job's checklists (or refuses a job not started).
        settle(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(entry, QStringLiteral("txtRef"))));
        if (jobs->jobList()[0].JobStatus == JobStatus::OperatorNotStarted) {
            EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Oops!"));
            qmlKit.dismiss();
        } else {
            EXPECT_TRUE(shell->scenes().IsOpen(scene::Checklists));
            shell->scenes().Close(scene::Checklists);
        }
        EXPECT_FALSE(jobs->pnlOptions());
    }
}

// The jobs list paged as a user pages it: scrolled by dragging, through the shared recycling list.
TEST_F(ScreenQmlTest, ScrollingToTheEndLoadsTheNextPageOnceAndAFailedPageKeepsTheRows) {
    window->resize(360, 740);
    allDates();
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    JobListModel* model = jobs->pnlScroll();
    ASSERT_EQ(model->rowCount(), 40);
    ASSERT_FALSE(model->atEnd());
    auto* list = findShown(sceneItem(scene::Jobs), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    service->clearRequests();

    // Near its end the view asks for the next page, once.
    ASSERT_TRUE(dragToAPage(list));
    ASSERT_TRUE(waitFor([&] { return !jobs->busy(); }));
    settle(300);
    EXPECT_EQ(pagesAsked(), QList<int>{40});
    EXPECT_EQ(model->rowCount(), 80);

    // A page that fails keeps the rows shown, and may be asked for again: here with the footer.
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=500")));
    service->clearRequests();
    ASSERT_TRUE(dragToAPage(list));
    ASSERT_TRUE(waitFor([&] { return !jobs->busy(); }));
    settle(300);
    // (Dragged on past the end, the list asks again: from the same row.)
    EXPECT_EQ(pagesAsked().count(80), pagesAsked().size());
    EXPECT_EQ(model->rowCount(), 80);
    EXPECT_FALSE(model->atEnd());
    EXPECT_FALSE(model->nothingFound());
    EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Connection to Servers"));
    while (!qmlKit.dialogTitle().isEmpty())
        qmlKit.dismiss();
    settle(400); // the dialog fades
    service->clearFaults();
    service->clearRequests();
    // Scrolled to the very end, where the footer is.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle(300);
    QQuickItem* loadMore = findShown(list, QStringLiteral("btnLoadMore"));
    ASSERT_TRUE(loadMore);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const qreal bottom = loadMore->mapToItem(content, QPointF(0, loadMore->height())).y();
    list->setProperty("contentY", bottom + 8 - list->height());
    settle(300);
    const QPoint at = loadMore->mapToScene(QPointF(loadMore->width() / 2, loadMore->height() / 2)).toPoint();
    ASSERT_TRUE(list->contains(list->mapFromScene(at)));
    EXPECT_TRUE(loadMore->isEnabled());
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return model->rowCount() > 80 && !jobs->busy(); }));
    EXPECT_EQ(pagesAsked(), QList<int>{80});
    snap(QStringLiteral("jobs-paged"));
}

// Pages slow enough that what is checked while one is on its way comes before it, on a loaded
// two-core machine under the sanitizers too (the page once came within the drag that asked for it).
class SlowPageQmlTest : public ScreenQmlTest {
protected:
    demo::DemoSettings serviceSettings() const override {
        demo::DemoSettings settings = ScreenQmlTest::serviceSettings();
        settings.slowBodyMs = 5000;
        return settings;
    }
};

TEST_F(SlowPageQmlTest, NothingMoreIsAskedWhileAPageLoadsAndAReloadDropsTheLatePage) {
    window->resize(360, 740);
    allDates();
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    JobListModel* model = jobs->pnlScroll();
    ASSERT_EQ(model->rowCount(), 40);
    auto* list = findShown(sceneItem(scene::Jobs), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=slow")));
    service->clearRequests();

    ASSERT_TRUE(dragToAPage(list));
    ASSERT_TRUE(model->loading());
    EXPECT_FALSE(model->canFetchMore({}));
    // Flung past the end and the footer pressed while the page loads: nothing more is asked.
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -6000));
        settle(150);
    }
    if (QQuickItem* loadMore = findShown(list, QStringLiteral("btnLoadMore"))) {
        EXPECT_FALSE(loadMore->isEnabled());
    }
    model->loadMore();
    EXPECT_EQ(pagesAsked(), QList<int>{40});

    // Another tab while the second page is on its way: that page belongs to the list that was.
    ASSERT_TRUE(model->loading());
    jobs->OnClickOperatorInProgress();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->nothingFound());
    ASSERT_TRUE(waitFor([&] { return !jobs->busy(); }));
    settle(300);
    EXPECT_EQ(pagesAsked(), (QList<int>{40, 0}));
    ASSERT_GT(model->rowCount(), 0);
    EXPECT_LE(model->rowCount(), 40);
    for (const Job& j : model->rows())
        EXPECT_EQ(j.JobStatus, JobStatus::OperatorInProgress) << j.Reference.toStdString();
    EXPECT_FALSE(findShown(sceneItem(scene::Jobs), QStringLiteral("pnlNoJobs")));
}

// The alerts as the app shows them: rows with their priority bars, a row's details over the list
// and back to the list, at a phone's and a tablet's width.
TEST_F(ScreenQmlTest, TheAlertsAndTheirDetailsAtPhoneAndTabletWidths) {
    allDates();
    for (const QSize size : {QSize(360, 740), QSize(900, 720)}) {
        window->resize(size);
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        SCOPED_TRACE(size.width());

        auto* alerts = openScene<AlertsForm>(scene::Alerts);
        ASSERT_TRUE(alerts);
        QQuickItem* item = sceneItem(scene::Alerts);
        ASSERT_GT(alerts->alerts().size(), 0);
        EXPECT_TRUE(findShown(item, QStringLiteral("tabCritical")));
        QQuickItem* entry = findShown(item, QStringLiteral("pnlAlert-0"));
        ASSERT_TRUE(entry);
        const ChecklistException first = alerts->alerts()[0];
        EXPECT_EQ(findShown(entry, QStringLiteral("txtAnswer"))->property("text").toString(),
                  AlertEntry::AnswerText(first));
        EXPECT_EQ(findShown(entry, QStringLiteral("imgPriority"))->property("color").value<QColor>(),
                  AlertEntry::PriorityColour(first.PriorityID));
        EXPECT_FALSE(findShown(item, QStringLiteral("pnlNoAlerts")));
        checkControls(scene::Alerts);
        snap(QStringLiteral("alerts") + suffix);

        // A tap on the row: its details over the list, with the panel's own bar.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(entry, QStringLiteral("txtQuestion"))));
        settle(300);
        ASSERT_TRUE(alerts->pnlDetails());
        EXPECT_FALSE(shell->managerForm().navShown());
        QQuickItem* details = findShown(item, QStringLiteral("pnlDetails"));
        ASSERT_TRUE(details);
        const auto shownText = [&](const char* name) {
            QQuickItem* line = findShown(details, QString::fromLatin1(name));
            return line ? line->property("text").toString() : QStringLiteral("(not shown)");
        };
        EXPECT_EQ(shownText("txtJobRef"), first.JobReference);
        EXPECT_EQ(shownText("txtSite"), first.SiteName);
        EXPECT_EQ(shownText("txtQuestion"), first.Question);
        EXPECT_EQ(shownText("txtQuestionText"), first.QuestionText);
        EXPECT_EQ(shownText("txtAnswer"), AlertEntry::AnswerText(first));
        EXPECT_EQ(shownText("txtSection"), first.SectionName);
        EXPECT_EQ(shownText("txtLog"), alerts->txtLog());
        checkControls(scene::Alerts);
        snap(QStringLiteral("alert-details") + suffix);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(findShown(details, QStringLiteral("btnBack"))));
        settle(300);
        EXPECT_FALSE(alerts->pnlDetails());
        EXPECT_TRUE(shell->managerForm().navShown());
        EXPECT_EQ(alerts->alerts()[0], first);

        // Priority None, or one the app does not know: the white bar.
        ChecklistException none = first;
        none.PriorityID = 8;
        ChecklistException critical = first;
        critical.PriorityID = 1;
        alerts->pnlScroll()->setRows({critical, none});
        settle(300);
        const auto bar = [&](const char* row) {
            QQuickItem* shown = findShown(item, QString::fromLatin1(row));
            return shown ? findShown(shown, QStringLiteral("imgPriority"))->property("color").value<QColor>()
                         : QColor();
        };
        EXPECT_EQ(bar("pnlAlert-0"), QColor(0xFF, 0x00, 0x00));
        EXPECT_EQ(bar("pnlAlert-1"), QColor(Qt::white));
    }
}

// The alerts paged as a user pages them: dragged to the end of the list.
TEST_F(ScreenQmlTest, AlertsScrolledToTheEndLoadTheNextPageOnceAndAFailedPageKeepsTheRows) {
    const QString route = QStringLiteral("/Evaluations/GetChecklistExceptionsWithPaginationFlag");
    window->resize(360, 740);
    allDates();
    auto* alerts = openScene<AlertsForm>(scene::Alerts);
    ASSERT_TRUE(alerts);
    auto* model = alerts->pnlScroll();
    ASSERT_EQ(model->rowCount(), 40);
    auto* list = findShown(sceneItem(scene::Alerts), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    service->clearRequests();

    ASSERT_TRUE(dragToAPage(list, route));
    ASSERT_TRUE(waitFor([&] { return !alerts->busy(); }));
    settle(300);
    EXPECT_EQ(pagesAsked(route), QList<int>{40});
    EXPECT_EQ(model->rowCount(), 80);

    service->addFault(*demo::parseFault(route.mid(1) + QStringLiteral("=500")));
    service->clearRequests();
    const QList<ChecklistException> shown = model->rows();
    ASSERT_TRUE(dragToAPage(list, route));
    ASSERT_TRUE(waitFor([&] { return !alerts->busy(); }));
    settle(300);
    EXPECT_EQ(pagesAsked(route).count(80), pagesAsked(route).size());
    EXPECT_EQ(model->rows(), shown);
    EXPECT_FALSE(findShown(sceneItem(scene::Alerts), QStringLiteral("pnlNoAlerts")));
    EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Connection to Servers"));
    while (!qmlKit.dialogTitle().isEmpty())
        qmlKit.dismiss();
    snap(QStringLiteral("alerts-paged"));
}

// The checklists screen as the app shows it, from the menu and over a job: its list, template
// selector, reports panel and date panel at phone and tablet widths.
TEST_F(ScreenQmlTest, TheChecklistsAtPhoneAndTabletWidths) {
    allDates();
    ASSERT_TRUE(QCoro::waitFor(sync().GetReportsList()).ok());
    for (const QSize size : {QSize(360, 740), QSize(900, 720)}) {
        window->resize(size);
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        SCOPED_TRACE(size.width());

        auto* form = openScene<ChecklistsForm>(scene::Checklists);
        ASSERT_TRUE(form);
        QQuickItem* item = sceneItem(scene::Checklists);
        ASSERT_GT(form->pnlScroll()->rowCount(), 0);
        QQuickItem* entry = findShown(
            item, form->pnlScroll()
                      ->data(form->pnlScroll()->index(0), form->pnlScroll()->roleNames().key("name"))
                      .toString());
        ASSERT_TRUE(entry);
        EXPECT_TRUE(findShown(entry, QStringLiteral("pnlDateGroup")));
        EXPECT_TRUE(findShown(entry, QStringLiteral("pnlBtn")));
        for (const char* name :
             {"tabAll", "tabNotStarted", "tabStarted", "btnChecklist", "txtSelectedChecklist"})
            EXPECT_TRUE(findShown(item, QString::fromLatin1(name))) << name;
        EXPECT_FALSE(findShown(item, QStringLiteral("btnBack")));
        checkControls(scene::Checklists);
        snap(QStringLiteral("checklists") + suffix);

        form->OnClickChecklist();
        settle(300);
        ASSERT_TRUE(findShown(item, QStringLiteral("pnlChecklistSelect")));
        checkControls(scene::Checklists);
        snap(QStringLiteral("checklist-templates") + suffix);
        form->CloseChecklistSelect();

        form->OnClickStarted();
        ASSERT_TRUE(waitFor([&] { return !form->busy(); }));
        settle(300);
        ASSERT_GT(form->pnlScroll()->rowCount(), 0);
        for (int i = 0; i < std::min(4, form->pnlScroll()->rowCount()); ++i) {
            const QString name = form->pnlScroll()
                                     ->data(form->pnlScroll()->index(i), form->pnlScroll()->roleNames().key("name"))
                                     .toString();
            QQuickItem* row = findShown(item, name);
            if (row)
                EXPECT_TRUE(keepsWordsWhole(findShown(row, QStringLiteral("txtRef")),
                                            ChecklistEntry::RefText(form->checklistList()[i])));
        }
        form->OnChecklistSelected(0);
        settle(300);
        QQuickItem* reports = findShown(item, QStringLiteral("pnlReports"));
        ASSERT_TRUE(reports);
        EXPECT_FALSE(findShown(reports, QStringLiteral("pnlNoReports")));
        for (int i = 0; i < form->pnlReportList()->rowCount(); ++i) {
            const CompanyReport& r = form->pnlReportList()->at(i);
            QQuickItem* row = findShown(reports, QStringLiteral("btnReport-") + r.ReportID.toString(QUuid::WithoutBraces));
            if (!row) continue; // beyond the panel's view
            EXPECT_TRUE(keepsWordsWhole(findShown(row, QStringLiteral("Text")), r.ReportName));
        }
        checkControls(scene::Checklists);
        snap(QStringLiteral("checklist-reports") + suffix);

        int dated = -1;
        for (int i = 0; i < form->pnlReportList()->rowCount(); ++i)
            if (form->pnlReportList()->at(i).FilterOnDate) dated = i;
        ASSERT_GE(dated, 0);
        form->OnReportSelected(dated);
        settle(300);
        QQuickItem* dates = findShown(item, QStringLiteral("pnlDate"));
        ASSERT_TRUE(dates);
        EXPECT_EQ(findShown(dates, QStringLiteral("txtStartDate"))->property("text").toString(),
                  globals.Request.DateFrom);
        checkControls(scene::Checklists);
        snap(QStringLiteral("checklist-period") + suffix);

        // Over a job: a bar of its own with the job in its title.
        auto* jobs = openScene<JobsForm>(scene::Jobs);
        ASSERT_TRUE(jobs);
        const int row = [&] {
            for (int i = 0; i < jobs->jobList().size(); ++i)
                if (jobs->jobList()[i].JobStatus != JobStatus::OperatorNotStarted) return i;
            return -1;
        }();
        ASSERT_GE(row, 0);
        jobs->OnJobSelected(row);
        auto* overJob = qobject_cast<ChecklistsForm*>(shell->scenes().Form(scene::Checklists));
        ASSERT_TRUE(overJob && waitFor([&] { return !overJob->busy(); }));
        settle();
        QQuickItem* jobItem = sceneItem(scene::Checklists);
        EXPECT_TRUE(findShown(jobItem, QStringLiteral("btnBack")));
        // The whole job title, over two lines on a phone: its order number is not cut.
        EXPECT_EQ(findShown(jobItem, QStringLiteral("txtMainTitle"))->property("text").toString(),
                  overJob->txtMainTitle());
        EXPECT_TRUE(keepsWordsWhole(findShown(jobItem, QStringLiteral("txtMainTitle")), overJob->txtMainTitle()));
        EXPECT_FALSE(findShown(jobItem, QStringLiteral("btnChecklist")));
        EXPECT_FALSE(shell->managerForm().navShown());
        checkControls(scene::Checklists);
        snap(QStringLiteral("job-checklists") + suffix);
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            findShown(jobItem, QStringLiteral("btnBack"))->mapToScene(QPointF(24, 24)).toPoint());
        settle(300);
        EXPECT_FALSE(shell->scenes().IsOpen(scene::Checklists));
        EXPECT_TRUE(shell->managerForm().navShown());
    }
}

TEST_F(ScreenQmlTest, AReportDownloadShowsItsProgressAndTheViewerDrawsItsPages) {
    allDates();
    const std::optional<ChecklistException> listed = FirstListedChecklist(sync(), globals);
    ASSERT_TRUE(listed);
    const ChecklistException chk = *listed;
    wait(sync().GetReportsList());
    ASSERT_TRUE(sync().lookups.companyreports && !sync().lookups.companyreports->isEmpty());
    openScene<JobsForm>(scene::Jobs);
    QQuickItem* root = window->contentItem();

    struct Case {
        const char* fault;
        bool sized; // the answer carries a Content-Length
    };
    for (const Case& c : {Case{"ChecklistsReports=slow", true}, Case{"ChecklistsReports=unsized", false}}) {
        service->clearFaults();
        service->addFault(*demo::parseFault(QLatin1String(c.fault)));
        auto opening = OpenReport(*shell, sync().lookups.companyreports->first(), chk, chk.ChecklistID);
        ASSERT_TRUE(waitFor([&] { return qmlKit.progress() && qmlKit.progress()->received() > 0; })) << c.fault;
        settle(100);
        if (c.sized) {
            QQuickItem* bar = findShown(root, QStringLiteral("barDownload"));
            ASSERT_TRUE(bar) << c.fault;
            EXPECT_GT(bar->property("value").toDouble(), 0);
            EXPECT_LT(bar->property("value").toDouble(), 1);
            QQuickItem* size = findShown(root, QStringLiteral("txtDownloaded"));
            ASSERT_TRUE(size);
            EXPECT_TRUE(size->property("text").toString().contains(QStringLiteral(" of ")))
                << size->property("text").toString().toStdString();
            EXPECT_FALSE(findShown(root, QStringLiteral("icoSpinner")));
            snap(QStringLiteral("report-downloading"));
        } else {
            EXPECT_TRUE(findShown(root, QStringLiteral("icoSpinner"))) << c.fault;
            EXPECT_FALSE(findShown(root, QStringLiteral("barDownload"))) << c.fault;
        }
        ASSERT_TRUE(QCoro::waitFor(std::move(opening))) << c.fault;
        EXPECT_FALSE(qmlKit.progress()) << "the progress went with its request";

        QQuickItem* viewer = sceneItem(scene::PdfViewer);
        ASSERT_TRUE(viewer);
        QQuickItem* view = findShown(viewer, QStringLiteral("pdfView"));
        ASSERT_TRUE(view);
        const auto drawnPages = [view] { return drawnPdfPages(view); };
        // Drawn afresh the second time too (the same file name, a new document): a page image
        // taken from the cache of the first would stay "loading" here.
        ASSERT_TRUE(waitFor([&] { return drawnPages().size() >= 2; })) << c.fault;
        EXPECT_EQ(drawnPages().mid(0, 2), (QList<int>{0, 1}));
        auto* pdf = qobject_cast<PDFData*>(shell->scenes().Form(scene::PdfViewer));
        ASSERT_TRUE(pdf);
        EXPECT_EQ(findShown(viewer, QStringLiteral("txtHeader"))->property("text").toString(), chk.ChecklistName);
        EXPECT_EQ(findShown(viewer, QStringLiteral("txtPage"))->property("text").toString(),
                  QStringLiteral("Page 1 of %1").arg(pdf->pageCount()));
        EXPECT_FALSE(shell->managerForm().navShown());
        checkControls(scene::PdfViewer);
        snap(QStringLiteral("report"));
        // A double tap zooms to twice the fitted size, another one back.
        const double fitted = view->property("renderScale").toDouble();
        const QPoint middle = view->mapToScene(QPointF(view->width() / 2, view->height() / 2)).toPoint();
        QTest::mouseDClick(window, Qt::LeftButton, {}, middle);
        ASSERT_TRUE(waitFor([&] { return view->property("renderScale").toDouble() > fitted * 1.9; }, 3000));
        settle(300);
        QTest::mouseDClick(window, Qt::LeftButton, {}, middle);
        ASSERT_TRUE(waitFor([&] { return qAbs(view->property("renderScale").toDouble() - fitted) < 1e-6; }, 3000));
        // A finger's drag still scrolls the pages through the tap layer above them (a mouse drag
        // selects text instead).
        QQuickItem* pages = view->childItems().first();
        const double before = pages->property("contentY").toDouble();
        static QPointingDevice* finger = QTest::createTouchDevice();
        QTest::touchEvent(window, finger).press(0, middle);
        for (int moved = 10; moved <= 300; moved += 10) {
            QTest::qWait(8);
            QTest::touchEvent(window, finger).move(0, middle - QPoint(0, moved));
        }
        QTest::touchEvent(window, finger).release(0, middle - QPoint(0, 300));
        settle(500);
        EXPECT_GT(pages->property("contentY").toDouble(), before + 100);
        pdf->onClickClose();
        settle(100);
        EXPECT_FALSE(shell->scenes().IsOpen(scene::PdfViewer));
        EXPECT_TRUE(shell->managerForm().navShown());
    }
}

// The viewer opened and closed many times keeps no file open for the reports it showed: a long
// session would otherwise run out of open files.
TEST_F(ScreenQmlTest, TheViewerOpenedAndClosedAgainKeepsNoFileOpen) {
    allDates();
    const std::optional<ChecklistException> listed = FirstListedChecklist(sync(), globals);
    ASSERT_TRUE(listed);
    wait(sync().GetReportsList());
    ASSERT_TRUE(sync().lookups.companyreports && !sync().lookups.companyreports->isEmpty());
    openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(wait(OpenReport(*shell, sync().lookups.companyreports->first(), *listed, listed->ChecklistID)));
    const std::shared_ptr<FileDownload> document = globals.fileChecklistPdf;
    ASSERT_TRUE(document);
    const auto showAndClose = [&] {
        if (!shell->scenes().IsOpen(scene::PdfViewer))
            shell->scenes().OpenOnTop(scene::PdfViewer, ReportOfChecklist{*listed, document});
        QQuickItem* viewer = sceneItem(scene::PdfViewer);
        QQuickItem* view = viewer ? findShown(viewer, QStringLiteral("pdfView")) : nullptr;
        const bool drawn = view && waitFor([view] { return !drawnPdfPages(view).isEmpty(); });
        shell->scenes().Close(scene::PdfViewer);
        settle(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return drawn;
    };
    ASSERT_TRUE(showAndClose());
    const int afterFirst = openDescriptors();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(showAndClose()) << "opening " << i + 2;
    EXPECT_FALSE(shell->scenes().IsOpen(scene::PdfViewer));
    // One file kept per opening would be 30 more; the demo's connections and the render threads may
    // hold a few of their own that come and go.
    EXPECT_LE(openDescriptors(), afterFirst + 4);
}

// A tab chosen while the last tab's first page is shown asks for the new tab's first page and
// nothing else: the view must not ask for a next page from the rows of the tab it leaves.
TEST_F(ScreenQmlTest, AStockTabSwitchAsksOnlyForTheNewTabsFirstPage) {
    window->resize(360, 740);
    allDates();
    auto* items = openScene<ItemsForm>(scene::Items);
    ASSERT_TRUE(items);
    const QStringList tabs = {QStringLiteral("tabHoldings"), QStringLiteral("tabSiteHoldings"),
                              QStringLiteral("tabTransactions")};
    const QStringList routes = {QStringLiteral("/api/Items/GetStockTotalHoldings"),
                                QStringLiteral("/api/Items/GetSiteHoldings"),
                                QStringLiteral("/api/Items/GetTransactionList")};
    for (int tab : {2, 1, 0, 2}) {
        SCOPED_TRACE(tab);
        ASSERT_EQ(items->pnlScroll()->rowCount(), 20); // a page of the tab left
        service->clearRequests();
        QQuickItem* button = findShown(sceneItem(scene::Items), tabs[tab]);
        ASSERT_TRUE(button);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(button));
        ASSERT_TRUE(waitFor([&] { return items->selectedTab() == tab && !items->busy(); }));
        settle(300);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(pagesAsked(routes[other]), other == tab ? QList<int>{0} : QList<int>{})
                << routes[other].toStdString();
    }
}

TEST_F(ScreenQmlTest, TheStockTabsAndTheSitesPageByDraggingOncePerPull) {
    window->resize(360, 740);
    allDates();
    auto* items = openScene<ItemsForm>(scene::Items);
    ASSERT_TRUE(items);
    checkControls(scene::Items);
    const QStringList paths = {QStringLiteral("Items/GetStockTotalHoldings"), QStringLiteral("Items/GetSiteHoldings"),
                               QStringLiteral("Items/GetTransactionList")};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        if (tab > 0) {
            QQuickItem* button = findShown(sceneItem(scene::Items),
                                           tab == 1 ? QStringLiteral("tabSiteHoldings") : QStringLiteral("tabTransactions"));
            ASSERT_TRUE(button);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
            ASSERT_TRUE(waitFor([&] { return items->selectedTab() == tab && !items->busy(); }));
            settle(300);
        }
        ASSERT_EQ(items->pnlScroll()->rowCount(), 20);
        auto* list = findShown(sceneItem(scene::Items), QStringLiteral("pnlScroll"));
        ASSERT_TRUE(list);
        service->clearRequests();
        ASSERT_TRUE(dragToAPage(list, QStringLiteral("/api/") + paths[tab]));
        ASSERT_TRUE(waitFor([&] { return !items->busy(); }));
        settle(300);
        EXPECT_EQ(pagesAsked(QStringLiteral("/api/") + paths[tab]), QList<int>{20});
        EXPECT_GT(items->pnlScroll()->rowCount(), 20);
        snap(QStringLiteral("stock-tab-%1").arg(tab));
    }
    // A holding's details over the list, with the sites that hold it.
    items->OnClickHoldings();
    ASSERT_TRUE(waitFor([&] { return !items->busy(); }));
    items->OnHoldingSelected(0);
    ASSERT_TRUE(waitFor([&] { return !items->busy(); }));
    settle(300);
    EXPECT_TRUE(findShown(sceneItem(scene::Items), QStringLiteral("pnlHoldingDetails")));
    EXPECT_TRUE(findShown(sceneItem(scene::Items), QStringLiteral("pnlHoldingSites")));
    checkControls(scene::Items);
    snap(QStringLiteral("stock-holding"));

    window->resize(1000, 740); // a tablet
    shell->managerForm().ShowNav();
    auto* sites = openScene<SitesForm>(scene::Sites);
    ASSERT_TRUE(sites);
    checkControls(scene::Sites);
    ASSERT_EQ(sites->pnlScroll()->rowCount(), 20);
    auto* list = findShown(sceneItem(scene::Sites), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    service->clearRequests();
    ASSERT_TRUE(dragToAPage(list, QStringLiteral("/api/Sites/GetSites")));
    ASSERT_TRUE(waitFor([&] { return !sites->busy(); }));
    settle(300);
    EXPECT_EQ(pagesAsked(QStringLiteral("/api/Sites/GetSites")), QList<int>{20});
    snap(QStringLiteral("sites-tablet"));
}

} // namespace
