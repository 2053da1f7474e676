/*
 * Drives the app's HTTP transport against a demo service run by the fixture, and checks both sides
 * of each exchange: what the service received and what the caller, the dialogs and the local store
 * were left with. Most tests register a manager, add a fault that bends the service's answer, wait
 * for one load of the jobs list, then read the returned page together with api->result. Faults,
 * recorded requests and dialogs pile up within a test, so tests that make several loads clear them
 * where a later check counts them. The pinning tests at the end restart the service with a
 * certificate and change the process-wide SSL defaults, which they put back afterwards.
 */
#include "testing/ServiceFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "service/AppLogger.h"
#include "service/CertificatePin.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "testing/QtPrinters.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

using JobsPage = RequestResult<QList<Job>>;

// Builds fresh options on each call, so a test can add a handler or a flag without touching
// another test's request. No company status is set here, which leaves the base address to the
// transport's own choice.
AdapterOnlineOptions jobsPage(int start) {
    AdapterOnlineOptions o;
    o.RouteName = QStringLiteral("Jobs");
    o.RouteAction = QStringLiteral("GetJobs");
    Request r;
    r.Start = start;
    r.Count = 40;
    r.Value = Values::Job;
    o.SetData(r);
    return o;
}

// Compared word for word with the stored description and the dialog body, so a change to the
// transport's wording, line breaks included, has to be made here too.
const QString ErrorMessage = QStringLiteral(
    "An error occurred while trying to Download Jobs.\n\nPlease try sync again. If this error persists please "
    "contact support.");

class TransportTest : public ServiceTest {};

} // namespace

TEST_F(TransportTest, LoadsAPageWithTheHeadersAndBodyTheServiceExpects) {
    registerManager();
    const auto page = wait(api->WebRequestLoad<JobsPage>(jobsPage(40)));
    ASSERT_TRUE(page.ok()) << page.outcome.failure()->FullDescription.toStdString();
    ASSERT_TRUE(page.get());
    EXPECT_EQ(page.value->Data->size(), 40);
    EXPECT_FALSE(api->result);

    ASSERT_EQ(service->requests().size(), 1);
    const auto& sent = service->requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, QStringLiteral("/main/api/Jobs/GetJobs"));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The token travels as its whole JSON text in the header, not as a bare key.
    EXPECT_EQ(sent.header("AuthToken"), json::write(token));
    const QString userId = service->api().data().users[0].user.ID.toString(QUuid::WithoutBraces);
    EXPECT_EQ(sent.header("User-Agent"), (QStringLiteral("+(kelvarolead/android/1.4.2/") + userId + ")").toUtf8());
    Request expected;
    expected.Start = 40;
    expected.Count = 40;
    expected.Value = Values::Job;
    // The body is compared as bytes with a request built separately here, so a field that jobsPage
    // sets and this one does not, or the reverse, fails the test.
    EXPECT_EQ(sent.body, json::write(expected));

    // Headers go in this order.
    const auto headers = api->GetHeaders(token);
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0].first, "Content-Type");
    EXPECT_EQ(headers[1].first, "AuthToken");
    EXPECT_EQ(headers[2].first, "User-Agent");
}

TEST_F(TransportTest, ChoosesTheBaseByRouteAndCompanyStatus) {
    struct Case {
        const char* route;
        std::optional<CompanyStatus> status;
        const char* base;
    };
    const Case cases[] = {
        {"Jobs", std::nullopt, "/main/"}, // no stored company: the main base
        {"Jobs", CompanyStatus::Custom, "/alt/"},
        {"Jobs", CompanyStatus::Default, "/main/"},
        {"ChecklistsReports", CompanyStatus::Custom, "/report/"},
    };
    for (const auto& c : cases) {
        AdapterOnlineOptions o;
        o.RouteName = QLatin1String(c.route);
        o.CompanyStatus = c.status;
        // A case without a status falls back on what the transport reports itself; with no company
        // stored yet that has to lead to the main base.
        EXPECT_TRUE(api->GetUrl(o.RouteName, o.CompanyStatus.value_or(api->GetCompanyStatus()))
                        .contains(QLatin1String(c.base)))
            << c.route;
    }
    // The reports address ends at "api/" with no route name after it, unlike the Jobs address
    // checked below, which ends in "api/Jobs/".
    EXPECT_EQ(api->GetUrl(QStringLiteral("ChecklistsReports"), CompanyStatus::Custom),
              service->reportUrl().toString() + QStringLiteral("api/"));

    // A stored company of the custom status sends everything to the alternative base.
    Company custom;
    custom.ID = QUuid::createUuid();
    custom.Status = qint16(CompanyStatus::Custom);
    ASSERT_TRUE(AdapterFs::Save(custom).ok());
    // The transport is made anew after the save, so the status read next comes from one that
    // started with the company already stored.
    newTransport();
    EXPECT_EQ(api->GetCompanyStatus(), CompanyStatus::Custom);
    EXPECT_EQ(api->GetUrl(QStringLiteral("Jobs")), service->altUrl().toString() + QStringLiteral("api/Jobs/"));
}

