/*
 * Posts JSON requests to the service and turns each reply into an outcome for its caller. Sends
 * and loads both run through exchange, which fills in the stored token and company status where
 * the options have none, builds the address and headers, awaits the reply and sorts the result
 * into answered, failed or unreachable. Failures of a posted request go on to errorSteps, which
 * logs them and picks who tells the user. The user and company are cached on first use and shared
 * by later requests until ForgetAccount drops them.
 */
#include "AdapterOnlineApi.h"

#include "AppLogger.h"
#include "CertificatePin.h"
#include "ServiceUrl.h"

#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/AppConfig.h"
#include "storage/StoreLog.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>

namespace kelvaro {

namespace {

// Deletion is deferred to the event loop because the awaiting coroutine can resume from inside one
// of the reply's own signals, where deleting the reply directly would destroy an object still in
// use.
struct ReplyDeleter {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

// The errors of a request that never reached the service or got no answer from it.
bool noAnswer(QNetworkReply::NetworkError error) {
    // OperationCanceledError is not listed, since it can also come from the pin check; exchange
    // sorts that one out itself. HTTP errors such as 404 fall to the default: the service did
    // answer.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

} // namespace

// The Android release is read once here, and exchange later decides by it whether to pin. The
// platform, widget kit and config are held by reference, so they must outlive this object.
AdapterOnlineApi::AdapterOnlineApi(Platform& platform, WidgetKit& widgetKit, const AppConfig& config,
                                   QObject* parent)
    : QObject(parent), androidVersionInfo(platform.AndroidRelease()), m_platform(platform),
      m_widgetKit(widgetKit), m_config(config) {}

bool AdapterOnlineApi::IsInternetConnection() const {
    return m_platform.IsNetworkReachable();
}

void AdapterOnlineApi::ShowToast(const QString& message) {
    m_widgetKit.Toast(message);
}

// While no company is stored the cache stays empty, so the next call looks again and a later
// registration is picked up without a reset.
CompanyStatus AdapterOnlineApi::GetCompanyStatus() {
    if (!company) company = AdapterFs::Load<Company>();
    if (!company) return CompanyStatus::Default;
    return CompanyStatus(company->Status);
}

std::optional<User> AdapterOnlineApi::GetUser() {
    if (!user) user = AdapterLocal::Load<User>();
    return user;
}

QString AdapterOnlineApi::GetUrl(const QString& RouteName, CompanyStatus status) const {
    // This route has its own base and leaves out both the route name and the status; the action
    // follows "api/" directly.
    if (RouteName == QLatin1String("ChecklistsReports"))
        return ServiceUrl::GetReportingServiceUrl(m_config) + QStringLiteral("api/");
    const QString base =
        status == CompanyStatus::Custom ? ServiceUrl::GetAltServiceUrl(m_config) : ServiceUrl::GetServiceUrl(m_config);
    // No slash is put before "api/", so the base has to end with one. With route "Jobs" and action
    // "GetJobDetails/5", the request goes to the base plus "api/Jobs/GetJobDetails/5".
    return base + QStringLiteral("api/") + RouteName + QLatin1Char('/');
}

QString AdapterOnlineApi::GetUrl(const QString& RouteName) {
    return GetUrl(RouteName, GetCompanyStatus());
}

QString AdapterOnlineApi::UserAgent() {
    QString agent = QStringLiteral("+(kelvarolead/android/") + m_platform.AppVersion();
    // The user's ID goes inside the parentheses, before the closing one; with no stored user the
    // agent ends after the app version.
    if (const auto u = GetUser()) agent += QLatin1Char('/') + u->ID.toString(QUuid::WithoutBraces);
    return agent + QLatin1Char(')');
}

QList<std::pair<QByteArray, QByteArray>> AdapterOnlineApi::GetHeaders(const std::optional<AuthToken>& token) {
    QList<std::pair<QByteArray, QByteArray>> headers;
    headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    // Without a token the header is left out altogether, not sent empty.
    if (token)
        headers.append(
            std::pair<QByteArray, QByteArray>("AuthToken", json::write(*token, json::Members::All)));
    headers.append(std::pair<QByteArray, QByteArray>("User-Agent", UserAgent().toUtf8()));
    return headers;
}

QList<std::pair<QByteArray, QByteArray>> AdapterOnlineApi::GetHeaders() {
    return GetHeaders(AdapterLocal::Load<AuthToken>());
}

QCoro::Task<Outcome> AdapterOnlineApi::WebRequestSend(AdapterOnlineOptions sendOptions) {
    Exchange ex = co_await exchange(sendOptions, false);
    co_return std::move(ex.outcome);
}

// The options come by reference and are changed here and in errorSteps. The callers hold them by
// value in their own coroutine frames and await this one, so the reference stays valid across the
// suspension.
QCoro::Task<AdapterOnlineApi::Exchange> AdapterOnlineApi::exchange(AdapterOnlineOptions& options, bool load) {
    if (!options.Token) options.Token = AdapterLocal::Load<AuthToken>();
    if (!options.CompanyStatus) options.CompanyStatus = GetCompanyStatus();
    const QByteArray body = options.BodyJson().value_or(QByteArrayLiteral("{}"));

    // Checked before anything is built or sent, so this exit has an empty url and tells the user
    // with a toast, not an alert.
    if (!IsInternetConnection()) {
        result = Result(QStringLiteral("working offline"), QStringLiteral(""));
        ShowToast(QStringLiteral("No internet connection"));
        Q_EMIT serviceUnreachable();
        co_return Exchange{Outcome::Unreachable(*result), {}, {}};
    }

    const QString url = GetUrl(options.RouteName, *options.CompanyStatus) + options.RouteAction;
    if (load) AppLogger::Log(QString::fromUtf8(options.BodyJson() ? options.BodyForLog() : body), true);

    // A request ends once the configured time passes without a byte either way; an answer still
    // arriving, however long it takes in all, is waited for.
    const int timeoutMs = std::max(1, m_config.RequestTimeoutSeconds) * 1000;
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : GetHeaders(options.Token))
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Qt takes 0 as no time-out at all, so the setting is raised to at least one second: 0 gives
    // 1000 ms, 30 gives 30000 ms.
    request.setTransferTimeout(timeoutMs);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.post(request, body));
    QPointer<QNetworkReply> guard(reply.get());

