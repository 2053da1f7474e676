// Saved filters: kept per user in the key-value store across a restart of the store, applied into a
// working copy without the choices that no longer exist, removed by the user-data wipe, and an
// unreadable entry told about while the others stay usable; then the panel as QML, offscreen.
#include "filter/SavedFilters.h"
#include "filter/SavedFiltersForm.h"

#include "records/json/Json.h"
#include "state/Globals.h"
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"
#include "testing/QmlWindow.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QCoroTask>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

const QString North = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0001");
const QString Urgent = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0002");
const QString Boiler = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0003");
const QString Depot = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0004");

Team team(const QString& id, const QString& name) {
    Team t;
    t.ID = QUuid(id);
    t.Name = name;
    t.DeviceUsers = QList<DeviceUser>{DeviceUser{}};
    return t;
}

// A filter as the filter screen would hand it over: team North, two job tags, a site, overdue only.
struct Edited {
    Request request;
    FilterLabels labels;
};
Edited northFilter() {
    Edited e;
    e.request.DateFrom = QStringLiteral("01/03/2024");
    e.request.DateTo = QStringLiteral("31/03/2024");
    e.request.Value = Values::Job;
    e.request.Overdue = true;
    e.request.TeamID = North;
    e.request.TagID = QList<QString>{Urgent, Boiler};
    e.request.TagsFilterType = 1;
    e.request.SiteID = Depot;
    e.request.Search = QStringLiteral("pump");
    e.request.Status = 4; // a list's own selector, not part of the filter
    e.labels.FilterTeam = QStringLiteral("North");
    e.labels.FilterSelectedTeam = team(North, QStringLiteral("North"));
    e.labels.FilterTags = QStringLiteral("Urgent, Boiler");
    e.labels.FilterSite = QStringLiteral("Depot");
    return e;
}

class SavedFiltersTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        User u;
        u.ID = QUuid(QStringLiteral("7d3f51c2-0000-4000-8000-00000000abcd"));
        ASSERT_TRUE(succeeded(AdapterLocal::Save(u)));
    }
};

TEST_F(SavedFiltersTest, AFilterRoundTripsThroughTheStoreAndARestart) {
    const Edited edited = northFilter();
    SavedFilters saved = SavedFilters::OfStoredUser();
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("  North overdue "), edited.request, edited.labels)));
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("all sites"), Request{}, FilterLabels{})));
    ASSERT_TRUE(succeeded(store().reopen()));

    SavedFilters again = SavedFilters::OfStoredUser();
    EXPECT_EQ(again.Names(), (QStringList{"all sites", "North overdue"}));
    Request working;
    working.Status = 2;
    working.Count = 40;
    FilterLabels labels;
    const SavedFilterApplied applied = again.Apply(QStringLiteral("North overdue"), working, labels, {});
    ASSERT_TRUE(applied.ok()) << applied.error.toStdString();
    EXPECT_TRUE(applied.Message().isEmpty());

    Request expected = edited.request;
    expected.Status = 2; // the working copy's own members stay
    expected.Count = 40;
    EXPECT_EQ(working, expected);
    FilterLabels expectedLabels = edited.labels;
    expectedLabels.FilterSelectedTeam->DeviceUsers.reset(); // the team's users are not kept
    EXPECT_EQ(labels, expectedLabels);

    // The same name replaces; removing leaves the other; another user sees none of them.
    Edited changed = edited;
    changed.request.Overdue = false;
    ASSERT_TRUE(succeeded(again.Save(QStringLiteral("North overdue"), changed.request, changed.labels)));
    EXPECT_EQ(again.Names().size(), 2);
    ASSERT_TRUE(again.Apply(QStringLiteral("North overdue"), working, labels, {}).ok());
    EXPECT_FALSE(working.Overdue);
    ASSERT_TRUE(succeeded(again.Remove(QStringLiteral("North overdue"))));
    EXPECT_EQ(again.Names(), QStringList{"all sites"});
    EXPECT_FALSE(again.Apply(QStringLiteral("North overdue"), working, labels, {}).ok());
    EXPECT_TRUE(SavedFilters(QUuid::createUuid()).Names().isEmpty());
}

