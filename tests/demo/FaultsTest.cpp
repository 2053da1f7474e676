/*
 * Runs the demo service through the shared test client and as a separate program, and checks how
 * it misbehaves on demand. Texts such as "Jobs/GetJobs=500" are parsed into faults, added to the
 * running service, seen in the next answers and cleared again. Other tests read back the request
 * the service recorded and compare the answers of two services with equal settings byte for byte.
 * The tests of the executable learn its port from the first line it prints, so they have to read
 * its output before they can connect.
 */
#include "DemoTestSupport.h"

#include "testing/QtPrinters.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace kelvaro::demo::testing {

class FaultsTest : public DemoTest {};

TEST_F(FaultsTest, EachFaultKindDoesWhatItSays) {
    const QByteArray body = json::write(appRequest(0, 40));
    // The undisturbed answer is the yardstick: the slow answer and the one after the last
    // clearFaults() must equal it byte for byte.
    const Answer healthy = call(QStringLiteral("Jobs/GetJobs"), body);
    ASSERT_EQ(healthy.status, 200);

    service->addFault(*parseFault(QStringLiteral("Jobs/GetJobs=500")));
    Answer a = call(QStringLiteral("Jobs/GetJobs"), body);
    EXPECT_EQ(a.status, 500);
    EXPECT_EQ(a.error, QNetworkReply::InternalServerError);
    // Other routes are untouched.
    EXPECT_EQ(call(QStringLiteral("Sites/GetSites"), body).status, 200);
    // Each fault is cleared before the next is added, so that an answer can only come from the one
    // under test.
    service->clearFaults();

    service->addFault(*parseFault(QStringLiteral("Jobs/GetJobs=invalid-json")));
    a = call(QStringLiteral("Jobs/GetJobs"), body);
    EXPECT_EQ(a.status, 200);
    EXPECT_FALSE(a.body.isEmpty());
    // The damage shows only on parsing: with status 200 and a body that is not empty, a client has
    // to handle the failed read itself.
    EXPECT_FALSE(json::read<RequestResult<QList<Job>>>(a.body).ok());
    service->clearFaults();

    service->addFault(*parseFault(QStringLiteral("Jobs/GetJobs=empty")));
    a = call(QStringLiteral("Jobs/GetJobs"), body);
    EXPECT_EQ(a.status, 200);
    EXPECT_TRUE(a.body.isEmpty());
    service->clearFaults();

    service->addFault(*parseFault(QStringLiteral("Jobs/GetJobs=slow")));
    a = call(QStringLiteral("Jobs/GetJobs"), body);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, healthy.body) << "a slow body is the whole answer in the end";
    EXPECT_GE(a.pieces, 5) << "it arrives piece by piece";
    service->clearFaults();

    // A whole route, one action or a single record can be made to fail.
    service->addFault(*parseFault(QStringLiteral("Jobs=drop")));
    // The fault names the route alone, so both Jobs actions tried here fail, while an Evaluations
    // action with "Job" in its name still answers. Status stays 0 because the connection closes
    // before any HTTP answer.
    a = call(QStringLiteral("Jobs/GetJobs"), body);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.error, QNetworkReply::RemoteHostClosedError);
    const QString one = guidText(data().jobs[0].job.Id);
    EXPECT_EQ(call(QStringLiteral("Jobs/GetJobDetails/") + one, body).status, 0);
    EXPECT_EQ(call(QStringLiteral("Evaluations/GetChecklistsForJobNoScore/") + one, body).status, 200);
    service->clearFaults();
    EXPECT_EQ(call(QStringLiteral("Jobs/GetJobs"), body).body, healthy.body);
}

// The last three rows are refused for a missing "=", a missing route and an unknown kind. Their
// kind column is filler that the loop does not read.
TEST(FaultParsing, ReadsRouteAndKind) {
    const struct {
        const char* text;
        bool ok;
        FaultKind kind;
    } cases[] = {{"Jobs/GetJobs=500", true, FaultKind::Http500},
                 {"Jobs=invalid-json", true, FaultKind::InvalidJson},
                 {"Users/GetSettings=empty", true, FaultKind::EmptyBody},
                 {"ChecklistsReports=slow", true, FaultKind::SlowBody},
                 {"Sites/GetSites/=drop", true, FaultKind::Drop},
                 {"Jobs/GetJobs", false, {}},
                 {"=500", false, {}},
                 {"Jobs/GetJobs=sometimes", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const auto f = parseFault(QString::fromLatin1(c.text), &why);
        // This has to stop the test on a mismatch, because the next check reads through f, which
        // is empty for a refused text.
        ASSERT_EQ(f.has_value(), c.ok);
        if (c.ok)
            EXPECT_EQ(f->kind, c.kind);
        else
            EXPECT_FALSE(why.isEmpty());
    }
    // Matching ignores letter case and a trailing slash in the fault's route. It goes by whole
    // path parts, so "Jobs/GetJob" below does not catch "Jobs/GetJobs".
    EXPECT_TRUE(
        parseFault(QStringLiteral("Sites/GetSites/=drop"))->matches(QStringLiteral("sites/getsites")));
    EXPECT_FALSE(parseFault(QStringLiteral("Jobs/GetJob=500"))->matches(QStringLiteral("Jobs/GetJobs")));
}

TEST_F(FaultsTest, RecordsWhatItReceived) {
    // Drops whatever set-up has sent, so that the one call below is the only entry.
    service->clearRequests();
    const QByteArray body = json::write(appRequest(0, 5));
    call(QStringLiteral("Jobs/GetJobs"), body);
    ASSERT_EQ(service->requests().size(), 1);
    const RecordedRequest& r = service->requests().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, QStringLiteral("/main/api/Jobs/GetJobs"));
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.header("authtoken"), token);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
}

