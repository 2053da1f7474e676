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
    auto token = co_await load<AuthToken>(std::move(logIn));
    if (failed() || !token) co_return failedWith();
    // A refused log-in is an answer, not a failure: the token carries the reason.
    if (!token->Message.isEmpty()) co_return Registration{Registration::Outcome::Refused, token->Message};
    token->PublicKey = QString::fromLatin1(token->PublicKey.toUtf8().toBase64());

    auto companyRequest = options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp"));
    companyRequest.Token = *token;
    companyRequest.CompanyStatus = CompanyStatus::Custom;
    companyRequest.SetData(*token);
    const auto company = co_await load<Company>(std::move(companyRequest));
    if (failed() || !company) co_return failedWith();

    auto userRequest = options(QStringLiteral("Users"), QStringLiteral("GetUserByEmail"));
    userRequest.Token = *token;
    userRequest.CompanyStatus = CompanyStatus(company->Status);
    userRequest.SetData(email);
    const auto user = co_await load<User>(std::move(userRequest));
    if (failed() || !user) co_return failedWith();

    // Stored only once all three came back, so a failure above leaves the device unregistered.
    WriteResult saved = AdapterFs::Save(*company);
    if (saved) saved = AdapterLocal::Save(*user);
    if (saved) saved = AdapterLocal::Save(device);
    if (saved) saved = AdapterLocal::Save(*token);
    if (!saved) co_return failedWith(saved.error);
    ConsoleLine(QStringLiteral("---------- Check User Details sync ended -------------"));
    co_return Registration{Registration::Outcome::Registered, {}};
}

QCoro::Task<> Sync::UpdateTermsAndMarketingConsent(bool marketing) {
    showSpinner(true);
    adapterOnlineApi.result.reset();
    auto terms = options(QStringLiteral("Users"), QStringLiteral("UserHasAgreedToLatestTermsOfService"));
    terms.CompanyStatus.reset(); // the stored company's
    co_await load<bool>(std::move(terms));
    if (failed()) {
        showSpinner(false);
        co_return;
    }
    auto consent =
        options(QStringLiteral("Users"), QStringLiteral("UpdateUserPreferenceForCorvaneMarketingContent/") +
                                             (marketing ? QStringLiteral("True") : QStringLiteral("False")));
    consent.CompanyStatus.reset();
    co_await load<bool>(std::move(consent));
    if (failed()) {
        showSpinner(false);
        co_return;
    }
    if (auto user = AdapterLocal::Load<User>()) {
        user->CorvaneAcceptedDate = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
        user->CorvaneMarketingContentConsent = marketing;
        AdapterLocal::Save(*user);
    }
    showSpinner(false);
}

QCoro::Task<> Sync::regSync() {
    AdapterLocal::SaveKey(RegSync, true);
    co_await SyncAll();
    if (failed()) {
        showSpinner(false); // the flag stays: the next start wipes and registers again
        co_return;
    }
    AdapterLocal::SaveKey(RegSync, false);
}

QCoro::Task<> Sync::SyncAll() {
    const auto company = AdapterFs::Load<Company>();
    status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
    ConsoleLine(QStringLiteral("---------- Sync Started -------------"));
    showSpinner(true);
    co_await DownloadReportsList(true);
    showSpinner(false);
    if (!failed()) ConsoleLine(QStringLiteral("---------- Sync Finished -------------"));
}

void Sync::StartSync() {
    SyncAll(); // runs on by itself; nobody waits for it
}

QCoro::Task<> Sync::DownloadSettings() {
    auto o = options(QStringLiteral("Users"), QStringLiteral("GetSettings"));
    o.CompanyStatus.reset();
    auto settings = co_await load<Settings>(std::move(o));
    if (failed() || !settings) co_return;
    AdapterFs::Save(*settings);
    CheckAppVersion(settings);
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

QCoro::Task<> Sync::LoadCompany() {
    if (!AdapterFs::Load<User>()) ConsoleLine(QStringLiteral("---------- Loading Company -------------"));
    showSpinner(true);
    co_await DownloadCompany();
    showSpinner(false);
    if (!failed()) ConsoleLine(QStringLiteral("---------- Done -------------"));
}

QCoro::Task<> Sync::DownloadCompany() {
    const auto company = co_await load<Company>(
        options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp")));
    if (failed() || !company) co_return;
    status = CompanyStatus(company->Status);
    AdapterFs::Save(*company);
    m_globals.SiteName = company->CompanySiteName;
    m_globals.ProjectName = company->CompanyProjectName;
}

QCoro::Task<> Sync::SendNewPasswordLink(QString email) {
    adapterOnlineApi.result.reset();
    const Device device = GetDeviceInfo();
    showSpinner(true);
    auto o = options(QStringLiteral("Users"),
                     QStringLiteral("SendNewPasswordLink/") + StringHelper::EscapeUri(email));
    o.SetData(device);
    const auto sent = co_await load<bool>(std::move(o));
    showSpinner(false);
    ResetPassordComplete = !failed() && sent.value_or(false);
}

QCoro::Task<> Sync::DownloadUser(bool spin) {
    if (spin) showSpinner(true);
    adapterOnlineApi.result.reset();
    ConsoleLine(QStringLiteral("---------- User Download Started -------------"));
    const auto user = co_await load<User>(options(QStringLiteral("Users"), QStringLiteral("GetUserForApp/")));
    if (failed()) {
        showSpinner(false);
        co_return;
    }
    if (user) AdapterLocal::Save(*user);
    ConsoleLine(QStringLiteral("---------- User Download Ended -------------"));
    showSpinner(false);
}

QCoro::Task<bool> Sync::ClearAuthTokenServer() {
    showSpinner(true);
    Device device;
    device.Id = m_platform.DeviceUniqueIdentifier();
    auto o = options(QStringLiteral("Security"), QStringLiteral("ClearAuthTokenManagerApp"));
    o.CompanyStatus = CompanyStatus::Custom;
    o.SetData(device);
    adapterOnlineApi.result.reset();
    co_await adapterOnlineApi.WebRequestSend(std::move(o));
    showSpinner(false);
    co_return !failed();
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
