// The start menu: the launch paths, its opening downloads, the terms panel, the version notice and
// the user reset.
#include "demo/Faults.h"
#include "ShellFixture.h"

#include "testing/QtPrinters.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "screens/start/SelectorForm.h"
#include "shell/IfNoLocalUserRegister.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/RecordStore.h"
#include "storage/UserData.h"
#include "testing/StoreWrites.h"

#include <QDirIterator>

namespace kelvaro::testing {
namespace {

// Runs the start menu against a demo service and a widget kit that records its dialogs, both
// supplied by ShellTest. A typical test puts the stored user, token and flags in some state, opens
// a scene alone, then judges the outcome by the open scenes, the recorded dialogs, the service's
// requests and the files left in the store. The list built here covers files at any depth, so
// empty means that nothing was written or that a wipe went through. Tests that need the menu to
// stay open call registerManager first, because a launch without a token ends at registration.
QStringList dataFiles() {
    QStringList files;
    QDirIterator it(RecordStore::DataPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

class StartMenu : public ShellTest {
protected:
    // Opens the menu and waits until its downloads are over. A launch that ends elsewhere may
    // leave no form to return, so a test that goes on to use the pointer asserts it first. A wait
    // that times out is recorded as a failure, but the menu is still returned.
    SelectorForm* openStartMenu() {
        scenes().OpenAlone(scene::Selector);
        auto* menu = form<SelectorForm>(scene::Selector);
        if (menu) {
            EXPECT_TRUE(waitUntil([menu] { return !menu->loading(); }));
        }
        return menu;
    }
    // Counts over the service's whole record by the end of the path, so a text that stops short of
    // the path's last part finds nothing. Tests interested only in later requests clear the record
    // or compare with a higher total.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const auto& r : service->requests())
            if (r.path.endsWith(path)) ++n;
        return n;
    }
};

TEST_F(StartMenu, NewDeviceGoesToRegistrationAndWritesNothing) {
    scenes().OpenAlone(scene::Selector);
    // Checked with no wait in between: the move to registration has to happen within OpenAlone.
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Registration}));
    EXPECT_TRUE(dataFiles().isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(StartMenu, UnfinishedRegistrationSyncWipesAndRegistersOnceNoDialogIsShown) {
    registerManager();
    // A set "regsync" flag outweighs the stored token: the launch wipes the files and the token
    // instead of opening the menu, while the locally stored user stays.
    ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), true).ok());
    kit.Alert(QStringLiteral("Earlier notice"), QStringLiteral("Notice"), DialogIcon::None);

    scenes().OpenAlone(scene::Selector);
    EXPECT_TRUE(waitUntil([] { return dataFiles().isEmpty(); }));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_TRUE(AdapterLocal::Load<User>());
    // This wait is meant to run out: for 300 ms the earlier notice must hold registration back,
    // although the wipe is already done.
    EXPECT_FALSE(waitUntil([&] { return scenes().Top() == scene::Registration; }, 300));
    kit.Dismiss();
    EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(StartMenu, UserWithoutTokenIsCopiedThenRegisters) {
    const User user = service->api().data().users[0].user;
    ASSERT_TRUE(AdapterLocal::Save(user).ok());
    scenes().OpenAlone(scene::Selector);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Registration}));
    // The user was saved only through AdapterLocal, so a file at the path built from its ID shows
    // that the launch made the copy.
    EXPECT_TRUE(AdapterFs::Exists(AdapterFs::BuildPathFromType<User>(user.ID)));
}

TEST_F(StartMenu, RegisteredDeviceDownloadsNamingUserAndSettings) {
    registerManager();
    SelectorForm* menu = openStartMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Selector}));
    EXPECT_EQ(manager().txtHeader(), QStringLiteral("Morgan Demo"));
    EXPECT_EQ(manager().txtSubtitle(), service->settings().email);
    EXPECT_FALSE(manager().navEnabled());
    EXPECT_FALSE(manager().navShown());
    EXPECT_TRUE(services.statusBarTranslucent);
    EXPECT_EQ(services.navigationBarArgb, 0xFFEEEEEEu);
    EXPECT_EQ(SelectorForm::token->UserID, token.UserID);

    EXPECT_FALSE(globals.SiteName.isEmpty());
    EXPECT_FALSE(globals.OperatorName.isEmpty());
    EXPECT_EQ(requestsTo(QStringLiteral("Users/GetUserForApp/")), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("Users/GetSettings")), 1);
    EXPECT_TRUE(AdapterFs::Load<Settings>(false));
    EXPECT_FALSE(kit.spinnerShown);
    EXPECT_TRUE(kit.dialogs.isEmpty());

    // Known naming words: only the settings are fetched again.
    scenes().OpenAlone(scene::Selector);
    // OpenAlone does not wait for the downloads, so the second settings request is awaited before
    // the other count is read; otherwise that count could pass merely by being early.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(QStringLiteral("Users/GetSettings")) == 2; }));
    EXPECT_EQ(requestsTo(QStringLiteral("Users/GetUserForApp/")), 1);
}

