// Job actions and report documents over the demo service.
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "storage/AdapterFs.h"
#include "testing/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Starts each test as a signed-in manager with a page of jobs in hand. The requests and console
// lines of that preparation are dropped, so a test can compare the whole list with what its own
// action caused.
class SyncActionsTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        registerManager();
        allDates();
        jobs = rowsOf(jobsPage());
        ASSERT_FALSE(jobs.isEmpty());
        service->clearRequests();
        console.clear();
    }
    // Takes "route=kind", such as "Jobs/SendJobsBackToOperator=500"; the text must be one that
    // parseFault accepts.
    void fault(const char* text) { service->addFault(*demo::parseFault(QLatin1String(text))); }
    QList<Job> jobs; // the first page, as a screen holds it
};

} // namespace

TEST_F(SyncActionsTest, DeleteHandsBackTheJobGone) {
    const Job job = jobs[1];
    const Loaded<Sync::JobChange> deleted = wait(sync->DeleteJobFromApp(job.Id));
    ASSERT_FALSE(api->result);
    ASSERT_EQ(service->requests().size(), 1);
    EXPECT_EQ(service->requests()[0].path,
              QStringLiteral("/main/api/Jobs/DeleteJobFromApp/") + job.Id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(service->requests()[0].body, "{}");
    // A change carries the job's id and, while the job still exists, the job itself. A deletion
    // gives an id with no job, which a screen can tell from a failure, where there is no change at
    // all.
    ASSERT_TRUE(deleted.get());
    EXPECT_EQ(deleted.value->id, job.Id);
    EXPECT_FALSE(deleted.value->job); // gone
    EXPECT_EQ(console, (QStringList{QStringLiteral("---------- Deleting Job -------------"),
                                    QStringLiteral("---------- Done -------------")}));
}

// Both failures hand back no change, so the screen keeps its job as it was. They differ in how the
// user is told: a toast when offline, an alert when the service answers with an error.
TEST_F(SyncActionsTest, OfflineOrFailedActionsHandBackNoChange) {
    platform.networkReachable = false;
    const Loaded<Sync::JobChange> deleted = wait(sync->DeleteJobFromApp(jobs[0].Id));
    EXPECT_TRUE(deleted.failed());
    EXPECT_FALSE(deleted.value);
    EXPECT_EQ(kit.toasts, QStringList{QStringLiteral("No internet connection")});
    // The offline case must not add an alert to the toast. This also leaves the list empty, so the
    // single dialog counted further down belongs to the failed request.
    EXPECT_TRUE(kit.dialogs.isEmpty());
    EXPECT_FALSE(kit.spinnerShown);

    platform.networkReachable = true;
    fault("Jobs/SendJobsBackToOperator=500");
    const Loaded<Sync::JobChange> sent = wait(sync->SendJobBackToOperator(jobs[0]));
    EXPECT_TRUE(sent.failed());
    EXPECT_FALSE(sent.value);
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_TRUE(
        kit.dialogs[0].body.startsWith(QStringLiteral("An error occurred while trying to Download Jobs")));
    // The closing line is logged for a success only, so a log without it shows that the action did
    // not go through.
    EXPECT_FALSE(console.contains(QStringLiteral("---------- Done -------------")));
}

TEST_F(SyncActionsTest, SendBackSendsTheJobAndMarksItForReview) {
    Job job = jobs[2];
    // Makes the job differ from the service's copy, so the body check shows that the job passed in
    // is the one that is sent.
    job.Comments = QStringLiteral("with a change of its own");
    const Loaded<Sync::JobChange> sent = wait(sync->SendJobBackToOperator(job));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Jobs/SendJobsBackToOperator"));
    // The route takes a list, so even a single job is wrapped in one.
    EXPECT_EQ(service->requests().last().body, json::write(QList<Job>{job}));
    ASSERT_TRUE(sent.get() && sent.value->job);
    EXPECT_EQ(sent.value->id, job.Id);
    EXPECT_EQ(sent.value->job->JobStatus, JobStatus::OperatorReview);
    // Looks the job up by its id in the service's own data: the status must have changed there,
    // and not only in the copy handed back to the screen.
    EXPECT_EQ(service->api().data().jobs[service->api().data().jobIndex[job.Id]].job.JobStatus,
              JobStatus::OperatorReview);
}

TEST_F(SyncActionsTest, ReassignNamesTheUserAndTrueInTheUrl) {
    Job job = jobs[0];
    job.Comments += QStringLiteral("\n\n"); // the screen appends the notes, even empty ones
    job.DownloadedToAppDate.reset();
    // Not the manager, who is users[0], so the operator found in the answer cannot be the
    // signed-in user by accident.
    const QUuid user = service->api().data().users[2].user.ID;
    const Loaded<Sync::JobChange> sent = wait(sync->ReassignJobToUser(job, user));
    ASSERT_FALSE(api->result);
    // The user is named in the URL and not in the body, which holds just the list of jobs.
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Jobs/ReassignJobs/") + user.toString(QUuid::WithoutBraces) + "/True");
    EXPECT_EQ(service->requests().last().body, json::write(QList<Job>{job}));
    // The job as sent, with the chosen user its one operator; the screen puts the name to it.
    ASSERT_TRUE(sent.get() && sent.value->job);
    EXPECT_EQ(sent.value->job->Comments, job.Comments);
    ASSERT_TRUE(sent.value->job->Operators && sent.value->job->Operators->size() == 1);
    EXPECT_EQ(sent.value->job->Operators->first().ID, user);
}

namespace {

// Builds on the job page to get the two things a document request needs: a checklist row of some
// job and a report to print it with. Each test gets its own copies and may rename the report
// freely.
class SyncReportsTest : public SyncActionsTest {
protected:
    void SetUp() override {
        SyncActionsTest::SetUp();
        // A job may have no checklist list or an empty one, so the page is searched for the first
        // job that has something in it.
        const auto withChecklist = std::find_if(jobs.cbegin(), jobs.cend(), [](const Job& j) {
            return j.ChecklistList && !j.ChecklistList->isEmpty();
        });
        ASSERT_NE(withChecklist, jobs.cend());
        const Loaded<QList<ChecklistException>> rows = wait(sync->LoadChecklistsForJob(*withChecklist));
        ASSERT_TRUE(rows.get() && !rows.value->isEmpty());
        chk = rows.value->first();
        wait(sync->GetReportsList());
        // GetReportsList puts its rows in the shared lookups, which is where the screens and these
        // tests read them from.
        ASSERT_TRUE(sync->lookups.companyreports && !sync->lookups.companyreports->isEmpty());
        report = sync->lookups.companyreports->first();
        service->clearRequests();
    }
    ChecklistException chk;
    CompanyReport report;
};

} // namespace

TEST_F(SyncReportsTest, TheReportListAsksForTheChecklistSection) {
    // Plants a document as if left from an earlier visit. Asking for the report list must drop it,
    // as the last check shows, so that it is not offered for another checklist.
    globals.fileChecklistPdf = std::make_shared<FileDownload>();
    globals.Request.UserID = QStringLiteral("");
    wait(sync->GetReportsList());
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral(
                  "/main/api/Companies/GetReportsForReportSectionPost/9efce458-7c34-437e-b17e-484eab56ffa8"));
    Request expected;
    expected.UserID = QStringLiteral("");
    EXPECT_EQ(service->requests().last().body, json::write(expected));
    // The lookup was filled once in SetUp already; it must still equal the service's list after
    // being loaded again.
    EXPECT_EQ(*sync->lookups.companyreports, service->api().data().reports);
    EXPECT_FALSE(globals.fileChecklistPdf);
}

