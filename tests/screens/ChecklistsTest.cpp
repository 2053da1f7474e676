// The checklists screen: browse mode's templates, tabs and pages, job mode's one load filtered on
// the device, the date groups and entries, the not-started refusal, the back rule, and the report
// choice handed to the viewer, and the reports opened before.
#include "ScreenFixture.h"

#include "demo/Answers.h"
#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "display/Culture.h"
#include "records/json/Json.h"
#include "screens/checklists/ChecklistEntry.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/checklists/PDFData.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/ReportLibrary.h"
#include "testing/StoreFixture.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

const QString ByTemplate = QStringLiteral("Evaluations/GetChecklistByEvaluationId");
const QString ForJob = QStringLiteral("Evaluations/GetChecklistsForJobNoScore/");

class ChecklistsTest : public ScreenTest {
protected:
    // The checklists screen from the menu, over every date, with its first page of "All".
    ChecklistsForm* openBrowse() {
        allDates();
        return open<ChecklistsForm>(scene::Checklists);
    }
    // The request bodies sent to paths starting with `path` since the requests were last cleared.
    QList<Request> asked(const QString& path) const {
        QList<Request> out;
        for (const auto& r : service->requests())
            if (r.path.section(QStringLiteral("/api/"), 1).startsWith(path))
                out.append(*json::read<Request>(r.body));
        return out;
    }
    static QSet<qint32> statuses(ChecklistsForm* form) {
        QSet<qint32> out;
        for (const ChecklistException& c : form->checklistList())
            out.insert(c.Status);
        return out;
    }
    // Chooses the first row of that status, through its tab.
    void chooseRowOf(ChecklistsForm* form, int status) {
        form->SelectStatus(status);
        ASSERT_TRUE(idle(form));
        ASSERT_GT(form->pnlScroll()->rowCount(), 0);
        form->OnChecklistSelected(0);
    }
    // The first report definition that is (or is not) bound to dates.
    int reportIndex(ChecklistsForm* form, bool dateBound) {
        const auto* reports = form->pnlReportList();
        for (int i = 0; i < reports->rowCount(); ++i)
            if (reports->at(i).FilterOnDate == dateBound) return i;
        ADD_FAILURE() << "no report with FilterOnDate " << dateBound;
        return -1;
    }
};

ChecklistException rowOn(QDate day, qint32 status = 2) {
    ChecklistException c;
    c.ChecklistID = QUuid::createUuid();
    c.Status = status;
    if (day.isValid())
        c.JobExpectedStartDate =
            *DateTimeOffset::fromParts(day.year(), day.month(), day.day(), 23, 30, 0, 0, 120);
    return c;
}

TEST_F(ChecklistsTest, BrowseOffersAllFirstAndPagesByFortyOncePerPull) {
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    ASSERT_TRUE(sync().lookups.evaluations);
    ASSERT_EQ(form->evalList().size(), sync().lookups.evaluations->size() + 1);
    EXPECT_EQ(form->evalList()[0].Name, QStringLiteral("All"));
    EXPECT_TRUE(form->evalList()[0].Id.isNull());
    EXPECT_EQ(form->evalList()[1].Id, sync().lookups.evaluations->first().Id);
    EXPECT_EQ(form->txtSelectedChecklist(), QStringLiteral("All"));
    EXPECT_EQ(form->txtMainTitle(), QStringLiteral("CHECKLISTS"));
    EXPECT_TRUE(shell->managerForm().navShown());
    EXPECT_FALSE(form->btnBack());

    // "All" sends no template filter.
    const QList<Request> first = asked(ByTemplate);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].EvaluationID, QStringLiteral(""));
    EXPECT_EQ(first[0].ID, QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(first[0].Start, 0);
    EXPECT_EQ(first[0].Count, 40);
    ASSERT_EQ(form->pnlScroll()->rowCount(), 40);
    ASSERT_FALSE(form->pnlScroll()->atEnd());

    // One pull, one page of rows 40 to 79; a second pull while it loads asks nothing more.
    service->clearRequests();
    form->OnScroll(0.3);
    form->OnScroll(-0.05);
    form->OnScroll(-0.4);
    ASSERT_TRUE(idle(form));
    const QList<Request> next = asked(ByTemplate);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].Start, 40);
    EXPECT_EQ(form->pnlScroll()->rowCount(), 80);

    // A template of its own: asked for by its id, from the first page.
    service->clearRequests();
    const Evaluation chosen = form->evalList()[1];
    form->OnClickChecklist();
    EXPECT_TRUE(form->pnlChecklistSelect());
    form->OnEvaluationSelected(1);
    EXPECT_FALSE(form->pnlChecklistSelect());
    ASSERT_TRUE(idle(form));
    const QList<Request> one = asked(ByTemplate);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].EvaluationID, chosen.Id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(one[0].Start, 0);
    EXPECT_EQ(form->txtSelectedChecklist(), chosen.Name);
    EXPECT_EQ(form->selectedEvalIndex(), 1);
    ASSERT_GT(form->pnlScroll()->rowCount(), 0);
    for (const ChecklistException& c : form->checklistList())
        EXPECT_EQ(c.ChecklistName, chosen.Name);
}