TEST_F(StartMenu, AScreenCarryingTheTokenCheckRegistersAfterAWipe) {
    registerManager();
    scenes().OpenAlone(scene::Home);
    IfNoLocalUserRegister check(*shell);
    // QML calls componentComplete once an object is fully built; calling it by hand does the same
    // for a check made in C++.
    check.componentComplete();
    EXPECT_FALSE(waitUntil([&] { return scenes().Top() == scene::Registration; }, 100)); // token stored

    ASSERT_EQ(wait(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    IfNoLocalUserRegister carried(*shell);
    carried.componentComplete();
    EXPECT_EQ(scenes().Top(), scene::Home); // not while its screen is being made
    EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
}

TEST_F(StartMenu, DrawerNameCasing) {
    // Each part gets a capital first letter and small letters after it, and the two are joined by
    // one space even if a part is empty. So "anna" with no last name keeps a trailing space, and
    // "o'NEIL" becomes "O'neil", with no new capital after the apostrophe.
    EXPECT_EQ(SelectorForm::DrawerName(QStringLiteral("aNNa"), QStringLiteral("SMITH")),
              QStringLiteral("Anna Smith"));
    EXPECT_EQ(SelectorForm::DrawerName(QStringLiteral("anna"), QStringLiteral("")), QStringLiteral("Anna "));
    EXPECT_EQ(SelectorForm::DrawerName(QString(), QStringLiteral("o'NEIL")), QStringLiteral(" O'neil"));

    registerManager();
    User user = *AdapterLocal::Load<User>();
    user.FirstName = QStringLiteral("aNNa");
    user.LastName = QStringLiteral("SMITH");
    ASSERT_TRUE(AdapterLocal::Save(user).ok());
    scenes().OpenAlone(scene::Selector);
    // Read straight after opening, so the name comes from the stored user and not from a download.
    EXPECT_EQ(manager().txtHeader(), QStringLiteral("Anna Smith"));
}

TEST_F(StartMenu, TermsPanelForAUserWithoutAcceptance) {
    registerManager();
    SelectorForm* menu = openStartMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->termsShown()); // the demo manager has not accepted this app's terms
    EXPECT_FALSE(menu->agreeEnabled());
    menu->setTermsOfService(true);
    EXPECT_TRUE(menu->agreeEnabled());
    menu->setTermsOfService(false);
    EXPECT_FALSE(menu->agreeEnabled());

    menu->setTermsOfService(true);
    menu->setMarketing(true);
    // A consent the service does not take keeps the panel up for another try.
    service->addFault(*demo::parseFault(QStringLiteral("Users/UserHasAgreedToLatestTermsOfService=500")));
    wait(menu->AgreeAndContinue());
    EXPECT_TRUE(menu->termsShown());
    // The acceptance date is stored only once the service has taken the consent, so a refused try
    // leaves no local trace of it.
    EXPECT_FALSE(AdapterLocal::Load<User>()->CorvaneAcceptedDate);
    service->clearFaults();
    wait(menu->AgreeAndContinue());
    EXPECT_FALSE(menu->termsShown());
    const auto stored = AdapterLocal::Load<User>();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->CorvaneAcceptedDate);
    EXPECT_TRUE(stored->CorvaneMarketingContentConsent);
    // One request over both tries: the refused one ended before the marketing choice was sent.
    EXPECT_EQ(requestsTo(QStringLiteral("UpdateUserPreferenceForCorvaneMarketingContent/True")), 1);

    menu->OnClickTermsOfService();
    menu->OnClickPrivacyPolicy();
    EXPECT_EQ(services.openedUrls,
              QStringList({AppConfig::Current().WebSite + QStringLiteral("/terms-conditions/"),
                           AppConfig::Current().WebSite + QStringLiteral("/privacy-policy/")}));
}