TEST_F(SyncReportsTest, TheDocumentIsSavedUnderTheReportNameInsideTheDataDirectory) {
    // The worst kind of name: steps up the directory tree, characters some file systems refuse,
    // and an ending that is there already.
    report.ReportName = QStringLiteral("../../x/Report: A?.pdf");
    // Only the start of the period is set. The end is left empty on purpose, so the body shows
    // what takes its place.
    globals.Request.ReportingDateFrom = dayText(QDate::currentDate().addDays(-30));
    wait(sync->GetChecklistPDF(report, chk, chk.ChecklistID));
    ASSERT_FALSE(api->result) << api->result->FullDescription.toStdString();

    const QString chkId = chk.ChecklistID.toString(QUuid::WithoutBraces);
    const QString jobId = chk.JobID.toString(QUuid::WithoutBraces);
    // The checklist id follows ReportURL directly, so any slash between them has to come from
    // ReportURL itself.
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/report/api/") + report.ReportURL + chkId + "/" + jobId + "/pdf");
    const auto body = lastBody<Request>();
    // The checklist id goes out twice, here and as EvaluationID below; the job id is sent once in
    // the body and once in the URL.
    EXPECT_EQ(body.AnsEvaluationID, chkId);
    EXPECT_EQ(body.JobID, jobId);
    EXPECT_EQ(body.EvaluationID, chkId);
    EXPECT_EQ(body.FileFormat, QStringLiteral("pdf"));
    EXPECT_TRUE(body.QuickJobCreation);
    EXPECT_TRUE(body.IsChecklistForReporting);
    EXPECT_EQ(body.Report, report);
    EXPECT_EQ(body.ReportingDateFrom, globals.Request.ReportingDateFrom);
    EXPECT_EQ(body.ReportingDateTo, dayText(QDate::currentDate())); // none in the filter: today
    EXPECT_EQ(body.DateFrom, dayText(QDate::currentDate()));

    // One file, in the data directory, under the report's name made safe; viewed and shared alike.
    ASSERT_TRUE(globals.fileChecklistPdf);
    const FileDownload& doc = *globals.fileChecklistPdf;
    // Slashes, the colon and the question mark each become an underscore, and ".pdf" is added even
    // though the name had it. "../../x/Report: A?.pdf" thus ends as one plain file name with
    // ".pdf" twice.
    EXPECT_EQ(doc.FileName, QStringLiteral(".._.._x_Report_ A_.pdf.pdf"));
    EXPECT_EQ(QFileInfo(doc.DocumentPath()).absolutePath(),
              QFileInfo(AdapterFs::DataPath()).absoluteFilePath());
    EXPECT_EQ(doc.SharedPath(), doc.DocumentPath());
    const auto saved = AdapterFs::ReadBytes(doc.DocumentPath());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->startsWith("%PDF"));
    EXPECT_EQ(*saved, doc.Bytes());
    EXPECT_EQ(sync->file, doc);
    QStringList files;
    // Walks the whole temporary root, hidden files included, so a second copy of the document
    // anywhere in the store would be counted.
    for (QDirIterator it(store->root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files.append(QFileInfo(it.next()).fileName());
    // Had the name been used as a path, its "x" could have turned up as a directory of its own.
    EXPECT_FALSE(QDir(store->root()).exists(QStringLiteral("x")));
    EXPECT_EQ(files.count(doc.FileName), 1);
}

TEST_F(SyncReportsTest, ALaterDocumentOfTheSameNameReplacesTheFile) {
    report.ReportName = QStringLiteral("Site Audit");
    wait(sync->GetChecklistPDF(report, chk, chk.ChecklistID));
    ASSERT_TRUE(globals.fileChecklistPdf);
    EXPECT_EQ(globals.fileChecklistPdf->FileName, QStringLiteral("Site Audit.pdf")); // not the service's name
    // Read now, because the next download writes to the same path and these bytes would be gone.
    const QByteArray first = *AdapterFs::ReadBytes(globals.fileChecklistPdf->DocumentPath());

    // A different report gives a different document, so unequal bytes prove that the file was
    // replaced. The same report twice could not show that.
    CompanyReport other = (*sync->lookups.companyreports)[1];
    other.ReportName = QStringLiteral("Site Audit");
    wait(sync->GetChecklistPDF(other, chk, chk.ChecklistID));
    const QByteArray second = *AdapterFs::ReadBytes(globals.fileChecklistPdf->DocumentPath());
    EXPECT_NE(second, first);
    EXPECT_EQ(second, globals.fileChecklistPdf->Bytes());
}

// An empty answer is no failure: nothing went wrong, there is just no document, so it raises no
// alert. An error status and unreadable JSON both count as failed and are told. In all three cases
// the document from before must be gone.
TEST_F(SyncReportsTest, NoDocumentIsOfferedAfterAFailureOrWithoutData) {
    struct Case {
        const char* fault;
        bool failed;
        bool alert;
    };
    for (const Case& c :
         {Case{"ChecklistsReports=500", true, true}, Case{"ChecklistsReports=empty", false, false},
          Case{"ChecklistsReports=invalid-json", true, true}}) {
        globals.fileChecklistPdf = std::make_shared<FileDownload>(); // one from before
        service->clearFaults();
        fault(c.fault);
        kit.dialogs.clear();
        const Loaded<FileDownload> got = wait(sync->GetChecklistPDF(report, chk, chk.ChecklistID));
        EXPECT_EQ(got.failed(), c.failed) << c.fault;
        EXPECT_FALSE(globals.fileChecklistPdf) << c.fault;
        EXPECT_EQ(kit.dialogs.size(), c.alert ? 1 : 0) << c.fault;
    }
}

TEST_F(SyncReportsTest, ADocumentThatCannotBeSavedIsNotOffered) {
    report.ReportName = QStringLiteral("Site Audit");
    // A directory that already has the file's name makes the save fail while the request itself
    // works.
    ASSERT_TRUE(QDir().mkpath(AdapterFs::DataPath() + QStringLiteral("/Site Audit.pdf"))); // in the way
    wait(sync->GetChecklistPDF(report, chk, chk.ChecklistID));
    // The download succeeded, so the transport has no error to report. The alert below comes from
    // the failed save alone.
    EXPECT_FALSE(api->result);
    EXPECT_FALSE(globals.fileChecklistPdf);
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("There was a problem downloading the document"));
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Oops!"));
    EXPECT_EQ(kit.dialogs[0].icon, DialogIcon::NotificationsNone);
}