// No manager is registered here, so there is neither token nor user: the token header is empty and
// the agent text loses its last "/" and id but keeps the closing bracket.
TEST_F(TransportTest, WithoutTokenOrUserTheHeadersSayLessAndBodiesDefault) {
    AdapterOnlineOptions o;
    o.RouteName = QStringLiteral("Account");
    o.RouteAction = QStringLiteral("Nothing");
    wait(api->WebRequestSend(o));
    ASSERT_EQ(service->requests().size(), 1);
    const auto& sent = service->requests().first();
    EXPECT_TRUE(sent.header("AuthToken").isEmpty());
    EXPECT_EQ(sent.header("User-Agent"), "+(kelvarolead/android/1.4.2)");
    // Options that were never given data still send an empty JSON object, not an empty body.
    EXPECT_EQ(sent.body, "{}");

    AdapterOnlineOptions text;
    text.RouteName = QStringLiteral("Account");
    text.RouteAction = QStringLiteral("Nothing");
    text.SetData(QStringLiteral("manager@kelvaro.demo"));
    wait(api->WebRequestSend(text));
    // A plain string is sent as a JSON string, so the quotes are part of the body.
    EXPECT_EQ(service->requests().last().body, "\"manager@kelvaro.demo\"");
}

TEST_F(TransportTest, AServerErrorIsReportedStoredAndShown) {
    registerManager();
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=500")));
    const auto page = wait(api->WebRequestLoad<JobsPage>(jobsPage(0)));
    EXPECT_FALSE(page.value);
    ASSERT_TRUE(page.failed());
    EXPECT_EQ(page.outcome.failure(), api->result); // handed back, and kept as the last failure
    EXPECT_EQ(api->result->Code, 20000);
    EXPECT_EQ(api->result->Description, ErrorMessage);
    const QString full = api->result->FullDescription;
    const qsizetype bar = full.indexOf(QLatin1Char('|'));
    // The full description is a summary, a bar, then the body. Without a bar indexOf gives -1 and
    // mid(0) would be the whole text, so the test stops here unless something stands before the
    // bar.
    ASSERT_GT(bar, 0);
    EXPECT_TRUE(full.mid(bar + 1).startsWith(QLatin1Char('{'))) << full.toStdString(); // the body as sent
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ")).match(full).hasMatch());
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Connection to Servers"));
    EXPECT_EQ(kit.dialogs[0].body, ErrorMessage);
    EXPECT_EQ(kit.dialogs[0].icon, DialogIcon::InfoOutline);
    EXPECT_EQ(AdapterLocal::Load<Result>(), *api->result);
}

// An empty answer is the case callers can miss: the load does not fail and no dialog appears, yet
// there is no value. Code that uses a page must test the value as well as the outcome.
TEST_F(TransportTest, BrokenAnswersAreFailuresAndAnEmptyOneIsNot) {
    registerManager();
    struct Case {
        const char* fault;
        bool fails;
    };
    for (const Case& c : {Case{"Jobs/GetJobs=invalid-json", true}, Case{"Jobs/GetJobs=drop", true},
                          Case{"Jobs/GetJobs=empty", false}}) {
        // Both the faults and the dialogs are cleared on each round, so the fault in force and the
        // dialog count belong to this case alone.
        service->clearFaults();
        service->addFault(*demo::parseFault(QLatin1String(c.fault)));
        kit.dialogs.clear();
        const auto page = wait(api->WebRequestLoad<JobsPage>(jobsPage(0)));
        EXPECT_FALSE(page.value) << c.fault;
        EXPECT_EQ(page.failed(), c.fails) << c.fault;
        EXPECT_EQ(kit.dialogs.size(), c.fails ? 1 : 0) << c.fault;
    }
}

TEST_F(TransportTest, ACustomHandlerReplacesTheAlertAndStoresNothing) {
    registerManager();
    service->addFault(*demo::parseFault(QStringLiteral("Jobs=500")));
    QString seen;
    auto o = jobsPage(0);
    // The handler writes to a local by reference, which is sound because wait returns only after
    // the load has ended. The description comes first in the joined text, so the prefix check
    // below looks at it before the error.
    o.CustomErrorHandlingCallback = [&](const Result& r, const QString& error) { seen = r.Description + error; };
    wait(api->WebRequestLoad<JobsPage>(o));
    EXPECT_TRUE(seen.startsWith(ErrorMessage));
    EXPECT_TRUE(kit.dialogs.isEmpty());
    EXPECT_FALSE(AdapterLocal::Load<Result>());
}

