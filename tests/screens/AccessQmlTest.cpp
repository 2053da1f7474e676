// The screens as a screen reader finds them: every control it can act on has a role, a name and
// room for a finger, and pressing a control by its spoken name does what tapping it does.
#include "QmlScreenFixture.h"

#include "screens/jobs/JobsForm.h"
#include "shell/AccessCheck.h"

#include <QQmlComponent>
#include <QQuickItem>

// The QML module is imported once for this program, in ScreenQmlTest.cpp.

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Both lookups call access::Names afresh each time, so they can be polled inside waitFor while a
// screen is still filling. A list kept in a variable is a snapshot and has to be taken again after
// the screen changes.
class AccessQmlTest : public QmlScreenTest {
protected:
    QStringList spoken() const { return access::Names(*window); }
    // The spoken names that start with `head`, in reading order.
    QStringList spokenStarting(const QString& head) const {
        QStringList out;
        for (const QString& name : spoken())
            if (name.startsWith(head)) out.append(name);
        return out;
    }
    // The order of the walk is kept, which matters to the tab check below: it uses a position in
    // this list as the tab's index.
    QStringList spokenEnding(const QString& tail) const {
        QStringList out;
        for (const QString& name : spoken())
            if (name.endsWith(tail)) out.append(name);
        return out;
    }
};

// Runs the walk over a small window of its own, so the list of problems can be compared whole.
// Each faulty item breaks a single rule: "unnamed" is large enough and "tiny" has a name. "hidden"
// and "decor" are both 10×10 and nameless, so they would add entries if invisible or ignored items
// were walked.
TEST_F(AccessQmlTest, TheWalkNamesActionsWithoutANameOrARoleTargetsTooSmallAndRowsInPieces) {
    QQmlComponent component(engine.get());
    component.setData(R"(
import QtQuick
import QtQuick.Controls
Window {
    width: 360; height: 480; visible: true
    Column {
        Button { objectName: "unnamed"; width: 100; height: 48 }
        Button { objectName: "tiny"; Accessible.name: "Tiny"; width: 30; height: 30 }
        MouseArea { objectName: "orphan"; width: 60; height: 60; Accessible.name: "Orphan"; Accessible.onPressAction: {} }
        Button { objectName: "fine"; Accessible.name: "Fine"; width: 100; height: 48 }
        Button { objectName: "hidden"; visible: false; width: 10; height: 10 }
        Button { objectName: "decor"; Accessible.ignored: true; width: 10; height: 10 }
        Label { text: "Just a text" }
        // A row whose texts are read again beside its name, and one that reads as one sentence.
        ListView {
            width: 360; height: 120; model: 2
            delegate: Item {
                required property int index
                width: 360; height: 56
                Rectangle {
                    objectName: "row" + index
                    anchors.fill: parent
                    Accessible.role: Accessible.ListItem
                    Accessible.name: "Row " + index + ", Site A"
                    Accessible.onPressAction: {}
                    Column {
                        Text { text: "Row " + index; Accessible.ignored: true }
                        Text { text: "Site A"; Accessible.ignored: index === 1 }
                    }
                }
            }
        }
    }
}
)",
                      QUrl());
    // The caller owns what create() returns. As it is declared after the component, it is
    // destroyed before it. A null result means the QML did not load, and errorString() then holds
    // the reason.
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* fixture = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_TRUE(fixture);
    settle(200);
    // The whole list is compared, so an extra entry or another order fails too. Row 0 is reported
    // because its "Site A" text is ignored only when index is 1; in row 1 both texts are ignored
    // and the row reads as one sentence.
    EXPECT_EQ(access::Problems(*fixture), (QStringList{
                                              QStringLiteral("Button \"\" (unnamed): no name"),
                                              QStringLiteral("Button \"Tiny\" (tiny): 30×30, smaller than 48×48"),
                                              QStringLiteral("Client \"Orphan\" (orphan): acts without a role"),
                                              QStringLiteral("ListItem \"Row 0, Site A\" (row0): reads in pieces, its "
                                                             "text \"Site A\" is read apart"),
                                          }));
    EXPECT_FALSE(access::Press(*fixture, QStringLiteral("Just a text"))) << "a text has nothing to press";
    EXPECT_FALSE(access::Press(*fixture, QStringLiteral("Nobody")));
}

