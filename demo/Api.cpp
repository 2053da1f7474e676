#include "Api.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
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

QByteArray keyHash(const QByteArray& key) {
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256);
}

// One remembered token in the token file.
struct StoredToken {
    QUuid UserID;
    QString DeviceID;
    QString KeyHash; // hexadecimal SHA-256 of the key
};
BOOST_DESCRIBE_STRUCT(StoredToken, (), (UserID, DeviceID, KeyHash))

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
    loadTokens();
}

void Api::loadTokens() {
    if (m_data->settings().tokenFile.isEmpty()) return;
    QFile f(m_data->settings().tokenFile);
    if (!f.open(QIODevice::ReadOnly)) return; // none issued yet
    const auto stored = json::read<QList<StoredToken>>(f.readAll());
    if (!stored.ok()) {
        qWarning("demo service: ignoring the unreadable token file %s", qPrintable(f.fileName()));
        return;
    }
    for (const StoredToken& t : *stored)
        if (m_data->userIndex.contains(t.UserID)) // tokens of another company's users are of no use
            m_tokens.append(Issued{t.UserID, QByteArray::fromHex(t.KeyHash.toLatin1()), t.DeviceID});
}

void Api::saveTokens() const {
    if (m_data->settings().tokenFile.isEmpty()) return;
    QList<StoredToken> out;
    for (const Issued& t : m_tokens)
        out.append(StoredToken{t.user, t.deviceId, QString::fromLatin1(t.keyHash.toHex())});
    QSaveFile f(m_data->settings().tokenFile);
    const bool ok = f.open(QIODevice::WriteOnly) &&
                    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    f.write(json::write(out)) >= 0 && f.commit();
    if (!ok) qWarning("demo service: could not write the token file %s", qPrintable(f.fileName()));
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
    const User& u = m_data->users[user].user;
    m_tokens.append(Issued{u.ID, keyHash(secret), deviceId});
    saveTokens();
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
    const QUuid id = m_data->users[user].user.ID;
    if (m_tokens.removeIf([&](const Issued& t) { return t.user == id && t.deviceId == deviceId; }))
        saveTokens();
}

int Api::userOfToken(const QByteArray& header) const {
    if (header.isEmpty()) return -1;
    const auto token = json::read<AuthToken>(header);
    if (!token.ok() || token->PublicKey.isEmpty()) return -1;
    // The app keeps the key Base64-encoded once more; both forms name the same token.
    const QByteArray asSent = keyHash(token->PublicKey.toUtf8());
    const QByteArray decoded = keyHash(QByteArray::fromBase64(token->PublicKey.toUtf8()));
    for (const Issued& t : m_tokens) {
        if (t.user != token->UserID || t.deviceId != token->DeviceID) continue;
        if (sameSecret(t.keyHash, asSent) || sameSecret(t.keyHash, decoded))
            return m_data->userIndex.value(t.user, -1);
    }
    return -1;
}

} // namespace kelvaro::demo
