// Account operations: registration, terms, registration sync, settings and the version notice,
// company and user downloads, the password link and the user reset.
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "testing/StoreWrites.h"
#include "testing/QtPrinters.h"

#include <QTimer>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class SyncAccountTest : public SyncTest {
protected:
    // Takes "route=kind", such as "Users/GetUserByEmail=500", and needs text that parseFault
    // accepts. A test that wants a good answer afterwards calls clearFaults first.
    void fault(const char* text) { service->addFault(*demo::parseFault(QLatin1String(text))); }
    // Looks for each of the four things a finished registration leaves behind: token, user, device
    // and company. A single one left over makes this false, so it also catches a registration that
    // stopped halfway.
    bool nothingStored() const {
        return !AdapterLocal::Load<AuthToken>() && !AdapterLocal::Load<User>() &&
               !AdapterLocal::Load<Device>() && AdapterFs::Dir<Company>().isEmpty();
    }
    // Changes the value of an entry the service already has and adds none, so without a
    // ManagerAppMinVersion setting this does nothing.
    void setMinimumVersion(const QString& minimum) {
        for (Setting& s : service->api().data().serverSettings)
            if (s.IdSetting == QLatin1String("ManagerAppMinVersion")) s.Value = minimum;
    }
    // Waits for the task, closing each dialog it shows (a routine that waits for none to show).
    template <class T> T dismissingDialogs(QCoro::Task<T>&& task) {
        // The timer can fire because wait runs an event loop until the task ends. It lives on this
        // stack frame, so the closing of dialogs ends with the call and later dialogs stay open
        // for the test to answer.
        QTimer dismisser;
        QObject::connect(&dismisser, &QTimer::timeout, [this] {
            // Checked on each tick, so a routine that shows several dialogs in turn gets each of
            // them closed, about 10 ms after it appears.
            if (kit.dialogOpen) kit.Dismiss();
        });
        dismisser.start(10);
        return wait(std::move(task));
    }
    // This login belongs to users[0] of the demo data, which is why the registration tests compare
    // the stored user with that entry.
    const QString email = QStringLiteral("manager@kelvaro.demo");
    const QString password = QStringLiteral("Demo2016!");
};

} // namespace

// Follows one registration from the login to the stored records, then uses what was stored for a
// further request. The exact list of paths fixes both the order of the three requests and the base
// each one goes to.
TEST_F(SyncAccountTest, RegistrationLogsInFetchesCompanyAndUserThenStoresThem) {
    const auto& data = service->api().data();
    const auto outcome = wait(sync->RegisterDevice(email, password));
    ASSERT_EQ(outcome.outcome, Registration::Outcome::Registered) << outcome.message.toStdString();
    ASSERT_EQ(paths(), (QStringList{QStringLiteral("/alt/api/Security/ManagerAppLogin"),
                                    QStringLiteral("/alt/api/Companies/GetCompanyDetailsForApp"),
                                    QStringLiteral("/main/api/Users/GetUserByEmail")}));
    const auto& requests = service->requests();

    Login login;
    login.Email = email;
    login.Password = password;
    // The expected body is built with the same GetDeviceInfo call the registration uses, so
    // comparing the two cannot show a wrong device value. The checks on manufacturer, software and
    // version below do that.
    login.Device = sync->GetDeviceInfo();
    EXPECT_EQ(requests[0].body, json::write(login));
    EXPECT_TRUE(requests[0].header("AuthToken").isEmpty()); // a new device has none
    EXPECT_EQ(login.Device->manufacturer, QStringLiteral("Kelvaro"));
    EXPECT_EQ(login.Device->software, QStringLiteral("Android"));
    EXPECT_EQ(login.Device->softwareversion, platform.os);

    // The new token, its key Base64-encoded once more, as header and body of the company request.
    const auto stored = AdapterLocal::Load<AuthToken>();
    ASSERT_TRUE(stored);
    // The header holds the whole token as JSON, not just its key. Comparing it with the stored
    // token shows that what was saved is what was sent, so a later run can send the saved token as
    // it is.
    EXPECT_EQ(requests[1].header("AuthToken"), json::write(*stored));
    EXPECT_EQ(requests[1].body, json::write(*stored));
    EXPECT_EQ(requests[2].header("AuthToken"), json::write(*stored));
    // The address travels as a bare JSON string, quotes included, not as an object with a field.
    EXPECT_EQ(requests[2].body, "\"" + email.toUtf8() + "\"");
    const QString issuedKey = QString::fromLatin1(QByteArray::fromBase64(stored->PublicKey.toLatin1()));
    EXPECT_FALSE(issuedKey.isEmpty());

    EXPECT_EQ(AdapterFs::Load<Company>(), data.company);
    EXPECT_EQ(AdapterLocal::Load<User>(), data.users[0].user);
    // The device is stored as it was sent at login, so the app and the service hold the same
    // description.
    EXPECT_EQ(AdapterLocal::Load<Device>(), login.Device);
    EXPECT_TRUE(console.contains(QStringLiteral("---------- Check User Details sync ended -------------")));

    // The stored token is good for the next request.
    newSync();
    wait(sync->DownloadUser(true));
    EXPECT_FALSE(api->result);
}

