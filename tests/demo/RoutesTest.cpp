/*
 * Sends the demo service the requests the app makes and checks the form of each answer, then what
 * the service refuses and what it remembers. The route test is a table of path, body and check,
 * where the check is a function built by one of the small templates below and run on the answer.
 * Most requests go through call() with the client's current token; tests about tokens, the
 * reporting base or the alternate base use post() and choose the URL and token themselves. The
 * token file tests start one service after another on the same settings, so state can pass between
 * them only through that file.
 */
#include "DemoTestSupport.h"

#include "records/json/JsonRead.h" // the report document is read as a record of this file's own

#include "testing/QtPrinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace kelvaro::demo::testing {

namespace {

// The report answer wraps the document in JSON: Data holds the file's bytes as base64 text.
struct FileDownload {
    QString FileName;
    QString Data;
    QString MimeType;
};
// The JSON reader finds members through this description, so a member added to the struct has to
// be listed here as well.
BOOST_DESCRIBE_STRUCT(FileDownload, (), (FileName, Data, MimeType))

using Check = std::function<void(const Answer&)>;

// For answers that wrap a list in a result record. The raw text is compared first, because parsing
// alone would also accept another member order or extra spaces. An empty list fails, so each
// request using this check must match some data.
template <class T> Check envelopeOf() {
    return [](const Answer& a) {
        EXPECT_TRUE(a.body.startsWith("{\"Success\":true,")) << a.body.left(80).toStdString();
        const auto env = decoded<RequestResult<QList<T>>>(a);
        ASSERT_TRUE(env.Data.has_value());
        EXPECT_FALSE(env.Data->isEmpty());
    };
}

// For answers that are a bare JSON array. L is the whole list type, not its element, so that named
// list types such as Items fit too.
template <class L> Check listOf() {
    return [](const Answer& a) {
        EXPECT_TRUE(a.body.startsWith('[')) << a.body.left(80).toStdString();
        EXPECT_FALSE(decoded<L>(a).isEmpty());
    };
}

// For answers that are a single JSON object. The optional function adds checks on the decoded
// value; it is copied into the result, so a temporary may be passed.
template <class T> Check objectOf(std::function<void(const T&)> more = {}) {
    return [more](const Answer& a) {
        EXPECT_TRUE(a.body.startsWith('{')) << a.body.left(80).toStdString();
        const T value = decoded<T>(a);
        if (more) more(value);
    };
}

Check flagTrue() {
    return [](const Answer& a) { EXPECT_EQ(a.body, "true"); };
}

QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces);
}

} // namespace

class RoutesTest : public DemoTest {
protected:
    // A job that has been worked on: it has logs, answers and a site.
    int workedJob() {
        for (int i = 0; i < data().jobs.size(); ++i)
            if (data().jobs[i].job.JobStatus == JobStatus::OperatorSignedOff && data().jobs[i].site >= 0)
                return i;
        // With no such job the first one is used. The index is then still valid if there are any
        // jobs, and the checks on site and logs report the problem.
        return 0;
    }
};

