// Account operations: the registration requests and sync, settings with the version check, the
// company and user downloads, the password link, the terms consent and the user reset.
#include "Sync.h"
#include "SyncSupport.h"

#include "AppLogger.h"

#include "display/StringHelper.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QLoggingCategory>

#include <chrono>

namespace kelvaro {

using namespace sync;

namespace {

Q_LOGGING_CATEGORY(lcAccount, "kelvaro.account")

const QString RegSync = QStringLiteral("regsync");

Registration failedWith(QString message = {}) {
    return Registration{Registration::Outcome::Failed, std::move(message)};
}

// The value of the setting named `id`; null when there is no such setting.
QString settingValue(const Settings& settings, QLatin1StringView id) {
    for (const Setting& s : settings)
        if (s.IdSetting == id) return s.Value;
    return QString();
}

} // namespace

Device Sync::GetDeviceInfo() const {
    Device d;
    d.Id = m_platform.DeviceUniqueIdentifier();
    d.model = m_platform.DeviceModel();
    d.manufacturer = StringHelper::FirstWord(d.model);
    d.software = m_platform.PlatformName();
    d.softwareversion = m_platform.OperatingSystem();
    return d;
}

QCoro::Task<Registration> Sync::RegisterDevice(QString email, QString password) {
    ConsoleLine(QStringLiteral("---------- Check User Details sync started -------------"));
    const Device device = GetDeviceInfo();
    Login login;
    login.Email = email;
    login.Password = password;
    login.Device = device;
    auto logIn = options(QStringLiteral("Security"), QStringLiteral("ManagerAppLogin"));
    logIn.CompanyStatus = CompanyStatus::Custom;
    logIn.SetData(login);
    Loaded<AuthToken> loggedIn = co_await load<AuthToken>(std::move(logIn));
    if (!loggedIn.get()) co_return failedWith();
    std::optional<AuthToken>& token = loggedIn.value;
    // A refused log-in is an answer, not a failure: the token carries the reason.
    if (!token->Message.isEmpty()) co_return Registration{Registration::Outcome::Refused, token->Message};
    token->PublicKey = QString::fromLatin1(token->PublicKey.toUtf8().toBase64());

    auto companyRequest = options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp"));
    companyRequest.Token = *token;
    companyRequest.CompanyStatus = CompanyStatus::Custom;
    companyRequest.SetData(*token);
    Loaded<Company> companyLoaded = co_await load<Company>(std::move(companyRequest));
    if (!companyLoaded.get()) co_return failedWith();
    const Company* company = companyLoaded.get();

    auto userRequest = options(QStringLiteral("Users"), QStringLiteral("GetUserByEmail"));
    userRequest.Token = *token;
    userRequest.CompanyStatus = CompanyStatus(company->Status);
    userRequest.SetData(email);
    Loaded<User> userLoaded = co_await load<User>(std::move(userRequest));
    if (!userLoaded.get()) co_return failedWith();
    const User* user = userLoaded.get();

    // Stored only once all three came back, so a failure above leaves the device unregistered.
    WriteResult saved = AdapterFs::Save(*company);
    if (saved) saved = AdapterLocal::Save(*user);
    if (saved) saved = AdapterLocal::Save(device);
    if (saved) saved = AdapterLocal::Save(*token);
    if (!saved) co_return failedWith(saved.error);
    ConsoleLine(QStringLiteral("---------- Check User Details sync ended -------------"));
    co_return Registration{Registration::Outcome::Registered, {}};
}

QCoro::Task<Outcome> Sync::UpdateTermsAndMarketingConsent(bool marketing) {
    const SpinnerHold hold(this, true);
    auto terms = options(QStringLiteral("Users"), QStringLiteral("UserHasAgreedToLatestTermsOfService"));
    terms.CompanyStatus.reset(); // the stored company's
    Loaded<bool> agreed = co_await load<bool>(std::move(terms));
    if (agreed.failed()) co_return agreed.outcome;
    auto consent =
        options(QStringLiteral("Users"), QStringLiteral("UpdateUserPreferenceForCorvaneMarketingContent/") +
                                             (marketing ? QStringLiteral("True") : QStringLiteral("False")));
    consent.CompanyStatus.reset();
    Loaded<bool> preferred = co_await load<bool>(std::move(consent));
    if (preferred.failed()) co_return preferred.outcome;
    if (auto user = AdapterLocal::Load<User>()) {
        user->CorvaneAcceptedDate = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
        user->CorvaneMarketingContentConsent = marketing;
        AdapterLocal::Save(*user);
    }
    co_return Outcome();
}

QCoro::Task<Outcome> Sync::regSync() {
    AdapterLocal::SaveKey(RegSync, true);
    Outcome synced = co_await SyncAll();
    // On a failure the flag stays: the next start wipes and registers again.
    if (synced.ok()) AdapterLocal::SaveKey(RegSync, false);
    co_return synced;
}

QCoro::Task<Outcome> Sync::SyncAll() {
    const auto company = AdapterFs::Load<Company>();
    status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
    ConsoleLine(QStringLiteral("---------- Sync Started -------------"));
    const SpinnerHold hold(this, true);
    Outcome got = co_await DownloadReportsList(true);
    if (got.ok()) ConsoleLine(QStringLiteral("---------- Sync Finished -------------"));
    co_return got;
}

QCoro::Task<Outcome> Sync::DownloadSettings() {
    auto o = options(QStringLiteral("Users"), QStringLiteral("GetSettings"));
    o.CompanyStatus.reset();
    Loaded<Settings> settings = co_await load<Settings>(std::move(o));
    if (!settings.get()) co_return settings.outcome;
    AdapterFs::Save(*settings.value);
    CheckAppVersion(settings.value);
    co_return Outcome();
}

void Sync::CheckAppVersion(const std::optional<Settings>& settings) {
    if (StartNewVersionCheck || !settings) return;
    const QString minimum = settingValue(*settings, QLatin1StringView("ManagerAppMinVersion"));
    const QString notice = settingValue(*settings, QLatin1StringView("ManagerAppMinVersionMessage"));
    if (minimum.isEmpty() || notice.isEmpty()) return;
    const QStringList wanted = minimum.split(QLatin1Char('.'));
    const QStringList have = m_platform.AppVersion().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (i >= have.size()) return;
        bool okWanted = false, okHave = false;
        const int w = wanted[i].toInt(&okWanted, 10);
        const int h = have[i].toInt(&okHave, 10);
        if (!okWanted || !okHave) return;
        if (w == h) continue;
        if (w < h) return; // the app is newer
        StartNewVersionCheck = true;
        widgetKit.Confirm(
            notice, [this] { OnClickViewAppOnStore(); }, QStringLiteral("Update now"),
            QStringLiteral("New Version of Kelvarolead available!"), DialogIcon::Info,
            QStringLiteral("Remind me later"));
        return;
    }
}