TEST_F(AccessQmlTest, AReaderOpensAJobsOptionsSwitchesATabAndAppliesTheFilter) {
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    // The rows arrive after the screen opens, so the wait is for a spoken row button. It also
    // makes first() below valid, since that must not be called on an empty list.
    ASSERT_TRUE(waitFor([&] { return !spokenStarting(QStringLiteral("Options of ")).isEmpty(); }))
        << spoken().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(access::Problems(*window), QStringList());

    // A job's options, by the name its button is read by, and closed again.
    const QString options = spokenStarting(QStringLiteral("Options of ")).first();
    ASSERT_TRUE(access::Press(*window, options));
    EXPECT_TRUE(waitFor([&] { return jobs->pnlOptions(); }, 3000)) << options.toStdString();
    settle(300);
    // "Options of " is 11 characters long, so mid(11) leaves what names the job, and the panel
    // must offer "Re-assign " with the same words. This ties the panel to the job whose button was
    // pressed.
    EXPECT_TRUE(spoken().contains(QStringLiteral("Re-assign ") + options.mid(11)))
        << spoken().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(access::Press(*window, QStringLiteral("Close the options")));
    EXPECT_TRUE(waitFor([&] { return !jobs->pnlOptions(); }, 3000));
    settle(300);

    // Another status tab: the tabs are read in the strip's order, each "<status> jobs".
    const QStringList tabs = spokenEnding(QStringLiteral(" jobs"));
    ASSERT_GE(tabs.size(), 2) << spoken().join(QStringLiteral(" | ")).toStdString();
    // Picks a tab other than the selected one, wrapping at the end: with 2 tabs and tab 1
    // selected, (1 + 1) % 2 gives 0. The check for at least 2 tabs above keeps the result from
    // being the same tab.
    const int next = (jobs->selectedTab() + 1) % int(tabs.size());
    ASSERT_TRUE(access::Press(*window, tabs.at(next)));
    // Waits for the load as well as the selection, so that the filter is not opened while the jobs
    // are still being fetched.
    EXPECT_TRUE(waitFor([&] { return jobs->selectedTab() == next && !jobs->busy(); })) << tabs.at(next).toStdString();

    // The filter button says how much of the filter is applied (the last 30 days here); the
    // filter screen's Apply brings the jobs back.
    ASSERT_TRUE(access::Press(*window, QStringLiteral("Filter, 1 applied")))
        << spoken().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(waitFor([&] { return scenes().Top() == scene::Filter; }, 5000));
    auto* filter = sceneForm<SceneForm>(scene::Filter);
    ASSERT_TRUE(filter);
    ASSERT_TRUE(waitFor([&] { return !filter->busy(); }));
    settle(500);
    ASSERT_TRUE(access::Press(*window, QStringLiteral("Apply")));
    EXPECT_TRUE(waitFor([&] { return scenes().Top() == scene::Jobs; }, 5000));
    // Jobs on top is not enough: the filter must also have left the stack of open scenes.
    EXPECT_FALSE(scenes().OpenScenes().contains(scene::Filter));
}

// Scrolls the jobs, covers them with the filter and uncovers them again. The list item and its
// offset are noted first, so a list that was rebuilt fails on the pointer and one that was reset
// fails on contentY.
TEST_F(AccessQmlTest, AScreenCoveredByTheFilterIsNotReadAndKeepsItsPlace) {
    auto* jobs = openScene<JobsForm>(scene::Jobs);
    ASSERT_TRUE(jobs);
    ASSERT_TRUE(waitFor([&] { return !spokenStarting(QStringLiteral("Options of ")).isEmpty(); }));
    QQuickItem* list = findShown(sceneItem(scene::Jobs), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(list);
    dragUp(list, 300);
    settle(300);
    // A list can go on moving after the finger lifts. An offset read before it rests would not
    // match the one compared at the end.
    ASSERT_TRUE(waitFor([&] { return !list->property("moving").toBool(); }, 5000));
    const double place = list->property("contentY").toDouble();
    // A list still at 0 would pass the final comparison without showing that the place was kept.
    ASSERT_GT(place, 0) << "the list did not scroll";

    ASSERT_TRUE(access::Press(*window, QStringLiteral("Filter, 1 applied")));
    ASSERT_TRUE(waitFor([&] { return scenes().Top() == scene::Filter; }, 5000));
    auto* filter = sceneForm<SceneForm>(scene::Filter);
    ASSERT_TRUE(filter);
    ASSERT_TRUE(waitFor([&] { return !filter->busy(); }));
    settle(300);
    // Neither the jobs' rows nor their status tabs are read beneath the filter.
    const QString onTop = spoken().join(QStringLiteral(" | "));
    EXPECT_TRUE(spokenStarting(QStringLiteral("Options of ")).isEmpty()) << onTop.toStdString();
    EXPECT_FALSE(spoken().contains(QStringLiteral("All jobs"))) << onTop.toStdString();
    EXPECT_EQ(access::Problems(*window), QStringList());

    // Closed directly, not through its Apply button, so the test covers only the covering and
    // uncovering.
    scenes().Close(scene::Filter);
    ASSERT_EQ(scenes().Top(), scene::Jobs);
    settle(300);
    EXPECT_EQ(findShown(sceneItem(scene::Jobs), QStringLiteral("pnlScroll")), list);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), place);
    EXPECT_FALSE(spokenStarting(QStringLiteral("Options of ")).isEmpty()) << "the jobs are read again";
}

