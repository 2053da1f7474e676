/*
 * Serves the demo company over HTTP on the local host and misbehaves on request, so that a client
 * can be tried against broken answers. HttpFront hands each request to DemoService::serve(), which
 * records it, works out the base and route from the path, asks Api for the reply and sends it.
 * Faults step in at two points: a dropped connection or a 500 answer comes before Api is called,
 * while the others alter or slow down a finished reply. Answers are written to the socket by hand,
 * head and body, so that lengths and timing can be wrong on purpose. start() must succeed before
 * the URLs are usable.
 */
#include "DemoService.h"

#include "Api.h"
#include "Tls.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace kelvaro::demo {

class HttpFront : public QAbstractHttpServer {
public:
    explicit HttpFront(DemoService& owner) : m_owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // Head and body go out as separate writes; without this the body waits for a delayed ACK.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_owner.serve(request, socket);
        // Tells the base class that the request is taken, so missingHandler() has nothing to do.
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    DemoService& m_owner;
};

namespace {

QByteArray methodName(QHttpServerRequest::Method m) {
    // The enum key for Post is turned into "POST", the spelling used on the wire.
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(m))).toUpper();
}

QByteArray reasonPhrase(int status) {
    const char* key = QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status);
    // The general rule below splits names at capitals and would not give the usual upper-case
    // "OK".
    if (status == 200) return "OK";
    if (!key) return "Status";
    // "InternalServerError" -> "Internal Server Error"
    QByteArray out;
    for (const char* p = key; *p; ++p) {
        // The check against `key` keeps a space from being put before the first letter; 404 gives
        // "Not Found".
        if (p != key && *p >= 'A' && *p <= 'Z') out += ' ';
        out += *p;
    }
    return out;
}

// The head of an answer; without a length the connection closes after the body, which ends it.
QByteArray head(const Reply& r, std::optional<qsizetype> length, bool close) {
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
    // Reply::none() has no content type, so its 204 goes out without this line.
    if (!r.contentType.isEmpty()) h += "Content-Type: " + r.contentType + "\r\n";
    if (length) h += "Content-Length: " + QByteArray::number(*length) + "\r\n";
    if (close || !length) h += "Connection: close\r\n";
    return h + "\r\n";
}

