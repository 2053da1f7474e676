// The queue of job actions waiting to be sent: per user, private to this user, passwords left out,
// an unreadable file set aside rather than overwritten, gone with the user-data wipe.
#include "storage/PendingActions.h"
#include "storage/UserData.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

using PendingActionsTest = StoreTest;

// Saves queues through pending::Save, then checks both what Load gives back and what lies on disk
// at PathOf. Save takes a user's whole queue, not one action, and an empty one leaves no file.
// Load gives an empty list for a missing file and for a broken one alike, so the tests look at the
// files as well.
const QUuid Ann = QUuid::fromString(u"11111111-2222-4333-8444-555555555555");
const QUuid Ben = QUuid::fromString(u"66666666-7777-4888-9999-aaaaaaaaaaaa");

// Each action gets fresh ids and one operator with both a name and a password, so a test can see
// that the name is kept and the password is not.
PendingAction sendBack(const QString& ref) {
    PendingAction a;
    a.Key = QUuid::createUuid();
    a.Kind = qint32(PendingKind::SendBack);
    a.Job.Id = QUuid::createUuid();
    a.Job.Reference = ref;
    User op;
    op.ID = QUuid::createUuid();
    op.FirstName = QStringLiteral("Olga");
    op.Password = QStringLiteral("s3cret!");
    a.Job.Operators = QList<User>{op};
    return a;
}

TEST_F(PendingActionsTest, EachUserKeepsTheirOwnQueueInOrderPrivateAndWithoutPasswords) {
    const QList<PendingAction> mine{sendBack("JOB-1"), sendBack("JOB-2")};
    ASSERT_TRUE(succeeded(pending::Save(Ann, mine)));
    EXPECT_TRUE(pending::Load(Ben).isEmpty());

    const QList<PendingAction> back = pending::Load(Ann);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].Job.Reference, "JOB-1");
    EXPECT_EQ(back[1].Job.Reference, "JOB-2");
    EXPECT_EQ(back[0].Job.Operators->first().FirstName, "Olga");
    EXPECT_TRUE(back[0].Job.Operators->first().Password.isEmpty());

    QFile file(pending::PathOf(Ann));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched too, since an empty password from Load could also mean it was
    // dropped only on reading.
    EXPECT_FALSE(file.readAll().contains("s3cret!"));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Nothing left waiting: no file at all.
    ASSERT_TRUE(succeeded(pending::Save(Ann, {})));
    EXPECT_FALSE(QFile::exists(pending::PathOf(Ann)));
}

TEST_F(PendingActionsTest, AnUnreadableQueueIsSetAsideNotOverwritten) {
    const QString path = pending::PathOf(Ann);
    // No save has run yet in this test, and QFile::open does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[{\"Key\":");
    // Closing flushes the buffered text, so Load finds the cut-off JSON on disk.
    file.close();

    EXPECT_TRUE(pending::Load(Ann).isEmpty());
    ASSERT_TRUE(succeeded(pending::Save(Ann, {sendBack("JOB-3")})));
    const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.unreadable")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "[{\"Key\":");
    // The new queue holds JOB-3 alone, with the broken text beside it in its own file.
    EXPECT_EQ(pending::Load(Ann).size(), 1);
}

TEST_F(PendingActionsTest, TheUserDataWipeTakesTheQueue) {
    ASSERT_TRUE(succeeded(pending::Save(Ann, {sendBack("JOB-1")})));
    EXPECT_EQ(QCoro::waitFor(WipeUserData()).outcome, UserDataWipe::Outcome::Wiped);
    EXPECT_TRUE(pending::Load(Ann).isEmpty());
    EXPECT_FALSE(QFile::exists(pending::PathOf(Ann)));
}

} // namespace
