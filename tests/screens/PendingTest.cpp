// Job actions taken offline: they wait on the device, marked on their rows and counted under the
// offline banner, and go when the service is back, in order and once each, the job read again
// before each; an unsafe change asks first; a failure keeps what waits.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "demo/Views.h"
#include "records/json/Json.h"
#include "screens/filter/SelectionForm.h"
#include "screens/jobs/JobOptions.h"
#include "screens/jobs/JobsForm.h"
#include "screens/jobs/PendingForm.h"
#include "service/AdapterOnlineApi.h"
#include "service/Connectivity.h"
#include "service/PendingQueue.h"
#include "shell/ManagerForm.h"
#include "storage/AdapterLocal.h"
#include "storage/PendingActions.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Drives the real job screens against the demo service, first online so that lists and users are
// kept, then with its connections dropped. Actions taken through the screens land in the shell's
// queue, and the tests compare three views of them: the marks and counts on screen, the queue
// itself, and the requests and data on the service. The helpers fit a fixed order: offlineJobs()
// prepares the kept data and cuts the connection, reassign() and confirmed() act on a row, back()
// restores the service and waits, and actionPaths() tells what was sent. Requests, toasts and
// dialogs pile up, so tests clear them before the step they measure.
class PendingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host.factories.insert(scene::Pending, [] { return new PendingForm; });
        // With both intervals short, the shell finds the service again and sends the queue by
        // itself, which is why back() only has to clear the faults and wait.
        shell->connectivity().setRetryInterval(50);
        queue().setRetryInterval(50);
        allDates();
    }
    PendingQueue& queue() { return shell->pending(); }
    demo::DataSet& data() { return service->api().data(); }
    // The id must be one the service knows, as nothing checks it here. The result refers to the
    // service's own data, so a write through it changes what the service answers next.
    demo::DemoJob& demoJob(const QUuid& id) { return data().jobs[data().jobIndex.value(id)]; }

    // The jobs list read online (kept, with the chooser's users), then opened again with every
    // connection dropped: its kept rows under the banner.
    JobsForm* offlineJobs() {
        // Everything the tests need offline has to be read in this first part, before the fault is
        // added: the list, the chooser's users and the signed-off tab.
        auto* jobs = open<JobsForm>(scene::Jobs);
        const int row = rowWhere(jobs, canReassign);
        jobs->OnOptions(row);
        jobs->OnClickReassign();
        auto* chooser = qobject_cast<SelectionForm*>(scenes().Form(scene::Selection));
        // EXPECT rather than ASSERT in the helpers that return a value, because ASSERT leaves with
        // a plain return and compiles only in void functions.
        EXPECT_TRUE(chooser && idle(chooser));
        // Leaves without a choice, so the visit keeps the users but takes no action.
        chooser->OnBackButton();
        jobs->CloseOptions();
        showTab(jobs, SignedOffTab); // kept too, for sending back
        showTab(jobs, 0);
        service->addFault(demo::Fault{QStringLiteral("*"), demo::FaultKind::Drop});
        // Going to Home and opening the list anew makes it load under the fault. The form is taken
        // afresh from open() instead of using the earlier pointer.
        scenes().OpenAlone(scene::Home);
        EXPECT_TRUE(idle(scenes().Form(scene::Home)));
        jobs = open<JobsForm>(scene::Jobs);
        EXPECT_TRUE(jobs->pnlOffline());
        return jobs;
    }
    static constexpr int SignedOffTab = 4;
    static void showTab(JobsForm* jobs, int tab) {
        jobs->SelectStatus(tab);
        EXPECT_TRUE(idle(jobs));
    }
    // Both ends are included, and the test relies on the order of the JobStatus values between
    // them.
    static bool canReassign(const Job& j) {
        return j.JobStatus >= JobStatus::OperatorNotStarted && j.JobStatus <= JobStatus::OperatorReview;
    }
    static bool signedOff(const Job& j) { return j.JobStatus == JobStatus::OperatorSignedOff; }
    // The search starts just past `after`: the default -1 starts at row 0, and a row already
    // found, say 3, starts at 4 and so gives a different job. -1 means no row passes.
    static int rowWhere(JobsForm* form, const std::function<bool(const Job&)>& pass, int after = -1) {
        for (int i = after + 1; i < form->jobList().size(); ++i)
            if (pass(form->jobList()[i])) return i;
        return -1;
    }
    // Looks the role's number up by its name and reads the row through the model, so the mark is
    // checked as the model offers it to a view.
    static QString mark(JobsForm* form, int row) {
        auto* model = form->pnlScroll();
        return model->data(model->index(row), model->roleNames().key("txtPending")).toString();
    }
    // Re-assigns the row's job to the chooser's second user; that user.
    DeviceUser reassign(JobsForm* jobs, int row) {
        jobs->OnOptions(row);
        jobs->OnClickReassign();
        auto* chooser = qobject_cast<SelectionForm*>(scenes().Form(scene::Selection));
        EXPECT_TRUE(chooser && idle(chooser));
        // Row 1 is read next, so at least two users must have been kept by offlineJobs().
        EXPECT_GT(chooser->pnlOperatorList()->rowCount(), 1) << "the kept users";
        // A copy, taken before the choice is made, so it stays valid for the caller whatever
        // becomes of the chooser.
        const DeviceUser user = chooser->pnlOperatorList()->at(1);
        chooser->OnUserSelected(1);
        // The note ends up behind the job's own comments after a blank line, which the first test
        // checks on the service.
        jobs->setInpNotes(QStringLiteral("Gate code 4711"));
        jobs->OnClickReassignConfirm();
        EXPECT_TRUE(idle(jobs));
        return user;
    }
    // For options that ask before they act: the click raises the question and Affirm answers it.
    // Deleting and sending back both go this way.
    void confirmed(JobsForm* jobs, int row, int option) {
        jobs->OnOptions(row);
        jobs->OnOptionClicked(option);
        kit.Affirm();
        EXPECT_TRUE(idle(jobs));
    }
    // The service back: waits until nothing goes any more.
    bool back() {
        service->clearFaults();
        // The first wait needs the connection back and no sending under way at the same moment;
        // the second looks once more for sending that started just after. Either one running out
        // makes the result false.
        return waitFor([this] { return !queue().draining() && !shell->connectivity().offline(); }) &&
               waitFor([this] { return !queue().draining(); });
    }
    // The requests of the job actions and the reads before them, in order.
    QStringList actionPaths() const {
        // Matching is by prefix, so "Jobs/DeleteJob" takes in "Jobs/DeleteJobFromApp/..." and
        // "Jobs/Reassign" takes in "Jobs/ReassignJobs/...". The lists' own reads, such as
        // "Jobs/GetJobs", are left out, or a refresh would upset the exact comparisons.
        QStringList out;
        for (const QString& p : paths())
            if (p.startsWith(QStringLiteral("Jobs/GetJobDetails")) || p.startsWith(QStringLiteral("Jobs/Reassign")) ||
                p.startsWith(QStringLiteral("Jobs/SendJobsBack")) || p.startsWith(QStringLiteral("Jobs/DeleteJob")))
                out += p;
        return out;
    }
    static QString guid(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }
    // The tests expect 0 throughout: waiting actions and their retries must not raise the
    // connection dialog.
    int connectionAlerts() const {
        int n = 0;
        for (const auto& d : kit.dialogs)
            if (d.title == QStringLiteral("Connection to Servers")) ++n;
        return n;
    }
};

