#pragma once

#include "records/Envelope.h"
#include "records/Records.h"
#include "records/json/Json.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kelvaro {

// The options of one request to the service.
struct AdapterOnlineOptions {
    std::optional<AuthToken> Token; // none: the stored "AuthToken" entry
    QString RouteName;              // controller, e.g. "Jobs"
    QString RouteAction;            // appended as it is, e.g. "GetJobDetails/" + a GUID
    std::optional<kelvaro::CompanyStatus> CompanyStatus; // none: the stored company's
    std::function<void(const Result&, const QString&)> CustomErrorHandlingCallback;
    QString ErrorHeader;
    QString ErrorMessage;
    bool isUpload = false;
    // An empty body is a failed answer (error steps and all), not a success with nothing in it:
    // for the requests whose answer the caller cannot go on without (the registration's).
    bool AnswerRequired = false;
    // A failure without an answer (the network off, the service unreachable) raises no alert: the
    // screen that asked says it with its offline banner. The failure is still kept as "Result".
    bool OfflineBannerTells = false;
    // No failure is shown (it is still kept as "Result"): the caller tells it.
    bool Quiet = false;
    // Called as the answer arrives: bytes received, and the whole size (-1 without a Content-Length).
    std::function<void(qint64 received, qint64 total)> OnDownloadProgress;

    // The body as JSON with every member written; none is sent as "{}".
    template <class T>
    void SetData(const T& data) {
        Data = json::write(data, json::Members::All);
        LogData = json::write(Redacted(data), json::Members::All);
    }
    const std::optional<QByteArray>& BodyJson() const { return Data; }
    // The body as the logger may show it: a password is never part of it.
    const QByteArray& BodyForLog() const { return LogData; }

    // The record as the logger may show it: a password or a token's key ("PublicKey") is hidden.
    template <class T>
    static T Redacted(T data) {
        if constexpr (json::detail::Described<T>) {
            boost::mp11::mp_for_each<json::detail::MembersOf<T>>([&](auto D) {
                if constexpr (std::is_same_v<std::decay_t<decltype(data.*D.pointer)>, QString>) {
                    const std::string_view name(D.name);
                    if ((name == "Password" || name == "PublicKey") && !(data.*D.pointer).isNull())
                        data.*D.pointer = QStringLiteral("(hidden)");
                }
            });
        }
        return data;
    }

private:
    std::optional<QByteArray> Data;
    QByteArray LogData;
};

} // namespace kelvaro