TEST_F(RoutesTest, EveryRouteAnswersTheFormTheAppReads) {
    const DemoJob& job = data().jobs[workedJob()];
    const QString jobId = idText(job.job.Id);
    const QString siteId = idText(job.job.SiteID);
    const QString templateId = idText(data().templates[0].evaluation.Id);
    // The analytics requests below ask for the answers "T" and "F", so they need a yes-or-no
    // question. The next line stops the test if the template no longer begins with one.
    const Question& boolean = (*(*(*data().templates[0].evaluation.Sections)[0].Subsections)[0].Questions)[0];
    ASSERT_EQ(boolean.QuestionTypeId, QuestionTypeId::Boolean);

    Request tags = appRequest();
    Request siteTags = appRequest();
    siteTags.TagType = TagType::Site;
    Request team = appRequest(0, 100000);
    team.TeamID = idText(data().teams[1].ID);
    Request analytics = appRequest(0, 100000);
    AnalyticsRequest criterion;
    criterion.EvaluationID = templateId;
    criterion.QuestionID = idText(boolean.Id);
    criterion.QuestionTypeID = QuestionTypeId::Boolean;
    criterion.Answer = QStringLiteral("T");
    // The list takes a copy of criterion here, before its Text is set for the pivot below. Moving
    // that assignment up would change the plain analytics request too.
    analytics.ARequests = QList<AnalyticsRequest>{criterion};
    Request pivot = analytics;
    AnalyticsRequest no = criterion;
    no.Answer = no.Text = QStringLiteral("F");
    criterion.Text = QStringLiteral("T");
    // The pivot asks about one question twice, once for each answer, and Text repeats the answer
    // in both criteria.
    pivot.ARequests = QList<AnalyticsRequest>{criterion, no};
    Request holdingsOfItem = appRequest(0, 50);
    holdingsOfItem.SearchFieldType = SearchFieldType::ItemCode;
    Request checklistsOfTemplate = appRequest(0, 40);
    checklistsOfTemplate.ID = templateId;
    checklistsOfTemplate.EvaluationID = templateId;
    checklistsOfTemplate.UserID = idText(data().users[0].user.ID);
    // The item is taken from the service's own holdings list, so that the request for a single
    // item has something to find. A null id means that the list came back empty.
    const QUuid held = [&] {
        // An item some site holds, as the holdings list offers it.
        const Answer a = call(QStringLiteral("Items/GetSiteHoldings"), appRequest(0, 1));
        const auto env = decoded<RequestResult<QList<AnswerItem>>>(a);
        return env.Data && !env.Data->isEmpty() ? env.Data->first().ItemID.value_or(QUuid()) : QUuid();
    }();
    // The holdings list gives an id, but the request searches by item code, so the id is
    // translated through the data set.
    for (const Item& it : data().items)
        if (it.ID == held) holdingsOfItem.Search = it.Code;

    const struct {
        QString route;
        QByteArray body;
        Check check;
    } cases[] = {
        {"Jobs/GetJobs", json::write(appRequest(0, 40)), envelopeOf<Job>()},
        {QStringLiteral("Jobs/GetJobsForSiteFiltered/") + siteId, json::write(appRequest(0, 100000)),
         listOf<QList<Job>>()},
        {QStringLiteral("Jobs/GetJobDetails/") + jobId, json::write(appRequest()),
         objectOf<JobDetail>([&](const JobDetail& d) {
             EXPECT_EQ(d.Id, job.job.Id);
             // Both are optional and are read through below. A failure here leaves this check
             // only; the loop over the routes goes on.
             ASSERT_TRUE(d.Site && d.Logs);
             EXPECT_EQ(d.Site->ID, job.job.SiteID);
             EXPECT_FALSE(d.Logs->isEmpty());
             // One log with answers is enough, as a job's logs need not all carry a checklist.
             bool answers = false;
             for (const Log& l : *d.Logs)
                 answers = answers || l.AnswerEvaluation.has_value();
             EXPECT_TRUE(answers);
         })},
        {QStringLiteral("Logs/GetLastLogForJobWithGeolocation/") + jobId, json::write(appRequest()),
         objectOf<Log>()},
        {QStringLiteral("Evaluations/GetChecklistsForJobNoScore/") + jobId,
         json::write(appRequest(0, 100000)), listOf<QList<Checklist>>()},
        {"Evaluations/GetChecklistListPost/All", json::write(appRequest()), listOf<QList<Evaluation>>()},
        {"Evaluations/GetChecklistByEvaluationId", json::write(checklistsOfTemplate),
         envelopeOf<ChecklistException>()},
        {QStringLiteral("Evaluations/GetEvaluation/") + templateId, "{}",
         objectOf<Evaluation>(
             [](const Evaluation& e) { EXPECT_TRUE(e.Sections && !e.Sections->isEmpty()); })},
        {"Evaluations/GetChecklistExceptionsWithPaginationFlag", json::write(appRequest(0, 40)),
         envelopeOf<ChecklistException>()},
        {"Sites/GetSites", json::write(appRequest(0, 20)), envelopeOf<Site>()},
        {"Sites/GetByIdPost/" + siteId.toLatin1(), json::write(appRequest()), objectOf<Site>()},
        {"Tags/GetTags", json::write(tags), listOf<QList<Tag>>()},
        {"Tags/GetTags", json::write(siteTags), listOf<QList<Tag>>()},
        {"Teams/GetTeamsListForUser", json::write(appRequest(0, 100000)), listOf<QList<Team>>()},
        {"Teams/GetDeviceUsersInAllTeams", json::write(appRequest(0, 100000)), listOf<QList<DeviceUser>>()},
        {"Teams/GetDeviceUsersForTeam", json::write(team), listOf<QList<DeviceUser>>()},
        {"Users/GetUsers", json::write(appRequest(0, 10000)), envelopeOf<User>()},
        {"Projects/GetProjectsForManagerApp", json::write(appRequest(0, 10000)), listOf<QList<Project>>()},
        {"ProjectGroups/GetProjectGroups", json::write(appRequest(0, 10000)), envelopeOf<ProjectGroup>()},
        {"Items/GetOperatorItems", json::write(appRequest(0, 10000)), listOf<Items>()},
        {"Items/GetItemsFiltered", json::write(appRequest(0, 50)), envelopeOf<Item>()},
        {"Categories/GetAllCategories/True", json::write(appRequest(0, 10000)), envelopeOf<Category>()},
        {"Items/SearchTransactionTypePost", "{}", listOf<QList<TransactionType>>()},
        {"Items/SearchItemClassificationsPost", "{}", listOf<QList<ItemClassification>>()},
        {"Items/GetTransactionList", json::write(appRequest(0, 20)), envelopeOf<AnswerItem>()},
        {"Items/GetStockTotalHoldings", json::write(appRequest(0, 20)), envelopeOf<AnswerItem>()},
        {"Items/GetSiteHoldings", json::write(appRequest(0, 20)), envelopeOf<AnswerItem>()},
        {"Items/GetSiteHoldingsForItem", json::write(holdingsOfItem), envelopeOf<AnswerItem>()},
        {"Dashboard/GetMostRecentLogs", json::write(appRequest(0, 20)), listOf<QList<Log>>()},
        {"Dashboard/GetAlertCounts", json::write(appRequest()), listOf<QList<DashboardListItem>>()},
        {"Dashboard/GetJobCounts", json::write(appRequest()), listOf<QList<DashboardListItem>>()},
        {"Jobs/GetTableAnalyticsList", json::write(analytics), listOf<QList<AnalyticsResult>>()},
        {"Jobs/GetFilteredAnalyticsList", json::write(analytics), listOf<QList<AnalyticsResult>>()},
        {"Jobs/GetPivotAnalyticsResult", json::write(pivot), listOf<QList<AnalyticsResult>>()},
        {"Companies/GetReportsForReportSectionPost/9efce458-7c34-437e-b17e-484eab56ffa8",
         json::write(appRequest()), listOf<QList<CompanyReport>>()},
        {"Companies/GetCompanyDetailsForApp", token,
         objectOf<Company>([&](const Company& c) { EXPECT_EQ(c.ID, data().company.ID); })},
        {"Companies/GetCompanyDetailsForApp", "{}", objectOf<Company>()},
        {"Users/GetUserForApp/", "{}",
         objectOf<User>([&](const User& u) { EXPECT_EQ(u.Email, service->settings().email); })},
        {"Users/GetUserByEmail", json::write(service->settings().email), objectOf<User>()},
        {"Users/GetSettings", "{}", listOf<Settings>()},
        {"Users/UserHasAgreedToLatestTermsOfService", "{}", flagTrue()},
        {"Users/UpdateUserPreferenceForCorvaneMarketingContent/True", "{}", flagTrue()},
    };
    // The rows run in order against one service, with the two consent routes last because they
    // change the user. A status other than 200 ends the whole test at that route, while a failed
    // check lets the remaining rows run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        const Answer a = call(c.route, c.body);
        ASSERT_EQ(a.status, 200) << a.body.left(300).toStdString();
        c.check(a);
    }

    // The consent routes changed the user the app downloads next.
    const User u = decoded<User>(call(QStringLiteral("Users/GetUserForApp/")));
    EXPECT_TRUE(u.CorvaneAcceptedDate.has_value());
    EXPECT_TRUE(u.CorvaneMarketingContentConsent);
}

