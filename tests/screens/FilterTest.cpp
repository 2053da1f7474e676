// The filter screen over the demo service: apply and reset for each list kind, back, the filter
// button, the date range rule, the tag picker, the site search typed on while a page comes, and the
// saved filters taken back into the working copy.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "screens/filter/FilterForm.h"
#include "screens/filter/SavedFilters.h"
#include "screens/filter/SavedFiltersForm.h"
#include "screens/filter/SelectionForm.h"
#include "screens/start/SelectorForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class FilterTest : public ScreenTest {
protected:
    FilterForm* openFilter() {
        service->clearRequests();
        auto* f = open<FilterForm>(scene::Filter, true);
        EXPECT_TRUE(f && f->ready());
        return f;
    }
    int countOf(const QString& path) const { return int(paths().count(path)); }
    QStringList rowNames(FilterForm* f) const {
        QStringList out;
        for (const FilterRow& r : f->pnlRows()->rows())
            out.append(r.name);
        return out;
    }
    // Ticks the first two job tags in their picker and applies them with any-tag matching; the
    // rows ticked, none when there are fewer than two.
    QList<PickRow> tickTwoTags(FilterForm* f) {
        wait(f->OpenPicker(Picker::Tags));
        EXPECT_EQ(f->picker(), Picker::Tags);
        if (f->pickerRows()->rowCount() < 2) return {};
        const QList<PickRow> ticked = {f->pickerRows()->at(0), f->pickerRows()->at(1)};
        f->OnPickRow(0);
        f->OnPickRow(1);
        f->setPickerMatchType(int(TagsFilterType::MatchOnAnyTag));
        f->OnApplyPicker();
        return ticked;
    }
    int rowOf(FilterForm* f, const QString& text) const {
        const auto& rows = f->pickerRows()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].text == text) return i;
        return -1;
    }
};