TEST_F(StartMenu, VersionNoticeOncePerRun) {
    auto settings = testDemoSettings();
    // The versions must be compared part by part as numbers: 10 is above 4, whereas as text
    // "1.10.0" sorts before "1.4.2" and no notice would appear.
    settings.minAppVersion = QStringLiteral("1.10.0"); // the app is 1.4.2
    startService(settings);
    registerManager();
    openStartMenu();
    openStartMenu();
    int notices = 0;
    for (const auto& d : kit.dialogs)
        if (d.title == QStringLiteral("New Version of Kelvarolead available!")) {
            ++notices;
            EXPECT_EQ(d.affirmativeText, QStringLiteral("Update now"));
            EXPECT_EQ(d.dismissiveText, QStringLiteral("Remind me later"));
            EXPECT_EQ(d.icon, DialogIcon::Info);
        }
    EXPECT_EQ(notices, 1);
    // Both openings fetched the settings, so the second had the same minimum version at hand and
    // still stayed quiet.
    EXPECT_EQ(requestsTo(QStringLiteral("Users/GetSettings")), 2);

    // A new run shows it again.
    kit.dialogs.clear();
    // A new shell counts as a new run, while the registration in the store carries over.
    makeShell();
    openStartMenu();
    ASSERT_EQ(kit.dialogs.size(), 1);
    kit.Affirm();
    EXPECT_EQ(services.openedUrls,
              QStringList({QStringLiteral("market://details?id=com.corvane.kelvarolead")}));
}

TEST_F(StartMenu, AreaButtonsSetTheFilterKind) {
    registerManager();
    globals.SiteName = globals.OperatorName = QStringLiteral("known");
    const QList<std::tuple<void (SelectorForm::*)(), FilterListType, QString, bool>> areas = {
        {&SelectorForm::OnClickJobs, FilterListType::Normal, scene::Home, true},
        {&SelectorForm::OnClickAnalytics, FilterListType::Normal, scene::Analytics, false},
        {&SelectorForm::OnClickItems, FilterListType::Holding, scene::Items, false},
    };
    for (const auto& [button, kind, area, navShown] : areas) {
        SCOPED_TRACE(area.toStdString());
        SelectorForm* menu = openStartMenu();
        ASSERT_TRUE(menu);
        // A kind that no row expects, so a button that leaves the filter alone fails the check.
        globals.filterListType = FilterListType::Transaction;
        (menu->*button)();
        EXPECT_EQ(globals.filterListType, kind);
        EXPECT_EQ(scenes().OpenScenes(), QStringList({area}));
        EXPECT_TRUE(manager().navEnabled());
        EXPECT_EQ(manager().navShown(), navShown);
    }
}

TEST_F(StartMenu, UserResetWithoutTheServerCall) {
    registerManager();
    globals.SiteName = globals.OperatorName = QStringLiteral("known");
    SelectorForm* menu = openStartMenu();
    ASSERT_TRUE(menu);
    // Drops the requests made by opening the menu, so the empty record at the end speaks for the
    // reset alone.
    service->clearRequests();

    menu->UserReset();
    ASSERT_EQ(kit.dialogs.size(), 1);
    // Refers into the kit's list, so its checks come before another dialog is added.
    const auto& asked = kit.dialogs.last();
    EXPECT_EQ(asked.title, QStringLiteral("Are you sure you wish to reset the User?"));
    EXPECT_EQ(asked.body, QStringLiteral("This will require you to register the device again."));
    EXPECT_EQ(asked.icon, DialogIcon::InfoOutline);
    EXPECT_EQ(asked.affirmativeText, QStringLiteral("YES"));
    EXPECT_EQ(asked.dismissiveText, QStringLiteral("NO"));
    kit.Dismiss(); // "NO"
    EXPECT_TRUE(AdapterLocal::Load<AuthToken>());

    menu->UserReset();
    kit.Affirm();
    EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    EXPECT_TRUE(dataFiles().isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(StartMenu, UserResetFromTheMenuKeepsEverythingWhenTheServiceIsUnreachable) {
    registerManager();
    scenes().OpenAlone(scene::Home);
    // From here on the service object is gone and must not be used, which is why the checks below
    // look only at dialogs, scenes and the store.
    service.reset(); // nobody listens any more
    manager().UserReset();
    ASSERT_EQ(kit.dialogs.size(), 1);
    kit.Affirm();
    ASSERT_TRUE(waitUntil([&] { return kit.dialogs.size() == 2; }));
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Connection to Servers"));
    EXPECT_TRUE(waitUntil([&] { return !kit.spinnerShown; }));
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home}));
    EXPECT_TRUE(AdapterLocal::Load<AuthToken>());
    EXPECT_FALSE(dataFiles().isEmpty());
}