TEST_F(RoutesTest, ReportDocumentIsAPdfFromTheReportingBase) {
    const DemoJob& job = data().jobs[workedJob()];
    for (const CompanyReport& report : data().reports) {
        SCOPED_TRACE(report.ReportName.toStdString());
        Request r = appRequest();
        r.AnsEvaluationID = idText(data().templates[0].evaluation.Id);
        r.JobID = idText(job.job.Id);
        r.EvaluationID = r.AnsEvaluationID;
        r.FileFormat = QStringLiteral("pdf");
        r.QuickJobCreation = r.IsChecklistForReporting = true;
        r.Report = report;
        r.ReportingDateFrom = QStringLiteral("01/06/2026");
        r.ReportingDateTo = QStringLiteral("15/06/2026");
        // The two ids travel in the path as well as in the body. No separator is added after
        // ReportURL, so it has to end where the template id can follow directly.
        const QString action =
            report.ReportURL + r.AnsEvaluationID + QLatin1Char('/') + r.JobID + QStringLiteral("/pdf");
        const Answer a =
            post(service->reportUrl().resolved(QUrl(QStringLiteral("api/") + action)), json::write(r), token);
        ASSERT_EQ(a.status, 200) << a.body.left(300).toStdString();
        const FileDownload file = decoded<FileDownload>(a);
        EXPECT_EQ(file.MimeType, QStringLiteral("application/pdf"));
        // Every PDF file begins with these characters, so decoding the base64 text and looking at
        // its start is enough to tell the type.
        EXPECT_TRUE(QByteArray::fromBase64(file.Data.toLatin1()).startsWith("%PDF-"));
        // The same path on the main base is not a route.
        EXPECT_EQ(call(action, json::write(r)).status, 404);
    }
}

