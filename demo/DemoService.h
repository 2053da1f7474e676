#pragma once

#include "DemoSettings.h"
#include "Faults.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QHttpServerRequest;
class QTcpSocket;

namespace kelvaro::demo {

class Api;
class HttpFront;
struct Reply;

// One request as the service received it, for tests that check what the app sent.
struct RecordedRequest {
    QByteArray method;
    QString path; // e.g. "/main/api/Jobs/GetJobs"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (names compare without case); empty when absent.
    QByteArray header(const QByteArray& name) const;
};

// The embedded demo service: a generated company behind the platform's REST routes, on 127.0.0.1.
// It runs in the event loop of the thread that made it; start() returns at once.
class DemoService : public QObject {
    Q_OBJECT

public:
    explicit DemoService(const DemoSettings& settings = {}, QObject* parent = nullptr);
    ~DemoService() override;

    // Listens on 127.0.0.1 (0 = any free port); the port, or 0 when it could not (see errorString()).
    quint16 start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }

    // The three service bases, each ending in "/".
    QUrl mainUrl() const;
    QUrl altUrl() const;
    QUrl reportUrl() const;

    // With DemoSettings::tls: the server key in the pinned form (upper-case hex of the DER RSA key).
    QString publicKeyHex() const { return m_publicKeyHex; }

    const QList<RecordedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    void addFault(const Fault& fault) { m_faults.append(fault); }
    void clearFaults() { m_faults.clear(); }

    const DemoSettings& settings() const { return m_settings; }
    // One more alert of that priority (1 Critical ... 4 Low), stamped now.
    void raiseAlert(int priority);
    Api& api() { return *m_api; }

Q_SIGNALS:
    void requestReceived(const kelvaro::demo::RecordedRequest& request);

private:
    friend class HttpFront;
    void serve(const QHttpServerRequest& request, QTcpSocket* socket);
    // The answer in ten pieces over DemoSettings::slowBodyMs; without a length the connection
    // closes after the last piece.
    void dribble(QTcpSocket* socket, const Reply& reply, std::optional<qsizetype> length, bool close) const;
    QUrl base(const char* name) const;

    DemoSettings m_settings;
    std::unique_ptr<Api> m_api;
    std::unique_ptr<HttpFront> m_front;
    QList<Fault> m_faults;
    QList<RecordedRequest> m_requests;
    quint16 m_port = 0;
    QString m_error;
    QString m_publicKeyHex;
};

} // namespace kelvaro::demo
