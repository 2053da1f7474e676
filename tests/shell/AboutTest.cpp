// The about screen and its last-error panel.
#include "ShellFixture.h"

#include "testing/QtPrinters.h"

#include "screens/about/AboutForm.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "shell/SceneManager.h"
#include "storage/AdapterLocal.h"

namespace kelvaro::testing {
namespace {

using About = ShellTest;

TEST_F(About, ShowsTheAppsFacts) {
    scenes().OpenAlone(scene::Home);
    manager().About();
    auto* about = form<AboutForm>(scene::About);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->txtCompany(), QStringLiteral("CORVANE"));
    EXPECT_EQ(about->txtVersion(), QStringLiteral("Version: 1.4.2"));
    EXPECT_EQ(about->txtEngineVersion(), QStringLiteral("Engine version: Qt 6.4"));
    EXPECT_EQ(about->txtServer(), QStringLiteral("Server: ") + service->mainUrl().toString());
    EXPECT_EQ(about->txtBundleId(), QStringLiteral("BId: com.corvane.kelvarolead"));
}

TEST_F(About, LastErrorDetailsAndBack) {
    scenes().OpenAlone(scene::Home);
    manager().About();
    auto* about = form<AboutForm>(scene::About);
    ASSERT_TRUE(about);

    // Nothing stored: empty texts.
    about->ViewLastErrorDetailsClick();
    auto* details = qobject_cast<ErrorDetailsForm*>(about->errorDetailsForm());
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->shown());
    EXPECT_FALSE(about->aboutShown());
    EXPECT_EQ(details->txtDescription(), QStringLiteral(""));
    EXPECT_EQ(details->txtFullDescription(), QStringLiteral(""));

    // Back on the details returns to the about panel; the screen stays.
    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(details->shown());
    EXPECT_TRUE(about->aboutShown());
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home, scene::About}));

    // The failure the transport stored last.
    ASSERT_TRUE(AdapterLocal::Save(Result(20000, QStringLiteral("An error occured"),
                                          QStringLiteral("2026-12-20 HTTP 500|body"), QStringLiteral("")))
                    .ok());
    about->ViewLastErrorDetailsClick();
    EXPECT_EQ(details->txtDescription(), QStringLiteral("An error occured"));
    EXPECT_EQ(details->txtFullDescription(), QStringLiteral("2026-12-20 HTTP 500|body"));

    details->CancelClick();
    SceneHelper::BackReleased(*shell);
    EXPECT_EQ(scenes().OpenScenes(), QStringList({scene::Home}));
}

// Closing the about screen, by its button or the back key, leads back where it was opened, with
// the main bar as it was: on top from the menu it reveals the screen below; alone from an about
// button it opens the screen it came from.
TEST_F(About, ClosingReturnsWhereItCameFromWithTheMainBarAsItWas) {
    const struct {
        const char* name;
        QString from;
        ManagerForm::AboutOpens opens;
        bool backKey;
    } cases[] = {
        {"the menu, over the dashboard", scene::Home, ManagerForm::AboutOpens::OnTop, true},
        {"the dashboard's button", scene::Home, ManagerForm::AboutOpens::Alone, false},
        {"the jobs list's button", scene::Jobs, ManagerForm::AboutOpens::Alone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenes().OpenAlone(c.from);
        globals.currentScene = c.from;
        manager().ShowNav();
        if (c.opens == ManagerForm::AboutOpens::OnTop)
            manager().MenuEntryChosen(QStringLiteral("btnAbout"));
        else
            manager().About(c.from, c.opens);
        EXPECT_EQ(scenes().Top(), scene::About);
        EXPECT_EQ(scenes().OpenScenes().size(), c.opens == ManagerForm::AboutOpens::OnTop ? 2 : 1);
        EXPECT_FALSE(manager().navShown()); // its own bar only

        auto* about = form<AboutForm>(scene::About);
        ASSERT_TRUE(about);
        EXPECT_EQ(about->ReturnScene(), c.from);
        if (c.backKey)
            SceneHelper::BackReleased(*shell);
        else
            about->CancelClick();
        EXPECT_EQ(scenes().OpenScenes(), QStringList{c.from});
        EXPECT_TRUE(manager().navShown());
    }
}

} // namespace
} // namespace kelvaro::testing