TEST_F(RoutesTest, BodiesThatAreNotTheRoutesRecordAreRefusedWith400) {
    // The rows go from text that is no JSON, through members with an unreadable number, date or
    // id, to JSON of the wrong shape. GetUserByEmail takes a bare JSON string, so an object is
    // refused. In the last row the body is fine, but the id in the path ends in "x", which is no
    // hex digit.
    const struct {
        const char* route;
        QByteArray body;
    } cases[] = {
        {"Jobs/GetJobs", "this is not JSON"},
        {"Jobs/GetJobs", "{\"Start\":\"ten\"}"},
        {"Jobs/GetJobs", "{\"DateFrom\":\"yesterday\"}"},
        {"Jobs/GetJobs", "{\"UserID\":\"not-a-guid\"}"},
        {"Sites/GetSites", "[1,2]"},
        {"Users/GetUserByEmail", "{\"Email\":\"manager@kelvaro.demo\"}"},
        {"Jobs/SendJobsBackToOperator", "{}"},
        {"Evaluations/GetEvaluation/00000000-0000-0000-0000-00000000000x", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route + std::string(" ") + c.body.toStdString());
        const Answer a = call(QString::fromLatin1(c.route), c.body);
        EXPECT_EQ(a.status, 400);
        // AuthToken serves here only as a record that has a Message member; the answer is not a
        // token.
        EXPECT_FALSE(decoded<AuthToken>(a).Message.isEmpty()) << "an error answer carries a Message";
    }
}