// Covers the two ends of the sequence: a refusal at the first request, and a failure at the third
// when the token and company have already arrived. Neither may leave anything in the store.
TEST_F(SyncAccountTest, ARefusedOrHalfFinishedRegistrationStoresNothing) {
    auto outcome = wait(sync->RegisterDevice(email, QStringLiteral("wrong")));
    EXPECT_EQ(outcome.outcome, Registration::Outcome::Refused);
    EXPECT_EQ(outcome.message, QStringLiteral("The e-mail address or password is not correct."));
    // A refused login is a proper answer and not a transport error, so api->result stays empty and
    // only the outcome tells the caller what happened.
    EXPECT_FALSE(api->result);
    // The company and user are not asked for once the login is refused.
    EXPECT_EQ(service->requests().size(), 1);
    EXPECT_TRUE(nothingStored());

    // Failing the last request is the hardest case: a token or company saved as soon as it arrived
    // would be found by nothingStored below.
    fault("Users/GetUserByEmail=500");
    outcome = wait(sync->RegisterDevice(email, password));
    EXPECT_EQ(outcome.outcome, Registration::Outcome::Failed);
    EXPECT_TRUE(api->result);
    EXPECT_TRUE(nothingStored());
    // The list is not cleared between the two attempts, so they raise one dialog between them. The
    // refusal's text is handed back in the outcome's message for the caller to show.
    EXPECT_EQ(kit.dialogs.size(), 1);

}

// An empty answer to any of the three registration requests is no registration: it is told as a
// failed answer is, instead of ending the spinner without a word.
TEST_F(SyncAccountTest, AnEmptyRegistrationAnswerIsToldAsAFailedOne) {
    // Each pass stops one step further on: at the login, then with a token in hand, then with a
    // token and a company in hand.
    for (const char* route : {"Security/ManagerAppLogin", "Companies/GetCompanyDetailsForApp", "Users/GetUserByEmail"}) {
        SCOPED_TRACE(route);
        service->clearFaults();
        service->addFault(demo::Fault{QLatin1String(route), demo::FaultKind::EmptyBody});
        kit.dialogs.clear();
        // The transport keeps its last error here. Left from the pass before, it would satisfy the
        // check at the end of this pass even if no new error had been recorded.
        api->result.reset();
        const auto outcome = wait(sync->RegisterDevice(email, password));
        EXPECT_EQ(outcome.outcome, Registration::Outcome::Failed);
        EXPECT_TRUE(nothingStored());
        ASSERT_EQ(kit.dialogs.size(), 1);
        EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Connection to Servers"));
        // The alert names the part of the route before the slash: "Security/ManagerAppLogin" gives
        // "Security", so the text begins "An error occurred while trying to Download Security".
        const QString name = QString::fromLatin1(route).section(QLatin1Char('/'), 0, 0);
        EXPECT_TRUE(kit.dialogs[0].body.startsWith(QStringLiteral("An error occurred while trying to Download ") + name))
            << kit.dialogs[0].body.toStdString();
        ASSERT_TRUE(api->result);
        // The error is written to the store too, and must be the same one the transport holds.
        EXPECT_EQ(AdapterLocal::Load<Result>(), api->result);
    }
}