// Every read the app makes, with the bodies it sends; the token varies from run to run, the rest not.
QList<QByteArray> snapshot(DemoClient& client) {
    // The ids in the paths come from the client's own data, so two snapshots ask for the same
    // things only if both data sets agree. At least six jobs and one template are needed.
    const DataSet& data = client.data();
    const auto call = [&](const QString& route, const QByteArray& body) { return client.call(route, body); };
    const QString job = guidText(data.jobs[5].job.Id);
    const QString tpl = guidText(data.templates[0].evaluation.Id);
    const QByteArray r = json::write(appRequest(0, 100000));
    QList<QByteArray> out;
    for (const QString& route :
         {QStringLiteral("Jobs/GetJobs"),
          QStringLiteral("Jobs/GetJobDetails/") + job,
          QStringLiteral("Evaluations/GetChecklistListPost/All"),
          QStringLiteral("Evaluations/GetEvaluation/") + tpl,
          QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"),
          QStringLiteral("Sites/GetSites"),
          QStringLiteral("Tags/GetTags"),
          QStringLiteral("Teams/GetTeamsListForUser"),
          QStringLiteral("Teams/GetDeviceUsersInAllTeams"),
          QStringLiteral("Users/GetUsers"),
          QStringLiteral("Projects/GetProjectsForManagerApp"),
          QStringLiteral("ProjectGroups/GetProjectGroups"),
          QStringLiteral("Items/GetOperatorItems"),
          QStringLiteral("Items/GetTransactionList"),
          QStringLiteral("Items/GetSiteHoldings"),
          QStringLiteral("Dashboard/GetMostRecentLogs"),
          QStringLiteral("Dashboard/GetJobCounts"),
          QStringLiteral("Dashboard/GetAlertCounts"),
          QStringLiteral("Companies/GetCompanyDetailsForApp"),
          QStringLiteral("Users/GetUserForApp"),
          QStringLiteral("Companies/GetReportsForReportSectionPost/9efce458-7c34-437e-b17e-484eab56ffa8")}) {
        // The routes the app sends no record to get "{}".
        const bool bare = route.startsWith(QLatin1String("Evaluations/GetEvaluation")) ||
                          route.startsWith(QLatin1String("Companies/GetCompanyDetailsForApp")) ||
                          route.startsWith(QLatin1String("Users/GetUserForApp"));
        const Answer a = call(route, bare ? QByteArray("{}") : r);
        // A failed request still adds its body, which keeps the answers of two snapshots aligned
        // by index. An ASSERT would not compile here, since the function returns a value.
        EXPECT_EQ(a.status, 200) << route.toStdString();
        out.append(a.body);
    }
    return out;
}

TEST_F(FaultsTest, TheSameSeedGivesTheSameBytes) {
    const QList<QByteArray> first = snapshot(*this);
    const DataSet& firstData = data();
    const CompanyReport report = firstData.reports[0];
    const QString pdfAction = report.ReportURL + guidText(firstData.templates[0].evaluation.Id) +
                              QLatin1Char('/') + guidText(firstData.jobs[2].job.Id) + QStringLiteral("/pdf");
    Request pdfRequest = appRequest();
    pdfRequest.Report = report;
    const auto pdf = [&] {
        return post(service->reportUrl().resolved(QUrl(QStringLiteral("api/") + pdfAction)),
                    json::write(pdfRequest), token)
            .body;
    };
    const QByteArray firstPdf = pdf();

    DemoClient second;
    second.startWith(smallCompany());
    const QList<QByteArray> again = snapshot(second);
    ASSERT_EQ(first.size(), again.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], again[i]) << "answer " << i;
    // The path and body are those of the first service, so its ids must exist in the second as
    // well. Only the token differs, as each service issues its own.
    const QByteArray secondPdf =
        post(second.service->reportUrl().resolved(QUrl(QStringLiteral("api/") + pdfAction)),
             json::write(pdfRequest), second.token)
            .body;
    EXPECT_EQ(firstPdf, secondPdf);

    // The counterpart: a seed one higher must change the ids, or the equal bytes above could come
    // from data that ignores the seed. A DataSet needs no running service.
    DemoSettings other = smallCompany();
    other.seed += 1;
    const DataSet different(other);
    EXPECT_NE(different.company.ID, firstData.company.ID);
    EXPECT_NE(different.jobs[0].job.Id, firstData.jobs[0].job.Id);
}

