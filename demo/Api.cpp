/*
 * Turns a request path into a route call and keeps the log-in tokens and consents that must
 * outlive a restart. The constructor builds the company, fills one route table and reads the token
 * file; handle() then derives a key and parameters from each path, checks the token unless the
 * route is open, and passes a Call to the handler. Tokens sit in m_tokens as hashes, while
 * consents sit in the user records, with m_consented listing whose to save. Changes to either end
 * in saveTokens(), which rewrites the whole file. Users are passed as indexes into the data set,
 * but the file names them by ID.
 */
#include "Api.h"
#include "RouteHelpers.h"

// The token file and the bodies no route reads are records of the demo's own.
#include "records/json/JsonRead.h"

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
    // Differences are gathered with OR over the full length, so there is no early exit: a bit set
    // by one differing byte cannot be cleared by later equal ones.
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
    friend bool operator==(const StoredToken&, const StoredToken&) = default;
};
// Lists the members for reflection; a field added to the struct must be added here too, or code
// that goes by the description does not see it.
BOOST_DESCRIBE_STRUCT(StoredToken, (), (UserID, DeviceID, KeyHash))

// A user's answers to the consent routes, remembered with the tokens.
struct StoredConsent {
    QUuid UserID;
    std::optional<DateTimeOffset> CorvaneAcceptedDate;
    bool CorvaneMarketingContentConsent = false;
    friend bool operator==(const StoredConsent&, const StoredConsent&) = default;
};
BOOST_DESCRIBE_STRUCT(StoredConsent, (), (UserID, CorvaneAcceptedDate, CorvaneMarketingContentConsent))

// The token file. One written before consents were kept is the bare list of tokens.
struct TokenFile {
    QList<StoredToken> Tokens;
    QList<StoredConsent> Consents;
};
BOOST_DESCRIBE_STRUCT(TokenFile, (), (Tokens, Consents))

std::optional<TokenFile> readTokenFile(const QByteArray& text, QString& error) {
    // An object with Tokens and Consents is tried before the bare list, which is accepted with no
    // consents.
    auto current = json::read<TokenFile>(text);
    if (current.ok()) return std::move(current).value();
    auto old = json::read<QList<StoredToken>>(text);
    if (old.ok()) return TokenFile{std::move(old).value(), {}};
    // When neither form fits, the error reported is the one from the current form, not from the
    // bare list.
    error = current.error().toString();
    return std::nullopt;
}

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
    // Needs the finished data set, because stored users are looked up in its userIndex.
    loadTokens();
}

void Api::loadTokens() {
    const QString path = m_data->settings().tokenFile;
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return; // none issued yet
    QString error;
    const std::optional<TokenFile> stored = readTokenFile(f.readAll(), error);
    f.close();
    if (!stored) {
        // Set aside rather than overwritten by the next save, so whoever looks can see what it held.
        const QString aside = path + QStringLiteral(".unreadable");
        // QFile::rename does not replace an existing file, so an earlier set-aside copy has to go
        // first.
        QFile::remove(aside);
        const bool kept = QFile::rename(path, aside);
        qWarning("demo service: ignoring the unreadable token file %s (%s)%s", qPrintable(path),
                 qPrintable(error), kept ? qPrintable(QStringLiteral("; kept as ") + aside) : "");
        // The service starts with no tokens then, and users have to log in again.
        return;
    }
    // Tokens and consents of another company's users are of no use.
    for (const StoredToken& t : stored->Tokens)
        if (m_data->userIndex.contains(t.UserID))
            m_tokens.append(Issued{t.UserID, QByteArray::fromHex(t.KeyHash.toLatin1()), t.DeviceID});
    for (const StoredConsent& c : stored->Consents) {
        const int index = m_data->userIndex.value(c.UserID, -1);
        // Skips users this company does not have, and for a user listed twice keeps the first
        // entry.
        if (index < 0 || m_consented.contains(index)) continue;
        // The generated user record is overwritten with the stored consent, and the index is noted
        // so that the next save writes it out again.
        User& u = m_data->users[index].user;
        u.CorvaneAcceptedDate = c.CorvaneAcceptedDate;
        u.CorvaneMarketingContentConsent = c.CorvaneMarketingContentConsent;
        m_consented.append(index);
    }
}