TEST_F(SyncReportsTest, TheDownloadShowsItsOwnProgressSizedWhenTheServiceSaysHowLong) {
    struct Case {
        const char* fault; // none: the answer carries a Content-Length
        bool sized;
    };
    // Slow answers in ten pieces over 0.5 s, so the progress moves.
    demo::DemoSettings settings = todaysDemoSettings();
    settings.slowBodyMs = 500;
    // This is a new service object at a new URL, so the manager has to be signed in on it before
    // anything is requested.
    startService(settings);
    registerManager();
    // Pairs the way the answer arrives with whether its length is announced: a normal answer and a
    // slow one both have a length, the last one has none.
    for (const Case& c : {Case{nullptr, true}, Case{"ChecklistsReports=slow", true},
                          Case{"ChecklistsReports=unsized", false}}) {
        service->clearFaults();
        if (c.fault) fault(c.fault);
        kit.progress.clear();
        const Loaded<FileDownload> got = wait(sync->GetChecklistPDF(report, chk, chk.ChecklistID));
        ASSERT_TRUE(got.get()) << (c.fault ? c.fault : "sized");
        ASSERT_TRUE(globals.fileChecklistPdf) << (c.fault ? c.fault : "sized"); // saved either way
        ASSERT_EQ(kit.progress.size(), 1); // one download, one progress of its own
        const auto& steps = kit.progress[0];
        ASSERT_FALSE(steps.isEmpty());
        // Each step is a pair of bytes received and total size, with -1 for a size not yet known.
        // For an answer of 5000 bytes the sized cases show 5000 as the total in every step; the
        // unsized one shows -1 until the last step.
        const qint64 received = steps.last().first;
        EXPECT_GT(received, 1000);
        EXPECT_EQ(steps.last().second, received); // at the end the whole size is known either way
        // The count of bytes may stand still between two steps but must not go back.
        for (qsizetype i = 1; i < steps.size(); ++i)
            EXPECT_GE(steps[i].first, steps[i - 1].first);
        // While it arrives the size is known only where the service sent it.
        for (qsizetype i = 0; i + 1 < steps.size(); ++i)
            EXPECT_EQ(steps[i].second, c.sized ? received : -1) << (c.fault ? c.fault : "sized") << " step " << i;
        // A quick answer may arrive in a single piece, so the number of steps is checked only for
        // the answers with a fault set.
        if (c.fault) {
            EXPECT_GT(steps.size(), 2) << c.fault << ": a slow answer reports as it arrives";
        }
    }
    // A download without the spinner (a background one) shows no progress.
    kit.progress.clear();
    service->clearFaults();
    // The first argument, false, asks for a download without the spinner.
    wait(sync->DownloadChecklistPDF(false, report, chk, chk.ChecklistID));
    EXPECT_TRUE(kit.progress.isEmpty());
}

