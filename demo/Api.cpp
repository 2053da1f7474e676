#include "Api.h"

#include <QRandomGenerator>
#include <QUrl>

namespace kelvaro::demo {

namespace {

// Compares two secrets in time that does not depend on where they differ.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

struct ErrorBody {
    QString Message;
};
BOOST_DESCRIBE_STRUCT(ErrorBody, (), (Message))

} // namespace

Reply Reply::error(int status, const QString& message) {
    return Reply{status, json::write(ErrorBody{message})};
}

Api::Api(const DemoSettings& settings) : m_data(std::make_unique<DataSet>(settings)) {
    addJobRoutes(m_routes);
    addDashboardRoutes(m_routes);
    addChecklistRoutes(m_routes);
    addPeopleRoutes(m_routes);
    addStockRoutes(m_routes);
    addAccountRoutes(m_routes);
    addReportRoutes(m_routes);
}

Reply Api::handle(Base base, const QString& path, const QByteArray& body, const QByteArray& authToken) {
    // Split before decoding, so that an escaped "/" stays inside its segment.
    QStringList segments;
    for (const QString& raw : path.split(QLatin1Char('/')))
        segments.append(QUrl::fromPercentEncoding(raw.toUtf8()));
    while (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast();
    if (segments.isEmpty()) return Reply::error(404, QStringLiteral("No route was given."));

    const bool reportBase = base == Base::Report;
    QString key;
    QStringList params;
    if (reportBase) {
        key = segments[0];
        params = segments.mid(1);
    } else if (segments.size() >= 2) {
        key = segments[0] + QLatin1Char('/') + segments[1];
        params = segments.mid(2);
    }
    const auto it = m_routes.constFind(key);
    const bool isReportRoute = key == QLatin1String("ChecklistsReports");
    if (it == m_routes.cend() || isReportRoute != reportBase)
        return Reply::error(
            404, QStringLiteral("No HTTP resource was found that matches the request URI '%1'.").arg(path));
    if (params.size() < it->minParams)
        return Reply::error(
            404, QStringLiteral("The route '%1' needs %2 more path segments.").arg(key).arg(it->minParams));

    int user = -1;
    if (!it->open) {
        user = userOfToken(authToken);
        if (user < 0)
            return Reply::error(401, QStringLiteral("Authorization has been denied for this request."));
    }
    Call call{*this, *m_data, params, body, authToken, user};
    return it->handler(call);
}

AuthToken Api::issueToken(int user, const QString& deviceId) {
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    const QByteArray secret = raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    m_tokens.append(Issued{user, secret, deviceId});
    const User& u = m_data->users[user].user;
    AuthToken t;
    t.Username = u.Email;
    t.Email = u.Email;
    t.PublicKey = QString::fromLatin1(secret);
    t.UserID = u.ID;
    t.ClientAppId = ClientAppId::Kelvarolead;
    t.DeviceID = deviceId;
    t.Message = QStringLiteral("");
    return t;
}

void Api::revokeTokens(int user, const QString& deviceId) {
    m_tokens.removeIf([&](const Issued& t) { return t.user == user && t.deviceId == deviceId; });
}

int Api::userOfToken(const QByteArray& header) const {
    if (header.isEmpty()) return -1;
    const auto token = json::read<AuthToken>(header);
    if (!token.ok() || token->PublicKey.isEmpty()) return -1;
    // The app keeps the key Base64-encoded once more; both forms name the same token.
    const QByteArray asSent = token->PublicKey.toUtf8();
    const QByteArray decoded = QByteArray::fromBase64(asSent);
    for (const Issued& t : m_tokens) {
        if (m_data->users[t.user].user.ID != token->UserID || t.deviceId != token->DeviceID) continue;
        if (sameSecret(t.secret, asSent) || sameSecret(t.secret, decoded)) return t.user;
    }
    return -1;
}

} // namespace kelvaro::demo
