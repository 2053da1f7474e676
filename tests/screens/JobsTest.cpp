// The jobs screen: entries, date headers, paging, the options panel, the three job actions and
// the back rule of the site mode.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "display/Culture.h"
#include "screens/filter/SelectionForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "records/json/Json.h"
#include "screens/jobs/JobOptions.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Fixture for the jobs screen tests. Most tests open the screen through openJobs, act on the form
// as a tap would, wait with idle, then compare the form's list, the recorded requests and the
// dialogs. The send-back, closed-tab and site-mode tests open the scene themselves and so run
// without the model tester.
class JobsTest : public ScreenTest {
protected:
    // The jobs screen with its first page, its list watched by the model tester from the start.
    // The tester asks for more rows after every change, which a view does only when its last row
    // shows; so unless `paging`, the first page is taken as the whole list.
    JobsForm* openJobs(bool paging = false) {
        // Comes before the scene opens, because opening it starts the first load.
        allDates();
        scenes().OpenAlone(scene::Jobs);
        auto* form = qobject_cast<JobsForm*>(scenes().Form(scene::Jobs));
        EXPECT_TRUE(form);
        // ASSERT_ macros return without a value and so cannot be used in a function that returns a
        // pointer; a failed cast is recorded by EXPECT_ and handed back as null.
        if (!form) return nullptr;
        // Attached before idle waits for the load, so the arrival of the first rows is checked
        // too. In Fatal mode a broken model rule ends the whole test program at once instead of
        // failing one expectation.
        tester = std::make_unique<QAbstractItemModelTester>(
            form->pnlScroll(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_TRUE(idle(form));
        // Hands the model its own rows back as a complete list. Tests that compare row counts rely
        // on this: without it the tester's requests for more rows could add pages in the middle of
        // a test.
        if (!paging) form->pnlScroll()->setRows(form->jobList());
        return form;
    }
    // The first row of the list whose job passes.
    static int rowWhere(JobsForm* form, const std::function<bool(const Job&)>& pass) {
        for (int i = 0; i < form->jobList().size(); ++i)
            if (pass(form->jobList()[i])) return i;
        // Not a valid row. The tests of deleting and sending back expect this value as proof that
        // the job has left the list.
        return -1;
    }
    // Reads a value by role name, as a QML delegate does. QHash::key gives 0 for a name it does
    // not find, which is Qt::DisplayRole, so a misspelt name reads that role instead of failing.
    static QVariant role(JobsForm* form, int row, const QByteArray& name) {
        auto* model = form->pnlScroll();
        return model->data(model->index(row), model->roleNames().key(name));
    }
    // Counts exact matches, so a path that ends in an id is not counted under its shorter form.
    // The count starts again after clearRequests.
    int count(const QString& path) const { return int(paths().count(path)); }

    // A member, so that the watch lasts beyond openJobs until the test ends. Being in the derived
    // class, it is destroyed before the members of ScreenTest.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Builds a job that starts at 9:30 on the given day. The id is random on each call, so jobs with
// the same day and reference can still be told apart and removal by id takes out one of them.
Job jobOn(QDate day, const QString& ref) {
    Job j;
    j.Id = QUuid::createUuid();
    j.Reference = ref;
    j.ExpectedStartDate = *DateTimeOffset::fromParts(day.year(), day.month(), day.day(), 9, 30, 0, 0, 120);
    return j;
}

TEST_F(JobsTest, OnePagePerPullAndNoneWhileOneLoads) {
    auto* jobs = openJobs(true);
    // A page is 40 rows. The numbers below follow from it: Start counts rows, not pages, so the
    // second page is asked for with Start 40 and brings the list to 80.
    ASSERT_EQ(jobs->pnlScroll()->rowCount(), 40);
    ASSERT_FALSE(jobs->pnlScroll()->atEnd());
    EXPECT_FALSE(jobs->pnlNoJobs());
    service->clearRequests();

    // The three calls are made without waiting in between, so a load begun by one is still running
    // at the next. One request for all three is the expected result.
    jobs->OnScroll(0.5); // not past the end
    jobs->OnScroll(-0.05);
    jobs->OnScroll(-0.2); // still loading: nothing more
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(paths(), QStringList{QStringLiteral("Jobs/GetJobs")});
    EXPECT_EQ(json::read<Request>(service->requests().last().body)->Start, 40);
    EXPECT_EQ(jobs->pnlScroll()->rowCount(), 80);
    // The model's roles and the form's jobList must agree row by row after an append; a shift
    // between them would make a tap act on another job.
    for (int row = 40; row < 80; ++row)
        EXPECT_EQ(role(jobs, row, "jobId").toString(),
                  jobs->jobList()[row].Id.toString(QUuid::WithoutBraces));

    // Each pull after that, the next page, up to the last one the service has.
    int pages = 1;
    // The variable pages counts requests since clearRequests. On the second, Start is 80 and a
    // full page makes 120 rows. The bound of 10 stops the loop if the end never comes, and the
    // atEnd check after it then fails.
    while (pages < 10) {
        jobs->OnScroll(-0.1);
        ASSERT_TRUE(idle(jobs));
        ++pages;
        EXPECT_EQ(count(QStringLiteral("Jobs/GetJobs")), pages);
        EXPECT_EQ(json::read<Request>(service->requests().last().body)->Start, 40 * pages);
        // The last page may be short but must bring at least one row. The exact count is therefore
        // checked only after the break, when the page was not the last.
        EXPECT_GT(jobs->pnlScroll()->rowCount(), 40 * pages);
        if (jobs->pnlScroll()->atEnd()) break;
        EXPECT_EQ(jobs->pnlScroll()->rowCount(), 40 * (pages + 1));
    }
    EXPECT_TRUE(jobs->pnlScroll()->atEnd());
    jobs->OnScroll(-0.1); // the service said there is no more
    ASSERT_TRUE(idle(jobs));
    // The same count as before the extra pull shows that no request was sent once the end was
    // known.
    EXPECT_EQ(count(QStringLiteral("Jobs/GetJobs")), pages);
}

TEST_F(JobsTest, AHeaderWheneverTheStartDayChanges) {
    // The days run 3, 3, 4, 3. A header depends on the row just before, not on the days seen so
    // far, so D gets its own header although A already opened day 3.
    QList<Job> list = {jobOn({2024, 5, 3}, "A"), jobOn({2024, 5, 3}, "B"), jobOn({2024, 5, 4}, "C"),
                       jobOn({2024, 5, 3}, "D")};
    JobListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A fixed day makes "Yesterday" and "Today" independent of the clock. It is set before the
    // rows arrive.
    model.today = QDate(2024, 5, 4);
    model.setRows(list);
    const auto header = [&](int row) { return model.data(model.index(row), JobListModel::DateGroupRole); };
    const auto text = [&](int row) { return model.data(model.index(row), JobListModel::DateGroupTextRole); };
    EXPECT_EQ(header(0), true);
    EXPECT_EQ(header(1), false);
    EXPECT_EQ(header(2), true);
    EXPECT_EQ(header(3), true);
    EXPECT_EQ(text(0), QStringLiteral("Yesterday"));
    EXPECT_EQ(text(2), QStringLiteral("Today"));

    // After the first job went the second begins the day; an appended row follows the one before.
    const QUuid first = list.takeFirst().Id;
    // The local list is changed by hand in step with the model, because list[3] is compared with
    // row 3 further down. The rows are now B, C, D and, after the append, E; E follows D on the
    // same day and so has no header.
    EXPECT_EQ(model.removeRowsIf([&](const Job& j) { return j.Id == first; }), 1);
    list.append(jobOn({2024, 5, 3}, "E"));
    model.appendRows({list.last()});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0), JobListModel::RefRole), QStringLiteral("B"));
    EXPECT_EQ(header(0), true);
    EXPECT_EQ(header(3), false);
    EXPECT_EQ(model.data(model.index(3), JobListModel::NameRole),
              QStringLiteral("pnlJob-") + list[3].Id.toString(QUuid::WithoutBraces));