// The jobs list stands for every list of the Normal kind; the stock lists are still to come, so a
// screen that only counts its reloads stands in for them.
TEST_F(FilterTest, ApplyAndResetReloadTheListUnderneathOnceForEveryKind) {
    struct Case {
        FilterListType kind;
        QStringList rows;
    };
    const QList<Case> cases = {
        {FilterListType::Normal,
         {"pnlContentDateType", "pnlContentStartDate", "pnlContentEndDate", "pnlContentOverdue", "pnlContentPending",
          "pnlContentTags", "pnlContentSiteTags", "pnlContentTeams", "pnlContentOperator", "pnlContentEvaluation",
          "pnlContentProject", "pnlContentProjectGroup", "pnlContentItem"}},
        {FilterListType::Transaction,
         {"pnlContentStartDate", "pnlContentEndDate", "pnlContentTeams", "pnlContentOperator",
          "pnlContentItemClassification", "pnlContentItemCategory", "pnlContentTransactionType", "pnlContentSite",
          "pnlContentSourceSite", "pnlContentSearch"}},
        {FilterListType::Holding,
         {"pnlContentItemClassification", "pnlContentItemCategory", "pnlContentSite", "pnlContentSearch"}},
        {FilterListType::Site,
         {"pnlContentItemClassification", "pnlContentItemCategory", "pnlContentSite", "pnlContentSearch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const bool normal = c.kind == FilterListType::Normal;
        if (normal) {
            open<JobsForm>(scene::Jobs);
        } else {
            scenes().OpenAlone(scene::Home); // any screen below; what matters is its UpdateFilter
            ASSERT_TRUE(idle(qobject_cast<HomeForm*>(scenes().Form(scene::Home))));
        }
        globals.filterListType = c.kind; // as the stock screen's tabs set it
        FilterForm* f = openFilter();
        EXPECT_EQ(rowNames(f), c.rows);
        EXPECT_EQ(f->searchfieldtypeList.isEmpty(), normal);
        if (!normal) {
            EXPECT_EQ(f->work.SearchFieldType, SearchFieldType::ItemCode);
        }

        // Apply: the list underneath reloads once and the filter screen closes.
        f->OnApplySearch(normal ? QString() : QStringLiteral("ab"));
        service->clearRequests();
        f->OnFilter();
        const QString reload = normal ? QStringLiteral("Jobs/GetJobs") : QStringLiteral("Dashboard/GetJobCounts");
        ASSERT_TRUE(waitFor([&] { return countOf(reload) >= 1 && !kit.spinnerShown; }));
        EXPECT_EQ(countOf(reload), 1);
        EXPECT_FALSE(scenes().IsOpen(scene::Filter));
        EXPECT_TRUE(shell->managerForm().navShown());
        if (!normal) {
            EXPECT_EQ(globals.Request.Search, "ab");
        }

        // Reset then apply: the defaults go back into the filter, one reload again.
        f = openFilter();
        f->OnResetFilters();
        service->clearRequests();
        f->OnFilter();
        ASSERT_TRUE(waitFor([&] { return countOf(reload) >= 1 && !kit.spinnerShown; }));
        EXPECT_EQ(countOf(reload), 1);
        EXPECT_EQ(globals.Request.Search, "");
        EXPECT_FALSE(globals.CheckForChanges());
    }
}

TEST_F(FilterTest, BackDiscardsTheEditsAndAChangedFilterColoursTheFilterButton) {
    open<JobsForm>(scene::Jobs);
    const Request before = globals.Request;
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(Qt::white));

    FilterForm* f = openFilter();
    EXPECT_FALSE(shell->managerForm().navShown());
    f->OnClickOverdue(true);
    f->OnResetFilters();
    f->OnClickPending(true);
    EXPECT_EQ(f->row("pnlContentPending")->text, "On");
    EXPECT_EQ(f->row("pnlContentPending")->colour, QColor(0x00, 0x75, 0xFF));
    service->clearRequests();
    f->OnBackButton();
    EXPECT_FALSE(scenes().IsOpen(scene::Filter));
    EXPECT_EQ(globals.Request, before);
    EXPECT_EQ(countOf("Jobs/GetJobs"), 0);
    EXPECT_TRUE(shell->managerForm().navShown());

    // Only the date type changed: applied, but the button stays white.
    f = openFilter();
    f->OnDateSelectorClick(false);
    f->OnFilter();
    EXPECT_EQ(globals.Request.Value, Values::Log);
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(Qt::white));

    f = openFilter();
    f->OnClickOverdue(true);
    f->OnFilter();
    EXPECT_TRUE(globals.Request.Overdue);
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(0xFF, 0x99, 0x00));
    // The dashboard opened afterwards shows the same orange button.
    open<HomeForm>(scene::Home);
    EXPECT_EQ(shell->managerForm().filterButtonColor(), QColor(0xFF, 0x99, 0x00));
}

TEST_F(FilterTest, DateRangesBeyondNinetyDaysAreRefusedAndAnEndBeforeTheStartStaysOnScreen) {
    open<JobsForm>(scene::Jobs);
    FilterForm* f = openFilter();
    const QDate start = QDate::currentDate();
    f->StartDateChosen(start);
    f->EndDateChosen(start.addDays(91));
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, FilterForm::RangeTitle);
    EXPECT_EQ(f->work.DateTo, dayText(start)); // unchanged
    f->EndDateChosen(start.addDays(90));       // exactly 90 days is accepted
    EXPECT_EQ(f->work.DateTo, dayText(start.addDays(90)));
    EXPECT_TRUE(f->row("pnlContentEndDate")->reset);
    f->StartDateChosen(start.addDays(-1)); // 91 days before the end
    EXPECT_EQ(kit.dialogs.size(), 2);
    EXPECT_EQ(f->work.DateFrom, dayText(start));

    // The picker hands its date back through the kit.
    f->onStartDateClick();
    ASSERT_TRUE(kit.lastDatePicked);
    kit.lastDatePicked(start.addDays(95));
    EXPECT_EQ(f->work.DateFrom, dayText(start.addDays(95)));
    service->clearRequests();
    f->OnFilter();
    EXPECT_EQ(f->txtDateError(), FilterForm::EndBeforeStart);
    EXPECT_TRUE(scenes().IsOpen(scene::Filter));
    EXPECT_EQ(countOf("Jobs/GetJobs"), 0);
    f->OnResetStartDate();
    EXPECT_TRUE(f->txtDateError().isEmpty());
    f->OnFilter();
    EXPECT_EQ(globals.Request.DateTo, dayText(start.addDays(90)));
}