// Needs no service or store, as it tries the naming rule on its own and then a document whose data
// cannot be decoded.
TEST(FileDownload, NamesCannotLeaveTheDataDirectory) {
    // Separators, reserved characters and control characters such as the tab each become one
    // underscore. Dots inside a longer name stay, but ".." alone would mean the parent directory
    // and becomes "__". Letters outside ASCII and the long dash are kept, so a German title stays
    // readable.
    const std::pair<const char*, const char*> cases[] = {
        {"Site Audit.pdf", "Site Audit.pdf"},
        {"../../x/Report: A?.pdf", ".._.._x_Report_ A_.pdf"},
        {"a\\b|c*d\"e<f>g.pdf", "a_b_c_d_e_f_g.pdf"},
        {"..", "__"},
        {"tab\there", "tab_here"},
        {"Prüfbericht – Ü.pdf", "Prüfbericht – Ü.pdf"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(FileDownload::SafeFileName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;

    FileDownload broken;
    broken.FileName = QStringLiteral("broken.pdf");
    // The "*" and "!" are outside the Base64 alphabet. Such data must give no bytes at all, and
    // Save must then report an error instead of leaving a damaged document behind.
    broken.Data = QStringLiteral("not*base64!");
    EXPECT_FALSE(broken.Bytes());
    EXPECT_FALSE(broken.Save().ok());
}