    // A job moved to the day of the one before it loses its header, and so does the next.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto moved = jobOn({2024, 5, 3}, "C").ExpectedStartDate;
    // Once C moves, the days are 3, 3, 3, 3 and row 0 alone keeps a header. The return value
    // counts the changed job, 1, although D's header changes as well; views learn of that through
    // the further dataChanged.
    EXPECT_EQ(model.updateRowsIf([](const Job& j) { return j.Reference == "C"; },
                                 [&](Job& j) { j.ExpectedStartDate = moved; }),
              1);
    EXPECT_EQ(header(0), true);
    EXPECT_EQ(header(1), false);
    EXPECT_EQ(header(2), false);
    EXPECT_EQ(header(3), false);
    EXPECT_GE(changed.count(), 2); // the row itself, then the headers
}

TEST_F(JobsTest, EntryTextsIconsAndColours) {
    struct Case {
        JobStatus status;
        bool pending;
        QString text;
        bool icon, review, closed, perc;
        QString iconName, iconColor;
    };
    // The signed-off case has Pending set, and its text is "Pending", not the name of the status.
    // Recurring shows neither text nor icon.
    const QList<Case> cases = {
        {JobStatus::OperatorNotStarted, false, "Not Started", true, false, false, false, "remove_circle",
         "F93324FF"},
        {JobStatus::OperatorInProgress, false, "In Progress", true, false, false, true, "info", "FBC02DFF"},
        {JobStatus::OperatorReview, false, "Review", false, true, false, false, "", ""},
        {JobStatus::OperatorSignedOff, true, "Pending", true, false, false, false, "check_circle",
         "3F9D2FFF"},
        {JobStatus::JobClosed, false, "Job Closed", false, false, true, false, "", ""},
        {JobStatus::Recurring, false, "", false, false, false, false, "", ""},
    };
    const JobEntry entry;
    for (const Case& c : cases) {
        Job j = jobOn({2024, 3, 5}, "REF-1");
        j.JobStatus = c.status;
        j.Pending = c.pending;
        // Set for every case, so an empty txtPerc proves that the status hides it and not a
        // missing value. In progress, 33.333... is shown with one decimal as 33.3%.
        j.PercentageComplete = 100.0 / 3;
        // The second argument holds the ids of jobs that open a day group. It is empty here, so no
        // entry may show a date header; the last entry of this test passes its own id and gets
        // one.
        const auto e = entry.SetJobContent(j, {}, Culture::current(), {2024, 3, 1});
        SCOPED_TRACE(int(c.status));
        EXPECT_EQ(e.txtJobStatus, c.text);
        EXPECT_EQ(e.Icon, c.icon);
        EXPECT_EQ(e.IconReview, c.review);
        EXPECT_EQ(e.IconJobClosed, c.closed);
        EXPECT_EQ(e.icoPerc, c.perc);
        EXPECT_EQ(e.iconName, c.iconName);
        EXPECT_EQ(e.iconColor, c.iconColor);
        EXPECT_EQ(e.txtPerc, c.perc ? QStringLiteral("33.3%") : QString());
        EXPECT_FALSE(e.pnlDateGroup);
    }

    Job j = jobOn({2024, 3, 5}, "REF-2");
    j.AdHoc = true;
    j.SiteName = QStringLiteral("North Depot");
    j.ChecklistList = QStringList{QStringLiteral("Fire safety"), QStringLiteral("Stock count")};
    User op;
    op.FirstName = QStringLiteral("Ayanda");
    op.LastName = QStringLiteral("Khumalo");
    j.Operators = QList<User>{op};
    // Critical and Low share one colour; only High and Medium have a stripe colour of their own.
    const QList<std::pair<JobPriorityID, QString>> stripes = {{JobPriorityID::Critical, "FFFFFFFF"},
                                                              {JobPriorityID::High, "ED5565FF"},
                                                              {JobPriorityID::Medium, "F7AC59FF"},
                                                              {JobPriorityID::Low, "FFFFFFFF"}};
    for (const auto& [priority, colour] : stripes) {
        j.PriorityID = priority;
        EXPECT_EQ(entry.SetJobContent(j, {}, Culture::current(), {}).imgPriority, colour);
    }
    const auto e = entry.SetJobContent(j, {j.Id}, Culture::current(), {2024, 3, 4});
    EXPECT_EQ(e.txtAdHoc, QStringLiteral("+"));
    EXPECT_EQ(e.txtChecklist, QStringLiteral("Fire safety"));
    EXPECT_EQ(e.txtSiteName, QStringLiteral("North Depot"));
    // Stays empty even with an operator set: the name is shown on the second line of the start
    // text instead.
    EXPECT_EQ(e.txtOperator, QStringLiteral(""));
    // The day comes first: 05/03/2024 is 5 March. With 4 March passed as today, the header reads
    // "Tomorrow".
    EXPECT_EQ(e.txtExpectedCompletionDate, QStringLiteral("Start: 05/03/2024\nAyanda Khumalo"));
    EXPECT_TRUE(e.pnlDateGroup);
    EXPECT_EQ(e.txtDateGroup, QStringLiteral("Tomorrow"));
    j.ExpectedStartDate = DateTimeOffset();
    // Without a start date the line break stays, so the operator's name is still on the second
    // line. Without operators as well, the text is wholly empty and has no break.
    EXPECT_EQ(JobEntry::StartText(j, Culture::current()), QStringLiteral("\nAyanda Khumalo"));
    j.Operators.reset();
    EXPECT_EQ(JobEntry::StartText(j, Culture::current()), QStringLiteral(""));
}

