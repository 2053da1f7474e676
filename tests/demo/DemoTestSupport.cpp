/*
 * Gives the demo tests a small company with fixed settings, a blocking HTTP post and a client that
 * logs in. The client starts the service, logs in once and keeps the resulting token, which call
 * then sends with each request. Logging in must therefore come before any call that needs the
 * token.
 */
#include "DemoTestSupport.h"

#include "testing/DemoOnLoopback.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

namespace kelvaro::demo::testing {

// The seed, day, offset and date format are fixed so that runs agree; tests that name dates in
// 2026 depend on this day.
DemoSettings smallCompany() {
    DemoSettings s;
    s.seed = 4242;
    s.scale = 0.25; // 188 jobs (150 around its day, 38 in the month before), 30 sites, 250 transactions
    s.today = QDate(2026, 6, 15);
    s.utcOffsetMinutes = 120;
    s.slowBodyMs = 600;
    s.dateFormats = {QStringLiteral("dd/MM/yyyy")}; // whatever the machine's locale

    return s;
}

// Waits in a local event loop, so a test can read the answer as a plain return value while the
// service keeps running.
Answer post(const QUrl& url, const QByteArray& body, const QByteArray& token) {
    static QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!token.isEmpty()) request.setRawHeader("AuthToken", token);
    QNetworkReply* reply = nam.post(request, body);
    Answer a;
    // Counts the arrivals as well as collecting the bytes, so a test can see whether a body came
    // in pieces. The handler writes to a local, which is why the reply is aborted before
    // returning.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        ++a.pieces;
        a.body += reply->readAll();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 30 seconds; the reply is then unfinished and is reported as TimeoutError
    // below.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    a.body += reply->readAll();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError;
    reply->abort();
    reply->deleteLater();
    return a;
}

Request appRequest(int start, int count) {
    Request r;
    r.Start = start;
    r.Count = count;
    r.UserID = r.TeamID = r.EvaluationID = r.ProjectID = r.Search = r.ItemID = r.ProjectGroupID =
        r.ItemCategoryID = r.SiteID = r.SourceSiteID = QStringLiteral("");
    r.TagID = QList<QString>{QStringLiteral("")};
    r.SiteTagID = QList<QString>{QStringLiteral("")};
    r.DateFrom = r.DateTo = QStringLiteral("");
    r.JobStatus = QList<qint32>{0};
    r.Value = Values::Job;
    return r;
}

void DemoClient::startWith(const DemoSettings& settings) {
    QString error;
    service = kelvaro::testing::startDemoService(settings, &error);
    // The assert leaves this function, so logIn does not run without a service.
    ASSERT_TRUE(service) << error.toStdString();
    logIn();
}

void DemoClient::logIn() {
    Login login;
    login.Email = service->settings().email;
    login.Password = service->settings().password;
    Device device;
    device.Id = QStringLiteral("test-device");
    login.Device = device;
    // Login goes to the alternative address, while url() sends later calls to the main one.
    const Answer a = post(service->altUrl().resolved(QUrl(QStringLiteral("api/Security/ManagerAppLogin"))),
                          json::write(login));
    ASSERT_EQ(a.status, 200) << a.body.toStdString();
    AuthToken t = decoded<AuthToken>(a);
    ASSERT_TRUE(t.Message.isEmpty());
    // The app stores the key Base64-encoded and sends it so from then on.
    t.PublicKey = QString::fromLatin1(t.PublicKey.toUtf8().toBase64());
    // The whole token object, as JSON, becomes the AuthToken header.
    token = json::write(t);
}

QUrl DemoClient::url(const QString& routeAndAction) const {
    return service->mainUrl().resolved(QUrl(QStringLiteral("api/") + routeAndAction));
}

Answer DemoClient::call(const QString& routeAndAction, const QByteArray& body) {
    return post(url(routeAndAction), body, token);
}

} // namespace kelvaro::demo::testing
