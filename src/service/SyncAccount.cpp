// Account operations: the registration requests and sync, settings with the version check, the
// company and user downloads, the password link, the terms consent and the user reset.
#include "Sync.h"
#include "SyncSupport.h"

#include "AppLogger.h"

#include "display/StringHelper.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/StoreLog.h"
#include "storage/UserData.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace kelvaro {

using namespace sync;

namespace {

// Carries the warning about a missing URL opener; failed writes in these routines are logged under
// lcStore instead.
Q_LOGGING_CATEGORY(lcAccount, "kelvaro.account")

const QString RegSync = QStringLiteral("regsync");

// The message stays empty when a request failed, since the user has already been told of that
// failure. RegisterDevice passes a text only when storing the account failed.
Registration failedWith(QString message = {}) {
    return Registration{Registration::Outcome::Failed, std::move(message)};
}

// The value of the setting named `id`; null when there is no such setting.
QString settingValue(const Settings& settings, QLatin1StringView id) {
    // The first match wins. CheckAppVersion tests the result with isEmpty, so a missing setting
    // and one with an empty value both mean that no notice is shown.
    for (const Setting& s : settings)
        if (s.IdSetting == id) return s.Value;
    return QString();
}

} // namespace

// Built afresh from the platform on each call, so it works before anything is stored. The
// manufacturer is not asked of the platform but cut from the model text, so the model has to be
// set first.
Device Sync::GetDeviceInfo() const {
    Device d;
    d.Id = m_platform.DeviceUniqueIdentifier();
    d.model = m_platform.DeviceModel();
    d.manufacturer = StringHelper::FirstWord(d.model);
    d.software = m_platform.PlatformName();
    d.softwareversion = m_platform.OperatingSystem();
    return d;
}

// Runs three requests in a row, each needing the answer before it: the log-in gives the token, the
// token fetches the company, and the company's status goes with the user request. Nothing is
// stored yet, so the token and status are set on the options by hand instead of coming from the
// stored account. The parameters are taken by value because the email is still needed after the
// first waits.
QCoro::Task<Registration> Sync::RegisterDevice(QString email, QString password) {
    ConsoleLine(QStringLiteral("---------- Check User Details sync started -------------"));
    const Device device = GetDeviceInfo();
    Login login;
    login.Email = email;
    login.Password = password;
    login.Device = device;
    auto logIn = options(QStringLiteral("Security"), QStringLiteral("ManagerAppLogin"));
    logIn.CompanyStatus = CompanyStatus::Custom;
    // Nothing to register with in an empty answer: it is told as the failure it is.
    logIn.AnswerRequired = true;
    logIn.SetData(login);
    Loaded<AuthToken> loggedIn = co_await load<AuthToken>(std::move(logIn));
    if (!loggedIn.get()) co_return failedWith();
    // A reference, so the key change below alters the token inside loggedIn. The company request,
    // the user request and SaveToken then all use that same changed token.
    std::optional<AuthToken>& token = loggedIn.value;
    // A refused log-in is an answer, not a failure: the token carries the reason.
    if (!token->Message.isEmpty()) co_return Registration{Registration::Outcome::Refused, token->Message};
    // Has to happen once, and before the token is first sent or stored: a second pass would encode
    // the already encoded text again.
    token->PublicKey = QString::fromLatin1(token->PublicKey.toUtf8().toBase64());

    auto companyRequest = options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp"));
    companyRequest.Token = *token;
    companyRequest.CompanyStatus = CompanyStatus::Custom;
    companyRequest.AnswerRequired = true;
    companyRequest.SetData(*token);
    Loaded<Company> companyLoaded = co_await load<Company>(std::move(companyRequest));
    if (!companyLoaded.get()) co_return failedWith();
    const Company* company = companyLoaded.get();

    auto userRequest = options(QStringLiteral("Users"), QStringLiteral("GetUserByEmail"));
    userRequest.Token = *token;
    // The status just received, not Sync.status, which this routine does not set; SyncAll later
    // reads it from the stored company.
    userRequest.CompanyStatus = CompanyStatus(company->Status);
    userRequest.AnswerRequired = true;
    userRequest.SetData(email);
    Loaded<User> userLoaded = co_await load<User>(std::move(userRequest));
    if (!userLoaded.get()) co_return failedWith();
    const User* user = userLoaded.get();

    // Stored only once all three came back, so a failure above leaves the device unregistered.
    WriteResult saved = AdapterFs::Save(*company);
    // Each write runs only if the one before it succeeded, so saved ends up holding the first
    // error, and that text is what the caller gets. The token comes last, so it is not stored
    // unless the company, user and device were.
    if (saved) saved = AdapterLocal::Save(*user);
    if (saved) saved = AdapterLocal::Save(device);
    if (saved) saved = co_await AdapterLocal::SaveToken(*token);
    if (!saved) co_return failedWith(saved.error);
    // The transport reads the new user and company from now on, not those of an earlier account.
    adapterOnlineApi.ForgetAccount();
    ConsoleLine(QStringLiteral("---------- Check User Details sync ended -------------"));
    co_return Registration{Registration::Outcome::Registered, {}};
}

