#pragma once

#include "DataSet.h"

#include "records/json/Json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kelvaro::demo {

// What a route answers: a status and a body, as the HTTP side sends them.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";

    template <class T> static Reply of(const T& value) {
        return Reply{200, json::write(value, json::Members::All)};
    }
    // A record the service does not have: 204 and no body, which the app reads as none.
    static Reply none() { return Reply{204, {}, {}}; }
    // An error in the form an ASP.NET service answers it.
    static Reply error(int status, const QString& message);
};

class Api;

// One request as a route sees it.
struct Call {
    Api& api;
    DataSet& data;
    QStringList params; // path segments after the action
    QByteArray body;
    QByteArray authToken; // the header as sent
    int user = -1;        // the token's user, -1 on the open routes

    // Reads the body as the route's request record; on failure sets `failure` to a 400 answer.
    template <class T> std::optional<T> decode(Reply& failure) const {
        if (body.trimmed().isEmpty()) {
            failure = Reply::error(400, QStringLiteral("The request body is empty."));
            return std::nullopt;
        }
        auto r = json::read<T>(body);
        if (!r.ok()) {
            failure =
                Reply::error(400, QStringLiteral("The request body is not valid: ") + r.error().toString());
            return std::nullopt;
        }
        return std::move(r).value();
    }
};

using Handler = std::function<Reply(Call&)>;

struct Route {
    Handler handler;
    bool open = false; // answered without a token (log-in and the password reset of registration)
    int minParams = 0; // path segments the action needs after its name
};

// The routes under "api/": keys are "Route/Action".
using RouteTable = QHash<QString, Route>;

void addJobRoutes(RouteTable& t);
void addDashboardRoutes(RouteTable& t); // dashboard counts and logs, analytics
void addChecklistRoutes(RouteTable& t);
void addPeopleRoutes(RouteTable& t); // sites, tags, teams, users, projects
void addStockRoutes(RouteTable& t);
void addAccountRoutes(RouteTable& t);
void addReportRoutes(RouteTable& t);

// The service proper, without HTTP: the company, the tokens it issued, the routes.
class Api {
public:
    explicit Api(const DemoSettings& settings);

    enum class Base { Main, Alt, Report };

    // path: what follows "api/", e.g. "Jobs/GetJobDetails/<id>"; authToken: the header's text.
    Reply handle(Base base, const QString& path, const QByteArray& body, const QByteArray& authToken);

    DataSet& data() { return *m_data; }

    // Tokens.
    AuthToken issueToken(int user, const QString& deviceId);
    void revokeTokens(int user, const QString& deviceId);
    int userOfToken(const QByteArray& header) const; // -1 when the token is not one we issued

    // The consent routes; remembered beside the tokens, so a restart does not ask again.
    void acceptTerms(int user);
    void setMarketingConsent(int user, bool consent);

private:
    // Only a hash of each key is kept, so the token file holds nothing that signs in.
    struct Issued {
        QUuid user;
        QByteArray keyHash;
        QString deviceId;
    };
    void loadTokens();
    void saveTokens() const;
    std::unique_ptr<DataSet> m_data;
    RouteTable m_routes;
    QList<Issued> m_tokens;
    QList<int> m_consented; // users whose consent the routes changed, saved with the tokens
};

} // namespace kelvaro::demo
