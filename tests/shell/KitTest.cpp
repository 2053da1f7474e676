// The C++ side of the QML widget kit: dialogs in order, what dismissing does, the toast's opacity.
#include "testing/QtPrinters.h"

#include "shell/QmlWidgetKit.h"
#include "shell/TargetFrameRate.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kelvaro::testing {
namespace {

// Drives the kit's C++ side without QML, calling affirm, dismiss, DismissFront and pickDate where
// buttons and the back key would. Dialogs requested while one is up wait their turn, and the
// dialog properties describe the one in front. Closing it brings up the next; the closing signal
// and the wait for no dialog are checked after a pass of the event loop. The frame rate keeper is
// tested apart: a chosen mode is a target until a frame applies it.
TEST(QmlKit, DialogsShowOneAtATimeAndOnlyTheAffirmativeButtonRunsTheAction) {
    QmlWidgetKit kit;
    int deleted = 0;
    kit.Alert(QStringLiteral("Could not reach the service."), QStringLiteral("Connection to Servers"),
              DialogIcon::InfoOutline);
    kit.Confirm(
        QStringLiteral("Delete the job?"), [&] { ++deleted; }, QStringLiteral("Delete"),
        QStringLiteral("Delete job"), DialogIcon::None, QStringLiteral("Cancel"));
    EXPECT_TRUE(kit.IsDialogShown());
    EXPECT_EQ(kit.dialogTitle(), QStringLiteral("Connection to Servers"));
    EXPECT_EQ(kit.dialogIcon(), QStringLiteral("info_outline"));
    EXPECT_FALSE(kit.dialogConfirmation());

    kit.affirm(); // the alert's button
    EXPECT_EQ(kit.dialogTitle(), QStringLiteral("Delete job"));
    EXPECT_TRUE(kit.dialogConfirmation());
    EXPECT_EQ(kit.dialogIcon(), QStringLiteral(""));
    kit.DismissFront(); // the back key: as a tap on the background
    EXPECT_EQ(deleted, 0);
    EXPECT_FALSE(kit.IsDialogShown());

    kit.Confirm(
        QStringLiteral("Delete the job?"), [&] { ++deleted; }, QStringLiteral("Delete"),
        QStringLiteral("Delete job"), DialogIcon::NotificationsNone, QStringLiteral("Cancel"));
    EXPECT_EQ(kit.dialogIcon(), QStringLiteral("notifications_none"));
    kit.affirm();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(kit.IsDialogShown());
}

TEST(QmlKit, DatePickerHandsBackTheChosenDayOrNothing) {
    QmlWidgetKit kit;
    QDate chosen;
    kit.DatePicker(
        QDate(2026, 3, 5), [&](QDate d) { chosen = d; }, QStringLiteral("444A5AFF"));
    EXPECT_TRUE(kit.IsDialogShown());
    // The accent text is read as red, green, blue and alpha in hex: 444A5A gives the colour and
    // the last FF makes it opaque.
    EXPECT_EQ(kit.datePickerAccent(), QColor(0x44, 0x4A, 0x5A));
    kit.DismissFront();
    EXPECT_FALSE(kit.IsDialogShown());
    EXPECT_FALSE(chosen.isValid());

    kit.DatePicker(
        QDate(2026, 3, 5), [&](QDate d) { chosen = d; }, QStringLiteral("444A5AFF"));
    kit.pickDate(QDate(2026, 3, 9));
    EXPECT_EQ(chosen, QDate(2026, 3, 9));
}

TEST(QmlKit, TheWaitForNoDialogFollowsTheLastOneClosing) {
    QmlWidgetKit kit;
    int closed = 0;
    QObject::connect(&kit, &WidgetKit::dialogsClosed, [&] { ++closed; });
    // Lets queued events run before the checks, since the signal count and the futures may change
    // only on a later pass of the event loop.
    const auto settle = [] { QCoreApplication::processEvents(); };

    auto none = kit.WhenNoDialogShown();
    EXPECT_TRUE(none.isReady()); // nothing shown: no wait at all

    kit.Alert(QStringLiteral("First"), QStringLiteral("Notice"), DialogIcon::None);
    kit.Confirm(
        QStringLiteral("Go on?"),
        [&] { kit.Alert(QStringLiteral("Opened by the action"), QStringLiteral("Notice"), DialogIcon::None); },
        QStringLiteral("YES"), QStringLiteral("Confirm"), DialogIcon::None, QStringLiteral("NO"));
    // Taken with two dialogs pending, the notice in front and the question behind it, and held to
    // the end: it has to outlast the third dialog, which the question's action opens.
    auto waiting = kit.WhenNoDialogShown();
    kit.dismiss();
    settle();
    EXPECT_EQ(closed, 0); // one is still in front
    kit.affirm();         // the last goes, and its action shows another
    settle();
    // The signal counts this moment although the action puts up another dialog, so it cannot be
    // read as nothing being shown; the future stays unready until the next dismissal takes the
    // count to 2.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(waiting.isReady());
    kit.dismiss();
    settle();
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(waiting.isReady());

    kit.DatePicker(
        QDate(2026, 3, 5), [](QDate) {}, QStringLiteral("444A5AFF"));
    auto picking = kit.WhenNoDialogShown();
    kit.pickDate(QDate(2026, 3, 9));
    settle();
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(picking.isReady());
}

TEST(QmlKit, ToastCountsAsShowingAboveNinetyPercent) {
    QmlWidgetKit kit;
    EXPECT_FALSE(kit.IsToastShowing());
    int shown = 0;
    QObject::connect(&kit, &QmlWidgetKit::toastShown, [&] { ++shown; });
    kit.Toast(QStringLiteral("No internet connection"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(kit.IsToastShowing());
    // The limit itself does not count: 0.91 is showing, 0.9 is not.
    kit.setToastOpacity(0.91);
    EXPECT_TRUE(kit.IsToastShowing());
    kit.setToastOpacity(0.9);
    EXPECT_FALSE(kit.IsToastShowing());
    EXPECT_EQ(kit.toastPanelColor(), QColor(0x44, 0x4B, 0x58));
    EXPECT_EQ(kit.toastTextColor(), QColor(Qt::white));
    EXPECT_EQ(QmlWidgetKit::ToastMilliseconds, 2000);
}

TEST(FrameRateKeeper, ANewModeAppliesOnTheNextFrame) {
    TargetFrameRate keeper;
    EXPECT_EQ(keeper.applied(), 30);
    // SetMode moves only the target, here to 60; applied stays at 30 until Frame runs.
    keeper.SetMode(FrameRate::turbo);
    EXPECT_EQ(keeper.currentTarget(), 60);
    EXPECT_EQ(keeper.applied(), 30);
    keeper.Frame();
    EXPECT_EQ(keeper.applied(), 60);
    keeper.setMode(15);
    keeper.Frame();
    EXPECT_EQ(keeper.applied(), 15);
}

} // namespace
} // namespace kelvaro::testing