TEST_F(ChecklistsTest, TabsAskTheServiceForTheirStatusStartingFromAll) {
    // A status left by an earlier visit is not sent under the "All" tab.
    globals.Request.ChecklistStatus = QList<qint32>{3};
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->selectedTab(), 0);
    EXPECT_FALSE(asked(ByTemplate).value(0).ChecklistStatus);
    EXPECT_FALSE(globals.Request.ChecklistStatus);

    const struct {
        int tab;
        std::optional<QList<qint32>> sent;
    } cases[] = {{3, QList<qint32>{3}}, {1, QList<qint32>{1}}, {2, QList<qint32>{2}}, {0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        service->clearRequests();
        form->SelectStatus(c.tab);
        ASSERT_TRUE(idle(form));
        EXPECT_EQ(asked(ByTemplate).value(0).ChecklistStatus, c.sent);
        EXPECT_EQ(globals.Request.ChecklistStatus, c.sent);
        if (c.sent) EXPECT_EQ(statuses(form), QSet<qint32>{c.sent->first()});
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(form->pnlFilterMenu()->at(t).Image,
                      t == c.tab ? TabsModel::SelectedColour : TabsModel::PlainColour);
    }
}

TEST_F(ChecklistsTest, JobModeFiltersTheJobsChecklistsOnTheDeviceAndAllReloadsThem) {
    // A job under way whose checklists are in different states.
    const demo::DataSet& data = service->api().data();
    const demo::DemoJob* mixed = nullptr;
    int completed = 0;
    for (const demo::DemoJob& dj : data.jobs) {
        int done = 0;
        for (int slot = 0; slot < dj.templates.size(); ++slot)
            done += demo::checklistPercent(dj, slot) == 100;
        if (done > 0 && done < dj.templates.size()) {
            mixed = &dj;
            completed = done;
            break;
        }
    }
    ASSERT_TRUE(mixed);
    const Job job = mixed->job;
    const int all = int(mixed->templates.size());

    allDates();
    auto* jobs = open<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    service->clearRequests();
    scenes().OpenOnTop(scene::Checklists, ChecklistsOfJob{job});
    auto* form = qobject_cast<ChecklistsForm*>(scenes().Form(scene::Checklists));
    ASSERT_TRUE(form);
    QAbstractItemModelTester tester(form->pnlScroll(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(form->txtMainTitle(),
              QStringLiteral("Checklists for ") + job.Reference + QStringLiteral(", ") + job.OrderNumber);
    EXPECT_TRUE(form->btnBack());
    EXPECT_FALSE(form->btnMenu() || form->btnFilter() || form->btnChecklist());
    EXPECT_FALSE(shell->managerForm().navShown()); // its own bar instead
    EXPECT_TRUE(asked(ByTemplate).isEmpty());
    EXPECT_EQ(asked(ForJob + job.Id.toString(QUuid::WithoutBraces)).size(), 1);
    ASSERT_EQ(form->pnlScroll()->rowCount(), all);
    EXPECT_TRUE(form->pnlScroll()->atEnd());

    service->clearRequests();
    form->OnClickCompleted();
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(asked(ForJob).size(), 1);
    EXPECT_EQ(form->pnlScroll()->rowCount(), completed);
    EXPECT_EQ(statuses(form), QSet<qint32>{3});
    form->OnScroll(-1); // one load holds all there is
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(asked(ForJob).size(), 1);

    form->OnClickAll();
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(asked(ForJob).size(), 2);
    EXPECT_EQ(form->pnlScroll()->rowCount(), all);

    // Back closes the checklists over the jobs list, whose bar comes back.
    form->OnBackButton();
    EXPECT_FALSE(scenes().IsOpen(scene::Checklists));
    EXPECT_TRUE(scenes().IsOpen(scene::Jobs));
    EXPECT_TRUE(shell->managerForm().navShown());

    // The title loses a comma left at its end by an empty order number.
    const struct {
        QString reference, order, title;
    } titles[] = {{"JOB-7", "PO-1", "Checklists for JOB-7, PO-1"},
                  {"JOB-7", "", "Checklists for JOB-7"},
                  {"JOB-7", "  ", "Checklists for JOB-7"}};
    for (const auto& t : titles) {
        Job j;
        j.Reference = t.reference;
        j.OrderNumber = t.order;
        EXPECT_EQ(ChecklistsForm::JobTitle(j), t.title);
    }
}

TEST_F(ChecklistsTest, DateGroupsBeginOnEachNewExpectedStartDay) {
    ChecklistListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.today = QDate(2024, 5, 6);
    // 23:30 at +02:00 is still the day written, whatever the device's zone.
    model.setRows(
        {rowOn({2024, 5, 5}), rowOn({2024, 5, 5}), rowOn({2024, 5, 6}), rowOn({}), rowOn({2024, 5, 6})});
    const auto header = [&](int row) {
        return model.data(model.index(row), ListModelBase::DateGroupRole).toBool();
    };
    EXPECT_TRUE(header(0));
    EXPECT_FALSE(header(1));
    EXPECT_TRUE(header(2));
    EXPECT_FALSE(header(3)); // the minimum date never begins a group
    EXPECT_TRUE(header(4));  // and the row after it is compared with it
    EXPECT_EQ(model.data(model.index(0), ListModelBase::DateGroupTextRole), QStringLiteral("Yesterday"));
    EXPECT_EQ(model.data(model.index(2), ListModelBase::DateGroupTextRole), QStringLiteral("Today"));
    EXPECT_EQ(model.data(model.index(3), ListModelBase::DateGroupTextRole), QStringLiteral(""));
}

TEST_F(ChecklistsTest, EntryTextsAndProgressIcons) {
    const struct {
        qint32 status;
        int percent;
        QString text, icon, colour, badge;
    } cases[] = {
        {1, 0, "Not Started", "remove_circle", "F93324FF", ""},
        {2, 45, "In Progress", "info", "FBC02DFF", "45%"},
        {2, 0, "In Progress", "info", "FBC02DFF", ""},
        {3, 100, "Completed", "check_circle", "3F9D2FFF", ""},
        {0, 0, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ChecklistException row = rowOn({2024, 5, 5}, c.status);
        row.PercentageComplete = c.percent;
        const ChecklistEntry::Progress p = ChecklistEntry::ProgressOf(row);
        EXPECT_EQ(ChecklistEntry::StatusText(row), c.text);
        EXPECT_EQ(p.Icon, !c.icon.isEmpty());
        EXPECT_EQ(p.iconName, c.icon);
        EXPECT_EQ(p.iconColor, c.colour);
        EXPECT_EQ(p.icoPerc, !c.badge.isEmpty());
        EXPECT_EQ(p.txtPerc, c.badge);
    }
    ChecklistException row;
    row.JobOrderNumber = QStringLiteral("");
    row.ChecklistName = QStringLiteral("Fire safety ");
    EXPECT_EQ(ChecklistEntry::RefText(row), QStringLiteral("Fire safety"));
    row.JobOrderNumber = QStringLiteral("PO-12");
    EXPECT_EQ(ChecklistEntry::RefText(row), QStringLiteral("PO-12 Fire safety"));
    EXPECT_EQ(ChecklistEntry::StartedText(row, Culture::current()), QStringLiteral("")); // not begun
    row.DateStarted = *DateTimeOffset::fromParts(2024, 5, 5, 7, 4, 9, 0, 120);
    EXPECT_EQ(ChecklistEntry::StartedText(row, Culture::current()), QStringLiteral("05/05/2024, 07:04"));
}

TEST_F(ChecklistsTest, ANotStartedRowIsRefusedAndTheBackKeyClosesThePanelsInTurn) {
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    ASSERT_NO_FATAL_FAILURE(chooseRowOf(form, 1));
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("This checklist has not been started by the operator."));
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Oops!"));
    EXPECT_EQ(kit.dialogs[0].icon, DialogIcon::NotificationsNone);
    EXPECT_FALSE(form->pnlReports());
    EXPECT_FALSE(form->selectedChecklist);
    kit.Dismiss();

    ASSERT_NO_FATAL_FAILURE(chooseRowOf(form, 2));
    EXPECT_TRUE(form->pnlReports());
    EXPECT_EQ(form->txtReportsChecklist(), form->checklistList()[0].ChecklistName);
    ASSERT_TRUE(sync().lookups.companyreports);
    EXPECT_EQ(form->pnlReportList()->rows(), *sync().lookups.companyreports);

    // Back: the template selector, then the reports panel; then, opened alone, nothing.
    form->OnClickChecklist();
    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(form->pnlChecklistSelect());
    EXPECT_TRUE(form->pnlReports());
    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(form->pnlReports());
    SceneHelper::BackReleased(*shell);
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Checklists});

    // A company without report definitions: an empty panel.
    sync().lookups.companyreports.Set(QList<CompanyReport>{}, true);
    form->OnChecklistSelected(0);
    EXPECT_TRUE(form->pnlReports());
    EXPECT_EQ(form->pnlReportList()->rowCount(), 0);
    form->CloseReports();

    // The filter button opens the filter on top.
    form->OnFilter();
    EXPECT_EQ(scenes().Top(), scene::Filter);
}