TEST_F(StartMenu, UserResetFromTheMenuWithdrawsTheTokenThenRegisters) {
    registerManager();
    scenes().OpenAlone(scene::Home);
    manager().FilterMenuColors(3);
    manager().UserReset();
    kit.Affirm();
    ASSERT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
    // Unlike the menu screen's own reset, which sends nothing, this one asks the service to drop
    // the token.
    EXPECT_EQ(requestsTo(QStringLiteral("Security/ClearAuthTokenManagerApp")), 1);
    EXPECT_FALSE(AdapterLocal::Load<AuthToken>());
    // The last value is alpha: 0x8A is 138 of 255, a little over half opaque.
    EXPECT_EQ(manager().menu()->at(0).color, QColor(0x00, 0x6B, 0xFF, 0x8A));
}

// The token must not outlive the files unnoticed: the user is told, and either registration opens
// with "regsync" set (the next launch wipes again) or nothing goes and the device stays registered.
TEST_F(StartMenu, AResetWhoseTokenStaysTellsTheUserAndLeavesTheNextLaunchCoherent) {
    // With only the token's writes broken, the files go, the token stays and the flag marks the
    // unfinished reset. With all writes broken the flag cannot be set either, so the files must be
    // kept and the user returned to Home.
    const struct {
        const char* name;
        BrokenWrites::Part broken;
        const char* title;
        QString after; // the screen once the alert is closed
    } cases[] = {
        {"the flag can be set", BrokenWrites::Token, "Reset not finished", scene::Registration},
        {"nothing can be written", BrokenWrites::All, "Reset failed", scene::Home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registerManager();
        // The first case leaves the flag set and the token removed, so each round registers again
        // and clears the flag before its shell is made.
        ASSERT_TRUE(AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok());
        makeShell();
        kit.dialogs.clear();
        scenes().OpenAlone(scene::Home);
        {
            // Writes fail only inside this block. They have to work again before the next launch,
            // which in the first case must be able to remove the token.
            BrokenWrites broken(store->root(), c.broken);
            // Skipping leaves the whole test, including the cases still to come.
            if (!broken.ok()) GTEST_SKIP() << "cannot stop the store's writes here";
            manager().ConfirmUserReset();
            kit.Affirm();
            // The recorded dialogs are the question and then the alert about its outcome.
            ASSERT_TRUE(waitUntil([&] { return kit.dialogs.size() == 2; }));
        }
        EXPECT_EQ(kit.dialogs.last().title, QLatin1String(c.title));
        EXPECT_FALSE(waitUntil([&] { return scenes().Top() != scene::Home; }, 200)); // not before it closes
        kit.Dismiss();
        EXPECT_TRUE(waitUntil([&] { return scenes().Top() == c.after; }));
        EXPECT_TRUE(AdapterLocal::Load<AuthToken>());

        // The next launch: the files are gone, so it must not take up the token that stayed.
        makeShell();
        scenes().OpenAlone(scene::Selector);
        if (c.after == scene::Registration) {
            EXPECT_TRUE(waitUntil([&] { return scenes().Top() == scene::Registration; }));
            EXPECT_FALSE(AdapterLocal::Load<AuthToken>()); // this time the wipe removed it
        } else {
            auto* menu = form<SelectorForm>(scene::Selector);
            ASSERT_TRUE(menu);
            EXPECT_TRUE(waitUntil([menu] { return !menu->loading(); }));
            EXPECT_FALSE(dataFiles().isEmpty());
        }
    }
}

} // namespace
} // namespace kelvaro::testing