TEST_F(PendingTest, ActionsTakenOfflineWaitMarkedAndGoInOrderOnceWhenTheServiceIsBack) {
    JobsForm* jobs = offlineJobs();
    // The second search starts after the first row, so the two actions fall on different jobs.
    const int a = rowWhere(jobs, canReassign), c = rowWhere(jobs, canReassign, a);
    ASSERT_TRUE(a >= 0 && c >= 0);
    // Copies, because the list is read again once the service is back and the checks below need
    // the jobs as they were.
    const Job ja = jobs->jobList()[a], jc = jobs->jobList()[c];
    service->clearRequests();

    const DeviceUser to = reassign(jobs, a);
    EXPECT_EQ(jobs->txtPending(), QStringLiteral("1 change waiting to send"));
    confirmed(jobs, c, JobOptions::Delete);
    EXPECT_EQ(mark(jobs, a), to.FirstName + " " + to.LastName);
    EXPECT_EQ(mark(jobs, c), QStringLiteral("To be deleted"));
    EXPECT_EQ(jobs->jobList()[c], jc) << "the row stays until the service has it";
    // The job to send back is on another tab, so the order taken is re-assign a, delete c, send
    // back b. That order is expected in the list and in the requests below.
    showTab(jobs, SignedOffTab);
    ASSERT_TRUE(jobs->pnlOffline());
    const int b = rowWhere(jobs, signedOff);
    ASSERT_GE(b, 0);
    const Job jb = jobs->jobList()[b];
    confirmed(jobs, b, JobOptions::SendJobBack);
    EXPECT_EQ(mark(jobs, b), QStringLiteral("Sent back"));
    EXPECT_EQ(jobs->jobList()[b], jb);
    EXPECT_TRUE(actionPaths().isEmpty()) << "nothing is sent offline";
    EXPECT_FALSE(kit.toasts.contains(SceneForm::NeedsConnectionText()));
    EXPECT_FALSE(jobs->pnlOptions());
    EXPECT_EQ(queue().count(), 3);
    EXPECT_EQ(jobs->txtPending(), QStringLiteral("3 changes waiting to send"));
    showTab(jobs, 0);

    auto* list = open<PendingForm>(scene::Pending, true);
    ASSERT_EQ(list->pnlPending()->size(), 3);
    EXPECT_EQ(list->pnlPending()->at(0).text, ja.Reference + QStringLiteral(" \u2014 ") + to.FirstName + " " + to.LastName);
    EXPECT_EQ(list->pnlPending()->at(2).detail, QStringLiteral("Waiting to send"));
    list->OnBackButton();

    kit.toasts.clear();
    ASSERT_TRUE(back());
    // Each action is a pair, the job's read and then its change. The send-back path carries no id,
    // so its job is confirmed by the status checked on the service further down.
    EXPECT_EQ(actionPaths(), (QStringList{
                                 "Jobs/GetJobDetails/" + guid(ja.Id),
                                 "Jobs/ReassignJobs/" + guid(to.ID) + "/True",
                                 "Jobs/GetJobDetails/" + guid(jc.Id),
                                 "Jobs/DeleteJobFromApp/" + guid(jc.Id),
                                 "Jobs/GetJobDetails/" + guid(jb.Id),
                                 "Jobs/SendJobsBackToOperator",
                             }));
    EXPECT_EQ(queue().count(), 0);
    EXPECT_EQ(jobs->txtPending(), QString());
    EXPECT_TRUE(kit.toasts.contains(ja.Reference + " re-assigned to " + to.FirstName + " " + to.LastName));
    EXPECT_TRUE(kit.toasts.contains(jb.Reference + " sent back to its operator"));
    EXPECT_TRUE(kit.toasts.contains(jc.Reference + " deleted"));
    EXPECT_EQ(connectionAlerts(), 0);
    EXPECT_EQ(demoJob(ja.Id).operators.size(), 1);
    EXPECT_EQ(demoJob(ja.Id).job.Comments, ja.Comments + QStringLiteral("\n\nGate code 4711"));
    EXPECT_EQ(demoJob(jb.Id).job.JobStatus, JobStatus::OperatorReview);
    EXPECT_TRUE(demoJob(jc.Id).deleted);

    // The list is the service's word again: the new operator shown, the deleted job gone.
    ASSERT_TRUE(waitFor([&] { return !jobs->pnlOffline() && !jobs->busy(); }));
    // Rows may have moved with the new read, so the job is found by its id and not by its old row
    // number.
    const int now = rowWhere(jobs, [&](const Job& j) { return j.Id == ja.Id; });
    ASSERT_GE(now, 0);
    EXPECT_EQ(jobs->jobList()[now].Operators->first().ID, to.ID);
    EXPECT_LT(rowWhere(jobs, [&](const Job& j) { return j.Id == jc.Id; }), 0);
}