TEST_F(TransportTest, OfflineShowsAToastAndSendsNothing) {
    registerManager();
    // Stored beforehand so that the last check can tell "nothing was saved" from "the offline
    // result replaced it": the offline failure is kept in api->result only, and the stored one
    // must still be this.
    const Result earlier(20000, QStringLiteral("earlier"));
    ASSERT_TRUE(AdapterLocal::Save(earlier).ok());
    platform.networkReachable = false;
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(jobsPage(0))).failed());
    ASSERT_TRUE(api->result);
    EXPECT_EQ(api->result->Description, QStringLiteral("working offline"));
    // Being offline carries code 0, whereas a failure answered by the service carries 20000.
    EXPECT_EQ(api->result->Code, 0);
    EXPECT_EQ(kit.toasts, QStringList{QStringLiteral("No internet connection")});
    EXPECT_TRUE(kit.dialogs.isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
    EXPECT_EQ(AdapterLocal::Load<Result>(), earlier);
}

// The time-out counts from the last byte: an answer still arriving is waited for however long it
// takes in all, one that stops arriving ends the request.
TEST_F(TransportTest, TheTimeOutEndsAStalledAnswerButNotOneStillArriving) {
    demo::DemoSettings slow = testDemoSettings();
    // Each gap is 2500 / 10 = 250 ms, well under the 1 s time-out set below, while the whole
    // answer takes longer than that time-out. A limit on the total time would therefore fail the
    // slow load.
    slow.slowBodyMs = 2500; // ten pieces, a quarter of a second apart
    startService(slow);
    registerManager();
    setConfig([](AppConfig& c) { c.RequestTimeoutSeconds = 1; });
    // Loaded before any fault is added, as the reference the slowly delivered page must equal.
    const auto whole = wait(api->WebRequestLoad<JobsPage>(jobsPage(0)));
    ASSERT_TRUE(whole.get());
    EXPECT_EQ(whole.value->Data->size(), 40);

    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=slow")));
    QElapsedTimer t;
    t.start();
    const auto dribbled = wait(api->WebRequestLoad<JobsPage>(jobsPage(0)));
    // If the first piece goes out at once there are nine gaps, 9 x 250 = 2250 ms, so the bound of
    // 2000 leaves some slack. It proves that the load really ran past the 1 s time-out.
    EXPECT_GE(t.elapsed(), 2000) << "the answer came faster than it was dribbled";
    ASSERT_TRUE(dribbled.get()) << "past the time-out in all, but never a second without a byte";
    EXPECT_EQ(*dribbled.value, *whole.value);
    EXPECT_FALSE(api->result);
    EXPECT_TRUE(kit.dialogs.isEmpty());

    service->clearFaults();
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=stall")));
    t.restart();
    const auto stalled = wait(api->WebRequestLoad<JobsPage>(jobsPage(0)));
    // The time-out runs for 1 s after the last byte, which leaves 2.5 s for what arrived before
    // the stall and for a slow machine.
    EXPECT_LT(t.elapsed(), 3500);
    EXPECT_TRUE(stalled.failed());
    EXPECT_TRUE(stalled.unreachable()) << "no whole answer came";
    ASSERT_TRUE(api->result);
    EXPECT_TRUE(api->result->FullDescription.contains(QStringLiteral("timed out"))) << api->result->FullDescription.toStdString();
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Connection to Servers"));
}

// A request whose screen shows its offline banner (OfflineBannerTells): the banner says that the
// service is not there, so only a failure that is an answer still raises the alert.
TEST_F(TransportTest, UnderAnOfflineBannerOnlyAFailureThatIsAnAnswerIsAlerted) {
    registerManager();
    // The same options serve both loads, so the only difference between the silent failure and the
    // alerted one is the fault.
    AdapterOnlineOptions o = jobsPage(0);
    o.OfflineBannerTells = true;
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=drop")));
    const auto dropped = wait(api->WebRequestLoad<JobsPage>(o));
    EXPECT_TRUE(dropped.unreachable());
    EXPECT_TRUE(kit.dialogs.isEmpty());
    ASSERT_TRUE(AdapterLocal::Load<Result>()) << "kept for the about screen all the same";
    EXPECT_EQ(AdapterLocal::Load<Result>()->Description, ErrorMessage);

    service->clearFaults();
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobs=500")));
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(o)).failed());
    // The dialogs are not cleared between the two loads, so a count of one also confirms that the
    // dropped request added none.
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Connection to Servers"));
}