TEST_F(RoutesTest, OnlyTheTokensItIssuedAreTaken) {
    const QByteArray body = json::write(appRequest(0, 1));
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body).status, 401);
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, "not json").status, 401);
    // The Answer is made up on the spot, so that decoded() can turn the token's JSON back into a
    // record to alter.
    AuthToken forged = decoded<AuthToken>(Answer{200, token});
    forged.PublicKey = QStringLiteral("c29tZXRoaW5nIGVsc2U=");
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, json::write(forged)).status, 401);
    AuthToken otherDevice = decoded<AuthToken>(Answer{200, token});
    otherDevice.DeviceID = QStringLiteral("another-device");
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, json::write(otherDevice)).status, 401);
    // The token's other members are not its identity.
    AuthToken renamed = decoded<AuthToken>(Answer{200, token});
    // Changing the name and message leaves the token valid, whereas a changed PublicKey or
    // DeviceID above did not.
    renamed.Username = QStringLiteral("someone");
    renamed.Message = QString();
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, json::write(renamed)).status, 200);
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, token).status, 200);

    // Log-in and the registration screen's password reset need no token.
    const Answer reset = post(service->altUrl().resolved(QUrl(
                                  QStringLiteral("api/Users/SendNewPasswordLink/manager%40kelvaro__demo"))),
                              json::write(Device{}));
    // The call carried no token. In its path %40 is the encoded "@", and a double underscore
    // stands where the address has its dot.
    EXPECT_EQ(reset.status, 200);
    EXPECT_EQ(reset.body, "true");
    Login wrong;
    wrong.Email = service->settings().email;
    wrong.Password = QStringLiteral("guess");
    const Answer refused = post(
        service->altUrl().resolved(QUrl(QStringLiteral("api/Security/ManagerAppLogin"))), json::write(wrong));
    // A wrong password is not an HTTP error: the status is 200 and the refusal shows only in
    // Message, so a client has to look there.
    EXPECT_EQ(refused.status, 200);
    EXPECT_FALSE(decoded<AuthToken>(refused).Message.isEmpty());

    // Clearing the token withdraws it.
    Device device;
    device.Id = QStringLiteral("test-device");
    EXPECT_EQ(post(service->altUrl().resolved(QUrl(QStringLiteral("api/Security/ClearAuthTokenManagerApp"))),
                   json::write(device), token)
                  .status,
              200);
    // The same token was accepted a few lines up, so the 401 comes from clearing it.
    EXPECT_EQ(post(url(QStringLiteral("Jobs/GetJobs")), body, token).status, 401);
}

// A demo service remembering its tokens in a file, started and stopped again as the app restarts.
class DemoTokens : public ::testing::Test {
protected:
    // Has to happen before a service starts, since startWith() receives the settings with the
    // file's path in them.
    void SetUp() override { settings.tokenFile = dir.filePath(QStringLiteral("tokens.json")); }