TEST_F(ChecklistsTest, AReportWithoutDatesGoesAtOnceAndOnlyADocumentOpensTheViewer) {
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    ASSERT_NO_FATAL_FAILURE(chooseRowOf(form, 3));
    const ChecklistException row = form->checklistList()[0];
    const int report = reportIndex(form, false);
    ASSERT_GE(report, 0);

    // The download fails: no viewer, the panel stays for another try.
    service->addFault(*demo::parseFault(QStringLiteral("ChecklistsReports=500")));
    form->OnReportSelected(report);
    ASSERT_TRUE(idle(form));
    EXPECT_FALSE(globals.fileChecklistPdf);
    EXPECT_FALSE(scenes().IsOpen(scene::PdfViewer));
    EXPECT_TRUE(form->pnlReports());
    kit.Dismiss();

    service->clearFaults();
    service->clearRequests();
    form->OnReportSelected(report);
    ASSERT_TRUE(idle(form));
    const QList<Request> sent = asked(QStringLiteral("ChecklistsReports/"));
    ASSERT_EQ(sent.size(), 1);
    // No date panel was confirmed during this visit: the reporting dates go empty.
    EXPECT_EQ(sent[0].ReportingDateFrom, QStringLiteral(""));
    EXPECT_EQ(sent[0].ReportingDateTo, QStringLiteral(""));
    EXPECT_EQ(sent[0].AnsEvaluationID, row.ChecklistID.toString(QUuid::WithoutBraces));
    EXPECT_EQ(sent[0].EvaluationID, row.ChecklistID.toString(QUuid::WithoutBraces));
    ASSERT_TRUE(globals.fileChecklistPdf);
    EXPECT_EQ(scenes().Top(), scene::PdfViewer);
}

