/*
 * Checks the filter state held in Globals: when it counts as changed since start-up, when the
 * all-dates text becomes today, and what a user reset forgets. The change checks run on two
 * tables: Changes holds single edits, each applied to a fresh Globals, and Counted names the edits
 * that matter for a kind of list. Today's date is passed in as text, so most checks here use a
 * fixed day and do not depend on the clock.
 */
#include "state/Globals.h"
#include "display/Culture.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

using namespace kelvaro;

namespace {

const QString Today = QStringLiteral("05/03/2024");
const QString Yesterday = QStringLiteral("04/03/2024");

// Globals right after start-up, with the filter kind given.
Globals startedUp(FilterListType kind) {
    Globals g;
    g.StartUp(Today);
    g.filterListType = kind;
    return g;
}

// The text is both the label in a failure message and the key looked up in Counted, so the two
// tables must spell it alike.
struct Change {
    const char* what;
    std::function<void(Globals&)> apply;
};

// Project group, item, date type, team "All" and the empty team text are in none of the sets of
// Counted, so they must leave the filter unchanged for every kind. Note the difference between the
// team texts: "All Teams" counts as a change where teams are looked at, "All" does not.
const Change Changes[] = {
    {"dates from yesterday", [](Globals& g) { g.Request.DateFrom = Yesterday; }},
    {"dates to yesterday (after midnight)", [](Globals& g) { g.Request.DateTo = Yesterday; }},
    {"operator", [](Globals& g) { g.FilterUser = QStringLiteral("Thandi Smith"); }},
    {"team All Teams", [](Globals& g) { g.FilterTeam = QStringLiteral("All Teams"); }},
    {"team Night shift", [](Globals& g) { g.FilterTeam = QStringLiteral("Night shift"); }},
    {"search", [](Globals& g) { g.Request.Search = QStringLiteral("pump"); }},
    {"category", [](Globals& g) { g.FilterCategory = QStringLiteral("Spares"); }},
    {"classification", [](Globals& g) { g.FilterClassification = QStringLiteral("Stock"); }},
    {"transaction types", [](Globals& g) { g.FilterTransactionType = QStringLiteral("Issue, Receipt"); }},
    {"site", [](Globals& g) { g.FilterSite = QStringLiteral("Depot"); }},
    {"source site", [](Globals& g) { g.FilterSourceSite = QStringLiteral("Yard"); }},
    {"tags", [](Globals& g) { g.FilterTags = QStringLiteral("No Tags"); }},
    {"site tags", [](Globals& g) { g.FilterSiteTags = QStringLiteral("North"); }},
    {"checklist", [](Globals& g) { g.FilterChecklist = QStringLiteral("Fire safety"); }},
    {"project", [](Globals& g) { g.FilterProject = QStringLiteral("P1 - Roll-out"); }},
    {"overdue", [](Globals& g) { g.Request.Overdue = true; }},
    {"pending", [](Globals& g) { g.Request.JobsInPendingState = true; }},
    {"project group", [](Globals& g) { g.FilterProjectGroup = QStringLiteral("East"); }},
    {"item", [](Globals& g) { g.FilterItem = QStringLiteral("A1 - Valve"); }},
    {"date type", [](Globals& g) { g.Request.Value = Values::Log; }},
    {"team All", [](Globals& g) { g.FilterTeam = QStringLiteral("All"); }},
    {"team empty text", [](Globals& g) { g.FilterTeam = QStringLiteral(""); }},
};

// Which changes count, per kind of list; every other change leaves the button white.
const std::map<FilterListType, std::set<std::string>> Counted = {
    {FilterListType::Normal,
     {"dates from yesterday", "dates to yesterday (after midnight)", "operator", "team All Teams",
      "team Night shift", "tags", "site tags", "checklist", "project", "overdue", "pending"}},
    {FilterListType::Transaction,
     {"dates from yesterday", "dates to yesterday (after midnight)", "operator", "team All Teams",
      "team Night shift", "search", "category", "classification", "transaction types", "site",
      "source site"}},
    {FilterListType::Holding, {"search", "category", "classification", "site"}},
    {FilterListType::Site, {"search", "category", "classification", "site"}},
    {static_cast<FilterListType>(0), // none yet: as Normal
     {"dates from yesterday", "dates to yesterday (after midnight)", "operator", "team All Teams",
      "team Night shift", "tags", "site tags", "checklist", "project", "overdue", "pending"}},
};

// The ground for the next test: if a fresh filter already counted as changed, an edit that counts
// would prove nothing.
TEST(CheckForChanges, FreshFilterIsUnchangedForEveryKind) {
    for (const auto& [kind, counted] : Counted)
        EXPECT_FALSE(startedUp(kind).CheckForChanges(Today)) << int(kind);
}

TEST(CheckForChanges, EachChangeCountsOnlyWhereItsKindLooks) {
    for (const auto& [kind, counted] : Counted) {
        for (const Change& change : Changes) {
            // A new one for each pair of kind and edit. Edits that piled up on one object would
            // keep the answer true after the first that counts.
            Globals g = startedUp(kind);
            change.apply(g);
            // A set holds a name once or not at all. "search" is absent for Normal, so the answer
            // must be false there, and present for Transaction, where it must be true. A name
            // misspelt in Counted would be taken as one that does not count.
            EXPECT_EQ(g.CheckForChanges(Today), counted.count(change.what) == 1)
                << "kind " << int(kind) << ", " << change.what;
        }
    }
}

// Uses the real current date, in British form with the day first, and the same culture for
// start-up and for the comparison. The same day written in another form would be a different text.
TEST(CheckForChanges, ComparesWithTodayInTheCulturesShortDate) {
    const Culture gb(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Globals g;
    g.filterListType = FilterListType::Normal;
    g.StartUp(Globals::Today(gb));
    EXPECT_FALSE(g.CheckForChanges(Globals::Today(gb)));
    EXPECT_EQ(Globals::Today(gb), gb.format(QDate::currentDate(), u"dd/MM/yyyy"));
    // A date range from before start-up (no dates at all) is a change.
    g.Request = Request();
    EXPECT_TRUE(g.CheckForChanges(Globals::Today(gb)));
}

// The marker is looked for in DateFrom, yet both dates are replaced: DateTo held 05/03/2025, which
// is neither the marker nor today.
TEST(AllDatesMarker, OnlyTheExactTextTurnsIntoToday) {
    Globals g;
    g.Request.DateFrom = QStringLiteral("01/01/2016");
    g.Request.DateTo = QStringLiteral("05/03/2025");
    g.ResetAllDatesMarker(Today);
    EXPECT_EQ(g.Request.DateFrom, Today);
    EXPECT_EQ(g.Request.DateTo, Today);

    // Near misses: the same day without its zeros, with a space after it, the day after, and no
    // text. None may match, so the marker is compared as text and not read as a date, and then
    // DateTo must stay as well.
    for (const char* other : {"1/1/2016", "01/01/2016 ", "02/01/2016", ""}) {
        Globals h;
        h.Request.DateFrom = QString::fromLatin1(other);
        h.Request.DateTo = QStringLiteral("05/03/2025");
        h.ResetAllDatesMarker(Today);
        EXPECT_EQ(h.Request.DateFrom, QString::fromLatin1(other)) << other;
        EXPECT_EQ(h.Request.DateTo, QStringLiteral("05/03/2025")) << other;
    }
}

TEST(UserReset, ForgetsTheWholeFilterAndTheHandOvers) {
    Globals g = startedUp(FilterListType::Normal);
    ASSERT_EQ(g.Request.Value, Values::Job);
    g.Request.Overdue = true;
    g.Request.UserID = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    g.FilterTags = QStringLiteral("North");
    g.FilterUser = QStringLiteral("Thandi Smith");
    g.FilterTeam = QStringLiteral("Night shift");
    g.FilterChecklist = QStringLiteral("Fire safety");
    // An empty Team will do, since the check after the reset only asks whether one is held.
    g.TeamAll = Team{};
    g.FilterSelectedTeam = Team{};
    g.FilterSite = QStringLiteral("Depot");
    g.SiteName = QStringLiteral("Store");
    g.AnalyticsReturnScene = QStringLiteral("JobsScene");
    g.UserReset(Today);

    // Built from defaults plus today's dates and the date type, then compared whole, so a field of
    // the request that this test never names is covered by the comparison too.
    kelvaro::Request expected;
    expected.DateFrom = Today;
    expected.DateTo = Today;
    expected.Value = Values::Job;
    EXPECT_EQ(g.Request, expected);
    EXPECT_EQ(g.Request.Value, Values::Job); // the expected-start date type, as the reset filter shows
    EXPECT_TRUE(g.FilterTags.isEmpty() && g.FilterUser.isEmpty() && g.FilterTeam.isEmpty());
    EXPECT_FALSE(g.TeamAll || g.FilterSelectedTeam);
    EXPECT_TRUE(g.AnalyticsReturnScene.isEmpty());
    EXPECT_TRUE(g.FilterChecklist.isEmpty() && g.FilterSite.isEmpty() && g.SiteName.isEmpty());
    // The reset has to put today's dates back and not merely clear them, because a request with no
    // dates counts as a change.
    EXPECT_FALSE(g.CheckForChanges(Today));
}

} // namespace