// What the job went through meanwhile, and what the user answers to the question it raises.
TEST_F(PendingTest, AJobChangedUnsafelyAsksFirstAndTheAnswerDecides) {
    struct Case {
        const char* name;
        bool sendBack; // else a re-assign
        // Edits the service's data directly while the app is offline, so the app can learn of it
        // only from the read before sending.
        std::function<void(demo::DataSet&, demo::DemoJob&)> meanwhile;
        QString question; // after the reference
        bool affirm;      // else the change is cancelled from the list
        // Whether the action leaves the queue by being sent. The deleted job is affirmed and still
        // false, since the service refuses it.
        bool sentAfter;
    };
    const QList<Case> cases{
        {"signed off again", true,
         [](demo::DataSet& d, demo::DemoJob& j) { j.job.SignOffDate = d.now(); },
         " was signed off since you sent it back. Send back anyway?", true, true},
        {"re-assigned by someone else", false,
         [](demo::DataSet& d, demo::DemoJob& j) {
             const int other = d.users.size() - 1;
             // The index list and the job's operator view are changed together, so the service's
             // two records of the operator agree.
             j.operators = {other};
             j.job.Operators = QList<User>{demo::operatorView(d.users[other].user)};
         },
         " was re-assigned to ", false, false},
        {"deleted", false, [](demo::DataSet&, demo::DemoJob& j) { j.deleted = true; },
         " was deleted since you re-assigned it. Re-assign anyway?", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs for each case, and relies on the previous one having ended with the faults cleared
        // and the queue empty.
        JobsForm* jobs = offlineJobs();
        if (c.sendBack) showTab(jobs, SignedOffTab);
        const int row = rowWhere(jobs, c.sendBack ? signedOff : canReassign);
        ASSERT_GE(row, 0);
        const Job job = jobs->jobList()[row];
        if (c.sendBack)
            confirmed(jobs, row, JobOptions::SendJobBack);
        else
            reassign(jobs, row);
        ASSERT_EQ(queue().count(), 1);
        c.meanwhile(data(), demoJob(job.Id));
        kit.dialogs.clear();
        service->clearRequests();
        ASSERT_TRUE(back());

        ASSERT_FALSE(kit.dialogs.isEmpty());
        // Only the start is compared, as the re-assigned question goes on with a name that the
        // case doesn't spell out.
        EXPECT_TRUE(kit.dialogs.last().body.startsWith(job.Reference + c.question)) << kit.dialogs.last().body.toStdString();
        EXPECT_EQ(actionPaths(), QStringList{"Jobs/GetJobDetails/" + guid(job.Id)}) << "nothing sent blindly";
        ASSERT_EQ(queue().count(), 1);
        // The question is stored with the action, so it can still be shown in the pending list
        // after the dialog is dismissed.
        EXPECT_EQ(queue().actions().first().Held, kit.dialogs.last().body);

        service->clearRequests();
        if (c.affirm) {
            kit.Affirm();
        } else {
            // Dismissing answers nothing: the action stays queued with its question. Cancelling
            // from the list asks again, hence the Affirm after OnCancel.
            kit.Dismiss();
            auto* list = open<PendingForm>(scene::Pending, true);
            ASSERT_EQ(list->pnlPending()->size(), 1);
            EXPECT_EQ(list->pnlPending()->at(0).detail, queue().actions().first().Held);
            list->OnCancel(0);
            kit.Affirm();
            EXPECT_EQ(list->pnlPending()->size(), 0);
            list->OnBackButton();
        }
        ASSERT_TRUE(waitFor([this] { return !queue().draining(); }));
        const QStringList sent = actionPaths();
        // If the last request is something other than a job read, the action itself went. For a
        // dismissed question the list is empty, which counts as not sent.
        const bool actionSent = !sent.isEmpty() && !sent.last().startsWith(QStringLiteral("Jobs/GetJobDetails"));
        EXPECT_EQ(actionSent, c.affirm) << sent.join(' ').toStdString();
        if (c.sentAfter) {
            EXPECT_EQ(queue().count(), 0);
        } else if (c.affirm) {
            // The service refused it (the job is gone): told once, and kept to cancel or send again.
            EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Not sent"));
            ASSERT_EQ(queue().count(), 1);
            EXPECT_FALSE(queue().actions().first().Held.isEmpty());
            // A refusal is a definite answer, so the action is not left as "sending", unlike after
            // the server error in the next test.
            EXPECT_FALSE(queue().actions().first().Sending);
            ASSERT_TRUE(succeeded(queue().cancel(queue().actions().first().Key)));
        } else {
            EXPECT_EQ(queue().count(), 0);
        }
        EXPECT_EQ(connectionAlerts(), 0);
    }
}

TEST_F(PendingTest, AServerErrorMidQueueKeepsItAndTheRestUntilLater) {
    JobsForm* jobs = offlineJobs();
    const int a = rowWhere(jobs, canReassign), c = rowWhere(jobs, canReassign, a);
    ASSERT_TRUE(a >= 0 && c >= 0);
    const Job jc = jobs->jobList()[c];
    // The order taken is re-assign a, send back b, delete c, which puts the failing request in the
    // middle.
    reassign(jobs, a);
    showTab(jobs, SignedOffTab);
    const int b = rowWhere(jobs, signedOff);
    ASSERT_GE(b, 0);
    const Job jb = jobs->jobList()[b];
    confirmed(jobs, b, JobOptions::SendJobBack);
    showTab(jobs, 0);
    confirmed(jobs, c, JobOptions::Delete);
    service->clearRequests();
    queue().setRetryInterval(60000); // the later try is the test's own
    service->clearFaults();
    // Takes the place of the dropped connections: the service can be reached again, and only the
    // send-back route fails.
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/SendJobsBackToOperator=500")));
    // The count below 3 shows that the first action has gone. Without it the wait could end before
    // any sending had begun.
    ASSERT_TRUE(waitFor([this] { return !shell->connectivity().offline() && !queue().draining() && queue().count() < 3; }));

    ASSERT_EQ(queue().count(), 2);
    EXPECT_EQ(queue().actions()[0].Job.Id, jb.Id);
    EXPECT_TRUE(queue().actions()[0].Sending) << "it may have arrived: asked before it goes again";
    // No question is kept, because a server error is a matter for a later try and not for the user
    // to decide.
    EXPECT_TRUE(queue().actions()[0].Held.isEmpty());
    EXPECT_EQ(queue().actions()[1].Job.Id, jc.Id);
    // The delete behind the failed action must not overtake it.
    EXPECT_EQ(paths().count(QStringLiteral("Jobs/DeleteJobFromApp/") + guid(jc.Id)), 0);
    EXPECT_EQ(connectionAlerts(), 0);
    EXPECT_FALSE(demoJob(jc.Id).deleted);

    service->clearFaults();
    service->clearRequests();
    wait(queue().drain());
    EXPECT_EQ(queue().count(), 0);
    // The re-assign is absent, having gone the first time. The send-back is read first, found not
    // to have arrived, and sent again.
    EXPECT_EQ(actionPaths(), (QStringList{
                                 "Jobs/GetJobDetails/" + guid(jb.Id),
                                 "Jobs/SendJobsBackToOperator",
                                 "Jobs/GetJobDetails/" + guid(jc.Id),
                                 "Jobs/DeleteJobFromApp/" + guid(jc.Id),
                             }));
}

// The app killed after the request went and before its answer was recorded: the queue says
// "sending", and the next run asks the service before it sends again.
TEST_F(PendingTest, AfterAKillBetweenSendingAndRecordingTheServiceIsAskedFirst) {
    auto* jobs = open<JobsForm>(scene::Jobs);
    const Job job = jobs->jobList()[rowWhere(jobs, canReassign)];
    const User to = data().users[1].user;
    // A full copy, put back at the start of each round, since both rounds change the service's
    // job.
    const demo::DemoJob original = demoJob(job.Id);
    for (const bool arrived : {true, false}) {
        SCOPED_TRACE(arrived ? "it had arrived" : "it had not");
        PendingAction a;
        a.Key = QUuid::createUuid();
        a.Kind = qint32(PendingKind::Reassign);
        a.Job = job;
        // The action holds the comments as they should be afterwards, so the service's comments
        // can be compared with them directly.
        a.Job.Comments += QStringLiteral("\n\nFrom the last run");
        a.UserId = to.ID;
        a.UserName = to.FirstName + " " + to.LastName;
        a.Sending = true;
        // Written straight to storage under the user's id, as a stopped run would have left it,
        // rather than through the queue.
        ASSERT_TRUE(succeeded(pending::Save(shell->api().GetUser()->ID, {a})));
        demo::DemoJob& dj = demoJob(job.Id);
        dj = original;
        // Gives the service the state a completed request leaves, operator and comments both, so
        // the read finds the change already made.
        if (arrived) {
            const int userIndex = data().userIndex.value(to.ID);
            dj.operators = {userIndex};
            dj.job.Operators = QList<User>{demo::operatorView(data().users[userIndex].user)};
            dj.job.Comments = a.Job.Comments;
        }

        service->clearRequests();
        kit.toasts.clear();
        kit.dialogs.clear();
        wait(queue().drain());
        const QStringList read{"Jobs/GetJobDetails/" + guid(job.Id)};
        if (arrived) {
            EXPECT_EQ(actionPaths(), read) << "not sent twice";
            // The user is told of the success just as if the request had gone now.
            EXPECT_TRUE(kit.toasts.contains(job.Reference + " re-assigned to " + a.UserName));
            EXPECT_EQ(queue().count(), 0);
        } else {
            EXPECT_EQ(actionPaths(), read + QStringList{"Jobs/ReassignJobs/" + guid(to.ID) + "/True"}) << "sent once";
            EXPECT_EQ(queue().count(), 0);
            EXPECT_EQ(demoJob(job.Id).job.Comments, a.Job.Comments);
        }
    }
}

TEST_F(PendingTest, AnotherUserSeesNothingOfTheQueueAndAResetWarnsOfWhatItLoses) {
    JobsForm* jobs = offlineJobs();
    confirmed(jobs, rowWhere(jobs, canReassign), JobOptions::Delete);
    ASSERT_EQ(queue().count(), 1);
    const User me = *shell->api().GetUser();

    // Only the id differs, so the queue's being empty below shows that it is kept by user id.
    User other = me;
    other.ID = QUuid::createUuid();
    ASSERT_TRUE(succeeded(AdapterLocal::Save(other)));
    // Saving comes first: once the account held in memory is forgotten, the saved user is the one
    // taken up.
    shell->api().ForgetAccount();
    EXPECT_EQ(queue().count(), 0);
    EXPECT_EQ(queue().changeOf(jobs->jobList()[rowWhere(jobs, canReassign)].Id), QString());
    EXPECT_EQ(jobs->txtPending(), QString());

    // The first user's return brings the waiting change back, so switching users hid it without
    // deleting it.
    ASSERT_TRUE(succeeded(AdapterLocal::Save(me)));
    shell->api().ForgetAccount();
    EXPECT_EQ(queue().count(), 1);
    kit.dialogs.clear();
    shell->managerForm().ConfirmUserReset();
    ASSERT_FALSE(kit.dialogs.isEmpty());
    EXPECT_EQ(kit.dialogs.last().body,
              QStringLiteral("This will require you to register the device again. 1 change waiting to send will be lost."));
    // The reset is declined; the test is about the warning and its count.
    kit.Dismiss();
    service->clearFaults();
}

} // namespace