TEST_F(ChecklistsTest, ADateBoundReportAsksForAPeriodStartingEachPickerAtTheFilter) {
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    ASSERT_NO_FATAL_FAILURE(chooseRowOf(form, 2));
    const int report = reportIndex(form, true);
    ASSERT_GE(report, 0);
    const QString from = globals.Request.DateFrom;
    const QString to = globals.Request.DateTo;
    const QDate fromDay = Culture::current().readShortDate(from);
    ASSERT_TRUE(fromDay.isValid());

    service->clearRequests();
    form->OnReportSelected(report);
    EXPECT_TRUE(form->pnlDate());
    EXPECT_TRUE(asked(QStringLiteral("ChecklistsReports/")).isEmpty());
    EXPECT_EQ(form->txtDateReport(), form->pnlReportList()->at(report).ReportName);
    EXPECT_EQ(form->txtStartDate(), from);
    EXPECT_EQ(form->txtEndDate(), to);
    EXPECT_EQ(form->startDateColor(), QStringLiteral("0075FFFF"));
    EXPECT_EQ(form->endDateColor(), QStringLiteral("0075FFFF"));

    form->onStartDateClick();
    EXPECT_EQ(kit.lastDatePickerStart, fromDay);
    EXPECT_EQ(kit.lastDatePickerAccent, QStringLiteral("444A5AFF"));
    kit.lastDatePicked(QDate::currentDate());
    EXPECT_EQ(form->txtStartDate(), Globals::Today());
    EXPECT_EQ(form->startDateColor(), QStringLiteral("0000008A")); // today is grey
    // Opened again, the picker starts at the filter's date, not at the one chosen.
    form->onStartDateClick();
    EXPECT_EQ(kit.lastDatePickerStart, fromDay);
    const QDate chosen = QDate::currentDate().addDays(-7);
    kit.lastDatePicked(chosen);
    EXPECT_EQ(form->txtStartDate(), dayText(chosen));
    EXPECT_EQ(form->startDateColor(), QStringLiteral("0075FFFF"));
    form->onEndDateClick();
    EXPECT_EQ(kit.lastDatePickerStart, Culture::current().readShortDate(to));
    EXPECT_EQ(globals.Request.DateFrom, from); // the filter is not changed

    // The back key leaves the date panel alone; its button downloads for the period.
    SceneHelper::BackReleased(*shell);
    EXPECT_TRUE(form->pnlDate());
    form->LaunchContent();
    EXPECT_FALSE(form->pnlDate());
    ASSERT_TRUE(idle(form));
    const QList<Request> sent = asked(QStringLiteral("ChecklistsReports/"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].ReportingDateFrom, dayText(chosen));
    EXPECT_EQ(sent[0].ReportingDateTo, to);
    EXPECT_EQ(scenes().Top(), scene::PdfViewer);
}