// Makes three calls in a row on the same stored user: consent given, consent withdrawn, then a
// call whose first request fails. Each one starts from what the call before it left in the store.
TEST_F(SyncAccountTest, TermsAndConsentAreSentAndRecordedOnTheStoredUser) {
    registerManager();
    wait(sync->UpdateTermsAndMarketingConsent(true));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(
        paths(),
        (QStringList{QStringLiteral("/main/api/Users/UserHasAgreedToLatestTermsOfService"),
                     QStringLiteral("/main/api/Users/UpdateUserPreferenceForCorvaneMarketingContent/True")}));
    // The paths above contain no user download, so the date and the consent found here were set on
    // the device's own copy once the requests had succeeded.
    const auto user = AdapterLocal::Load<User>();
    ASSERT_TRUE(user && user->CorvaneAcceptedDate);
    EXPECT_TRUE(user->CorvaneMarketingContentConsent);
    // The date comes from the clock during the call, so it is compared to within a minute in
    // either direction instead of exactly.
    EXPECT_LT(std::abs(user->CorvaneAcceptedDate->toQDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_FALSE(kit.spinnerShown);

    wait(sync->UpdateTermsAndMarketingConsent(false));
    // The choice is the last part of the URL and is written with a capital letter, "True" or
    // "False".
    EXPECT_TRUE(service->requests().last().path.endsWith(QLatin1String("/False")));
    EXPECT_FALSE(AdapterLocal::Load<User>()->CorvaneMarketingContentConsent);

    // A refused first request sends nothing more and changes nothing.
    service->clearRequests();
    // The call before left the consent false, so asking for true now makes a wrongly stored change
    // visible. With consent already true, the check below could not tell the difference.
    fault("Users/UserHasAgreedToLatestTermsOfService=500");
    wait(sync->UpdateTermsAndMarketingConsent(true));
    EXPECT_EQ(service->requests().size(), 1);
    EXPECT_FALSE(AdapterLocal::Load<User>()->CorvaneMarketingContentConsent);
    EXPECT_FALSE(kit.spinnerShown);
}

// The "regsync" entry marks a registration sync that has not finished. It has to survive a
// failure, so that a later launch can tell that the work is still to be done.
TEST_F(SyncAccountTest, TheRegistrationSyncFlagStaysUntilTheSyncSucceeds) {
    registerManager();
    // One failing request inside the sync is enough to leave the whole of it unfinished.
    fault("Companies/GetReportsForReportSectionPost=500");
    wait(sync->regSync());
    EXPECT_TRUE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
    EXPECT_FALSE(kit.spinnerShown);
    EXPECT_FALSE(console.contains(QStringLiteral("---------- Sync Finished -------------")));

    service->clearFaults();
    EXPECT_TRUE(wait(sync->regSync()).ok());
    // Entry gives the stored text, so this shows that "false" was really written and that the
    // entry was not just removed.
    EXPECT_EQ(AdapterLocal::Entry(QStringLiteral("regsync")), QStringLiteral("false"));
    // This is the list whose request failed the first time, so the second run did that step again.
    EXPECT_TRUE(sync->lookups.companyreports);
    EXPECT_TRUE(console.contains(QStringLiteral("---------- Sync Finished -------------")));
}

// The notice is raised by the settings download, so the same call is made three times: twice in
// one run and once in a new one.
TEST_F(SyncAccountTest, SettingsAreStoredAndAnOlderAppIsToldOncePerRun) {
    registerManager();
    setMinimumVersion(QStringLiteral("1.10"));
    QStringList opened;
    // Catches the link the notice would open, so the test can compare it and nothing is launched.
    sync->openUrl = [&](const QString& url) { opened.append(url); };
    wait(sync->DownloadSettings());
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Users/GetSettings"));
    EXPECT_EQ(AdapterFs::Load<Settings>(false), service->api().data().serverSettings);
    ASSERT_EQ(kit.dialogs.size(), 1);
    const auto& notice = kit.dialogs[0];
    EXPECT_TRUE(notice.confirmation);
    EXPECT_EQ(notice.title, QStringLiteral("New Version of Kelvarolead available!"));
    EXPECT_EQ(notice.body, service->settings().minAppVersionMessage);
    EXPECT_EQ(notice.icon, DialogIcon::Info);
    EXPECT_EQ(notice.affirmativeText, QStringLiteral("Update now"));
    EXPECT_EQ(notice.dismissiveText, QStringLiteral("Remind me later"));
    kit.Affirm();
    EXPECT_EQ(opened, QStringList{QStringLiteral("market://details?id=com.corvane.kelvarolead")});

    wait(sync->DownloadSettings()); // the start menu opens again in the same run
    // The list keeps dialogs that were already closed, so a count of one means the second download
    // raised no notice. The memory of having told the user lies in the Sync object, which is why
    // newSync brings the notice back.
    EXPECT_EQ(kit.dialogs.size(), 1);
    newSync(); // a new run
    wait(sync->DownloadSettings());
    EXPECT_EQ(kit.dialogs.size(), 2);
}

TEST_F(SyncAccountTest, TheVersionCheckComparesPartByPart) {
    struct Case {
        const char* minimum;
        const char* app;
        bool notice;
    };
    // Parts are compared as numbers from the left, and the first difference decides. For "2.10.0"
    // against "2.9.5" the 2s are equal and 10 is above 9, so there is a notice, though as text
    // "10" sorts before "9". Parts that only one side has do not count: "2.1.1" against "2.1"
    // gives none. Neither does a part that is not a number, as in "1.x", nor an empty minimum.
    const Case cases[] = {{"2.10.0", "2.9.5", true}, {"2.1", "2.1.7", false}, {"1.4.2", "1.4.2", false},
                          {"3", "2.9", true},        {"2.1.1", "2.1", false}, {"1.x", "1.0", false},
                          {"1.0", "2.0", false},     {"", "1.0", false}};
    for (const Case& c : cases) {
        // A notice is given once per run, so without a new Sync the first case with a notice would
        // silence those after it.
        newSync();
        kit.dialogs.clear();
        platform.appVersion = QLatin1String(c.app);
        Settings settings;
        settings.append(Setting{QStringLiteral("ManagerAppMinVersion"), QLatin1String(c.minimum)});
        settings.append(
            Setting{QStringLiteral("ManagerAppMinVersionMessage"), QStringLiteral("Please update.")});
        sync->CheckAppVersion(settings);
        EXPECT_EQ(kit.dialogs.size(), c.notice ? 1 : 0) << c.minimum << " against " << c.app;
        // The flag is set exactly when the notice was shown, and stays false for a version that is
        // new enough.
        EXPECT_EQ(sync->StartNewVersionCheck, c.notice);
    }
    // Without the notice text nothing is shown.
    newSync();
    platform.appVersion = QStringLiteral("1.0");
    // A minimum of 9 against version 1.0 would call for a notice, so the missing message entry is
    // the only thing that holds it back.
    sync->CheckAppVersion(
        Settings(QList<Setting>{Setting{QStringLiteral("ManagerAppMinVersion"), QStringLiteral("9")}}));
    // No settings at all, as opposed to a list without the right entries, must be accepted quietly
    // too.
    sync->CheckAppVersion(std::nullopt);
    EXPECT_TRUE(kit.dialogs.isEmpty());
}

// The company's status decides which base later requests go to, and its names are the words the
// app shows. Both must change as soon as the download is done, without a new transport.
TEST_F(SyncAccountTest, TheCompanyDownloadStoresTheCompanyAndItsWords) {
    registerManager();
    // Edited as a copy and put back into the service, so the same value serves as the expected one
    // below. The device still holds the unchanged company that registerManager stored.
    Company company = service->api().data().company;
    company.Status = qint16(CompanyStatus::Custom);
    company.CompanySiteName = QStringLiteral("Depot");
    service->api().data().company = company;
    wait(sync->LoadCompany());
    ASSERT_FALSE(api->result);
    EXPECT_EQ(sync->status, CompanyStatus::Custom);
    EXPECT_EQ(AdapterFs::Load<Company>(company.ID), company);
    EXPECT_EQ(globals.SiteName, QStringLiteral("Depot"));
    EXPECT_EQ(globals.ProjectName, company.CompanyProjectName);
    EXPECT_EQ(console, (QStringList{QStringLiteral("---------- Loading Company -------------"),
                                    QStringLiteral("---------- Done -------------")}));
    // The next request follows the new status.
    wait(sync->LoadUsers());
    EXPECT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/alt/")));
}

TEST_F(SyncAccountTest, ThePasswordLinkCarriesTheEscapedAddress) {
    // There is no registerManager before this: someone who forgot the password has no stored
    // token, and the request has to work without one.
    wait(sync->SendNewPasswordLink(QStringLiteral("first.last@mail.example.com")));
    ASSERT_FALSE(api->result);
    // Each dot in the address becomes two underscores and "@" becomes "%40", so "first.last@mail"
    // ends up as "first__last%40mail" in the path.
    EXPECT_EQ(service->requests().last().path,
              QStringLiteral("/main/api/Users/SendNewPasswordLink/first__last%40mail__example__com"));
    EXPECT_EQ(service->requests().last().body, json::write(sync->GetDeviceInfo()));
    EXPECT_TRUE(sync->ResetPassordComplete);

    fault("Users/SendNewPasswordLink=500");
    wait(sync->SendNewPasswordLink(QStringLiteral("first.last@mail.example.com")));
    // The flag was true after the first call, so a failure has to clear it; otherwise a screen
    // would report the earlier success again.
    EXPECT_FALSE(sync->ResetPassordComplete);
    EXPECT_FALSE(kit.spinnerShown);
}

TEST_F(SyncAccountTest, TheUserDownloadStoresTheUser) {
    registerManager();
    // Only the service's copy is changed. The store still has the old first name from
    // registerManager, so finding the new one there proves that the download replaced it.
    User changed = service->api().data().users[0].user;
    changed.FirstName = QStringLiteral("Morgana");
    service->api().data().users[0].user = changed;
    wait(sync->DownloadUser(true));
    ASSERT_FALSE(api->result);
    EXPECT_EQ(service->requests().last().path, QStringLiteral("/main/api/Users/GetUserForApp/"));
    EXPECT_EQ(service->requests().last().body, "{}");
    EXPECT_EQ(AdapterLocal::Load<User>(), changed);
    EXPECT_FALSE(kit.spinnerShown);
}

// The service must forget the token first. If the local data went first and the request then
// failed, the device would have lost its token while the service still accepted it.
TEST_F(SyncAccountTest, AUserResetClearsTheTokenOnTheServiceBeforeAnythingLocal) {
    registerManager();
    ASSERT_TRUE(
        AdapterFs::WriteBytes(AdapterFs::DataPath() + QStringLiteral("/Saved PDF/old.pdf"), "%PDF").ok());
    // A lookup set to an empty list still counts as loaded. The checks below therefore see whether
    // the reset dropped the lookup, not whether it had any rows.
    sync->lookups.tags.Set(QList<Tag>{}, true);
    sync->lookups.teams.Set(QList<Team>{}, true);
    sync->lookups.users.Set(QList<User>{}, true);
    sync->lookups.companyreports.Set(QList<CompanyReport>{}, true);
    globals.FilterTags = QStringLiteral("Urgent");
    globals.FilterSite = QStringLiteral("kept");
    globals.Request.UserID = QStringLiteral("someone");

    // Unreachable or refused: the device stays registered with all its data.
    platform.networkReachable = false;
    // Offline the reset gives up and returns false, which tells the caller that the account is
    // still in place.
    EXPECT_FALSE(wait(sync->ClearAuthTokenServerAndRemoveUserData()));
    platform.networkReachable = true;
    fault("Security/ClearAuthTokenManagerApp=500");
    EXPECT_FALSE(wait(sync->ClearAuthTokenServerAndRemoveUserData()));
    EXPECT_TRUE(AdapterLocal::Load<AuthToken>());
    EXPECT_FALSE(AdapterFs::Dir<Company>().isEmpty());
    EXPECT_TRUE(sync->lookups.tags);
    EXPECT_EQ(globals.FilterTags, QStringLiteral("Urgent"));

    service->clearFaults();
    service->clearRequests();
    kit.dialogOpen = true; // the error alert is still up: the reset waits for it
    // Fires from the event loop that wait runs. A reset that did not wait for the alert could
    // finish with it still open, and the check on dialogOpen would then fail.
    QTimer::singleShot(300, [this] { kit.Dismiss(); });
    EXPECT_TRUE(wait(sync->ClearAuthTokenServerAndRemoveUserData()));
    EXPECT_FALSE(kit.dialogOpen);
    ASSERT_EQ(service->requests().size(), 1);
    EXPECT_EQ(service->requests()[0].path, QStringLiteral("/alt/api/Security/ClearAuthTokenManagerApp"));
    Device device;
    device.Id = platform.uniqueId;
    // The body names the device by its id alone and leaves the other fields at their defaults.
    EXPECT_EQ(service->requests()[0].body, json::write(device));

    EXPECT_FALSE(sync->lookups.tags || sync->lookups.teams || sync->lookups.users || sync->lookups.companyreports);
    EXPECT_TRUE(globals.FilterTags.isEmpty());
    EXPECT_TRUE(globals.FilterSite.isEmpty()); // the whole filter goes with the user
    EXPECT_EQ(globals.Request.UserID, QString());
    EXPECT_EQ(globals.Request.Value, Values::Job); // "Expected start", as a reset filter shows
    EXPECT_EQ(globals.Request.DateFrom, dayText(QDate::currentDate()));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_TRUE(AdapterLocal::Load<User>()); // the wipe leaves the user entry
    EXPECT_TRUE(AdapterFs::Dir<Company>().isEmpty());
    EXPECT_FALSE(AdapterFs::Exists(AdapterFs::DataPath() + QStringLiteral("/Saved PDF/old.pdf")));

    // The service no longer takes the old token.
    wait(api->WebRequestSend([&] {
        // Built by hand with the fixture's copy of the token, because the store no longer has one
        // to send. The error recorded afterwards shows that the service refuses it.
        AdapterOnlineOptions o;
        o.RouteName = QStringLiteral("Users");
        o.RouteAction = QStringLiteral("GetUserForApp");
        o.Token = token;
        return o;
    }()));
    EXPECT_TRUE(api->result);
}

// The transport keeps the user and company it has loaded, so a reset has to empty those as well as
// the store. Otherwise requests after a new registration would still carry the old user and go to
// the old company's base.
TEST_F(SyncAccountTest, AfterAResetTheTransportKnowsOnlyTheNewRegistration) {
    registerManager();
    // The transport has taken up the account on the device: another user, a company of the
    // default status.
    User earlier = service->api().data().users[0].user;
    // A fresh id makes the earlier user differ from the manager who registers later, so the
    // User-Agent header tells which of the two the transport has in mind.
    earlier.ID = QUuid::createUuid();
    ASSERT_TRUE(AdapterLocal::Save(earlier).ok());
    wait(sync->DownloadSettings());
    // Confirms that the transport really holds the earlier account. Without that, the checks after
    // the reset would pass with nothing to forget.
    ASSERT_TRUE(service->requests().last().header("User-Agent").contains(earlier.ID.toString(QUuid::WithoutBraces).toUtf8()));
    ASSERT_TRUE(service->requests().last().path.startsWith(QStringLiteral("/main/")));

    ASSERT_TRUE(dismissingDialogs(sync->ClearAuthTokenServerAndRemoveUserData()));
    EXPECT_FALSE(api->user || api->company);

    // The new registration's company is of the custom status, served by the alternative base.
    service->api().data().company.Status = qint16(CompanyStatus::Custom);
    ASSERT_EQ(wait(sync->RegisterDevice(email, password)).outcome, Registration::Outcome::Registered);
    wait(sync->DownloadSettings());
    const auto& last = service->requests().last();
    EXPECT_TRUE(last.path.startsWith(QStringLiteral("/alt/"))) << last.path.toStdString();
    EXPECT_TRUE(last.header("User-Agent").contains(managerId().toUtf8())) << last.header("User-Agent").toStdString();
    EXPECT_FALSE(api->result);
}

// The dashboard's reset (no server call) with a token the store cannot remove.
TEST_F(SyncAccountTest, AResetWhoseTokenStaysSaysSoAndLeavesTheNextLaunchCoherent) {
    // Two rules are checked for each case: the user may register again only if the next launch can
    // be told to wipe, and the files go only in that same case. With just the token stuck, the
    // flag is stored and the files go; with every write stopped, the reset is refused and the
    // files stay.
    const struct {
        const char* name;
        BrokenWrites::Part broken;
        bool mayRegister;
        const char* title;
        bool filesGone;
    } cases[] = {
        {"the next launch can be told to wipe", BrokenWrites::Token, true, "Reset not finished", true},
        {"nothing can be written", BrokenWrites::All, false, "Reset failed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registerManager();
        // Starts each pass from a stored false, since the first pass leaves true behind. A true
        // found at the end was then written by the reset of this pass.
        ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
        kit.dialogs.clear();
        bool mayRegister = false;
        {
            // Writes are stopped only inside this block. They must work again before the next
            // pass, which begins by storing a token, user and company.
            BrokenWrites broken(store->root(), c.broken);
            // If the writes cannot be stopped, the reset would simply succeed and the case would
            // mean nothing, so the test is skipped instead of failed.
            if (!broken.ok()) GTEST_SKIP() << "cannot stop the store's writes here";
            mayRegister = dismissingDialogs(sync->RemoveUserData());
        }
        EXPECT_EQ(mayRegister, c.mayRegister);
        ASSERT_EQ(kit.dialogs.size(), 1);
        EXPECT_EQ(kit.dialogs[0].title, QLatin1String(c.title));
        // The alert has to name the entry that could not be removed.
        EXPECT_TRUE(kit.dialogs[0].body.contains(QStringLiteral("authtoken"))) << kit.dialogs[0].body.toStdString();
        EXPECT_EQ(AdapterFs::Dir<Company>().isEmpty(), c.filesGone);
        EXPECT_TRUE(AdapterLocal::Load<AuthToken>()); // the token is still there
        // Files gone with the token kept: every launch wipes and registers again until one succeeds.
        EXPECT_EQ(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")), c.filesGone);
    }
}

// A sync can do all its requests and still fail to store that it is finished. The flag then stays
// true and the next launch registers again, so the user must be told why; if the flag was never
// stored, there is nothing to explain.
TEST_F(SyncAccountTest, ARegistrationSyncWhoseEndCannotBeStoredSaysWhyTheNextLaunchRegisters) {
    const struct {
        const char* name;
        bool flagSet; // the start of the sync could still be stored
    } cases[] = {{"broken during the sync", true}, {"broken from the start", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registerManager();
        ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
        kit.dialogs.clear();
        std::unique_ptr<BrokenWrites> broken;
        const auto breakWrites = [&] { broken = std::make_unique<BrokenWrites>(store->root(), BrokenWrites::All); };
        // Stopping writes before the sync begins keeps the flag at the false stored above, so the
        // next launch sees no unfinished sync.
        if (!c.flagSet) breakWrites();
        if (broken && !broken->ok()) GTEST_SKIP() << "cannot stop the store's writes here";
        // The first request to arrive marks a moment when the sync has stored its flag but not yet
        // finished. Breaking the writes there leaves true in the store; the test on broken makes
        // it happen once.
        const auto connection = QObject::connect(service.get(), &demo::DemoService::requestReceived, [&] {
            if (!broken) breakWrites();
        });
        wait(sync->regSync());
        // Must come before the writes are restored: with broken empty again, a further request
        // would stop them once more. The handler also refers to variables of this pass.
        QObject::disconnect(connection);
        broken.reset();
        // The requests all went well, so the alert below comes from the store and not from the
        // connection.
        EXPECT_FALSE(api->result);
        // The flag as the next launch reads it, and the reason the user was given.
        EXPECT_EQ(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")), c.flagSet);
        ASSERT_EQ(kit.dialogs.size(), c.flagSet ? 1 : 0);
        if (c.flagSet) {
            EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Registration not saved"));
        }
    }
}
