// The registration screen and the chooser, against the demo service.
#include "shell/ShellFixture.h"

#include "testing/QtPrinters.h"

#include "account/ExistingRegistrationForm.h"
#include "account/NewOrExistingForm.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "testing/StoreWrites.h"

namespace kelvaro::testing {
namespace {

// Drives the registration screen as a user would and lets a test check the outcome from outside
// the form: the requests the service received, the records left in the stores and the dialogs the
// kit recorded.
class Registration : public ShellTest {
protected:
    // The result can be null when the screen did not open, so the tests assert it before use.
    ExistingRegistrationForm* openRegistration() {
        scenes().OpenAlone(scene::Registration);
        return form<ExistingRegistrationForm>(scene::Registration);
    }
    // Types the log-in and presses the log-in button, waiting for the outcome.
    void logIn(ExistingRegistrationForm& reg, const QString& email, const QString& password) {
        reg.setTxtEmail(email);
        reg.setTxtPassword(password);
        wait(reg.Register());
    }
    // One record of the four is enough for true, so a test that expects false requires user,
    // token, device and company all to be absent.
    bool anythingStored() const {
        return AdapterLocal::Load<User>() || AdapterLocal::Load<AuthToken>() ||
               AdapterLocal::Load<Device>() || AdapterFs::Load<Company>();
    }
    // Matches any part of the path and counts over all the requests the service has kept, so a
    // test that sends twice sees the total, not the latest round.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const auto& r : service->requests())
            if (r.path.contains(path)) ++n;
        return n;
    }
    QString email() const { return service->settings().email; }
    QString password() const { return service->settings().password; }
};

TEST_F(Registration, OpeningHidesTheNavigationAndWelcomes) {
    // The navigation is switched on first; otherwise the checks below would pass even if opening
    // the screen did nothing to it.
    manager().ShowNav();
    manager().EnableNav(true);
    openRegistration();
    EXPECT_FALSE(manager().navShown());
    EXPECT_FALSE(manager().navEnabled());
    EXPECT_EQ(manager().txtHeader(), QStringLiteral("Welcome"));
    EXPECT_EQ(manager().txtSubtitle(), QStringLiteral("Kelvarolead"));
    EXPECT_EQ(globals.AnalyticsReturnScene, scene::Home);
}

TEST_F(Registration, ValidationComesBeforeAnyRequest) {
    // Each row spoils one field. The first three have a bad e-mail (a single letter before the @,
    // a plus sign, nothing at all), the last two a bad password (a hyphen, an accented letter).
    const struct {
        const char* email;
        const char* password;
        QString message;
    } rows[] = {
        {"a@kelvaro.demo", "Demo2016!", ExistingRegistrationForm::EmailRequired},
        {"manager+x@kelvaro.demo", "Demo2016!", ExistingRegistrationForm::EmailRequired},
        {"", "Demo2016!", ExistingRegistrationForm::EmailRequired},
        {"manager@kelvaro.demo", "Demo-2016", ExistingRegistrationForm::PasswordRequired},
        {"manager@kelvaro.demo", "Démo2016", ExistingRegistrationForm::PasswordRequired},
    };
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.email);
        logIn(*reg, QString::fromUtf8(row.email), QString::fromUtf8(row.password));
        EXPECT_EQ(reg->message(), row.message);
        EXPECT_FALSE(reg->spinner());
        EXPECT_FALSE(reg->termsShown());
    }
    // Checked once after the loop: a request from any row, or from opening the screen, would fail
    // it.
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(Registration, RefusedLogInShowsTheServicesReasonAndStoresNothing) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    // The address is the right one, so only the password can be the cause of the refusal.
    logIn(*reg, email(), QStringLiteral("wrong password"));
    EXPECT_EQ(reg->message(), QStringLiteral("The e-mail address or password is not correct."));
    EXPECT_FALSE(reg->spinner());
    EXPECT_TRUE(reg->formShown());
    EXPECT_FALSE(reg->termsShown());
    EXPECT_FALSE(anythingStored());
    EXPECT_TRUE(kit.dialogs.isEmpty()); // a refusal is no transport failure
}

// An error and an empty answer alike: the alert tells it, the spinner ends and the form stays.
TEST_F(Registration, FailedUserDownloadStoresNothingAndKeepsTheForm) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    // The service keeps its requests across both rounds, so the expected log-in count goes up: 1
    // after Http500, 2 after EmptyBody.
    int tries = 0;
    for (const demo::FaultKind kind : {demo::FaultKind::Http500, demo::FaultKind::EmptyBody}) {
        SCOPED_TRACE(demo::faultKindName(kind).toStdString());
        // Takes away the fault of the round before, so that the second round meets the empty body
        // and not the error 500 again.
        service->clearFaults();
        service->addFault({QStringLiteral("Users/GetUserByEmail"), kind});
        kit.dialogs.clear();
        logIn(*reg, email(), password());
        // The log-in itself gets through; the fault hits the user download that follows. Nothing
        // may be stored at that point, although the service has accepted the password.
        EXPECT_EQ(requestsTo(QStringLiteral("Security/ManagerAppLogin")), ++tries);
        EXPECT_FALSE(anythingStored());
        EXPECT_FALSE(reg->spinner());
        EXPECT_TRUE(reg->formShown());
        EXPECT_FALSE(reg->termsShown());
        EXPECT_EQ(reg->message(), QStringLiteral(""));
        ASSERT_EQ(kit.dialogs.size(), 1);
        EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Connection to Servers"));
        kit.Dismiss();
    }
}