void Api::saveTokens() const {
    // Without a file name, tokens and consents last only as long as this object.
    if (m_data->settings().tokenFile.isEmpty()) return;
    TokenFile out;
    for (const Issued& t : m_tokens)
        out.Tokens.append(StoredToken{t.user, t.deviceId, QString::fromLatin1(t.keyHash.toHex())});
    for (const int index : m_consented) {
        const User& u = m_data->users[index].user;
        out.Consents.append(StoredConsent{u.ID, u.CorvaneAcceptedDate, u.CorvaneMarketingContentConsent});
    }
    // QSaveFile writes to a temporary file and replaces the real one on commit(), so a failed step
    // leaves the previous token file in place.
    QSaveFile f(m_data->settings().tokenFile);
    // The order matters: permissions are narrowed to the owner before any content is written, and
    // commit() is reached only if all before it succeeded.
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
    // Trailing slashes add empty segments, which would otherwise count as parameters; empty
    // segments in the middle stay.
    while (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast();
    if (segments.isEmpty()) return Reply::error(404, QStringLiteral("No route was given."));

    const bool reportBase = base == Base::Report;
    QString key;
    QStringList params;
    // The report base takes its key from one segment, the others from two: "Jobs/GetJobDetails/7"
    // gives the key "Jobs/GetJobDetails" and the parameter "7". A lone segment there leaves the
    // key empty and ends in the 404 below.
    if (reportBase) {
        key = segments[0];
        params = segments.mid(1);
    } else if (segments.size() >= 2) {
        key = segments[0] + QLatin1Char('/') + segments[1];
        params = segments.mid(2);
    }
    const auto it = m_routes.constFind(key);
    // All bases share one table, so this comparison ties the ChecklistsReports key to the report
    // base and every other key to the main and alt bases.
    const bool isReportRoute = key == QLatin1String("ChecklistsReports");
    if (it == m_routes.cend() || isReportRoute != reportBase)
        return Reply::error(
            404, QStringLiteral("No HTTP resource was found that matches the request URI '%1'.").arg(path));
    if (params.size() < it->minParams)
        return Reply::error(
            404, QStringLiteral("The route '%1' needs %2 more path segments.").arg(key).arg(it->minParams));

    int user = -1;
    // The token is checked after the route, so an unknown path answers 404 even without a token.
    // Open routes run with user -1 and must not use it as an index.
    if (!it->open) {
        user = userOfToken(authToken);
        if (user < 0)
            return Reply::error(401, QStringLiteral("Authorization has been denied for this request."));
    }
    Call call{*this, *m_data, params, body, authToken, user};
    return it->handler(call);
}

AuthToken Api::issueToken(int user, const QString& deviceId) {
    // 32 random bytes are filled as eight 32-bit words, then written as 43 Base64 characters
    // without padding.
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    const QByteArray secret = raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const User& u = m_data->users[user].user;
    // Only the hash is stored; the secret leaves in PublicKey of the returned token and cannot be
    // recovered later.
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
    // removeIf gives the number of tokens removed, so the file is rewritten only when something
    // changed.
    if (m_tokens.removeIf([&](const Issued& t) { return t.user == id && t.deviceId == deviceId; }))
        saveTokens();
}

void Api::acceptTerms(int user) {
    m_data->users[user].user.CorvaneAcceptedDate = m_data->now();
    // The list holds each user once, however often the consent changes.
    if (!m_consented.contains(user)) m_consented.append(user);
    saveTokens();
}

void Api::setMarketingConsent(int user, bool consent) {
    m_data->users[user].user.CorvaneMarketingContentConsent = consent;
    if (!m_consented.contains(user)) m_consented.append(user);
    saveTokens();
}

int Api::userOfToken(const QByteArray& header) const {
    if (header.isEmpty()) return -1;
    const auto token = json::read<AuthToken>(header);
    // A header that is not a readable token, or has no key, counts as no token; an empty key is
    // refused before hashing.
    if (!token.ok() || token->PublicKey.isEmpty()) return -1;
    // The app keeps the key Base64-encoded once more; both forms name the same token.
    const QByteArray asSent = keyHash(token->PublicKey.toUtf8());
    // The stored hash was made from the secret's text. If the client sent that text encoded once
    // more, decoding one layer restores it.
    const QByteArray decoded = keyHash(QByteArray::fromBase64(token->PublicKey.toUtf8()));
    for (const Issued& t : m_tokens) {
        if (t.user != token->UserID || t.deviceId != token->DeviceID) continue;
        if (sameSecret(t.keyHash, asSent) || sameSecret(t.keyHash, decoded))
            return m_data->userIndex.value(t.user, -1);
    }
    return -1;
}

namespace {
// A body that carries nothing the route reads: any JSON object is taken.
struct NoBody {};
BOOST_DESCRIBE_STRUCT(NoBody, (), ())
} // namespace

// Unlike Call::decode(), this accepts an empty body. `failure` is set only when the result is
// false.
bool bodyIsJson(Call& c, Reply& failure) {
    if (c.body.trimmed().isEmpty()) return true;
    auto r = json::read<NoBody>(c.body);
    if (r.ok()) return true;
    failure = Reply::error(400, QStringLiteral("The request body is not valid: ") + r.error().toString());
    return false;
}

} // namespace kelvaro::demo
