#pragma once

#include "AdapterOnlineOptions.h"
#include "AppLogger.h"
#include "Outcome.h"
#include "WidgetKit.h"

#include "platform/Platform.h"
#include "records/json/Json.h"
#include "storage/AppConfig.h"
#include "storage/ReflectionHelper.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>

#include <optional>

namespace kelvaro {

// The one way to the service: a POST of a record as JSON, the answer decoded as a record.
// Each request hands its own outcome back to its caller (the answer, or the failure the user has
// already been told of), so requests may overlap. `result` keeps only the last failure.
class AdapterOnlineApi : public QObject {
    Q_OBJECT

public:
    // The base addresses, the pinned key and the time-out come from config, which outlives the transport.
    AdapterOnlineApi(Platform& platform, WidgetKit& widgetKit, const AppConfig& config = AppConfig::Current(),
                     QObject* parent = nullptr);

    std::optional<Result> result; // the last failure of any request; none until one failed
    QString androidVersionInfo;
    std::optional<User> user;
    std::optional<Company> company;

    // One request whose answer is decoded as T; no value after a failure or for an empty body.
    template <class T> QCoro::Task<Loaded<T>> WebRequestLoad(AdapterOnlineOptions loadOptions) {
        if (loadOptions.RouteName.isEmpty()) loadOptions.RouteName = ReflectionHelper::TypeName<T>();
        Exchange ex = co_await exchange(loadOptions, true);
        if (ex.outcome.failed()) co_return Loaded<T>::failure(std::move(ex.outcome));
        if (ex.body.isEmpty()) {
            if (loadOptions.AnswerRequired)
                co_return Loaded<T>::failure(errorSteps(loadOptions, QStringLiteral("Empty response"), ex.body, ex.url));
            logAnswer(loadOptions, ex.body);
            co_return Loaded<T>{};
        }
        auto decoded = json::read<T>(ex.body);
        if (!decoded) {
            // An answer that is not the record asked for is a failed request, not an empty success.
            Outcome failed =
                errorSteps(loadOptions, QStringLiteral("Invalid response: ") + decoded.error().toString(),
                           ex.body, ex.url);
            co_return Loaded<T>::failure(std::move(failed));
        }
        // A record is logged as read, its secrets hidden (the log-in's answer carries the token's
        // key); a list is logged as received.
        if constexpr (json::detail::Described<T>) {
            if (AppLogger::Level() != LogLevel::Off)
                logAnswer(loadOptions, json::write(AdapterOnlineOptions::Redacted(decoded.value()), json::Members::All));
        } else {
            logAnswer(loadOptions, ex.body);
        }
        co_return Loaded<T>{std::move(decoded).value(), Outcome()};
    }

    // One request whose answer body is not read: only success or failure counts.
    QCoro::Task<Outcome> WebRequestSend(AdapterOnlineOptions sendOptions);

    bool IsInternetConnection() const;
    void ShowToast(const QString& message);
    void CommsError(const Result& failure, const QString& errorHeader, const QString& errorMessage);
    // The failure as the about screen's last one: the "Result" entry.
    static void KeepFailure(const Result& failure);
    QList<std::pair<QByteArray, QByteArray>> GetHeaders(const std::optional<AuthToken>& token);
    QList<std::pair<QByteArray, QByteArray>> GetHeaders();
    QString GetUrl(const QString& RouteName, CompanyStatus status) const;
    QString GetUrl(const QString& RouteName);
    CompanyStatus GetCompanyStatus();
    std::optional<User> GetUser();
    QString UserAgent();

    QNetworkAccessManager& network() { return m_network; }

    // While one lives, the requests Sync makes the options of leave a failure without an answer to
    // the offline banner of the screen that asked (OfflineBannerTells). Made around the call that
    // starts a screen's load, not around its wait, so no other request is affected.
    class OfflineBannerHold {
    public:
        OfflineBannerHold(AdapterOnlineApi& api, bool on) : m_api(on ? &api : nullptr) {
            if (m_api) ++m_api->m_offlineBannerHolds;
        }
        ~OfflineBannerHold() {
            if (m_api) --m_api->m_offlineBannerHolds;
        }
        OfflineBannerHold(const OfflineBannerHold&) = delete;
        OfflineBannerHold& operator=(const OfflineBannerHold&) = delete;

    private:
        AdapterOnlineApi* m_api;
    };
    bool OfflineBannerTells() const { return m_offlineBannerHolds > 0; }

    // While one lives, the requests Sync makes the options of show no failure at all (it is kept
    // as "Result"): their caller tells the outcome its own way. Made around the starting call.
    class QuietHold {
    public:
        explicit QuietHold(AdapterOnlineApi& api) : m_api(api) { ++m_api.m_quietHolds; }
        ~QuietHold() { --m_api.m_quietHolds; }
        QuietHold(const QuietHold&) = delete;
        QuietHold& operator=(const QuietHold&) = delete;

    private:
        AdapterOnlineApi& m_api;
    };
    bool Quiet() const { return m_quietHolds > 0; }

    // Whether the service answers at all, any HTTP status counting: a plain GET of the main base,
    // with no error steps (nothing shown, nothing stored). Used to learn that it is back.
    QCoro::Task<bool> Probe();

Q_SIGNALS:
    // An exchange got an answer from the service (whatever its status).
    void serviceAnswered();
    // An exchange failed without an answer: the network is off or the service cannot be reached.
    void serviceUnreachable();

public:
    // Drops the cached user and company, so the next request reads the stored ones (a user reset,
    // a new registration).
    void ForgetAccount();

private:
    struct Exchange {
        Outcome outcome;
        QByteArray body;
        QString url;
    };

    QCoro::Task<Exchange> exchange(AdapterOnlineOptions& options, bool load);
    // The "Load" line of an answer received.
    static void logAnswer(const AdapterOnlineOptions& options, const QByteArray& answer);
    // Logs, keeps and reports the failure; the returned outcome carries it to the caller.
    Outcome errorSteps(AdapterOnlineOptions& options, const QString& errorText, const QByteArray& body,
                       const QString& url, bool unreachable = false, int httpStatus = 0);

    Platform& m_platform;
    WidgetKit& m_widgetKit;
    const AppConfig& m_config;
    QNetworkAccessManager m_network;
    int m_offlineBannerHolds = 0;
    int m_quietHolds = 0;
};

} // namespace kelvaro