TEST_F(ChecklistsTest, AFailedPageKeepsTheRowsAndAFilterChangeStartsAgain) {
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->pnlScroll()->rowCount(), 40);
    service->addFault(*demo::parseFault(ByTemplate + QStringLiteral("=500")));
    form->OnScroll(-1);
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(form->pnlScroll()->rowCount(), 40);
    EXPECT_FALSE(form->pnlNoChecklists());
    EXPECT_FALSE(form->pnlScroll()->atEnd());
    kit.Dismiss();

    service->clearFaults();
    service->clearRequests();
    form->OnScroll(-1);
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(asked(ByTemplate).value(0).Start, 40);
    EXPECT_EQ(form->pnlScroll()->rowCount(), 80);

    service->clearRequests();
    form->UpdateFilter();
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(asked(ByTemplate).value(0).Start, 0);
    EXPECT_EQ(form->pnlScroll()->rowCount(), 40);

    // A filter nothing passes: the no-checklists panel.
    globals.Request.Search = QStringLiteral("no checklist is called this");
    form->UpdateFilter();
    ASSERT_TRUE(idle(form));
    EXPECT_EQ(form->pnlScroll()->rowCount(), 0);
    EXPECT_TRUE(form->pnlNoChecklists());
}

} // namespace

namespace {

// A report opened once opens again from the device, with the service unreachable and without a
// request, for its user alone; a document spoilt on the device is dropped; one can be deleted.
TEST_F(ChecklistsTest, AReportOpenedBeforeOpensFromTheDeviceOfflineForItsUserAloneAndCanBeDeleted) {
    host.factories.insert(scene::PdfViewer, [] { return new PDFData; });
    auto* form = openBrowse();
    ASSERT_TRUE(form);
    QAbstractItemModelTester tester(form->pnlKeptReportList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_NO_FATAL_FAILURE(chooseRowOf(form, 3));
    const ChecklistException row = form->checklistList()[0];
    EXPECT_FALSE(form->pnlOpenedBefore());
    const int report = reportIndex(form, false);
    ASSERT_GE(report, 0);
    const QString reportName = form->pnlReportList()->at(report).ReportName;
    form->OnReportSelected(report);
    ASSERT_TRUE(idle(form));
    ASSERT_EQ(scenes().Top(), scene::PdfViewer);
    SceneHelper::ClosePdfViewer(*shell);

    // Back on the panel: the document is listed as opened before, with when it arrived.
    ASSERT_TRUE(form->pnlReports());
    ASSERT_TRUE(form->pnlOpenedBefore());
    auto* kept = form->pnlKeptReportList();
    ASSERT_EQ(kept->rowCount(), 1);
    const QHash<int, QByteArray> roles = kept->roleNames();
    const auto text = [&](const char* role) { return kept->data(kept->index(0), roles.key(role)).toString(); };
    EXPECT_EQ(text("txtReportName"), reportName);
    // The culture's short date and time to the minute (the test culture: "23/12/2026, 14:32").
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(Globals::Today()) +
                                   QStringLiteral(", \\d\\d:\\d\\d$"))
                    .match(text("txtReceived"))
                    .hasMatch())
        << text("txtReceived").toStdString();
    EXPECT_EQ(text("txtPeriod"), QString());
    const QString keptPath = ReportLibrary::DocumentPath(ReportLibrary::CurrentUser(), kept->at(0).Key);
    ASSERT_TRUE(AdapterFs::Exists(keptPath));