void Sync::OnClickViewAppOnStore() {
    const QString address = QStringLiteral("market://details?id=com.corvane.kelvarolead");
    if (openUrl)
        openUrl(address);
    else
        qCWarning(lcAccount).noquote() << "no URL opener to open" << address;
}

QCoro::Task<Outcome> Sync::LoadCompany() {
    if (!AdapterFs::Load<User>()) ConsoleLine(QStringLiteral("---------- Loading Company -------------"));
    const SpinnerHold hold(this, true);
    Outcome got = co_await DownloadCompany();
    if (got.ok()) ConsoleLine(QStringLiteral("---------- Done -------------"));
    co_return got;
}

QCoro::Task<Outcome> Sync::DownloadCompany() {
    Loaded<Company> loaded = co_await load<Company>(
        options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp")));
    const Company* company = loaded.get();
    if (!company) co_return loaded.outcome;
    status = CompanyStatus(company->Status);
    AdapterFs::Save(*company);
    m_globals.SiteName = company->CompanySiteName;
    m_globals.ProjectName = company->CompanyProjectName;
    co_return Outcome();
}

QCoro::Task<Outcome> Sync::SendNewPasswordLink(QString email) {
    const Device device = GetDeviceInfo();
    const SpinnerHold hold(this, true);
    auto o = options(QStringLiteral("Users"),
                     QStringLiteral("SendNewPasswordLink/") + StringHelper::EscapeUri(email));
    o.SetData(device);
    Loaded<bool> sent = co_await load<bool>(std::move(o));
    ResetPassordComplete = sent.ok() && sent.value.value_or(false);
    co_return sent.outcome;
}

QCoro::Task<Outcome> Sync::DownloadUser(bool spin) {
    const SpinnerHold hold(this, spin);
    ConsoleLine(QStringLiteral("---------- User Download Started -------------"));
    Loaded<User> user =
        co_await load<User>(options(QStringLiteral("Users"), QStringLiteral("GetUserForApp/")));
    if (user.failed()) co_return user.outcome;
    if (user.value) AdapterLocal::Save(*user.value);
    ConsoleLine(QStringLiteral("---------- User Download Ended -------------"));
    co_return Outcome();
}

QCoro::Task<bool> Sync::ClearAuthTokenServer() {
    const SpinnerHold hold(this, true);
    Device device;
    device.Id = m_platform.DeviceUniqueIdentifier();
    auto o = options(QStringLiteral("Security"), QStringLiteral("ClearAuthTokenManagerApp"));
    o.CompanyStatus = CompanyStatus::Custom;
    o.SetData(device);
    Outcome sent = co_await adapterOnlineApi.WebRequestSend(std::move(o));
    co_return sent.ok();
}

QCoro::Task<bool> Sync::ClearAuthTokenServerAndRemoveUserData() {
    // Nothing local goes unless the service has let go of the token.
    const bool cleared = co_await ClearAuthTokenServer();
    if (!cleared) co_return false;
    companyreports.reset();
    tags.reset();
    teams.reset();
    users.reset();
    m_globals.UserReset(Globals::Today());
    const bool removed = co_await RemoveUserData();
    co_return removed;
}

QCoro::Task<bool> Sync::RemoveUserData() {
    const WriteResult wiped = WipeUserData();
    if (!wiped) qCWarning(lcAccount).noquote() << "the token was not removed:" << wiped.error;
    while (widgetKit.IsDialogShown())
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    co_return wiped.ok();
}

} // namespace kelvaro
