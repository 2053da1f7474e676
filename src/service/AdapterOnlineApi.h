#pragma once

#include "AdapterOnlineOptions.h"
#include "WidgetKit.h"

#include "platform/Platform.h"
#include "records/json/JsonRead.h"
#include "storage/ReflectionHelper.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>

#include <any>
#include <optional>

namespace kelvaro {

// The one way to the service: a POST of a record as JSON, the answer decoded as a record.
// `LoadedObject` and `result` are single slots: callers run one request at a time and read the
// outcome as soon as their routine has ended. A failure is a value in `result`; the user has
// already been told.
class AdapterOnlineApi : public QObject {
    Q_OBJECT

public:
    AdapterOnlineApi(Platform& platform, WidgetKit& widgetKit, QObject* parent = nullptr);

    std::any LoadedObject;        // the decoded answer of the last load; empty after a failure or empty body
    std::optional<Result> result; // none: the last request succeeded
    QString androidVersionInfo;
    std::optional<User> user;
    std::optional<Company> company;
    QString UploadOrDownload;

    // One request whose answer is decoded as T; none after a failure or for an empty body.
    template <class T>
    QCoro::Task<std::optional<T>> WebRequestLoad(AdapterOnlineOptions loadOptions) {
        if (loadOptions.RouteName.isEmpty()) loadOptions.RouteName = ReflectionHelper::TypeName<T>();
        LoadedObject.reset();
        const Exchange ex = co_await exchange(loadOptions, true);
        if (!ex.ok || ex.body.isEmpty()) co_return std::nullopt;
        auto decoded = json::read<T>(ex.body);
        if (!decoded) {
            // An answer that is not the record asked for is a failed request, not an empty success.
            errorSteps(loadOptions, QStringLiteral("Invalid response: ") + decoded.error().toString(), ex.body,
                       ex.url);
            co_return std::nullopt;
        }
        LoadedObject = decoded.value();
        co_return std::move(decoded).value();
    }

    // One request whose answer body is not read; success is `result` staying none.
    QCoro::Task<> WebRequestSend(AdapterOnlineOptions sendOptions);

    bool IsInternetConnection() const;
    void ShowToast(const QString& message);
    void CommsError(const Result& failure, const QString& errorHeader, const QString& errorMessage);
    QList<std::pair<QByteArray, QByteArray>> GetHeaders(const std::optional<AuthToken>& token);
    QList<std::pair<QByteArray, QByteArray>> GetHeaders();
    QString GetUrl(const QString& RouteName, CompanyStatus status) const;
    QString GetUrl(const QString& RouteName);
    CompanyStatus GetCompanyStatus();
    std::optional<User> GetUser();
    QString UserAgent();

    QNetworkAccessManager& network() { return m_network; }
    // Drops the cached user and company, so the next request reads the stored ones (a user reset,
    // a new registration).
    void ForgetAccount();

private:
    struct Exchange {
        bool ok = false;
        QByteArray body;
        QString url;
    };

    QCoro::Task<Exchange> exchange(AdapterOnlineOptions& options, bool load);
    void errorSteps(AdapterOnlineOptions& options, const QString& errorText, const QByteArray& body,
                    const QString& url);

    Platform& m_platform;
    WidgetKit& m_widgetKit;
    QNetworkAccessManager m_network;
};

} // namespace kelvaro