// A document answer with its Data replaced as the fault says; other answers stay as they are.
void spoilDocument(Reply& reply, FaultKind kind) {
    QJsonObject document = QJsonDocument::fromJson(reply.body).object();
    // Error bodies and anything that is not a JSON object have no Data and pass through unchanged.
    if (!document.contains(QLatin1String("Data"))) return;
    QString data;
    switch (kind) {
    case FaultKind::BadBase64:
        // Contains characters outside the Base64 alphabet, so a strict decoder rejects it.
        data = QStringLiteral("JVBERi0x*not&base64!");
        break;
    case FaultKind::NotPdf:
        // Decodes without error, but to HTML, so only a look at the content reveals the fault.
        data = QString::fromLatin1(QByteArray("<html><body>Report unavailable</body></html>").toBase64());
        break;
    case FaultKind::BrokenPdf:
        // Starts with a PDF header but has no objects behind it, so a check of the first bytes
        // passes and parsing fails.
        data = QString::fromLatin1(QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\nthis is no document\n").toBase64());
        break;
    default: // EmptyData
        // `data` is left empty, which writes Data as an empty string rather than removing it.
        break;
    }
    document.insert(QLatin1String("Data"), data);
    reply.body = QJsonDocument(document).toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

DemoService::DemoService(const DemoSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_api(std::make_unique<Api>(settings)),
      m_front(std::make_unique<HttpFront>(*this)) {}

// Defined here because the unique_ptr members need Api and HttpFront as complete types to delete
// them. The front goes before the Api it serves from, being declared later.
DemoService::~DemoService() = default;

quint16 DemoService::start(quint16 port) {
    // A second call returns the port already in use and ignores its argument. After a failure
    // m_port is 0, so start() can be tried again.
    if (m_port) return m_port;
    if (m_settings.tls) {
        const auto tls = makeTlsMaterial(&m_error);
        if (!tls) return 0;
        // The certificate has to be in place before listen(), or the first connections would not
        // be encrypted.
        m_front->sslSetup(tls->certificate, tls->privateKey);
        m_publicKeyHex = tls->publicKeyHex;
    }
    m_port = m_front->listen(QHostAddress::LocalHost, port);
    if (!m_port) m_error = QStringLiteral("could not listen on 127.0.0.1:%1").arg(port);
    return m_port;
}

// Uses the port as it is now, so a URL taken before start() carries port 0. The "api/" that
// serve() expects after the name is left to the caller.
QUrl DemoService::base(const char* name) const {
    QUrl u;
    u.setScheme(m_settings.tls ? QStringLiteral("https") : QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    u.setPath(QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/'));
    return u;
}

QUrl DemoService::mainUrl() const {
    return base("main");
}
QUrl DemoService::altUrl() const {
    return base("alt");
}
QUrl DemoService::reportUrl() const {
    return base("report");
}

void DemoService::dribble(QTcpSocket* socket, const Reply& reply, std::optional<qsizetype> length,
                          bool close) const {
    // Without a length the body ends where the connection closes.
    if (!length) close = true;
    socket->write(head(reply, length, close));
    // Ten pieces, or one a byte for a shorter body (one for none), spread over the whole time: a
    // slow answer of a few bytes takes as long as a long one.
    const qsizetype pieces = std::clamp<qsizetype>(reply.body.size(), 1, 10);
    const int every = std::max(1, int(m_settings.slowBodyMs / pieces));
    // Rounded up so that the pieces cover the body: 95 bytes make ten pieces of 10, the last one
    // short, and with slowBodyMs at 2000 one goes out every 200 ms.
    const qsizetype piece = std::max<qsizetype>(1, (reply.body.size() + pieces - 1) / pieces);
    QPointer<QTcpSocket> guard(socket);
    // The socket owns the timer, so a client that hangs up ends the sending too.
    auto* timer = new QTimer(socket);
    timer->setInterval(every);
    // The count is shared because the lambda is not mutable, and the body is copied because
    // `reply` is gone by the time the timer fires.
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = reply.body;
    QObject::connect(timer, &QTimer::timeout, socket, [guard, timer, sent, body, piece, close] {
        if (!guard) return;
        guard->write(body.mid(*sent, piece));
        *sent += piece;
        if (*sent >= body.size()) {
            timer->deleteLater();
            // disconnectFromHost() sends what is still buffered before closing, so the last piece
            // is not lost.
            if (close) guard->disconnectFromHost();
        }
    });
    timer->start();
}

void DemoService::serve(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest rec;
    rec.method = methodName(request.method());
    rec.path = request.url().path(QUrl::FullyEncoded);
    rec.headers = request.headers();
    rec.body = request.body();
    // Recorded before any check, so dropped and rejected requests appear in requests() too. The
    // signal comes before the faults are read, so a directly connected slot can still add one for
    // this request.
    m_requests.append(rec);
    Q_EMIT requestReceived(rec);

    const bool close = rec.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    const auto send = [socket, close](const Reply& r) {
        // The length is taken from the body actually sent, so a spoiled body still makes a
        // well-formed HTTP answer.
        socket->write(head(r, r.body.size(), close) + r.body);
        if (close) socket->disconnectFromHost();
    };

    // "/main/api/...", "/alt/api/...", "/report/api/..."
    const QString path = rec.path;
    Api::Base base = Api::Base::Main;
    QString rest;
    for (const auto& [prefix, b] : {std::pair{QStringLiteral("/main/api/"), Api::Base::Main},
                                    std::pair{QStringLiteral("/alt/api/"), Api::Base::Alt},
                                    std::pair{QStringLiteral("/report/api/"), Api::Base::Report}}) {
        if (path.startsWith(prefix)) {
            base = b;
            // "/main/api/Jobs/GetJobs" leaves "Jobs/GetJobs". `rest` stays empty for an unknown
            // prefix and for a bare one, and both get the 404.
            rest = path.mid(prefix.size());
        }
    }
    // A connection dropped everywhere drops every request, whatever its path.
    for (const Fault& f : m_faults)
        if (f.kind == FaultKind::Drop && f.route == QLatin1String("*")) {
            socket->abort();
            return;
        }
    if (rest.isEmpty()) {
        send(Reply::error(404, QStringLiteral("No service answers at '%1'.").arg(path)));
        return;
    }
    if (request.method() != QHttpServerRequest::Method::Post) {
        send(Reply::error(405, QStringLiteral("The requested resource does not support http method '%1'.")
                                   .arg(QString::fromLatin1(rec.method))));
        return;
    }

    // The loop does not stop at a match, so the fault added last wins. The pointer refers into
    // m_faults, which must not change until the switch is done.
    const Fault* fault = nullptr;
    for (const Fault& f : m_faults)
        if (f.matches(QUrl::fromPercentEncoding(rest.toUtf8()))) fault = &f;
    // Drop and Http500 end here without running the route, so the data stays as it was; with the
    // later kinds the handler has already made its changes.
    if (fault && fault->kind == FaultKind::Drop) {
        socket->abort();
        return;
    }
    if (fault && fault->kind == FaultKind::Http500) {
        send(Reply::error(500, QStringLiteral("An error has occurred.")));
        return;
    }

    // `rest` is passed still percent-encoded, because Api splits it at slashes before decoding.
    Reply reply = m_api->handle(base, rest, rec.body, rec.header("AuthToken"));
    if (!fault) {
        send(reply);
        return;
    }
    switch (fault->kind) {
    case FaultKind::InvalidJson:
        // Cut short, as a connection that broke mid-answer leaves it.
        reply.body = reply.body.size() > 1 ? reply.body.left(reply.body.size() / 2) : QByteArray("{");
        // The status is forced to 200 so that the client goes on to parse the cut text; a body of
        // one byte or none becomes a lone brace.
        reply.status = 200;
        send(reply);
        break;
    case FaultKind::EmptyBody:
        send(Reply{200, {}, reply.contentType});
        break;
    case FaultKind::SlowBody:
        dribble(socket, reply, reply.body.size(), close);
        break;
    case FaultKind::Unsized:
        dribble(socket, reply, std::nullopt, close);
        break;
    case FaultKind::Stall:
        // A service that stops halfway: the client is left waiting with the connection open.
        socket->write(head(reply, reply.body.size(), false) + reply.body.left(reply.body.size() / 10));
        break;
    case FaultKind::BadBase64:
    case FaultKind::EmptyData:
    case FaultKind::NotPdf:
    case FaultKind::BrokenPdf:
        spoilDocument(reply, fault->kind);
        send(reply);
        break;
    default:
        send(reply);
        break;
    }
}

void DemoService::raiseAlert(int priority) {
    m_api->data().raiseAlert(priority);
}

} // namespace kelvaro::demo
