/*
 * Answers the sign-in, company, user and preference calls, and enters the handlers in the route
 * table by path. Each handler checks its request body first and returns the failure if it cannot
 * be read, so nothing is changed on a bad body. After that it replies from c.data or changes
 * tokens, terms and consent through c.api.
 */
#include "RouteHelpers.h"

namespace kelvaro::demo {

namespace {

Reply login(Call& c) {
    Reply failure;
    const auto body = c.decode<Login>(failure);
    if (!body) return failure;
    const DemoSettings& s = c.data.settings();
    // Only the demo manager has a password; anyone else is refused the same way.
    const bool known =
        body->Email.trimmed().compare(s.email, Qt::CaseInsensitive) == 0 && body->Password == s.password;
    if (!known) {
        // A refusal is sent as an ordinary AuthToken reply that carries just a message, not as an
        // error reply, so callers must look inside the token.
        AuthToken refused;
        refused.Message = QStringLiteral("The e-mail address or password is not correct.");
        return Reply::of(refused);
    }
    // The token is issued for user 0; a login without a device uses an empty device Id.
    return Reply::of(c.api.issueToken(0, body->Device ? body->Device->Id : QString()));
}

Reply clearToken(Call& c) {
    Reply failure;
    const auto device = c.decode<Device>(failure);
    if (!device) return failure;
    // The token that asked goes, and any other of this user on the device named.
    const auto asking = json::read<AuthToken>(c.authToken);
    // If the asking token cannot be read, this step is skipped and the named device's tokens are
    // still revoked.
    if (asking.ok()) c.api.revokeTokens(c.user, asking->DeviceID);
    c.api.revokeTokens(c.user, device->Id);
    return okFlag();
}

Reply company(Call& c) {
    Reply failure;
    // Registration sends the new token as the body, the other callers nothing.
    if (!c.body.trimmed().isEmpty() && !c.decode<AuthToken>(failure)) return failure;
    return Reply::of(c.data.company);
}

Reply userForApp(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    return Reply::of(c.data.users[c.user].user);
}

// The body is a JSON string. The first user with that address is returned, and no match gives an
// empty reply instead of an error.
Reply userByEmail(Call& c) {
    Reply failure;
    const auto email = c.decode<QString>(failure);
    if (!email) return failure;
    for (const DemoUser& u : c.data.users)
        if (u.user.Email.compare(email->trimmed(), Qt::CaseInsensitive) == 0) return Reply::of(u.user);
    return Reply::none();
}

Reply settings(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    return Reply::of(c.data.serverSettings);
}

Reply newPasswordLink(Call& c) {
    Reply failure;
    if (!c.decode<Device>(failure)) return failure;
    // The app writes each "." of the address as "__" (after percent-encoding it).
    const QString email = QString(c.params[0]).replace(QStringLiteral("__"), QStringLiteral("."));
    // Whether the address has an account is not told: every well-formed address is accepted.
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    // The "@" may be neither first nor last: "a@b" gives true, "a@" gives false. This check is the
    // whole result; no account is looked up.
    return Reply::of(at > 0 && at < email.size() - 1);
}

Reply agreedToTerms(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    c.api.acceptTerms(c.user);
    return okFlag();
}

Reply marketingConsent(Call& c) {
    Reply failure;
    if (!bodyIsJson(c, failure)) return failure;
    const QString flag = c.params[0];
    // Other words are refused before anything is stored, so below a flag that is not "True" can be
    // taken as "False".
    if (flag.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
        flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
        return Reply::error(400, QStringLiteral("'%1' is neither True nor False.").arg(flag));
    c.api.setMarketingConsent(c.user, flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    return okFlag();
}

} // namespace

// The entries with a 1 are the two handlers that read c.params[0]. The two entered with true,
// login and newPasswordLink, do not use c.user.
void addAccountRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Security/ManagerAppLogin"), {login, true});
    t.insert(QStringLiteral("Security/ClearAuthTokenManagerApp"), {clearToken});
    t.insert(QStringLiteral("Companies/GetCompanyDetailsForApp"), {company});
    t.insert(QStringLiteral("Users/GetUserForApp"), {userForApp});
    t.insert(QStringLiteral("Users/GetUserByEmail"), {userByEmail});
    t.insert(QStringLiteral("Users/GetSettings"), {settings});
    t.insert(QStringLiteral("Users/SendNewPasswordLink"), {newPasswordLink, true, 1});
    t.insert(QStringLiteral("Users/UserHasAgreedToLatestTermsOfService"), {agreedToTerms});
    t.insert(QStringLiteral("Users/UpdateUserPreferenceForCorvaneMarketingContent"),
             {marketingConsent, false, 1});
}

} // namespace kelvaro::demo