TEST_F(JobsTest, OptionsEnabledByRoleAndStatus) {
    const auto userWith = [](QList<QUuid> roles) {
        User u;
        Roles r;
        for (const QUuid& id : roles)
            r.append(Role{id, {}});
        u.Roles = r;
        return u;
    };
    const User none = userWith({});
    const User all =
        userWith({RoleId::JobReassign, RoleId::JobSendBackToOperator, RoleId::JobDeleteAndUndelete});
    // Gives the enabled flags in the order of the buttons, so one comparison covers the whole
    // panel.
    const auto enabled = [](const Job& j, const std::optional<User>& u) {
        QList<bool> out;
        for (const OptionButton& b : JobOptions::For(j, u))
            out.append(b.enabled);
        return out;
    };
    Job j;
    j.SiteID = QUuid::createUuid();
    for (int s : {1, 2, 3, 4, 5, 9}) {
        j.JobStatus = JobStatus(s);
        SCOPED_TRACE(s);
        EXPECT_EQ(enabled(j, none), (QList<bool>{true, true, false, false, false}));
        // No user at all must give the same rights as a user without roles.
        EXPECT_EQ(enabled(j, std::nullopt), (QList<bool>{true, true, false, false, false}));
        // Role and status must both allow an action. With every role, status 4 gives true, true,
        // false, true, true, while 5 and 9 leave only the last of the three role-bound buttons
        // enabled.
        EXPECT_EQ(enabled(j, all), (QList<bool>{true, true, s >= 1 && s <= 3, s == 4, true}));
    }
    const auto buttons = JobOptions::For(j, none);
    // A disabled button differs from an enabled one in the last two digits of its colour: Delete
    // goes from C8 to 32, Map from FF to 32.
    EXPECT_EQ(buttons[JobOptions::Reassign].color, QStringLiteral("32323232"));
    EXPECT_EQ(buttons[JobOptions::Delete].color, QStringLiteral("FF000032"));
    EXPECT_EQ(buttons[JobOptions::Map].color, QStringLiteral("323232FF"));
    EXPECT_EQ(JobOptions::For(j, all)[JobOptions::Delete].color, QStringLiteral("FF0000C8"));
    // Map depends on the job having a site, not on roles: a null id disables it even for a user
    // with every role.
    j.SiteID = QUuid();
    EXPECT_FALSE(JobOptions::For(j, all)[JobOptions::Map].enabled);
    EXPECT_EQ(JobOptions::For(j, all)[JobOptions::Map].color, QStringLiteral("32323232"));
}