// Where the keyboard's Tab goes on the top screen, from its first control to its last: "<name>
// at <x>,<y>" for each, the name being what the reader says (else the object's name).
QStringList tabOrder(QQuickItem& screen) {
    QStringList out;
    const auto inScreen = [&](QQuickItem* item) {
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (up == &screen) return true;
        return false;
    };
    QQuickItem* first = screen.nextItemInFocusChain(true);
    QQuickItem* item = first;
    // The 200 steps are a bound for a chain that never returns to its first item, which would
    // otherwise loop for ever.
    for (int i = 0; item && i < 200; ++i) {
        if (inScreen(item)) {
            const QPointF at = item->mapToScene(QPointF(0, 0));
            QString name = item->property("text").toString();
            // The attached Accessible object is a child of its item, so it is found among the
            // children by class name. A name set there replaces the item's own text.
            for (QObject* child : item->children())
                if (child->inherits("QQuickAccessibleAttached") && !child->property("name").toString().isEmpty())
                    name = child->property("name").toString();
            out.append(QStringLiteral("%1 at %2,%3")
                           .arg(name.isEmpty() ? item->objectName() : name)
                           .arg(qRound(at.x()))
                           .arg(qRound(at.y())));
        }
        item = item->nextItemInFocusChain(true);
        if (item == first) break;
    }
    return out;
}

// The places in `order` where Tab goes up the screen, or left along a row.
QStringList backwards(const QStringList& order) {
    QStringList out;
    const auto place = [](const QString& s) {
        // Cuts at the last " at ", since a name may contain those words itself: "Look at me at
        // 16,240" still gives 16 and 240.
        const QStringList xy = s.mid(s.lastIndexOf(QStringLiteral(" at ")) + 4).split(QLatin1Char(','));
        return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    };
    for (qsizetype i = 1; i < order.size(); ++i) {
        const QPoint was = place(order[i - 1]);
        const QPoint now = place(order[i]);
        // One row when the tops are within a few pixels of each other.
        const bool up = now.y() < was.y() - 8;
        // From 200,100 to 16,104 is a step left, as the tops differ by only 4. From 200,100 to
        // 16,160 is a new row below and is accepted.
        const bool left = std::abs(now.y() - was.y()) <= 8 && now.x() < was.x();
        if (up || left) out.append(order[i - 1] + QStringLiteral(" -> ") + order[i]);
    }
    return out;
}

TEST_F(AccessQmlTest, TabGoesTopToBottomInTheFilterAndTheSettings) {
    for (const QString& id : {QString(scene::Filter), QString(scene::Settings)}) {
        SCOPED_TRACE(id.toStdString());
        openScene<SceneForm>(id, true);
        ASSERT_EQ(scenes().Top(), id);
        settle(300);
        QQuickItem* screen = sceneItem(id);
        ASSERT_TRUE(screen);
        const QStringList order = tabOrder(*screen);
        // An order with no stops has no backward step either, so a minimum is needed for the next
        // check to mean something.
        EXPECT_GE(order.size(), 3) << order.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(backwards(order), QStringList()) << order.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