    // Runs the service once; the manager's token as the app keeps it.
    QByteArray runOnce(const std::function<void(DemoClient&)>& meanwhile = {}) {
        // The client is local, so its service is gone when this returns and the next one starts
        // from what the token file holds.
        DemoClient client;
        client.startWith(settings);
        if (meanwhile) meanwhile(client);
        return client.token;
    }
    // The user the app downloads after a restart, asked with an earlier token.
    User userAfterRestart(const QByteArray& token) {
        DemoClient again;
        again.startWith(settings);
        // Uses post() with the earlier token, because call() would send the one this new client
        // got at its own log-in.
        return decoded<User>(post(again.url(QStringLiteral("Users/GetUserForApp/")), "{}", token));
    }
    void writeTokenFile(const QByteArray& text) {
        QFile f(settings.tokenFile);
        // A failure here leaves only this helper, not the test that called it. On success the file
        // is closed on return, so the text is complete before the next service starts.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Each test gets a fresh directory, removed together with the fixture, so no token file
    // carries over between tests.
    QTemporaryDir dir;
    DemoSettings settings = smallCompany();
};

TEST_F(DemoTokens, ATokenFileKeepsTokensAcrossRestartsWithoutTheirKeys) {
    const QByteArray token = runOnce();
    DemoClient second;
    second.startWith(settings);
    EXPECT_EQ(post(second.url(QStringLiteral("Users/GetSettings")), "{}", token).status, 200);
    QFile f(settings.tokenFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    const QString key = decoded<AuthToken>(Answer{200, token}).PublicKey;
    // The key is looked for in both forms, as the base64 text found in the token and as the raw
    // bytes it decodes to.
    EXPECT_FALSE(stored.contains(key.toUtf8()));
    EXPECT_FALSE(stored.contains(QByteArray::fromBase64(key.toUtf8())));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // Another company does not take the first one's tokens.
    settings.seed += 1;
    // The raised seed makes a different company while the token file stays the same, so a refusal
    // shows that a stored token is tied to its company.
    DemoClient other;
    other.startWith(settings);
    EXPECT_EQ(post(other.url(QStringLiteral("Users/GetSettings")), "{}", token).status, 401);
}

TEST_F(DemoTokens, TermsAcceptanceAndMarketingChoiceSurviveARestart) {
    const QString marketing = QStringLiteral("Users/UpdateUserPreferenceForCorvaneMarketingContent/");
    const QByteArray token = runOnce([&](DemoClient& c) {
        // The user must start without an acceptance date, or finding one after the restart would
        // prove nothing.
        EXPECT_FALSE(decoded<User>(c.call(QStringLiteral("Users/GetUserForApp/"))).CorvaneAcceptedDate);
        EXPECT_EQ(c.call(QStringLiteral("Users/UserHasAgreedToLatestTermsOfService")).status, 200);
        EXPECT_EQ(c.call(marketing + QStringLiteral("True")).status, 200);
    });
    const User accepted = userAfterRestart(token);
    ASSERT_TRUE(accepted.CorvaneAcceptedDate);
    EXPECT_TRUE(accepted.CorvaneMarketingContentConsent);

    // Withdrawing the marketing choice is remembered too, and keeps the acceptance as it was.
    runOnce([&](DemoClient& c) { EXPECT_EQ(c.call(marketing + QStringLiteral("False")).status, 200); });
    // The token from the very first run is used again, so it also has to survive the log-ins and
    // rewrites of the runs in between.
    const User withdrawn = userAfterRestart(token);
    EXPECT_EQ(withdrawn.CorvaneAcceptedDate, accepted.CorvaneAcceptedDate);
    EXPECT_FALSE(withdrawn.CorvaneMarketingContentConsent);
}

TEST_F(DemoTokens, AnOldOrUnreadableTokenFileDoesNotStopTheService) {
    const QByteArray token = runOnce();
    // The older form: the bare list of tokens, no consents.
    QFile f(settings.tokenFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray tokens = QJsonDocument::fromJson(f.readAll()).object().value(u"Tokens").toArray();
    // Closed here because f is opened again at the end of the test, and opening a QFile that is
    // already open fails.
    f.close();
    ASSERT_EQ(tokens.size(), 1);
    // Turns {"Tokens":[...]} into the bare [...]. No service is running at this point, so nothing
    // else writes the file before the next start.
    writeTokenFile(QJsonDocument(tokens).toJson());
    const User old = userAfterRestart(token);
    EXPECT_EQ(old.Email, settings.email); // the token still signs in
    EXPECT_FALSE(old.CorvaneAcceptedDate);

    // A corrupt file is set aside, not overwritten, and the service starts without its tokens.
    const QByteArray corrupt = R"({"Tokens":[{"UserID":)";
    writeTokenFile(corrupt);
    DemoClient fresh;
    fresh.startWith(settings); // logs in again, writing a new file
    EXPECT_EQ(post(fresh.url(QStringLiteral("Users/GetSettings")), "{}", token).status, 401);
    // The set-aside copy keeps the full file name and adds ".unreadable", and its bytes must be
    // exactly the ones written above.
    QFile aside(settings.tokenFile + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), corrupt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The new file is an object with a Tokens array again, not the bare list of the older form.
    EXPECT_TRUE(QJsonDocument::fromJson(f.readAll()).object().value(u"Tokens").isArray());
}

TEST_F(RoutesTest, UnknownPathsAndMethodsAreRefused) {
    EXPECT_EQ(call(QStringLiteral("Jobs/NoSuchAction")).status, 404);
    // The path lacks the "api/" part that the routes sit under, so a correct action name alone is
    // not enough.
    EXPECT_EQ(post(service->mainUrl().resolved(QUrl(QStringLiteral("Jobs/GetJobs"))), "{}", token).status,
              404);
    // A random id is well formed but belongs to no job, which gives 404. A malformed id is
    // answered with 400 instead.
    EXPECT_EQ(call(QStringLiteral("Jobs/GetJobDetails/") + QUuid::createUuid().toString(QUuid::WithoutBraces),
                   json::write(appRequest()))
                  .status,
              404);
}

} // namespace kelvaro::demo::testing