TEST_F(JobsTest, ThePanelFollowsTheJobAndADisabledButtonDoesNothing) {
    auto* jobs = openJobs();
    const int noSite = rowWhere(jobs, [](const Job& j) { return j.SiteID.isNull(); });
    const int withSite = rowWhere(jobs, [](const Job& j) { return !j.SiteID.isNull(); });
    ASSERT_GE(noSite, 0);
    ASSERT_GE(withSite, 0);

    jobs->OnOptions(noSite);
    EXPECT_TRUE(jobs->pnlOptions());
    EXPECT_EQ(jobs->txtJobName(), jobs->jobList()[noSite].Reference);
    EXPECT_EQ(jobs->txtChecklist(), JobEntry::FirstChecklist(jobs->jobList()[noSite]));
    EXPECT_FALSE(jobs->optionButtons()->at(JobOptions::Map).enabled);
    service->clearRequests();
    // Calls the handler directly, past any disabled button in the view, so the form itself must
    // refuse.
    jobs->OnClickMap();
    ASSERT_TRUE(idle(jobs));
    EXPECT_TRUE(paths().isEmpty());

    jobs->OnOptions(withSite);
    EXPECT_TRUE(jobs->optionButtons()->at(JobOptions::Map).enabled);
    jobs->OnClickMap();
    ASSERT_TRUE(idle(jobs));
    // Exactly one address also shows that the refused click above opened none.
    ASSERT_EQ(services.openedUrls.size(), 1);
    EXPECT_TRUE(
        services.openedUrls[0].startsWith(AppConfig::Current().MapServiceUrl + QStringLiteral("/maps?q=")))
        << services.openedUrls[0].toStdString();
    EXPECT_EQ(sync().site->ID, jobs->jobList()[withSite].SiteID);

    // A job not started is refused, another opens its checklists.
    const int notStarted =
        rowWhere(jobs, [](const Job& j) { return j.JobStatus == JobStatus::OperatorNotStarted; });
    ASSERT_GE(notStarted, 0);
    jobs->OnJobSelected(notStarted);
    ASSERT_FALSE(kit.dialogs.isEmpty());
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Oops!"));
    EXPECT_EQ(kit.dialogs.last().body, QStringLiteral("This job has not been started by the operator."));
    EXPECT_EQ(kit.dialogs.last().icon, DialogIcon::NotificationsNone);
    EXPECT_FALSE(scenes().IsOpen(scene::Checklists));
    const int started =
        rowWhere(jobs, [](const Job& j) { return j.JobStatus != JobStatus::OperatorNotStarted; });
    jobs->OnJobSelected(started);
    EXPECT_TRUE(scenes().IsOpen(scene::Checklists));
    // The checklists screen was opened for the job.
    auto* checklists = qobject_cast<ChecklistsForm*>(scenes().Form(scene::Checklists));
    ASSERT_TRUE(checklists);
    EXPECT_TRUE(checklists->FromJobScene);
    ASSERT_TRUE(checklists->job);
    EXPECT_EQ(checklists->job->Id, jobs->jobList()[started].Id);
    // Lets the checklists finish loading before the test ends.
    ASSERT_TRUE(idle(checklists));
}