// Sends two requests in order, the acceptance of the terms and then the marketing choice, and
// changes the stored user only after both succeeded. If the second fails, the service already has
// the acceptance while the device does not, and the caller gets the failure. A failed local write
// is only logged and the outcome is still a success, because the service has both answers.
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
    // With no stored user there is nothing to update, and the call still succeeds.
    if (auto user = AdapterLocal::Load<User>()) {
        user->CorvaneAcceptedDate = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
        user->CorvaneMarketingContentConsent = marketing;
        if (const WriteResult saved = AdapterLocal::Save(*user); !saved)
            qCWarning(lcStore).noquote() << "the service has the terms acceptance but the device does not, so "
                                              "the terms will be asked again:"
                                           << saved.error;
    }
    co_return Outcome();
}

// Sets the flag before the sync and clears it only after a success, so a run that is cut off
// midway also leaves it set. If setting it fails, the sync goes ahead anyway and the problem is
// only logged.
QCoro::Task<Outcome> Sync::regSync() {
    if (const WriteResult marked = AdapterLocal::SaveKey(RegSync, true); !marked)
        qCWarning(lcStore).noquote() << "\"regsync\" not set: should this sync fail, the next launch keeps the "
                                          "registration instead of registering again:"
                                       << marked.error;
    Outcome synced = co_await SyncAll();
    // On a failure the flag stays: the next start wipes and registers again.
    if (!synced.ok()) co_return synced;
    // A flag left true would wipe the registration at the next launch: the user hears why now.
    const WriteResult done = AdapterLocal::SaveKey(RegSync, false);
    // A failed write matters only if the flag still reads as true. If the first write failed as
    // well and no true value is stored, the next launch has nothing to act on, so the user is not
    // bothered.
    if (!done && AdapterLocal::LoadKey<bool>(RegSync))
        widgetKit.Alert(QStringLiteral("This device could not record that the registration finished (%1). The "
                                       "next time Kelvarolead starts it will ask you to register again.")
                            .arg(done.error),
                        QStringLiteral("Registration not saved"), DialogIcon::InfoOutline);
    co_return synced;
}

// Takes the status from the stored company first, because options() sends Sync.status with the
// reports request. After a registration this is where the new company's status reaches that field;
// with no stored company the default is used.
QCoro::Task<Outcome> Sync::SyncAll() {
    const auto company = AdapterFs::Load<Company>();
    status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
    ConsoleLine(QStringLiteral("---------- Sync Started -------------"));
    const SpinnerHold hold(this, true);
    Outcome got = co_await DownloadReportsList(true);
    if (got.ok()) ConsoleLine(QStringLiteral("---------- Sync Finished -------------"));
    co_return got;
}

// Fetches the settings, keeps a copy and hands the received ones, not the stored copy, to
// CheckAppVersion. A failed write therefore does not stop the version check or change the outcome.
QCoro::Task<Outcome> Sync::DownloadSettings() {
    auto o = options(QStringLiteral("Users"), QStringLiteral("GetSettings"));
    o.CompanyStatus.reset();
    Loaded<Settings> settings = co_await load<Settings>(std::move(o));
    if (!settings.get()) co_return settings.outcome;
    if (const WriteResult saved = AdapterFs::Save(*settings.value); !saved)
        qCWarning(lcStore).noquote() << "the settings are not kept on the device (nothing reads them back):"
                                       << saved.error;
    CheckAppVersion(settings.value);
    co_return Outcome();
}

