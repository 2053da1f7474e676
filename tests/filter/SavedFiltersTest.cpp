// Saved filters: kept per user in the key-value store across a restart of the store, applied into a
// working copy without the choices that no longer exist, removed by the user-data wipe, and an
// unreadable entry told about while the others stay usable; then the panel as QML, offscreen.
#include "screens/filter/SavedFilters.h"
#include "screens/filter/SavedFiltersForm.h"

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
const QString Valve = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0005");
const QString Pipes = QStringLiteral("3b0e0a4c-2f39-4a53-9d53-6f1c1d6a0006");

Team team(const QString& id, const QString& name) {
    Team t;
    t.ID = QUuid(id);
    t.Name = name;
    t.DeviceUsers = QList<DeviceUser>{DeviceUser{}};
    return t;
}

// A jobs filter as the filter screen would hand it over: team North, two job tags, an item, overdue
// only; the search is a stock section's, there as the shared filter carries it.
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
    e.request.ItemID = Valve;
    e.request.Search = QStringLiteral("pump");
    e.request.Status = 4; // a list's own selector, not part of the filter
    e.labels.FilterTeam = QStringLiteral("North");
    e.labels.FilterSelectedTeam = team(North, QStringLiteral("North"));
    e.labels.FilterTags = QStringLiteral("Urgent, Boiler");
    e.labels.FilterItem = QStringLiteral("IT0005 - Valve");
    return e;
}

// A holdings filter: a category, a site and a search by item name, with the jobs sections as the
// shared filter held them when it was saved.
Edited depotFilter() {
    Edited e;
    e.request.ItemCategoryID = Pipes;
    e.request.SiteID = Depot;
    e.request.Search = QStringLiteral("valve");
    e.request.SearchFieldType = SearchFieldType::ItemName;
    e.request.Overdue = true;
    e.request.TeamID = North;
    e.labels.FilterCategory = QStringLiteral("Pipes");
    e.labels.FilterSite = QStringLiteral("Depot");
    e.labels.FilterTeam = QStringLiteral("North");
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
    expected.Search.clear(); // and so do the stock lists' sections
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

    // Team North and the tag Urgent are gone; the items are not known (not all paged in): kept.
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
    EXPECT_EQ(working.ItemID, Valve);
    EXPECT_TRUE(working.Overdue);

    // With the team there it comes back as the lookup holds it now, its users included; an item
    // list that is known and lacks the item drops it.
    now.teams->append(team(North, QStringLiteral("North")));
    now.tags->insert(Urgent, QStringLiteral("Urgent"));
    now.items = FilterLookups::Names{};
    const SavedFilterApplied second = saved.Apply(QStringLiteral("North"), working, labels, now);
    EXPECT_EQ(second.dropped, QStringList{"item \"IT0005 - Valve\""});
    EXPECT_EQ(working.TeamID, North);
    ASSERT_TRUE(labels.FilterSelectedTeam);
    EXPECT_EQ(labels.FilterSelectedTeam->DeviceUsers->size(), 1);
    EXPECT_EQ(labels.FilterTags, QStringLiteral("Urgent, Boiler"));
    EXPECT_TRUE(working.ItemID.isEmpty());
}