TEST_F(JobsTest, DeleteRemovesEveryCopyOfTheJob) {
    auto* jobs = openJobs();
    // A copy, since the row itself is gone by the time its id is looked for.
    const Job job = jobs->jobList()[0];
    QList<Job> rows = jobs->jobList();
    rows.insert(3, job);
    jobs->pnlScroll()->setRows(rows);
    // With the first page of 40 and the added copy this is 41. Deleting by id must take out row 0
    // and row 3, which leaves 39.
    const int before = int(rows.size());

    jobs->OnOptions(0);
    jobs->OnClickDelete();
    ASSERT_EQ(kit.dialogs.size(), 1);
    // A reference into the kit's list of dialogs, so it is read before Affirm, which may lead to
    // further dialogs.
    const auto& confirm = kit.dialogs.last();
    EXPECT_TRUE(confirm.confirmation);
    EXPECT_EQ(confirm.title, QStringLiteral("Delete Job - ") + job.Reference);
    EXPECT_EQ(confirm.body, QStringLiteral("Are you sure you wish to delete this job?"));
    EXPECT_EQ(confirm.affirmativeText, QStringLiteral("Delete"));
    EXPECT_EQ(confirm.dismissiveText, QStringLiteral("Cancel"));
    EXPECT_EQ(confirm.icon, DialogIcon::None);
    service->clearRequests();
    kit.Affirm();
    ASSERT_TRUE(idle(jobs));

    // The whole list of requests is compared: the rows go locally, without the jobs being fetched
    // again.
    EXPECT_EQ(paths(),
              QStringList{QStringLiteral("Jobs/DeleteJobFromApp/") + job.Id.toString(QUuid::WithoutBraces)});
    EXPECT_EQ(rowWhere(jobs, [&](const Job& j) { return j.Id == job.Id; }), -1);
    EXPECT_EQ(jobs->pnlScroll()->rowCount(), before - 2);
    EXPECT_FALSE(jobs->pnlOptions());
}