namespace {

// Starts the executable and reads its first lines.
struct Child {
    QProcess process;
    QList<QByteArray> lines;

    // Gathers output until wantLines complete lines are there, and may keep more if they arrive
    // together. A half-received line waits in the process buffer for its rest. The result is false
    // if the program does not start, ends early or stays silent for 20 seconds.
    bool start(const QStringList& args, int wantLines) {
        process.start(QStringLiteral(KELVARO_DEMO_SERVICE), args);
        if (!process.waitForStarted(10000)) return false;
        while (lines.size() < wantLines && process.waitForReadyRead(20000))
            while (process.canReadLine())
                lines.append(process.readLine().trimmed());
        return lines.size() >= wantLines;
    }
    // Runs after a failed ASSERT too, so the service does not outlive its test. The wait lets the
    // process end before QProcess is destroyed.
    ~Child() {
        process.kill();
        process.waitForFinished(5000);
    }
};

} // namespace

TEST(DemoExecutable, FirstLineIsThePortAndTheServiceAnswersThere) {
    Child child;
    ASSERT_TRUE(child.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--today"),
                             QStringLiteral("2026-06-15"), QStringLiteral("--scale"), QStringLiteral("0.1"),
                             QStringLiteral("--fault"), QStringLiteral("Users/GetSettings=500")},
                            2));
    ASSERT_TRUE(child.lines[0].startsWith("PORT "));
    // Port 0 lets the system pick a free port, so the real one has to be read from the output:
    // "PORT 40123" gives 40123. Text that is no number gives 0 and fails the next check.
    const int port = child.lines[0].mid(5).toInt();
    ASSERT_GT(port, 0);
    // The program was given no log-in options, so the default settings supply the matching email
    // and password.
    Login login;
    login.Email = DemoSettings{}.email;
    login.Password = DemoSettings{}.password;
    const QUrl base(QStringLiteral("http://127.0.0.1:%1/alt/api/").arg(port));
    const Answer a =
        post(base.resolved(QUrl(QStringLiteral("Security/ManagerAppLogin"))), json::write(login));
    ASSERT_EQ(a.status, 200);
    const QByteArray token = json::write(decoded<AuthToken>(a));
    EXPECT_EQ(post(base.resolved(QUrl(QStringLiteral("Users/GetSettings"))), "{}", token).status, 500);
}

TEST(DemoExecutable, RefusesOptionsItCannotRead) {
    for (const QStringList& args : {QStringList{QStringLiteral("--scale"), QStringLiteral("none")},
                                    QStringList{QStringLiteral("--fault"), QStringLiteral("Jobs=never")},
                                    QStringList{QStringLiteral("--today"), QStringLiteral("tomorrow")}}) {
        QProcess p;
        p.start(QStringLiteral(KELVARO_DEMO_SERVICE), args);
        // A program that accepted the bad value would go on serving, and this wait would run out.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 2) << args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(DemoExecutable, TlsServesHttpsWithThePrintedKey) {
    Child child;
    ASSERT_TRUE(child.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--tls"),
                             QStringLiteral("--scale"), QStringLiteral("0.1")},
                            2));
    ASSERT_TRUE(child.lines[0].startsWith("PORT "));
    ASSERT_TRUE(child.lines[1].startsWith("PUB_KEY "));
    const int port = child.lines[0].mid(5).toInt();
    const QByteArray pubKey = child.lines[1].mid(8);
    // 540 hex digits are 270 bytes: 4 for the outer header, 261 for the modulus with its header
    // and 5 for the usual exponent 65537.
    EXPECT_EQ(pubKey.size(), 540) << "a 2048-bit RSA key in its DER form";
    EXPECT_EQ(pubKey, pubKey.toUpper());

    // The certificate the server presents carries that key.
    QSslSocket socket;
    // Without peer verification the handshake completes whoever signed the certificate. The test
    // compares the key itself instead.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    ASSERT_TRUE(socket.waitForEncrypted(20000)) << socket.errorString().toStdString();
    const QByteArray spki = socket.peerCertificate().publicKey().toDer();
    // The certificate's key structure names the algorithm first and holds the RSA key at its end,
    // hence the comparison by ending.
    EXPECT_TRUE(spki.toHex().toUpper().endsWith(pubKey)) << "the printed key is the certificate's RSA key";
    // Written by hand over the socket, with Content-Length 2 for the body "{}". "Connection:
    // close" makes the server hang up after answering, which ends the read loop without its
    // 10-second wait. No token is sent, hence the 401.
    socket.write("POST /alt/api/Users/GetSettings HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n"
                 "Connection: close\r\n\r\n{}");
    QByteArray answer;
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 401")) << answer.left(200).toStdString();
}

} // namespace kelvaro::demo::testing