TEST_F(SavedFiltersTest, NamesAreCheckedAndNoUserMeansNothingIsStored) {
    SavedFilters saved = SavedFilters::OfStoredUser();
    EXPECT_EQ(saved.Save(QStringLiteral("   "), {}, {}).error, QStringLiteral("Give the filter a name"));
    EXPECT_FALSE(saved.Save(QString(61, QLatin1Char('x')), {}, {}).ok());
    EXPECT_TRUE(saved.Save(QString(60, QLatin1Char('x')), {}, {}).ok());
    EXPECT_EQ(SavedFilters(QUuid()).Save(QStringLiteral("mine"), {}, {}).error, QStringLiteral("No user is signed in"));
}

TEST_F(SavedFiltersTest, ChoicesThatNoLongerExistAreLeftOutAndSaid) {
    const Edited edited = northFilter();
    SavedFilters saved = SavedFilters::OfStoredUser();
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("North"), edited.request, edited.labels)));

    // Team North and the tag Urgent are gone; the sites are not known (not all paged in): kept.
    FilterLookups now;
    now.teams = QList<Team>{team(QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0009"), QStringLiteral("South"))};
    now.tags = FilterLookups::Names{{Boiler, QStringLiteral("Boilers")}};
    Request working;
    FilterLabels labels;
    const SavedFilterApplied applied = saved.Apply(QStringLiteral("North"), working, labels, now);
    ASSERT_TRUE(applied.ok());
    EXPECT_EQ(applied.dropped, (QStringList{"team \"North\"", "1 job tag"}));
    EXPECT_EQ(applied.Message(), QStringLiteral("Applied without what no longer exists: team \"North\", 1 job tag"));
    EXPECT_TRUE(working.TeamID.isEmpty());
    EXPECT_TRUE(labels.FilterTeam.isEmpty());
    EXPECT_FALSE(labels.FilterSelectedTeam);
    EXPECT_EQ(working.TagID, QList<QString>{Boiler});
    EXPECT_EQ(labels.FilterTags, QStringLiteral("Boilers"));
    EXPECT_EQ(working.SiteID, Depot);
    EXPECT_TRUE(working.Overdue);

    // With the team there it comes back as the lookup holds it now, its users included; a site
    // list that is known and lacks the site drops it.
    now.teams->append(team(North, QStringLiteral("North")));
    now.tags->insert(Urgent, QStringLiteral("Urgent"));
    now.sites = FilterLookups::Names{};
    const SavedFilterApplied second = saved.Apply(QStringLiteral("North"), working, labels, now);
    EXPECT_EQ(second.dropped, QStringList{"site \"Depot\""});
    EXPECT_EQ(working.TeamID, North);
    ASSERT_TRUE(labels.FilterSelectedTeam);
    EXPECT_EQ(labels.FilterSelectedTeam->DeviceUsers->size(), 1);
    EXPECT_EQ(labels.FilterTags, QStringLiteral("Urgent, Boiler"));
    EXPECT_TRUE(working.SiteID.isEmpty());
}

TEST_F(SavedFiltersTest, TheUserDataWipeRemovesThemAndKeepsTheUser) {
    const Edited edited = northFilter();
    SavedFilters saved = SavedFilters::OfStoredUser();
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("North"), edited.request, edited.labels)));
    const UserDataWipe wipe = QCoro::waitFor(WipeUserData());
    EXPECT_EQ(wipe.outcome, UserDataWipe::Outcome::Wiped) << wipe.error.toStdString();
    ASSERT_TRUE(succeeded(store().reopen()));
    EXPECT_TRUE(SavedFilters::OfStoredUser().Names().isEmpty());
    EXPECT_TRUE(AdapterLocal::EntryNames(AdapterLocal::UserEntryPrefix).isEmpty());
    EXPECT_TRUE(AdapterLocal::Load<User>());
}