TEST_F(JobsTest, DeleteWithTheNetworkOffOnlyTellsAndKeepsTheJob) {
    auto* jobs = openJobs();
    const Job job = jobs->jobList()[0];
    // Switched off only after the first page has loaded. The confirmation is still asked; the
    // missing network is told after it is affirmed.
    platform.networkReachable = false;
    jobs->OnOptions(0);
    jobs->OnClickDelete();
    kit.Affirm();
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(kit.toasts, QStringList{QStringLiteral("No internet connection")});
    EXPECT_EQ(kit.dialogs.size(), 1); // the confirmation only
    EXPECT_EQ(jobs->jobList()[0].Id, job.Id);
    EXPECT_EQ(jobs->pnlScroll()->rowCount(), 40);
}

TEST_F(JobsTest, SendBackOnTheSignedOffTabTakesTheJobOff) {
    allDates();
    auto* jobs = open<JobsForm>(scene::Jobs);
    jobs->OnClickOperatorSignedOff();
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(json::read<Request>(service->requests().last().body)->JobStatus, QList<qint32>{4});
    ASSERT_FALSE(jobs->jobList().isEmpty());
    const Job job = jobs->jobList()[0];
    ASSERT_EQ(job.JobStatus, JobStatus::OperatorSignedOff);
    const int before = int(jobs->jobList().size());

    jobs->OnOptions(0);
    jobs->OnClickSendJobBack();
    ASSERT_EQ(kit.dialogs.size(), 1);
    // Refers into the local copy of the job, so it stays valid when the row leaves the list.
    const auto& op = job.Operators->first();
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Send job back to operator"));
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("Are you sure you wish to send the job ") + job.Reference +
                                       QStringLiteral(" back to ") + op.FirstName + " " + op.LastName + "?");
    EXPECT_EQ(kit.dialogs[0].affirmativeText, QStringLiteral("Send"));
    EXPECT_EQ(kit.dialogs[0].dismissiveText, QStringLiteral("Cancel"));
    kit.Affirm();
    ASSERT_TRUE(idle(jobs));

    // Takes what follows "/api/", so the comparison does not depend on the host or on anything
    // before it.
    EXPECT_EQ(service->requests().last().path.section("/api/", 1),
              QStringLiteral("Jobs/SendJobsBackToOperator"));
    // This tab lists status 4, which the job no longer has once sent back, so its row is removed
    // rather than updated.
    EXPECT_EQ(jobs->jobList().size(), before - 1);
    EXPECT_EQ(rowWhere(jobs, [&](const Job& j) { return j.Id == job.Id; }), -1);
    EXPECT_FALSE(jobs->pnlOptions());
    EXPECT_EQ(jobs->pnlNoJobs(), jobs->jobList().isEmpty());
}

