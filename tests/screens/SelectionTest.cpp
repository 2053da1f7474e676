// The user chooser: sorted by first name, narrowed at each keystroke.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "screens/filter/SelectionForm.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Checks the user chooser in two layers. The first test feeds a handmade list to the static sort
// and match functions and spells out the expected names. The second opens the form on the demo
// service's users and expects its rows, after each key, to equal what those same functions give
// for the form's userList. The functions are the second test's yardstick, so only the first can
// show that their own order and matching are right.
class SelectionTest : public ScreenTest {};

DeviceUser user(const char* first, const char* last) {
    DeviceUser u;
    u.ID = QUuid::createUuid();
    u.FirstName = QString::fromUtf8(first);
    u.LastName = QString::fromUtf8(last);
    return u;
}

QStringList names(const QList<DeviceUser>& users) {
    QStringList out;
    for (const DeviceUser& u : users)
        out.append(u.FirstName + " " + u.LastName);
    return out;
}

TEST_F(SelectionTest, SortedByFirstNameAndNarrowedBySearch) {
    const QList<DeviceUser> users = {
        user("zanele", "Mokoena"), user("Anna", "Smith"), user("Émile", "Brink"),
        user("Anna", "Botha"),     user("", ""),          user("Bongani", "Anderson")};
    // Equal first names keep their incoming order, so Smith stays ahead of Botha. É counts as an E
    // here; by code point it would come after z.
    EXPECT_EQ(
        names(SelectionForm::Sorted(users)),
        (QStringList{" ", "Anna Smith", "Anna Botha", "Bongani Anderson", "Émile Brink", "zanele Mokoena"}));
    // Case is ignored and the incoming order is kept, so zanele leads; sorting is a separate step.
    EXPECT_EQ(names(SelectionForm::Matching(users, "AN")),
              (QStringList{"zanele Mokoena", "Anna Smith", "Anna Botha", "Bongani Anderson"}));
    EXPECT_EQ(names(SelectionForm::Matching(users, "brink")), QStringList{"Émile Brink"});
    EXPECT_EQ(SelectionForm::Matching(users, "").size(), 5); // not the user without a name
}

TEST_F(SelectionTest, DownloadsTheUsersAndSearchesAtEachKeystroke) {
    open<JobsForm>(scene::Jobs);
    auto* chooser = open<SelectionForm>(scene::Selection, true);
    QAbstractItemModelTester tester(chooser->pnlOperatorList(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto& users = service->api().data().users;
    ASSERT_EQ(chooser->pnlOperatorList()->rowCount(), users.size());
    EXPECT_EQ(chooser->pnlOperatorList()->rows(), SelectionForm::Sorted(chooser->userList));

    const QString first = users[0].user.FirstName;
    QString typed;
    qsizetype previous = chooser->pnlOperatorList()->rowCount();
    // The text grows by one character a turn, and a longer text can only keep or lose rows, hence
    // "at most" the previous count.
    for (QChar c : first.left(3)) {
        typed += c;
        chooser->OnSearchOperatorFilterEdit(typed);
        const auto shown = chooser->pnlOperatorList()->rows();
        EXPECT_LE(shown.size(), previous);
        EXPECT_EQ(shown, SelectionForm::Sorted(SelectionForm::Matching(chooser->userList, typed)));
        previous = shown.size();
    }
    // Clearing the text must bring back the full list, not search within the narrowed rows.
    chooser->OnSearchOperatorFilterEdit(QString());
    EXPECT_EQ(chooser->pnlOperatorList()->rowCount(), users.size());

    chooser->OnBackButton();
    EXPECT_FALSE(scenes().IsOpen(scene::Selection));
    EXPECT_TRUE(scenes().IsOpen(scene::Jobs));
}

} // namespace
