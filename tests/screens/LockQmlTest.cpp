// The lock screen in the main window: what waits behind it, what is drawn while it is shown.
#include "QmlScreenFixture.h"

#include "screens/jobs/JobsForm.h"
#include "service/AppLock.h"
#include "shell/LockForm.h"

#include <QImage>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

const QString LockTestPin = QStringLiteral("2468");

class LockQmlTest : public QmlScreenTest {
protected:
    void SetUp() override {
        QmlScreenTest::SetUp();
        if (HasFatalFailure()) return;
        shell->appLock().Start();
        lockForm().setPin(LockTestPin, LockTestPin);
        ASSERT_TRUE(waitFor([&] { return lockForm().lockOn(); }));
        ASSERT_TRUE(waitFor([&] { return !qmlKit.IsToastShowing(); }, 5000)); // "The app lock is on."
    }
    LockForm& lockForm() { return shell->lockForm(); }
    void typePin(const QString& pin) {
        for (const QChar c : pin) QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
        settle(300);
    }
    bool dialogDrawn() {
        auto* dialog = window->findChild<QObject*>(QStringLiteral("dlgKit"));
        return dialog && dialog->property("visible").toBool();
    }
    bool toastDrawn() {
        auto* toast = window->findChild<QQuickItem*>(QStringLiteral("pnlToast"));
        return toast && toast->isVisible();
    }
    // The list's rows made as items (whether drawn or not).
    static int rowsMade(QQuickItem* item) {
        int n = 0;
        for (QQuickItem* child : item->childItems())
            n += (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("JobEntry")) ? 1 : 0) +
                 rowsMade(child);
        return n;
    }
};

// A request that ends behind the lock raises its alert and toast unseen; the lock's own
// confirmation shows over it; the right PIN brings the waiting ones out, in order.
TEST_F(LockQmlTest, ResultsWaitBehindTheLockAndShowOnceItOpens) {
    // A dialog already open when the lock comes goes behind it too.
    qmlKit.Alert(QStringLiteral("Shown before"), QStringLiteral("First"), DialogIcon::None);
    settle(300);
    ASSERT_TRUE(dialogDrawn());
    lockForm().lockNow();
    settle(300);
    ASSERT_TRUE(lockForm().locked());
    EXPECT_FALSE(dialogDrawn());
    EXPECT_FALSE(qmlKit.IsDialogShown());

    qmlKit.Alert(QStringLiteral("Job saved"), QStringLiteral("Second"), DialogIcon::None);
    qmlKit.Toast(QStringLiteral("Report sent"));
    settle(300);
    EXPECT_FALSE(dialogDrawn());
    EXPECT_FALSE(toastDrawn());

    // "Forgot PIN" asks over the lock; Cancel leaves it locked.
    lockForm().forgot();
    settle(300);
    EXPECT_TRUE(dialogDrawn());
    EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Forgot your PIN? Reset the user"));
    qmlKit.dismiss();
    settle(300);
    EXPECT_FALSE(dialogDrawn());
    EXPECT_TRUE(lockForm().locked());

    typePin(LockTestPin);
    ASSERT_TRUE(waitFor([&] { return !lockForm().locked(); }, 5000));
    settle(300);
    EXPECT_TRUE(dialogDrawn());
    EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("First"));
    EXPECT_TRUE(toastDrawn());
    EXPECT_EQ(qmlKit.toastText(), QStringLiteral("Report sent"));
    qmlKit.affirm();
    EXPECT_EQ(qmlKit.dialogTitle(), QStringLiteral("Second"));
    qmlKit.affirm();
    EXPECT_FALSE(qmlKit.IsDialogShown());
}

// Behind the lock the jobs list makes no rows and the window shows the lock screen alone.
TEST_F(LockQmlTest, NothingOfTheScreenBehindIsMadeOrDrawnWhileLocked) {
    window->resize(360, 740);
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    auto* list = findShown(sceneItem(scene::Jobs), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    ASSERT_GT(rowsMade(list), 0);

    // Locked over an open list, the rows already made stay as they are; none is made while locked,
    // even when the rows are fetched again.
    const int before = rowsMade(list);
    lockForm().lockNow();
    settle(300);
    ASSERT_TRUE(lockForm().locked());
    jobs->RefreshJobs();
    ASSERT_TRUE(waitFor([&] { return !jobs->busy(); }));
    settle(300);
    EXPECT_LE(rowsMade(list), before);

    // The picture is the lock screen's own: every pixel outside it is its colour, and none is
    // the colour of a row.
    auto* lock = window->findChild<QQuickItem*>(QStringLiteral("pnlLock"));
    ASSERT_TRUE(lock);
    const QImage picture = window->grabWindow();
    ASSERT_FALSE(picture.isNull());
    const QColor lockColour = lock->property("color").value<QColor>();
    int lockPixels = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            lockPixels += picture.pixelColor(x, y).rgb() == lockColour.rgb() ? 1 : 0;
    const int sampled = ((picture.height() + 2) / 3) * ((picture.width() + 2) / 3);
    // The pad, the dots and the text take a small part; a row or the bars behind would show as
    // another colour over a wide band.
    EXPECT_GT(lockPixels, sampled * 3 / 4);
    const QColor corner = picture.pixelColor(2, 2);
    EXPECT_EQ(corner.rgb(), lockColour.rgb());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4).rgb(), lockColour.rgb());

    typePin(LockTestPin);
    ASSERT_TRUE(waitFor([&] { return !lockForm().locked(); }, 5000));
    settle(300);
    EXPECT_GT(rowsMade(list), 0);
    EXPECT_EQ(scenes().Top(), scene::Jobs);
}

// A start with the lock on draws the lock screen alone: the first screen is made behind it only
// once that frame is shown.
TEST_F(LockQmlTest, AStartWithTheLockOnMakesTheFirstScreenAfterTheLockScreensFrame) {
    const QString before = scenes().Top();
    shell->WaitForFirstFrame();
    shell->StartUp();
    settle(100);
    ASSERT_TRUE(lockForm().locked());
    auto* lock = window->findChild<QQuickItem*>(QStringLiteral("pnlLock"));
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_EQ(scenes().Top(), before);

    shell->FirstFrameShown();
    settle(100);
    EXPECT_NE(scenes().Top(), before);
    EXPECT_TRUE(lockForm().locked());
}

// A list opened while locked (as at start with the lock on) makes its first rows only once the
// right PIN opens it.
TEST_F(LockQmlTest, AListOpenedBehindTheLockMakesNoRowsUntilItOpens) {
    window->resize(360, 740);
    lockForm().lockNow();
    settle(300);
    ASSERT_TRUE(lockForm().locked());
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    ASSERT_GT(jobs->pnlScroll()->rowCount(), 0);
    auto* item = sceneItem(scene::Jobs);
    ASSERT_TRUE(item);
    EXPECT_EQ(rowsMade(item), 0);

    typePin(LockTestPin);
    ASSERT_TRUE(waitFor([&] { return !lockForm().locked(); }, 5000));
    settle(300);
    EXPECT_GT(rowsMade(item), 0);
    EXPECT_TRUE(findShown(item, QStringLiteral("pnlScroll")));
}

} // namespace