    // Old Android releases trust exactly the pinned key: checked on every new connection, before
    // any byte of the request is sent.
    // Flags shared with the connections, never references into this frame.
    const auto pinRefused = std::make_shared<bool>(false);
    if (PinsCertificates(androidVersionInfo)) {
        const AcceptAllCertificatesSignedWithASpecificKeyPublicKey pin(m_config.PubKey);
        connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                [r = reply.get(), pin](const QList<QSslError>&) {
                    // Without a match nothing is waived and Qt fails the handshake itself, so that
                    // case ends as an ordinary network error and pinRefused stays false.
                    if (pin.ValidateCertificate(r->sslConfiguration().peerCertificate()))
                        r->ignoreSslErrors();
                });
        connect(reply.get(), &QNetworkReply::encrypted, reply.get(), [r = reply.get(), pin, pinRefused] {
            if (!pin.ValidateCertificate(r->sslConfiguration().peerCertificate())) {
                *pinRefused = true;
                // The flag must be set before this call: abort can emit finished at once and
                // resume the coroutine, which would then take the cancellation for a time-out.
                r->abort();
            }
        });
    }

    // The caller's own progress; the callback is copied, so no connection refers into this frame.
    QMetaObject::Connection progress;
    if (options.OnDownloadProgress)
        progress = connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                           [report = options.OnDownloadProgress](qint64 received, qint64 total) {
                               report(received, total);
                           });

    co_await reply.get();
    // When no progress callback was given this connection is empty, and disconnecting it does
    // nothing.
    disconnect(progress);

    // Read for failures too, as errorSteps keeps the body next to the error text.
    const QByteArray response = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Nothing here aborts a reply but the pin check, so a cancelled one is the transfer time-out's.
    const bool timedOut = !*pinRefused && (reply->error() == QNetworkReply::OperationCanceledError ||
                                           reply->error() == QNetworkReply::TimeoutError);
    // The first cause that fits wins, and an empty text means success. Qt already reports a 404 as
    // an error, so the status test is left for codes outside 200 to 299 that Qt lets through.
    QString errorText;
    if (*pinRefused)
        errorText = QStringLiteral("The server certificate does not carry the pinned public key");
    else if (timedOut)
        errorText = QStringLiteral("Nothing was received for %1 s: the request timed out").arg(timeoutMs / 1000);
    else if (reply->error() != QNetworkReply::NoError)
        errorText = reply->errorString();
    else if (status < 200 || status > 299)
        errorText = QStringLiteral("The server answered with HTTP status %1").arg(status);

    // A request cut off by the time-out got no answer either.
    const bool unreachable = !*pinRefused && (timedOut || noAnswer(reply->error()));
    if (unreachable)
        Q_EMIT serviceUnreachable();
    else
        Q_EMIT serviceAnswered();
    if (!errorText.isEmpty())
        co_return Exchange{errorSteps(options, errorText, response, url, unreachable, status), {}, url};
    co_return Exchange{Outcome(), load ? response : QByteArray(), url};
}