TEST_F(JobsTest, ReassignWithEmptyNotesThroughTheChooser) {
    auto* jobs = openJobs();
    // The range of statuses in which the reassign button is enabled, as the options test sets out.
    const int row = rowWhere(jobs, [](const Job& j) {
        return j.JobStatus >= JobStatus::OperatorNotStarted && j.JobStatus <= JobStatus::OperatorReview;
    });
    ASSERT_GE(row, 0);
    const Job job = jobs->jobList()[row];
    jobs->OnOptions(row);
    jobs->OnClickReassign();
    ASSERT_TRUE(scenes().IsOpen(scene::Selection));
    auto* chooser = qobject_cast<SelectionForm*>(scenes().Form(scene::Selection));
    ASSERT_TRUE(chooser && idle(chooser));
    ASSERT_GT(chooser->pnlOperatorList()->rowCount(), 1);
    // Copied before the choice, which closes the chooser that owns the list. Row 1 is why more
    // than one row is required above.
    const DeviceUser user = chooser->pnlOperatorList()->at(1);
    chooser->OnUserSelected(1);
    EXPECT_FALSE(scenes().IsOpen(scene::Selection));
    EXPECT_TRUE(jobs->pnlReassign());
    EXPECT_EQ(jobs->txtReassign(), QStringLiteral("Are you sure you want to re-assign ") + job.Reference +
                                       " to " + user.FirstName + " " + user.LastName + "?");

    service->clearRequests();
    jobs->OnClickReassignConfirm();
    ASSERT_TRUE(idle(jobs));
    ASSERT_EQ(service->requests().size(), 1);
    const auto& sent = service->requests()[0];
    EXPECT_EQ(sent.path.section("/api/", 1),
              QStringLiteral("Jobs/ReassignJobs/") + user.ID.toString(QUuid::WithoutBraces) + "/True");
    const auto body = json::read<QList<Job>>(sent.body);
    ASSERT_TRUE(body.ok());
    ASSERT_EQ(body.value().size(), 1);
    // Empty notes still add two line breaks: comments "abc" are sent as "abc" followed by both
    // breaks. The comparison uses the copy taken before the reassignment.
    EXPECT_EQ(body.value()[0].Comments, job.Comments + QStringLiteral("\n\n"));
    EXPECT_FALSE(body.value()[0].DownloadedToAppDate);

    EXPECT_FALSE(jobs->pnlReassign());
    EXPECT_FALSE(jobs->pnlOptions());
    ASSERT_FALSE(kit.dialogs.isEmpty());
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Successfully re-assigned!"));
    EXPECT_EQ(kit.dialogs.last().body, QStringLiteral("Awesome, the job has now been re-assigned"));
    // Read again from the list after the request ended. The job keeps its row here, unlike when it
    // is sent back, and only its operators are replaced by the chosen user.
    const Job& now = jobs->jobList()[row];
    ASSERT_TRUE(now.Operators && now.Operators->size() == 1);
    EXPECT_EQ(now.Operators->first().ID, user.ID);
    EXPECT_EQ(now.Operators->first().FirstName, user.FirstName);
    // The part after the first line break is the operator's name, so the row shown by the view
    // must have changed too, not just the stored job.
    EXPECT_EQ(role(jobs, row, "txtExpectedCompletionDate").toString().section('\n', 1),
              user.FirstName + " " + user.LastName);
}

TEST_F(JobsTest, AFailedReassignLeavesTheJobAsItWas) {
    auto* jobs = openJobs();
    const int row = rowWhere(jobs, [](const Job& j) { return j.JobStatus == JobStatus::OperatorNotStarted; });
    ASSERT_GE(row, 0);
    const Job job = jobs->jobList()[row];
    jobs->OnOptions(row);
    jobs->OnClickReassign();
    auto* chooser = qobject_cast<SelectionForm*>(scenes().Form(scene::Selection));
    ASSERT_TRUE(chooser && idle(chooser));
    chooser->OnUserSelected(0);
    jobs->setInpNotes(QStringLiteral("Call the client first"));
    // Makes the service answer this call with status 500.
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/ReassignJobs=500")));
    jobs->OnClickReassignConfirm();
    ASSERT_TRUE(idle(jobs));
    // The notes are emptied even when the request fails, so they cannot carry over into the next
    // reassignment.
    EXPECT_EQ(jobs->inpNotes(), QStringLiteral(""));
    // Compares the whole job: neither the new operator nor the typed notes may reach the listed
    // job before the service has accepted them.
    EXPECT_EQ(jobs->jobList()[row], job);
    EXPECT_NE(kit.dialogs.last().title, QStringLiteral("Successfully re-assigned!"));
}