TEST_F(FilterTest, TagsAreChosenSeveralAtOnceOrAsNoTagsAndNarrowTheJobs) {
    auto* jobs = open<JobsForm>(scene::Jobs);
    allDates();
    FilterForm* f = openFilter();
    EXPECT_EQ(f->row("pnlContentTeams")->text, FilterForm::AllTeams);
    EXPECT_FALSE(f->row("pnlContentTeams")->reset);
    QAbstractItemModelTester tester(f->pickerRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<PickRow> ticked = tickTwoTags(f);
    ASSERT_EQ(ticked.size(), 2);
    const PickRow a = ticked[0], b = ticked[1];
    EXPECT_EQ(f->picker(), Picker::None);
    EXPECT_EQ(f->row("pnlContentTags")->text, a.text + ", " + b.text);
    EXPECT_EQ(f->row("pnlContentTags")->extra, "(Any)");
    EXPECT_EQ(f->work.TagID, (QList<QString>{a.id, b.id}));
    f->OnFilter();
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(globals.FilterTags, a.text + ", " + b.text);
    EXPECT_GT(jobs->pnlScroll()->rowCount(), 0);

    // No Tags with nothing ticked: "No Tags", no match text, an empty selection.
    f = openFilter();
    wait(f->OpenPicker(Picker::Tags));
    EXPECT_TRUE(f->pickerRows()->at(0).on);
    f->OnPickRow(0);
    f->OnPickRow(1);
    f->setPickerMatchType(int(TagsFilterType::NoTags));
    f->OnApplyPicker();
    EXPECT_EQ(f->row("pnlContentTags")->text, FilterForm::NoTags);
    EXPECT_EQ(f->row("pnlContentTags")->extra, "");
    EXPECT_EQ(f->work.TagID, QList<QString>{});
    f->OnFilter();
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(globals.Request.TagsFilterType, int(TagsFilterType::NoTags));
    EXPECT_EQ(globals.FilterTags, FilterForm::NoTags);
    // Reopened, the screen shows what was applied.
    f = openFilter();
    EXPECT_EQ(f->row("pnlContentTags")->text, FilterForm::NoTags);
    EXPECT_EQ(f->row("pnlContentTags")->colour, QColor(0x00, 0x75, 0xFF));
}

TEST_F(FilterTest, ATeamResetsTheOperatorAndTheOperatorSearchIgnoresCase) {
    open<JobsForm>(scene::Jobs);
    FilterForm* f = openFilter();
    wait(f->OpenPicker(Picker::Operator));
    ASSERT_GT(f->pickerRows()->rowCount(), 0);
    const PickRow user = f->pickerRows()->at(0);
    const QString part = user.text.section(' ', 1).left(3).toUpper();
    f->OnSearchPicker(part);
    for (const PickRow& r : f->pickerRows()->rows())
        EXPECT_TRUE(r.text.toLower().contains(part.toLower())) << r.text.toStdString();
    f->OnPickRow(rowOf(f, user.text));
    EXPECT_EQ(f->label(Picker::Operator), user.text);

    wait(f->OpenPicker(Picker::Team));
    const int other = f->pickerRows()->rows().at(0).text == FilterForm::AllTeams ? 1 : 0;
    ASSERT_LT(other, f->pickerRows()->rowCount());
    const QString team = f->pickerRows()->at(other).text;
    f->OnPickRow(other);
    EXPECT_EQ(f->row("pnlContentTeams")->text, team);
    EXPECT_TRUE(f->label(Picker::Operator).isEmpty());
    EXPECT_TRUE(f->work.UserID.isEmpty());
    wait(f->OpenPicker(Picker::Team));
    f->OnPickRow(rowOf(f, FilterForm::AllTeams));
    EXPECT_EQ(f->work.TeamID, "");
    f->OnFilter();
    EXPECT_TRUE(globals.CheckForChanges()); // "All Teams" chosen counts as changed
}

// The team picker marks the team chosen (every team until one is), and the operator picker lists
// the team's people by first name, as re-assign's chooser lists them.
TEST_F(FilterTest, TheTeamPickerMarksItsChoiceAndTheOperatorsComeInReassignsOrder) {
    open<JobsForm>(scene::Jobs);
    FilterForm* f = openFilter();
    const auto marked = [&] {
        QStringList out;
        for (const PickRow& r : f->pickerRows()->rows())
            if (r.on) out.append(r.text);
        return out;
    };
    wait(f->OpenPicker(Picker::Team));
    EXPECT_EQ(marked(), QStringList{FilterForm::AllTeams});
    const int other = f->pickerRows()->rows().at(0).text == FilterForm::AllTeams ? 1 : 0;
    ASSERT_LT(other, f->pickerRows()->rowCount());
    const QString team = f->pickerRows()->at(other).text;
    f->OnPickRow(other);
    wait(f->OpenPicker(Picker::Team));
    EXPECT_EQ(marked(), QStringList{team});
    f->ResetPicker(Picker::Team);
    wait(f->OpenPicker(Picker::Team));
    EXPECT_EQ(marked(), QStringList{FilterForm::AllTeams});
    f->ClosePicker();

    wait(f->OpenPicker(Picker::Operator));
    ASSERT_TRUE(f->selectedTeam && f->selectedTeam->DeviceUsers);
    const QList<DeviceUser>& people = *f->selectedTeam->DeviceUsers;
    QStringList asListed, asReassignLists, asDownloaded;
    for (const PickRow& r : f->pickerRows()->rows())
        asListed.append(r.text);
    for (const DeviceUser& u : SelectionForm::Sorted(people))
        asReassignLists.append(u.FirstName + ' ' + u.LastName);
    for (const DeviceUser& u : people)
        asDownloaded.append(u.FirstName + ' ' + u.LastName);
    ASSERT_NE(asReassignLists, asDownloaded); // the service's order is another
    EXPECT_EQ(asListed, asReassignLists);
    // A search narrows the same order.
    f->OnSearchPicker(QStringLiteral("a"));
    QStringList narrowed;
    for (const PickRow& r : f->pickerRows()->rows())
        narrowed.append(r.text);
    QStringList expected;
    for (const QString& name : asReassignLists)
        if (name.contains('a', Qt::CaseInsensitive)) expected.append(name);
    EXPECT_EQ(narrowed, expected);
}

// Every keystroke may not send a request while one runs; the rows shown in the end are those of
// the last text typed.
TEST_F(FilterTest, TheSiteSearchTypedOnWhileASlowPageComesEndsWithTheLastText) {
    open<HomeForm>(scene::Home);
    globals.filterListType = FilterListType::Holding;
    FilterForm* f = openFilter();
    wait(f->OpenPicker(Picker::Site));
    FilterPagedPicker& sites = f->paged(Picker::Site);
    ASSERT_TRUE(waitFor([&] { return !sites.syncing() && sites.model()->rowCount() > 0; }));
    const int all = sites.model()->rowCount();
    EXPECT_EQ(all, service->api().data().sites.size()); // every site, whatever an earlier request named
    const QString name = sites.model()->at(3).label;

    service->addFault(*demo::parseFault(QStringLiteral("Sites/GetSites=slow")));
    service->clearRequests();
    f->OnSearchPicker(name.left(1));
    ASSERT_TRUE(waitFor([&] { return countOf("Sites/GetSites") == 1; }));
    f->OnSearchPicker(name.left(2));
    f->OnSearchPicker(name.left(4));
    f->OnSearchPicker(name);
    ASSERT_TRUE(waitFor([&] { return countOf("Sites/GetSites") == 2 && !sites.syncing() && !sites.model()->loading(); }));
    service->clearFaults();
    EXPECT_EQ(countOf("Sites/GetSites"), 2); // the first text, then only the last
    ASSERT_GT(sites.model()->rowCount(), 0);
    for (const PickRow& r : sites.model()->rows())
        EXPECT_TRUE(r.label.contains(name, Qt::CaseInsensitive)) << r.label.toStdString();
    // The searched sites, a last page, are not every site: no saved filter's site is dropped for them.
    EXPECT_FALSE(sync().lookups.filterSites.loadMore);
    EXPECT_FALSE(FilterLookups::FromSync(sync()).sites);
    const PickRow picked = sites.model()->at(0);
    f->OnPickRow(0);
    EXPECT_EQ(f->label(Picker::Site), picked.label);
    EXPECT_EQ(f->work.SiteID, picked.id);
    EXPECT_EQ(f->row("pnlContentSite")->colour, QColor(0x00, 0x75, 0xFF));

    // Cleared: the first page again; with fewer sites than a page, pulling asks for nothing more.
    wait(f->OpenPicker(Picker::Site));
    f->OnSearchPicker(QString());
    ASSERT_TRUE(waitFor([&] { return !sites.syncing() && sites.model()->rowCount() == all; }));
    service->clearRequests();
    sites.model()->fetchMore();
    EXPECT_FALSE(sites.model()->canFetchMore());
    EXPECT_TRUE(FilterLookups::FromSync(sync()).sites);
    // Reopened on a new filter screen: the cache, ordered by name, without a download.
    f->OnBackButton();
    f = openFilter();
    wait(f->OpenPicker(Picker::Site));
    EXPECT_EQ(f->paged(Picker::Site).model()->rowCount(), all);
    EXPECT_EQ(countOf("Sites/GetSites"), 0);
}

// A saved filter goes into the working copy as an edit does: the rows show it, the shared filter
// waits for Apply, and the team comes back with its users (the store keeps the team only).
TEST_F(FilterTest, ASavedFilterFillsTheWorkingCopyAndIsAppliedLikeAnyEdit) {
    auto* jobs = open<JobsForm>(scene::Jobs);
    allDates();
    FilterForm* f = openFilter();
    SavedFiltersForm* saved = f->savedFilters();
    ASSERT_TRUE(saved->attached());
    EXPECT_TRUE(saved->names().isEmpty());
    saved->setInpFilterName(QStringLiteral("Everyone"));
    saved->OnSaveClick();

    const QList<PickRow> ticked = tickTwoTags(f);
    ASSERT_EQ(ticked.size(), 2);
    const PickRow a = ticked[0], b = ticked[1];
    wait(f->OpenPicker(Picker::Team));
    const int other = f->pickerRows()->rows().at(0).text == FilterForm::AllTeams ? 1 : 0;
    ASSERT_LT(other, f->pickerRows()->rowCount());
    const PickRow team = f->pickerRows()->at(other);
    f->OnPickRow(other);
    f->OnClickOverdue(true);
    f->OnDateSelectorClick(false);
    saved->setInpFilterName(QStringLiteral("Mine"));
    saved->OnSaveClick();
    EXPECT_EQ(saved->names(), (QStringList{"Everyone", "Mine"}));
    EXPECT_EQ(saved->txtMessage(), "Saved \"Mine\"");

    f->OnResetFilters();
    EXPECT_EQ(f->row("pnlContentTags")->text, "Select to filter on job tags");
    EXPECT_EQ(f->row("pnlContentItem")->text, "Select to filter on an item");
    const Request shared = globals.Request;
    saved->OnApplyClick(QStringLiteral("Mine"));
    EXPECT_EQ(saved->txtMessage(), "Applied \"Mine\"");
    EXPECT_EQ(f->work.TagID, (QList<QString>{a.id, b.id}));
    EXPECT_EQ(f->work.TeamID, team.id);
    EXPECT_TRUE(f->work.Overdue);
    EXPECT_FALSE(f->DateExpectedStart);
    EXPECT_EQ(f->row("pnlContentTags")->text, a.text + ", " + b.text);
    EXPECT_EQ(f->row("pnlContentTags")->extra, "(Any)");
    EXPECT_EQ(f->row("pnlContentTeams")->text, team.text);
    EXPECT_TRUE(f->row("pnlContentTeams")->reset);
    EXPECT_EQ(f->row("pnlContentOverdue")->text, "On");
    EXPECT_FALSE(f->row("pnlContentDateType")->on);
    EXPECT_EQ(globals.Request, shared); // not written until Apply
    const auto operators = [&] {
        wait(f->OpenPicker(Picker::Operator));
        const int n = f->pickerRows()->rowCount();
        f->ClosePicker();
        return n;
    };
    EXPECT_GT(operators(), 0);

    // The one saved untouched: every team, whose users the operator picker lists again.
    saved->OnApplyClick(QStringLiteral("Everyone"));
    EXPECT_EQ(f->row("pnlContentTeams")->text, FilterForm::AllTeams);
    EXPECT_FALSE(f->work.TagID);
    EXPECT_TRUE(f->DateExpectedStart);
    EXPECT_GT(operators(), 0);

    saved->OnApplyClick(QStringLiteral("Mine"));
    service->clearRequests();
    f->OnFilter();
    ASSERT_TRUE(waitFor([&] { return countOf("Jobs/GetJobs") >= 1 && !kit.spinnerShown; }));
    ASSERT_TRUE(idle(jobs));
    EXPECT_EQ(countOf("Jobs/GetJobs"), 1);
    EXPECT_FALSE(scenes().IsOpen(scene::Filter));
    EXPECT_EQ(globals.Request.TagID, (QList<QString>{a.id, b.id}));
    EXPECT_EQ(globals.Request.TeamID, team.id);
    EXPECT_TRUE(globals.Request.Overdue);
    EXPECT_EQ(globals.Request.Value, Values::Log);
    EXPECT_EQ(globals.FilterTags, a.text + ", " + b.text);
    ASSERT_TRUE(globals.FilterSelectedTeam);
    EXPECT_EQ(globals.FilterSelectedTeam->Name, team.text);

    // The stock filter offers none of the jobs lists' filters (taking one there applied nothing),
    // and keeps its own.
    globals.filterListType = FilterListType::Holding;
    f = openFilter();
    EXPECT_TRUE(f->savedFilters()->names().isEmpty());
    f->savedFilters()->setInpFilterName(QStringLiteral("Mine"));
    f->savedFilters()->OnSaveClick();
    EXPECT_EQ(f->savedFilters()->names(), QStringList{"Mine"});
    f->OnBackButton();
    globals.filterListType = FilterListType::Normal;
    f = openFilter();
    EXPECT_EQ(f->savedFilters()->names(), (QStringList{"Everyone", "Mine"}));
    f->OnResetFilters();
    f->savedFilters()->OnApplyClick(QStringLiteral("Mine"));
    EXPECT_EQ(f->work.TagID, (QList<QString>{a.id, b.id})); // the jobs filter "Mine", not the stock one
}

// Each user reset forgets the lookup lists and the whole filter: the next user's site picker asks
// the service again and the filter names no team or site of the last user's.
TEST_F(FilterTest, AfterEachUserResetTheNextUserFindsNothingOfTheLast) {
    enum class Reset { Dashboard, StartMenu, WithdrawingTheToken };
    host.factories.insert(scene::Selector, [] { return new SelectorForm; });
    for (const Reset reset : {Reset::Dashboard, Reset::StartMenu, Reset::WithdrawingTheToken}) {
        SCOPED_TRACE(int(reset));
        auto* home = open<HomeForm>(scene::Home);
        globals.filterListType = FilterListType::Transaction; // offers the site and the team
        FilterForm* f = openFilter();
        wait(f->OpenPicker(Picker::Site));
        FilterPagedPicker& sites = f->paged(Picker::Site);
        ASSERT_TRUE(waitFor([&] { return !sites.syncing() && sites.model()->rowCount() > 0; }));
        f->OnPickRow(0);
        wait(f->OpenPicker(Picker::Team));
        const int other = f->pickerRows()->rows().at(0).text == FilterForm::AllTeams ? 1 : 0;
        ASSERT_LT(other, f->pickerRows()->rowCount());
        f->OnPickRow(other);
        f->OnFilter();
        ASSERT_TRUE(waitFor([&] { return !scenes().IsOpen(scene::Filter) && !kit.spinnerShown; }));
        ASSERT_TRUE(idle(home));
        ASSERT_FALSE(globals.FilterTeam.isEmpty() || globals.Request.TeamID.isEmpty() || globals.FilterSite.isEmpty());

        switch (reset) {
        case Reset::Dashboard:
            home->UserReset();
            break;
        case Reset::StartMenu:
            open<SelectorForm>(scene::Selector, true)->UserReset();
            break;
        case Reset::WithdrawingTheToken:
            shell->managerForm().UserReset();
            break;
        }
        kit.Affirm();
        ASSERT_TRUE(waitFor([this] { return scenes().IsOpen(scene::Registration); }));
        EXPECT_TRUE(globals.FilterTeam.isEmpty() && globals.FilterSite.isEmpty());
        EXPECT_FALSE(globals.FilterSelectedTeam);
        EXPECT_TRUE(globals.Request.TeamID.isEmpty() && globals.Request.SiteID.isEmpty());

        registerManager();
        open<HomeForm>(scene::Home);
        globals.filterListType = FilterListType::Transaction;
        f = openFilter();
        EXPECT_EQ(f->row("pnlContentTeams")->text, FilterForm::AllTeams);
        wait(f->OpenPicker(Picker::Site));
        FilterPagedPicker& again = f->paged(Picker::Site);
        ASSERT_TRUE(waitFor([&] { return !again.syncing() && again.model()->rowCount() > 0; }));
        EXPECT_EQ(countOf("Sites/GetSites"), 1);
        f->OnBackButton();
    }
}

// A search typed in a paged picker that has not answered (here it failed) leaves a cache that is
// not every site or item: a saved filter taken meanwhile keeps its site, or its item.
TEST_F(FilterTest, ASavedFilterKeepsItsSiteAndItemWhenAPickerSearchHasNotAnswered) {
    open<HomeForm>(scene::Home);
    struct Case {
        FilterListType kind;
        Picker picker;
        const char* fault;
    };
    for (const Case c : {Case{FilterListType::Transaction, Picker::Site, "Sites/GetSites=500"},
                         Case{FilterListType::Normal, Picker::Item, "Items/GetItemsFiltered=500"}}) {
        SCOPED_TRACE(c.fault);
        globals.filterListType = c.kind;
        FilterForm* f = openFilter();
        wait(f->OpenPicker(c.picker));
        FilterPagedPicker& paged = f->paged(c.picker);
        ASSERT_TRUE(waitFor([&] { return !paged.syncing() && paged.model()->rowCount() > 1; }));
        ASSERT_FALSE(paged.model()->canFetchMore()); // every record: the check below can drop
        const PickRow chosen = paged.model()->at(1);
        f->OnPickRow(1);
        SavedFiltersForm* saved = f->savedFilters();
        saved->setInpFilterName(QStringLiteral("Depot"));
        saved->OnSaveClick();

        wait(f->OpenPicker(c.picker));
        service->addFault(*demo::parseFault(QLatin1String(c.fault)));
        f->OnSearchPicker(chosen.label.left(3));
        ASSERT_TRUE(waitFor([&] { return !paged.syncing(); }));
        service->clearFaults();
        f->ClosePicker();
        f->OnResetFilters();
        saved->OnApplyClick(QStringLiteral("Depot"));
        EXPECT_EQ(saved->txtMessage(), "Applied \"Depot\"");
        EXPECT_EQ(f->label(c.picker), chosen.label);
        f->OnBackButton();
    }
}

} // namespace