TEST_F(Registration, TabsAreRemovedBeforeValidationAndSending) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    QString typedEmail = email(), typedPassword = password();
    // The e-mail gets its tab inside the text, after the third character, and the password at its
    // end, so trimming the ends alone would not pass.
    typedEmail.insert(3, QLatin1Char('\t'));
    typedPassword.append(QLatin1Char('\t'));
    logIn(*reg, typedEmail, typedPassword);
    EXPECT_TRUE(reg->termsShown());
    // JSON writes a tab as a backslash and a t, so those two characters are what a leaked tab
    // would look like in a body.
    for (const auto& r : service->requests())
        EXPECT_FALSE(r.body.contains("\\t")) << r.path.toStdString();
}

TEST_F(Registration, TermsThenFirstSyncThenTheStartMenu) {
    // A scene without a factory still counts as open, which the check of OpenScenes() at the end
    // relies on.
    host.factories.remove(scene::Selector); // only where registration goes, not what the menu does
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    logIn(*reg, email(), password());
    ASSERT_TRUE(reg->termsShown());
    EXPECT_FALSE(reg->formShown());
    // User and token are stored as soon as the log-in succeeds, before the terms are agreed to.
    // Cancelling the terms therefore has to remove them again.
    EXPECT_EQ(AdapterLocal::Load<User>()->Email, email());
    EXPECT_TRUE(AdapterLocal::Load<AuthToken>());

    EXPECT_FALSE(reg->agreeEnabled());
    wait(reg->AgreeAndContinue()); // not enabled: nothing happens
    EXPECT_EQ(requestsTo(QStringLiteral("UserHasAgreedToLatestTermsOfService")), 0);
    reg->setTermsOfService(true);
    EXPECT_TRUE(reg->agreeEnabled());
    // Ticking, unticking and ticking again shows that the button follows the box and does not just
    // stay enabled after the first tick.
    reg->setTermsOfService(false);
    EXPECT_FALSE(reg->agreeEnabled());
    reg->setTermsOfService(true);

    wait(reg->AgreeAndContinue());
    EXPECT_EQ(requestsTo(QStringLiteral("UserHasAgreedToLatestTermsOfService")), 1);
    // The marketing answer is the last part of the path. Nothing in this test gives consent, so
    // False is what must be sent.
    EXPECT_EQ(requestsTo(QStringLiteral("UpdateUserPreferenceForCorvaneMarketingContent/False")), 1);
    // The flag is clear after a first sync that worked; the next test finds it set after one that
    // failed.
    EXPECT_FALSE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Selector}));
    EXPECT_TRUE(manager().navShown());
    EXPECT_TRUE(manager().navEnabled());
}

TEST_F(Registration, AFailedFirstSyncSendsTheStartMenuBackToRegistration) {
    // Log-in and terms still succeed with this fault. One failing report request is enough to make
    // the first sync count as failed.
    service->addFault({QStringLiteral("Companies/GetReportsForReportSectionPost"), demo::FaultKind::Http500});
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    logIn(*reg, email(), password());
    reg->setTermsOfService(true);
    wait(reg->AgreeAndContinue());
    EXPECT_TRUE(AdapterLocal::LoadKey<bool>(QStringLiteral("regsync")));
    // The start menu opened, found the flag, wiped and waits for the failure's alert to go.
    EXPECT_TRUE(waitUntil([] { return !AdapterLocal::Load<AuthToken>(); }));
    // Must come before the wait below: the way back to registration opens only when the alert is
    // gone.
    kit.Dismiss();
    EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
}

TEST_F(Registration, CancellingTheTermsForgetsTheLogIn) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    logIn(*reg, email(), password());
    ASSERT_TRUE(reg->termsShown());
    // Ticked first, so that the disabled button after cancelling proves that the tick was cleared
    // too.
    reg->setTermsOfService(true);
    reg->CancelTermsOfUse();
    EXPECT_TRUE(waitUntil([] { return !AdapterLocal::Load<AuthToken>(); })); // the keychain answers later
    EXPECT_FALSE(reg->termsShown());
    EXPECT_TRUE(reg->formShown());
    EXPECT_FALSE(reg->agreeEnabled());
    EXPECT_FALSE(AdapterLocal::Load<User>());
    EXPECT_FALSE(AdapterLocal::Load<Device>());
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
}

