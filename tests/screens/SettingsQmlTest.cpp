// The settings screen as a user drives it in the main window: opened from the side menu, the
// notices switched on, priorities ticked, quiet hours typed, closed with the back key; what was
// chosen is stored for the user and shows again next time.
#include "QmlScreenFixture.h"

#include "screens/settings/SettingsForm.h"
#include "service/AlertWatch.h"
#include "storage/AdapterLocal.h"

// The QML module is imported once for this program, in ScreenQmlTest.cpp.

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class SettingsQmlTest : public QmlScreenTest {
protected:
    void tap(const QString& name) {
        QQuickItem* item = findShown(sceneItem(scene::Settings), name);
        ASSERT_TRUE(item) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(item));
        settle(300);
    }
    // Selects the field's text and types over it a key at a time.
    void typeInto(const QString& name, const QString& text) {
        QQuickItem* field = findShown(sceneItem(scene::Settings), name);
        ASSERT_TRUE(field) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(field));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(window, char(c.toLatin1()), Qt::NoModifier, 40);
        settle(200);
    }
    // Opens the settings from the side menu, as a user does.
    SettingsForm* openFromMenu() {
        shell->managerForm().OnClickMenu();
        settle(600);
        // The drawer is a popup: its entries are under the window's overlay, not the screen.
        QQuickItem* entry = nullptr;
        EXPECT_TRUE(waitFor(
            [&] { return (entry = findShown(window->contentItem(), QStringLiteral("btnSettings"))) != nullptr; },
            3000));
        if (!entry) return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(entry));
        settle(600);
        return sceneForm<SettingsForm>(scene::Settings);
    }
    std::optional<NoticeSettings> stored() const {
        return notices::LoadSettings(AdapterLocal::Load<User>()->ID);
    }
};

TEST_F(SettingsQmlTest, ChoicesMadeOnTheScreenAreStoredAndShowAgain) {
    auto* home = openScene<SceneForm>(scene::Home);
    ASSERT_TRUE(home);
    SettingsForm* settings = openFromMenu();
    ASSERT_TRUE(settings);
    EXPECT_EQ(scenes().OpenScenes(), (QStringList{scene::Home, scene::Settings}));
    EXPECT_FALSE(settings->tglNotices()) << "off by default";
    EXPECT_FALSE(shell->managerForm().navShown()) << "the screen's own bar only";
    snap(QStringLiteral("settings"));

    tap(QStringLiteral("tglNotices"));
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->On, std::optional<bool>(true));
    tap(QStringLiteral("tglLow"));
    tap(QStringLiteral("tglHigh"));
    EXPECT_EQ(stored()->Priorities, (QList<qint32>{1, 4}));
    tap(QStringLiteral("tglQuietHours"));
    EXPECT_TRUE(stored()->QuietHours);
    typeInto(QStringLiteral("inpQuietFrom"), QStringLiteral("23:15"));
    EXPECT_EQ(stored()->QuietFrom, 23 * 60 + 15);
    typeInto(QStringLiteral("inpQuietTo"), QStringLiteral("25:00"));
    EXPECT_EQ(stored()->QuietTo, 7 * 60) << "not a time: nothing stored";
    QQuickItem* to = findShown(sceneItem(scene::Settings), QStringLiteral("inpQuietTo"));
    ASSERT_TRUE(to);
    EXPECT_EQ(to->property("text").toString(), QStringLiteral("25:00")) << "what was typed stays to be put right";
    typeInto(QStringLiteral("inpQuietTo"), QStringLiteral("6:30"));
    EXPECT_EQ(stored()->QuietTo, 6 * 60 + 30);
    snap(QStringLiteral("settings-chosen"));

    pressBack();
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Home});
    EXPECT_TRUE(shell->managerForm().navShown()) << "the dashboard's bar is back";
    EXPECT_TRUE(shell->alertWatch().noticesOn());

    settings = openFromMenu();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->tglNotices());
    EXPECT_TRUE(settings->tglCritical());
    EXPECT_FALSE(settings->tglHigh());
    EXPECT_TRUE(settings->tglLow());
    EXPECT_EQ(settings->txtQuietFrom(), QStringLiteral("23:15"));
    EXPECT_EQ(settings->txtQuietTo(), QStringLiteral("06:30"));
    to = findShown(sceneItem(scene::Settings), QStringLiteral("inpQuietTo"));
    ASSERT_TRUE(to);
    EXPECT_EQ(to->property("text").toString(), QStringLiteral("06:30"));

    // Notices off: the ticks and quiet hours stay as chosen but cannot be changed.
    tap(QStringLiteral("tglNotices"));
    EXPECT_EQ(stored()->On, std::optional<bool>(false));
    tap(QStringLiteral("tglMedium"));
    EXPECT_EQ(stored()->Priorities, (QList<qint32>{1, 4}));
    tap(QStringLiteral("btnCloseSettings"));
    EXPECT_EQ(scenes().OpenScenes(), QStringList{scene::Home});
}

TEST(SettingsTimes, TimesOfDayReadAndWrite) {
    const struct {
        const char* text;
        std::optional<int> minute;
    } cases[] = {{"22:00", 22 * 60}, {"7:05", 7 * 60 + 5}, {" 07:30 ", 7 * 60 + 30}, {"0:00", 0},
                 {"23:59", 23 * 60 + 59}, {"24:00", std::nullopt}, {"7:5", std::nullopt},
                 {"7", std::nullopt}, {"", std::nullopt}, {"ab:cd", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(SettingsForm::MinuteOfDay(QString::fromLatin1(c.text)), c.minute) << c.text;
    EXPECT_EQ(SettingsForm::TimeText(7 * 60 + 5), QStringLiteral("07:05"));
    EXPECT_EQ(SettingsForm::TimeText(0), QStringLiteral("00:00"));
}

} // namespace