    // The service unreachable: the panel of the same row opens the kept document, asking nothing.
    service->addFault(*demo::parseFault(QStringLiteral("*=drop")));
    service->clearRequests();
    form->CloseReports();
    form->OnChecklistSelected(0);
    ASSERT_TRUE(form->pnlOpenedBefore());
    form->OnKeptReportSelected(0);
    ASSERT_EQ(scenes().Top(), scene::PdfViewer);
    auto* viewer = qobject_cast<PDFData*>(scenes().Form(scene::PdfViewer));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->documentUrl().toLocalFile(), keptPath);
    EXPECT_GT(viewer->pageCount(), 0);
    EXPECT_EQ(viewer->txtHeader(), row.ChecklistName);
    EXPECT_EQ(viewer->GetPDFDataBytes(), *AdapterFs::ReadBytes(keptPath));
    EXPECT_TRUE(service->requests().isEmpty()) << paths().join(u' ').toStdString();
    EXPECT_TRUE(kit.dialogs.isEmpty());
    SceneHelper::ClosePdfViewer(*shell);

    // Another user of the device sees nothing of it; the first one sees it again.
    const std::optional<User> manager = AdapterLocal::Load<User>();
    ASSERT_TRUE(manager);
    User other = *manager;
    other.ID = QUuid::createUuid();
    ASSERT_TRUE(succeeded(AdapterLocal::Save(other)));
    form->CloseReports();
    form->OnChecklistSelected(0);
    EXPECT_FALSE(form->pnlOpenedBefore());
    EXPECT_EQ(kept->rowCount(), 0);
    ASSERT_TRUE(succeeded(AdapterLocal::Save(*manager)));
    form->CloseReports();
    form->OnChecklistSelected(0);
    ASSERT_EQ(kept->rowCount(), 1);

    // Delete asks first; cancelled it stays, confirmed it goes with its file.
    form->OnDeleteKeptReport(0);
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_TRUE(kit.dialogs[0].confirmation);
    EXPECT_EQ(kit.dialogs[0].body, ChecklistsForm::DeleteKeptMessage);
    kit.Dismiss();
    EXPECT_EQ(kept->rowCount(), 1);
    form->OnDeleteKeptReport(0);
    kit.Affirm();
    EXPECT_EQ(kept->rowCount(), 0);
    EXPECT_FALSE(form->pnlOpenedBefore());
    EXPECT_FALSE(QFileInfo::exists(keptPath));

    // Kept again, then spoilt on the device: it is not shown, the user is told, it leaves the list.
    service->clearFaults();
    form->OnReportSelected(report);
    ASSERT_TRUE(idle(form));
    SceneHelper::ClosePdfViewer(*shell);
    ASSERT_EQ(kept->rowCount(), 1);
    kit.dialogs.clear();
    writeAll(ReportLibrary::DocumentPath(ReportLibrary::CurrentUser(), kept->at(0).Key), "%PDF-1.4 no pages");
    form->OnKeptReportSelected(0);
    EXPECT_FALSE(scenes().IsOpen(scene::PdfViewer));
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Oops!"));
    EXPECT_EQ(kept->rowCount(), 0);
}

} // namespace