TEST_F(Registration, ALogInTheDeviceCannotForgetIsToldToTheUser) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    logIn(*reg, email(), password());
    ASSERT_TRUE(reg->termsShown());
    {
        // The writes must stay blocked until the alert has come, because the forgetting goes on
        // after CancelTermsOfUse() returns. The end of the block makes the root writable again, so
        // that the temporary folder can be removed afterwards.
        BrokenWrites broken(store->root(), BrokenWrites::All);
        if (!broken.ok()) GTEST_SKIP() << "cannot stop the store's writes here";
        reg->CancelTermsOfUse();
        ASSERT_TRUE(waitUntil([&] { return !kit.dialogs.isEmpty(); }));
    }
    EXPECT_FALSE(reg->termsShown());
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Log-in not forgotten"));
    // The alert names the storage root, so the user can tell where the log-in was left.
    EXPECT_TRUE(kit.dialogs.last().body.contains(store->root())) << kit.dialogs.last().body.toStdString();
    EXPECT_TRUE(anythingStored()); // as the next launch will find it
}

TEST_F(Registration, PasswordResetAlerts) {
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    reg->setResetShown(true);

    // No address has been entered yet, so the screen must answer by itself and send nothing.
    wait(reg->ResendNewPassword());
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("No email"));
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("Please enter your email address."));
    EXPECT_TRUE(service->requests().isEmpty());

    reg->setTxtEmailNewPassword(QStringLiteral("first.last@kelvaro.demo"));
    wait(reg->ResendNewPassword());
    ASSERT_EQ(kit.dialogs.size(), 2);
    EXPECT_EQ(kit.dialogs[1].title, QStringLiteral("Password reset submitted"));
    EXPECT_EQ(
        kit.dialogs[1].body,
        QStringLiteral("We have sent you an email with further instructions to complete the reset process."));
    EXPECT_FALSE(reg->resetShown());
    EXPECT_EQ(requestsTo(QStringLiteral("SendNewPasswordLink/first__last%40kelvaro__demo")), 1);

    reg->setResetShown(true);
    service->addFault({QStringLiteral("Users/SendNewPasswordLink"), demo::FaultKind::Http500});
    wait(reg->ResendNewPassword());
    // The dialogs are not cleared in this test: one for the missing address, one for the reset
    // that worked and two for this failure make 4, and the new ones are at 2 and 3.
    ASSERT_EQ(kit.dialogs.size(), 4); // the transport's alert, then the screen's
    EXPECT_EQ(kit.dialogs[2].title, QStringLiteral("Connection to Servers"));
    EXPECT_EQ(kit.dialogs[3].title, QStringLiteral("Sorry, password reset failed"));
    // After a failure the reset panel stays open for another try; after the success above it was
    // closed.
    EXPECT_TRUE(reg->resetShown());
    for (const auto& d : kit.dialogs)
        EXPECT_EQ(d.icon, d.title == QStringLiteral("Connection to Servers") ? DialogIcon::InfoOutline
                                                                             : DialogIcon::None);
}

TEST_F(Registration, LinksOpenInTheBrowser) {
    // The terms and privacy pages are appended to WebSite, which ends in a slash here, while
    // GetStartedURL is opened as it stands.
    setConfig([](AppConfig& c) {
        c.WebSite = QStringLiteral("https://kelvaro.example/");
        c.GetStartedURL = QStringLiteral("https://kelvaro.example/get-started/");
    });
    ExistingRegistrationForm* reg = openRegistration();
    ASSERT_TRUE(reg);
    reg->OnClickTermsOfService();
    reg->OnClickPrivacyPolicy();
    reg->OnNoLoginClick();
    EXPECT_EQ(services.openedUrls, QStringList({QStringLiteral("https://kelvaro.example/terms-conditions/"),
                                                QStringLiteral("https://kelvaro.example/privacy-policy/"),
                                                QStringLiteral("https://kelvaro.example/get-started/")}));
    EXPECT_TRUE(kit.toasts.isEmpty());
    // No browser on the device: each link says so.
    services.handlersPresent = false;
    reg->OnClickTermsOfService();
    reg->OnClickPrivacyPolicy();
    reg->OnNoLoginClick();
    // Three equal toasts, one for each link; a single one would mean that two of the links failed
    // silently.
    EXPECT_EQ(kit.toasts, QStringList(3, QStringLiteral("No application can open this on this device.")));
}

TEST_F(Registration, Chooser) {
    scenes().OpenAlone(scene::NewOrExisting);
    auto* chooser = form<NewOrExistingForm>(scene::NewOrExisting);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->txtProductName(), QStringLiteral("Kelvarolead Registration"));
    chooser->NewUserClicked();
    // The list holds the new scene alone, so the chooser has closed itself on the way.
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::User}));
    scenes().OpenAlone(scene::NewOrExisting);
    // The form is looked up again because the first chooser went when the user scene opened, and
    // the old pointer must not be used.
    form<NewOrExistingForm>(scene::NewOrExisting)->ExistingUserClicked();
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Registration}));
}

} // namespace
} // namespace kelvaro::testing