TEST_F(SavedFiltersTest, AnUnreadableEntryIsToldAndCostsNothingElse) {
    const Edited edited = northFilter();
    SavedFilters saved = SavedFilters::OfStoredUser();
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("Good"), edited.request, edited.labels)));
    const QStringList before = AdapterLocal::EntryNames(AdapterLocal::UserEntryPrefix);
    ASSERT_TRUE(succeeded(saved.Save(QStringLiteral("Broken"), edited.request, edited.labels)));
    QString broken;
    for (const QString& entry : AdapterLocal::EntryNames(AdapterLocal::UserEntryPrefix))
        if (!before.contains(entry)) broken = entry;
    const QString garbage = QStringLiteral("{\"Name\":\"Broken\",\"Filter\":{\"DateFrom\":");
    ASSERT_TRUE(succeeded(detail::writeEntry(broken, garbage)));

    StoreLogCapture log;
    const SavedFilters::Listing listing = saved.List();
    EXPECT_EQ(listing.names, QStringList{"Good"});
    ASSERT_EQ(listing.errors.size(), 1);
    EXPECT_TRUE(listing.errors.first().startsWith(QStringLiteral("A saved filter cannot be read: "))) << listing.errors.first().toStdString();
    EXPECT_TRUE(log.anyContains(QStringLiteral("not readable")));

    Request working;
    FilterLabels labels;
    const SavedFilterApplied bad = saved.Apply(QStringLiteral("Broken"), working, labels, {});
    EXPECT_TRUE(bad.error.startsWith(QStringLiteral("The saved filter \"Broken\" cannot be read: "))) << bad.error.toStdString();
    EXPECT_EQ(working, Request{});
    EXPECT_TRUE(saved.Apply(QStringLiteral("Good"), working, labels, {}).ok());
    EXPECT_EQ(AdapterLocal::Entry(broken), garbage); // kept as it was

    SavedFiltersForm form;
    form.Attach(saved, working, labels, {}, {});
    EXPECT_EQ(form.names(), QStringList{"Good"});
    EXPECT_EQ(form.txtMessage(), listing.errors.first());
}

TEST_F(SavedFiltersTest, ThePanelSavesAndTakesBackAFilterOfTheScreensWorkingCopy) {
    Edited working = northFilter();
    int applied = 0;
    SavedFiltersForm form;
    FilterLookups now;
    now.teams = QList<Team>{};
    form.Attach(SavedFilters::OfStoredUser(), working.request, working.labels, [&] { return now; }, [&] { ++applied; });

    const QmlWindow qml(R"(
        import QtQuick
        import QtQuick.Controls
        import Kelvarolead
        ApplicationWindow {
            width: 390; height: 500; visible: true
            required property SavedFiltersForm savedForm
            SavedFiltersPanel { x: 16; width: 358; form: savedForm }
        })",
                        {{"savedForm", QVariant::fromValue(&form)}});
    ASSERT_TRUE(qml.window) << qml.error.toStdString();

    auto* input = qml.find(QStringLiteral("inpFilterName"));
    ASSERT_TRUE(input);
    input->setProperty("text", QStringLiteral("North team"));
    ASSERT_TRUE(qml.press(QStringLiteral("btnSaveFilter")));
    EXPECT_EQ(form.names(), QStringList{"North team"});
    EXPECT_EQ(form.txtMessage(), QStringLiteral("Saved \"North team\""));
    EXPECT_TRUE(form.inpFilterName().isEmpty());

    working = Edited{};
    ASSERT_TRUE(QTest::qWaitFor([&] { return qml.find(QStringLiteral("btnApplyFilter")) != nullptr; }, 2000));
    ASSERT_TRUE(qml.press(QStringLiteral("btnApplyFilter")));
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(working.request.Overdue);
    EXPECT_TRUE(working.request.TeamID.isEmpty()); // no team of that name exists now
    EXPECT_EQ(form.txtMessage(), QStringLiteral("Applied without what no longer exists: team \"North\""));
    auto* message = qml.find(QStringLiteral("txtSavedFiltersMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), form.txtMessage());

    qml.picture(QStringLiteral("saved-filters"));
    ASSERT_TRUE(qml.press(QStringLiteral("btnRemoveFilter")));
    EXPECT_TRUE(form.names().isEmpty());
    EXPECT_TRUE(qml.warnings.isEmpty()) << qml.warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