TEST_F(JobsTest, TheClosedTabAsksForNine) {
    allDates();
    auto* jobs = open<JobsForm>(scene::Jobs);
    jobs->OnClickJobClosed();
    ASSERT_TRUE(idle(jobs));
    const auto sent = json::read<Request>(service->requests().last().body);
    EXPECT_EQ(sent->Status, 9);
    EXPECT_EQ(sent->JobStatus, QList<qint32>{9});
    // The tab's index is not the status: tab 5 asks for status 9.
    EXPECT_EQ(jobs->selectedTab(), 5);
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(jobs->pnlFilterMenu()->at(t).Image,
                  t == 5 ? QStringLiteral("404040FF") : QStringLiteral("FFFFFF00"));
    jobs->OnClickAll();
    ASSERT_TRUE(idle(jobs));
    const auto all = json::read<Request>(service->requests().last().body);
    // For all jobs the field is left out, not sent as an empty list, and Status goes back to 0.
    EXPECT_FALSE(all->JobStatus.has_value());
    EXPECT_EQ(all->Status, 0);
}

TEST_F(JobsTest, BackReturnsToTheSitesOnlyInSiteMode) {
    const Site site = service->api().data().sites[0].site;
    scenes().OpenAlone(scene::Sites);
    // The JobsOfSite value passed along is what puts the screen in site mode. Opening on top keeps
    // the sites screen beneath, ready for the way back.
    scenes().OpenOnTop(scene::Jobs, JobsOfSite{site, std::nullopt});
    auto* jobs = qobject_cast<JobsForm*>(scenes().Form(scene::Jobs));
    ASSERT_TRUE(jobs && idle(jobs));
    EXPECT_EQ(jobs->txtMainTitle(), QStringLiteral("Jobs for ") + site.Name);
    EXPECT_TRUE(jobs->btnBack());
    EXPECT_FALSE(jobs->btnMenu());
    EXPECT_FALSE(jobs->btnFilter());
    EXPECT_EQ(paths().last(),
              QStringLiteral("Jobs/GetJobsForSiteFiltered/") + site.ID.toString(QUuid::WithoutBraces));
    EXPECT_FALSE(shell->managerForm().navShown()); // its own bar instead
    // A site's jobs come at once: pulling asks for them no second time.
    EXPECT_TRUE(jobs->pnlScroll()->atEnd());
    const int held = jobs->pnlScroll()->rowCount();
    service->clearRequests();
    jobs->OnScroll(-0.5);
    ASSERT_TRUE(idle(jobs));
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(jobs->pnlScroll()->rowCount(), held);
    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(scenes().IsOpen(scene::Jobs));
    EXPECT_TRUE(scenes().IsOpen(scene::Sites));
    EXPECT_TRUE(shell->managerForm().navShown());

    // Opened again without a site, the same scene must show nothing left over from site mode.
    auto* normal = open<JobsForm>(scene::Jobs);
    EXPECT_EQ(normal->txtMainTitle(), QStringLiteral("JOBS"));
    EXPECT_FALSE(normal->btnBack());
    // In normal mode the same back call leaves the jobs screen open.
    SceneHelper::BackReleased(*shell);
    EXPECT_TRUE(scenes().IsOpen(scene::Jobs));

    // The about button opens the about screen alone, returning to the jobs list.
    normal->About();
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::About});
    EXPECT_EQ(shell->managerForm().AboutReturnScene(), scene::Jobs);
    // Still the jobs scene although the about screen is the one open.
    EXPECT_EQ(globals.currentScene, scene::Jobs);
}

} // namespace