TEST_F(TransportTest, TheLoggerNeverShowsAPasswordAndCutsLongMessages) {
    // A level that logs has to be set first: with "Off", as the end of the test shows, the
    // formatted text is empty and the length check would fail.
    AppLogger::SetLevel(LogLevel::Verbose);
    Login login;
    login.Email = QStringLiteral("manager@kelvaro.demo");
    login.Password = QStringLiteral("Secret-123");
    AdapterOnlineOptions o;
    o.SetData(login);
    EXPECT_TRUE(o.BodyJson()->contains("Secret-123")); // sent as typed
    EXPECT_FALSE(o.BodyForLog().contains("Secret-123"));
    // A record answer is logged as read: the log-in's answer without the token's key.
    AuthToken issued;
    issued.PublicKey = QStringLiteral("a3F5LW9mLXRoZS10b2tlbg==");
    EXPECT_FALSE(json::write(AdapterOnlineOptions::Redacted(issued)).contains("a3F5LW9mLXRoZS10b2tlbg"));
    // One character over the limit is enough to show the cut: 10001 go in and exactly 10000 come
    // out.
    EXPECT_EQ(AppLogger::Formatted(QString(10001, QLatin1Char('x'))).size(), 10000);
    AppLogger::SetLevel(QStringLiteral("Off"));
    EXPECT_TRUE(AppLogger::Formatted(QStringLiteral("anything")).isEmpty());
}

namespace {

// The certificate the service presents, read from a handshake that checks nothing.
QSslCertificate presentedCertificate(quint16 port) {
    // The service answers on this thread, so the handshake waits in an event loop, not a block.
    QSslSocket socket;
    // With verification on, a self-signed certificate would end the handshake with an error
    // instead of completing it.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QEventLoop loop;
    // The loop ends on whichever comes first: encryption established, a socket error, or five
    // seconds. After a failure the certificate returned may be null, so callers get no separate
    // error.
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    loop.exec();
    return socket.peerCertificate();
}

// Runs the transport over TLS. Each test picks an Android release and a pinned key through actAs,
// and may make the platform trust the demo certificate, so the two kinds of check can be told
// apart.
class PinningTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        startService(testDemoSettings(true));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // key to pin. TearDown still runs.
        ASSERT_FALSE(service->publicKeyHex().isEmpty());
        registerManager();
    }
    void TearDown() override {
        // The default configuration belongs to the whole process; without this, the trust added by
        // one test would carry over into those after it.
        QSslConfiguration::setDefaultConfiguration(m_defaultSsl);
        ServiceTest::TearDown();
    }
    void actAs(const QString& release, const QString& pinnedKey) {
        platform.androidRelease = release;
        setConfig([&](AppConfig& c) { c.PubKey = pinnedKey; });
        // Comes last, so the transport is created with the release and the pin already in place.
        newTransport();
    }
    // The platform's own validation trusts the demo certificate, as if a real CA had signed it.
    void trustDemoCertificate() {
        auto ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificate(presentedCertificate(service->port()));
        QSslConfiguration::setDefaultConfiguration(ssl);
    }
    // Copied when the fixture object is built, before SetUp or a test body can change the default.
    QSslConfiguration m_defaultSsl = QSslConfiguration::defaultConfiguration();
};

} // namespace

TEST_F(PinningTest, OldAndroidAcceptsExactlyThePinnedKey) {
    EXPECT_EQ(service->publicKeyHex().size(), 540);
    EXPECT_EQ(AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PublicKeyString(presentedCertificate(service->port())),
              service->publicKeyHex());

    actAs(QStringLiteral("5.1.1"), service->publicKeyHex());
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(jobsPage(0))).ok());
    EXPECT_FALSE(api->result);

    QString wrong = service->publicKeyHex();
    // Changes one character and keeps the length. An 'A' becomes 'B' and anything else becomes
    // 'A', so the result differs from the real key whatever stood there.
    wrong[100] = wrong[100] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    actAs(QStringLiteral("5.1.1"), wrong);
    // With the chain trusted, the pin is the only thing left that can refuse the connection.
    trustDemoCertificate(); // a valid chain does not help when the key is not the pinned one
    // Drops the request recorded by the successful load above, so the empty list checked below
    // speaks for the refused one alone.
    service->clearRequests();
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(jobsPage(0))).failed());
    ASSERT_TRUE(api->result);
    EXPECT_TRUE(api->result->FullDescription.contains(QStringLiteral("pinned public key")));
    EXPECT_TRUE(service->requests().isEmpty()) << "the refused request reached the service";
}

TEST_F(PinningTest, NewerAndroidIgnoresThePinAndTrustsThePlatform) {
    // This pin cannot match the service's key, so the load that succeeds at the end shows that the
    // pin was not consulted.
    actAs(QStringLiteral("10"), QStringLiteral("00"));
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(jobsPage(0))).failed()) << "a self-signed certificate passed";
    trustDemoCertificate();
    // The earlier transport was made before the certificate was trusted and has a failed load
    // behind it; a new one starts with the changed default and no earlier result.
    newTransport();
    EXPECT_TRUE(wait(api->WebRequestLoad<JobsPage>(jobsPage(0))).ok());
    EXPECT_FALSE(api->result);
}