// A filter stays with the kind of list it was saved for: the jobs lists' filters are not offered
// in the stock filter, where taking one applied nothing, and taking a stock filter gives back its
// own sections only, so the jobs lists' filter is not set back to what it was when it was saved.
TEST_F(SavedFiltersTest, EachKindOfListHasItsOwnFiltersAndTakesBackOnlyItsSections) {
    SavedFilters jobs = SavedFilters::OfStoredUser(FilterListType::Normal);
    SavedFilters holdings = SavedFilters::OfStoredUser(FilterListType::Holding);
    SavedFilters sites = SavedFilters::OfStoredUser(FilterListType::Site);
    SavedFilters transactions = SavedFilters::OfStoredUser(FilterListType::Transaction);
    const Edited north = northFilter();
    ASSERT_TRUE(succeeded(jobs.Save(QStringLiteral("North"), north.request, north.labels)));
    EXPECT_TRUE(holdings.Names().isEmpty());
    EXPECT_TRUE(transactions.Names().isEmpty());
    EXPECT_EQ(SavedFilters::OfStoredUser(FilterListType(0)).Names(),
              QStringList{"North"}); // no kind yet: the jobs'
    Request working;
    FilterLabels labels;
    EXPECT_FALSE(holdings.Apply(QStringLiteral("North"), working, labels, {}).ok());

    // The same name in the holdings' filter is a filter of its own, which the sites tab shares.
    const Edited depot = depotFilter();
    ASSERT_TRUE(succeeded(holdings.Save(QStringLiteral("North"), depot.request, depot.labels)));
    EXPECT_EQ(sites.Names(), QStringList{"North"});
    EXPECT_EQ(jobs.Names(), QStringList{"North"});

    // Taken in the sites' filter over a shared filter whose jobs sections have changed since.
    working = north.request;
    working.Overdue = false;
    working.TeamID.clear();
    labels = north.labels;
    labels.FilterTeam.clear();
    FilterLookups now;
    now.items = FilterLookups::Names{}; // the jobs filter's item is gone: not this filter's business
    const SavedFilterApplied applied = sites.Apply(QStringLiteral("North"), working, labels, now);
    ASSERT_TRUE(applied.ok());
    EXPECT_TRUE(applied.dropped.isEmpty());
    EXPECT_EQ(working.ItemCategoryID, Pipes);
    EXPECT_EQ(working.SiteID, Depot);
    EXPECT_EQ(working.Search, QStringLiteral("valve"));
    EXPECT_EQ(working.SearchFieldType, SearchFieldType::ItemName);
    EXPECT_EQ(labels.FilterCategory, QStringLiteral("Pipes"));
    EXPECT_EQ(labels.FilterSite, QStringLiteral("Depot"));
    EXPECT_FALSE(working.Overdue);
    EXPECT_TRUE(working.TeamID.isEmpty());
    EXPECT_TRUE(labels.FilterTeam.isEmpty());
    EXPECT_EQ(working.ItemID, Valve);
    EXPECT_EQ(labels.FilterTags, north.labels.FilterTags);

    // The jobs filter of that name gives back the jobs sections and leaves the stock ones.
    ASSERT_TRUE(jobs.Apply(QStringLiteral("North"), working, labels, {}).ok());
    EXPECT_TRUE(working.Overdue);
    EXPECT_EQ(working.TeamID, North);
    EXPECT_EQ(labels.FilterTeam, QStringLiteral("North"));
    EXPECT_EQ(working.Search, QStringLiteral("valve"));
    EXPECT_EQ(labels.FilterSite, QStringLiteral("Depot"));

    // The transactions' filter has dates, people and the stock sections with its own.
    Edited moved = depotFilter();
    moved.request.DateFrom = QStringLiteral("01/03/2024");
    moved.request.TransactionType = QList<qint32>{3};
    moved.request.SourceSiteID = Depot;
    moved.labels.FilterTransactionType = QStringLiteral("Transfer");
    ASSERT_TRUE(succeeded(transactions.Save(QStringLiteral("Moved"), moved.request, moved.labels)));
    working = Request{};
    labels = FilterLabels{};
    ASSERT_TRUE(transactions.Apply(QStringLiteral("Moved"), working, labels, {}).ok());
    EXPECT_EQ(working.DateFrom, QStringLiteral("01/03/2024"));
    EXPECT_EQ(working.TeamID, North);
    EXPECT_EQ(working.SiteID, Depot);
    EXPECT_EQ(working.SourceSiteID, Depot);
    EXPECT_EQ(working.TransactionType, QList<qint32>{3});
    EXPECT_EQ(labels.FilterTransactionType, QStringLiteral("Transfer"));
    EXPECT_FALSE(working.Overdue);

    // Removing one kind's filter leaves the other kind's of the same name.
    ASSERT_TRUE(succeeded(holdings.Remove(QStringLiteral("North"))));
    EXPECT_TRUE(sites.Names().isEmpty());
    EXPECT_EQ(jobs.Names(), QStringList{"North"});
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