void AdapterOnlineApi::logAnswer(const AdapterOnlineOptions& options, const QByteArray& answer) {
    AppLogger::Log(QStringLiteral("Load ") + options.RouteName + QLatin1Char(' ') + options.RouteAction +
                       QLatin1Char(' ') + QString::fromUtf8(answer),
                   true);
}

// Also reached from WebRequestLoad when a body is empty or cannot be decoded; httpStatus is then 0
// and the outcome carries no status.
Outcome AdapterOnlineApi::errorSteps(AdapterOnlineOptions& options, const QString& errorText,
                                     const QByteArray& body, const QString& url, bool unreachable,
                                     int httpStatus) {
    AppLogger::Log(QString::fromUtf8(json::write(errorText)) + QLatin1Char('\n') + url, true);
    const QString UploadOrDownload = options.isUpload ? QStringLiteral("Upload") : QStringLiteral("Download");
    QString message = QStringLiteral("An error occurred while trying to ") + UploadOrDownload +
                      QStringLiteral(" @TypeName.\n\nPlease try sync again. If this error persists please "
                                     "contact support.");
    // For a download of "Jobs" the text starts "An error occurred while trying to Download Jobs."
    message.replace(QStringLiteral("@TypeName"), options.RouteName);
    const QString full = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QLatin1Char(' ') + errorText + QLatin1Char('|') + QString::fromUtf8(body);
    const Result failure(20000, message, full, QStringLiteral(""));
    result = failure;
    options.ErrorMessage = message;
    // A custom callback takes over completely: neither KeepFailure nor the alert runs here. Quiet
    // comes next, and a failure that did get an answer still raises the alert even when
    // OfflineBannerTells is set.
    if (options.CustomErrorHandlingCallback)
        options.CustomErrorHandlingCallback(failure, errorText);
    else if (options.Quiet || (unreachable && options.OfflineBannerTells))
        KeepFailure(failure); // the screen's offline banner says it, or the caller tells it its own way
    else
        CommsError(failure, QStringLiteral("Connection to Servers"), options.ErrorMessage);
    // Tested before the status, because a time-out in the middle of a body can leave a status of
    // 200 on a request that counts as unreachable.
    if (unreachable) return Outcome::Unreachable(failure);
    return httpStatus != 0 ? Outcome::Answered(failure, httpStatus) : Outcome(failure);
}

QCoro::Task<bool> AdapterOnlineApi::Probe() {
    if (!IsInternetConnection()) co_return false;
    QNetworkRequest request{QUrl(ServiceUrl::GetServiceUrl(m_config))};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(std::max(1, m_config.RequestTimeoutSeconds) * 1000);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.get(request));
    co_await reply.get();
    // The attribute is tested and not the reply's error, since a 500 sets an error yet proves the
    // service is up. Without an answer it is missing, and no signal is sent.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered) Q_EMIT serviceAnswered();
    co_return answered;
}

void AdapterOnlineApi::KeepFailure(const Result& failure) {
    if (const WriteResult saved = AdapterLocal::Save(failure); !saved)
        qCWarning(lcStore).noquote() << "this failure is not stored: the about screen shows an earlier one:"
                                    << saved.error;
}

// The failure is stored before the alert is raised. A blank title or text is replaced, the text by
// the failure's own description.
void AdapterOnlineApi::CommsError(const Result& failure, const QString& errorHeader, const QString& errorMessage) {
    KeepFailure(failure);
    const QString title = errorHeader.trimmed().isEmpty() ? QStringLiteral("Internet Connection") : errorHeader;
    const QString text = errorMessage.trimmed().isEmpty() ? failure.Description : errorMessage;
    m_widgetKit.Alert(text, title, DialogIcon::InfoOutline);
}

// Call it after the stored entries have changed: the next GetUser or GetCompanyStatus reloads
// whatever is stored at that moment and caches it again.
void AdapterOnlineApi::ForgetAccount() {
    user.reset();
    company.reset();
}

} // namespace kelvaro