// Compares the versions part by part as numbers, and the first part that differs decides. With a
// minimum of 2.10.0 and an app at 2.9.4, the first parts are equal and then 10 is greater than 9,
// so the notice shows; compared as text, 10 would sort before 9. Equal versions run through the
// loop without a notice. A missing minimum or message, or a part that is not a number, also ends
// the check silently.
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
        // Set only when the notice is really shown, so a check that ended early leaves later ones
        // free to run. Choosing to be reminded later does not reset it, so the notice stays away
        // for the rest of the run.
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

// Updates the status in memory before trying to save, so later requests that send Sync.status use
// the new one even if the write fails. Requests that reset their CompanyStatus go by the stored
// company instead. Without a company in the answer, the status and the names in Globals stay as
// they were.
QCoro::Task<Outcome> Sync::DownloadCompany() {
    Loaded<Company> loaded = co_await load<Company>(
        options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp")));
    const Company* company = loaded.get();
    if (!company) co_return loaded.outcome;
    status = CompanyStatus(company->Status);
    if (const WriteResult saved = AdapterFs::Save(*company); !saved)
        qCWarning(lcStore).noquote() << "the stored company keeps its earlier details, its status included:"
                                       << saved.error;
    m_globals.SiteName = company->CompanySiteName;
    m_globals.ProjectName = company->CompanyProjectName;
    co_return Outcome();
}

// The address is escaped because it becomes part of the route. ResetPassordComplete turns true
// only when the request succeeded and the service answered true; a failure or an empty answer sets
// it to false, which also clears an earlier success.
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

// An answer without a user counts as a success and leaves the stored one in place. A failed write
// is logged but not reported to the caller.
QCoro::Task<Outcome> Sync::DownloadUser(bool spin) {
    const SpinnerHold hold(this, spin);
    ConsoleLine(QStringLiteral("---------- User Download Started -------------"));
    Loaded<User> user =
        co_await load<User>(options(QStringLiteral("Users"), QStringLiteral("GetUserForApp/")));
    if (user.failed()) co_return user.outcome;
    if (user.value) {
        if (const WriteResult saved = AdapterLocal::Save(*user.value); !saved)
            qCWarning(lcStore).noquote() << "the stored user keeps its earlier details:" << saved.error;
    }
    ConsoleLine(QStringLiteral("---------- User Download Ended -------------"));
    co_return Outcome();
}

// Sends only the device's identifier. The request goes out with the stored token, so it has to run
// before the user data is wiped.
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
    // The service has let go of this user: nothing of theirs is shown again, whatever the wipe does.
    ForgetUser();
    const bool removed = co_await RemoveUserData();
    co_return removed;
}

// The shell is told last, when the lookups and the filter are already reset, so its handler sees
// the cleared state. A full reset can come through here twice, once after the service's answer and
// again in RemoveUserData, so the handler must tolerate being called again.
void Sync::ForgetUser() {
    lookups.Clear();
    m_globals.UserReset(Globals::Today());
    if (userForgotten) userForgotten();
}

QCoro::Task<bool> Sync::RemoveUserData() {
    const UserDataWipe wipe = co_await WipeUserData();
    switch (wipe.outcome) {
    case UserDataWipe::Outcome::Wiped:
        break;
    case UserDataWipe::Outcome::Unfinished:
        widgetKit.Alert(QStringLiteral("The user was reset, but this device could not remove everything (%1). "
                                       "Kelvarolead will finish removing it the next time it starts.")
                            .arg(wipe.error),
                        QStringLiteral("Reset not finished"), DialogIcon::InfoOutline);
        break;
    case UserDataWipe::Outcome::NotWiped:
        widgetKit.Alert(QStringLiteral("The user could not be reset (%1). Nothing was removed from this device; "
                                       "please try again.")
                            .arg(wipe.error),
                        QStringLiteral("Reset failed"), DialogIcon::InfoOutline);
        break;
    }
    // The next registration may be another account: neither the transport nor the lists and the
    // filter keep this one's.
    if (wipe.registrationMayOpen()) {
        adapterOnlineApi.ForgetAccount();
        ForgetUser();
    }
    // Holds the caller back until an alert raised above has been closed, so that the registration
    // screen does not open over it.
    co_await widgetKit.WhenNoDialogShown();
    co_return wipe.registrationMayOpen();
}

} // namespace kelvaro
