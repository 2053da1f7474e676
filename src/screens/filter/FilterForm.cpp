/*
 * Edits a working copy of the shared filter and writes it back only on Apply. Opened starts load,
 * which fetches the lookups, copies Globals into work and labels and sets m_ready; until then row
 * taps and redraws are ignored. Edits change the copy and call refreshRows, which rebuilds the
 * rows from it and redraws what differs. Taps arrive by row name and lead to a date picker, the
 * search panel or a Picker. OnFilter checks the dates, copies the fields to Globals, tells the
 * screen beneath and closes; OnBackButton closes without writing.
 */
#include "FilterForm.h"

#include "display/Culture.h"
#include "display/UiHelper.h"
#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/KeptPage.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <iterator>

namespace kelvaro {

namespace {

Q_LOGGING_CATEGORY(lcFilter, "kelvaro.filter", QtInfoMsg)

QList<std::pair<QByteArray, RecordListModel<FilterRow>::Getter>> rowRoles() {
    // The kind goes out as a number, so QML sees the numeric value of FilterRow::Kind.
    return {{"name", [](const FilterRow& r) { return r.name; }},
            {"kind", [](const FilterRow& r) { return int(r.kind); }},
            {"heading", [](const FilterRow& r) { return r.heading; }},
            {"text", [](const FilterRow& r) { return r.text; }},
            {"colour", [](const FilterRow& r) { return r.colour; }},
            {"reset", [](const FilterRow& r) { return r.reset; }},
            {"on", [](const FilterRow& r) { return r.on; }},
            {"extra", [](const FilterRow& r) { return r.extra; }}};
}

// Blue marks a row whose filter is set, grey one that is not.
QColor colourOf(bool blue) {
    return UiHelper::ColorFromHexString(blue ? FilterForm::Blue : FilterForm::Grey);
}

QString lower(const QString& s) {
    return s.toLower();
}

// Where each picker's row label lives among the filter's labels, by Picker.
constexpr QString FilterLabels::*LabelOf[] = {
    nullptr,
    &FilterLabels::FilterTags,
    &FilterLabels::FilterSiteTags,
    &FilterLabels::FilterUser,
    &FilterLabels::FilterTeam,
    &FilterLabels::FilterChecklist,
    &FilterLabels::FilterProject,
    &FilterLabels::FilterProjectGroup,
    &FilterLabels::FilterClassification,
    &FilterLabels::FilterCategory,
    &FilterLabels::FilterTransactionType,
    &FilterLabels::FilterSite,
    &FilterLabels::FilterSourceSite,
    &FilterLabels::FilterItem,
};
// LabelOf is indexed by the Picker's number, with a null entry for None, so Item must stay the
// last picker: its 13 plus one makes the 14 entries. A picker added without its entry stops the
// build. Only the length is checked; the order has to be kept in step by hand.
static_assert(std::size(LabelOf) == size_t(Picker::Item) + 1);

} // namespace

// The three paged pickers are separate objects, so the site and the source site each keep their
// own list although both are of kind Sites.
FilterForm::FilterForm(QObject* parent)
    : SceneForm(parent), m_rows(rowRoles(), this), m_lookup(pickRowRoles(), this),
      m_searchFields(pickRowRoles(), this), m_sites(FilterPagedPicker::Kind::Sites, this),
      m_sourceSites(FilterPagedPicker::Kind::Sites, this), m_items(FilterPagedPicker::Kind::Items, this),
      m_savedFilters(this) {
    // Signals are connected to a signal: a paged picker that starts or ends syncing, and below
    // also a change of picker, make QML read the searching state again.
    for (FilterPagedPicker* paged : {&m_sites, &m_sourceSites, &m_items})
        connect(paged, &FilterPagedPicker::syncingChanged, this, &FilterForm::pickerSearchingChanged);
    connect(this, &FilterForm::pickerChanged, this, &FilterForm::pickerSearchingChanged);
}

// None has no label, its table entry is a null member pointer. Q_ASSERT does nothing in a release
// build, so callers must rule None out before they ask.
QString& FilterForm::label(Picker p) {
    Q_ASSERT(p != Picker::None);
    return labels.*LabelOf[size_t(p)];
}

const QString& FilterForm::label(Picker p) const {
    Q_ASSERT(p != Picker::None);
    return labels.*LabelOf[size_t(p)];
}

// The pointer leads into the model's own rows and holds only until they next change. It is null
// when the present kind of list has no such row.
const FilterRow* FilterForm::row(const QString& name) const {
    for (const FilterRow& r : m_rows.rows())
        if (r.name == name) return &r;
    return nullptr;
}

// Anything other than SourceSite and Item gets the sites picker, even a picker that is not paged,
// so callers have to ask for paged ones only.
FilterPagedPicker& FilterForm::paged(Picker p) {
    if (p == Picker::SourceSite) return m_sourceSites;
    if (p == Picker::Item) return m_items;
    return m_sites;
}

// Finds the filter anywhere in a text, whatever the case: "fil" matches "Oil Filter". Empty texts
// are passed over, so an empty filter matches only if at least one text is not empty.
bool FilterForm::FilterMatchesStrings(const QString& filter, const QStringList& texts) {
    const QString wanted = filter.toLower();
    for (const QString& t : texts)
        if (!t.isEmpty() && t.toLower().contains(wanted)) return true;
    return false;
}

// A value other than the four named ones comes out as its number.
QString FilterForm::NameOf(SearchFieldType field) {
    switch (field) {
    case SearchFieldType::ItemCode: return QStringLiteral("ItemCode");
    case SearchFieldType::ItemName: return QStringLiteral("ItemName");
    case SearchFieldType::SiteName: return QStringLiteral("SiteName");
    case SearchFieldType::ItemNameAndCode: return QStringLiteral("ItemNameAndCode");
    default: return QString::number(int(field));
    }
}

// Puts a space before each capital, the first included: ItemNameAndCode becomes " Item Name And
// Code". setSearchHint relies on the leading space, refreshSearchFields trims it.
QString FilterForm::Spaced(SearchFieldType field) {
    QString out;
    for (const QChar c : NameOf(field)) {
        if (c.isUpper()) out += QLatin1Char(' ');
        out += c;
    }
    return out;
}

// ---- opening ----

void FilterForm::Opened() {
    UseOwnBar();
    // The task is not awaited, so the screen can be up before the rows are; m_ready holds off taps
    // on them until load has finished its copy.
    load();
}

QCoro::Task<> FilterForm::load() {
    BusyGuard guard(this);
    Shell& sh = shell();
    Sync& sync = sh.sync();
    // Over a screen's offline banner, the banner has said that the service cannot be reached.
    const bool told = OfflineBannerShown(sh);
    const Outcome company = co_await StartOfflineTold(sh, told, [&sync] { return sync.LoadCompany(); });
    if (!guard) co_return;
    Q_UNUSED(company); // a failure has been told; the screen goes on with what Sync holds
    // The teams are fetched only while Sync has none, so a later opening uses the list already
    // there.
    if (!sync.lookups.teams) {
        const Outcome teams = co_await StartOfflineTold(sh, told, [&sync] { return sync.LoadTeams(); });
        if (!guard) co_return;
        Q_UNUSED(teams);
    }
    // After a failed load the list is empty, and the team row then falls back to the text
    // AllTeams.
    teamList = sync.lookups.teams.value_or(QList<Team>{});
    const FilterListType kind = sh.globals.filterListType;
    // Only these three kinds of list have a search row; for the others the list of fields stays
    // empty. It must be filled before copyFromGlobals, which takes its first entry as the default
    // field.
    searchfieldtypeList.clear();
    if (kind == FilterListType::Transaction || kind == FilterListType::Holding || kind == FilterListType::Site)
        searchfieldtypeList = {SearchFieldType::ItemCode, SearchFieldType::ItemName};
    copyFromGlobals();
    // Must be set before refreshRows below, which otherwise returns without building a row.
    m_ready = true;
    // Saved filters work on the form's own working copy and call savedFilterTaken after writing to
    // it. The callbacks can hold this because m_savedFilters is a member and ends with the form.
    m_savedFilters.Attach(
        SavedFilters::OfStoredUser(kind), work, labels,
        [this] { return FilterLookups::FromSync(shell().sync()); }, [this] { savedFilterTaken(); });
    refreshSearchFields();
    refreshRows();
}

// Empty when the team list has no entry of that name, for example after a failed load; buildRows
// then shows AllTeams without an entry behind it.
std::optional<Team> FilterForm::allTeamsEntry() const {
    for (const Team& t : teamList)
        if (t.Name == AllTeams) return t;
    return std::nullopt;
}

// The whole copy is taken first, then followWorkingCopy derives the remaining members from it, so
// edits start from the filter now in force.
void FilterForm::copyFromGlobals() {
    const Globals& g = shell().globals;
    work = g.Request;
    labels = FilterLabels::Of(g);
    followWorkingCopy();
}

// The screen's own members from a working copy taken as a whole: the shared filter on opening, or
// a saved filter.
void FilterForm::followWorkingCopy() {
    // A field of 0 means none was chosen: the first one offered is taken, ItemCode where there is
    // a search, and otherwise it stays 0.
    if (work.SearchFieldType == SearchFieldType(0))
        work.SearchFieldType = searchfieldtypeList.isEmpty() ? SearchFieldType(0) : searchfieldtypeList.first();
    // Any Value other than Job is shown as "Last update".
    DateExpectedStart = work.Value == Values::Job;
    // A filter on "no tags" has no tag to name, so the label gets the fixed text. It must not stay
    // empty, because an empty label makes the row look unset.
    if (work.TagsFilterType == int(TagsFilterType::NoTags)) label(Picker::Tags) = NoTags;
    if (work.SiteTagsFilterType == int(TagsFilterType::NoTags)) label(Picker::SiteTags) = NoTags;
    textsearch = work.Search;
    m_inpSearch = work.Search;
    // A team already chosen is kept; only a missing one becomes the entry for all teams.
    if (!selectedTeam) selectedTeam = allTeamsEntry();
}

// A saved filter was written into the working copy: the rows show it; the shared filter waits for
// Apply, as with any other edit.
void FilterForm::savedFilterTaken() {
    // A saved team is kept without its users: take it as the team list holds it now.
    if (selectedTeam) {
        const QUuid id = selectedTeam->ID;
        const auto now =
            std::find_if(teamList.cbegin(), teamList.cend(), [&](const Team& t) { return t.ID == id; });
        // There are three outcomes. A team still in the list is replaced by its present entry; one
        // that is gone while the filter holds no TeamID is dropped; one that is gone but still
        // filtered on stays, so the row goes on naming it.
        if (now != teamList.cend())
            selectedTeam = *now;
        else if (work.TeamID.isEmpty())
            selectedTeam.reset();
    }
    // Comes after the team was settled, since it fills in the entry for all teams only where none
    // is left.
    followWorkingCopy();
    // The date error, the open picker and the search panel belong to the filter just replaced, so
    // they go with it.
    setDateError(QString());
    ClosePicker();
    m_searchShown = false;
    setSearchHint(work.SearchFieldType);
    refreshSearchFields();
    refreshRows();
}

// ---- the rows ----

QList<FilterRow> FilterForm::buildRows() const {
    // Builds the rows from work, labels and the kind of list and changes nothing. The row names
    // are keys: refreshRows compares them, and OnClickRow and OnResetRow decide by them.
    const Globals& g = shell().globals;
    const QString today = Globals::Today();
    const FilterListType kind = g.filterListType;
    // Every kind other than these three gets the job rows, so a kind added later does too unless
    // it is named here.
    const bool normal = kind != FilterListType::Transaction && kind != FilterListType::Holding &&
                        kind != FilterListType::Site;
    const bool transaction = kind == FilterListType::Transaction;
    const QString project = g.ProjectName.isEmpty() ? QStringLiteral("Project") : g.ProjectName;
    const QString operatorWord = g.OperatorName.isEmpty() ? QStringLiteral("Operator") : g.OperatorName;

    QList<FilterRow> rows;
    // The label alone decides whether a row looks set; the IDs in work are not consulted. Whatever
    // sets or clears an ID must therefore do the same with its label.
    const auto lookup = [&](Picker p, const char* name, const QString& heading, const QString& placeholder) {
        FilterRow r;
        r.name = QString::fromLatin1(name);
        r.heading = heading;
        const QString& text = label(p);
        r.text = text.isEmpty() ? placeholder : text;
        r.colour = colourOf(!text.isEmpty());
        r.reset = !text.isEmpty();
        if (p == Picker::Tags || p == Picker::SiteTags) {
            // The match rule is 0 for all tags, 1 for any of them, or NoTags. It is shown only
            // beside a label, since 0 is also the value of an unset filter.
            const int match = p == Picker::Tags ? work.TagsFilterType : work.SiteTagsFilterType;
            if (!text.isEmpty() && match == int(TagsFilterType::NoTags)) r.text = NoTags;
            if (!text.isEmpty() && match == 0) r.extra = QStringLiteral("(All)");
            if (!text.isEmpty() && match == 1) r.extra = QStringLiteral("(Any)");
        }
        rows.append(r);
    };
    const auto toggle = [&](const char* name, const QString& heading, bool on, const QString& off) {
        FilterRow r;
        r.name = QString::fromLatin1(name);
        r.kind = FilterRow::Kind::Switch;
        r.heading = heading;
        r.on = on;
        r.text = on ? QStringLiteral("On") : off;
        r.colour = colourOf(on);
        rows.append(r);
    };
    // While all dates are chosen, DateFrom holds the marker instead of a day, and both date rows
    // disappear.
    const bool datesShown = work.DateFrom != Globals::AllDatesMarker && kind != FilterListType::Holding &&
                            kind != FilterListType::Site;
    // Today counts as "not set": the row is grey and has no reset, because a reset would only put
    // today there again.
    const auto date = [&](const char* name, const QString& heading, const QString& value) {
        if (!datesShown) return;
        FilterRow r;
        r.name = QString::fromLatin1(name);
        r.kind = FilterRow::Kind::Date;
        r.heading = heading;
        r.text = value;
        r.colour = colourOf(value != today);
        r.reset = value != today;
        rows.append(r);
    };

    if (normal) {
        FilterRow type;
        type.name = QStringLiteral("pnlContentDateType");
        type.kind = FilterRow::Kind::DateType;
        type.heading = QStringLiteral("Dates apply to");
        type.on = DateExpectedStart;
        type.text = DateExpectedStart ? QStringLiteral("Expected start") : QStringLiteral("Last update");
        rows.append(type);
    }
    if (normal || transaction) {
        date("pnlContentStartDate", QStringLiteral("Start date"), work.DateFrom);
        date("pnlContentEndDate", QStringLiteral("End date"), work.DateTo);
    }
    if (normal) {
        toggle("pnlContentOverdue", QStringLiteral("Overdue"), work.Overdue,
               QStringLiteral("Select to filter on overdue jobs"));
        toggle("pnlContentPending", QStringLiteral("Pending"), work.JobsInPendingState,
               QStringLiteral("Select to filter on pending jobs"));
        lookup(Picker::Tags, "pnlContentTags", QStringLiteral("Job tags"), QStringLiteral("Select to filter on job tags"));
        lookup(Picker::SiteTags, "pnlContentSiteTags", QStringLiteral("Site tags"),
               QStringLiteral("Select to filter on site tags"));
    }
    if (normal || transaction) {
        // The team row does not go through lookup, because its unset state is the text AllTeams
        // and not an empty label.
        FilterRow team;
        team.name = QStringLiteral("pnlContentTeams");
        team.kind = FilterRow::Kind::Team;
        team.heading = QStringLiteral("Team");
        team.text = selectedTeam ? selectedTeam->Name : AllTeams;
        const bool chosen = team.text != AllTeams;
        team.colour = colourOf(chosen);
        team.reset = chosen;
        rows.append(team);
        lookup(Picker::Operator, "pnlContentOperator", operatorWord, QStringLiteral("Select to filter on operator"));
    }
    if (normal) {
        lookup(Picker::Checklist, "pnlContentEvaluation", QStringLiteral("Checklist"),
               QStringLiteral("Select to filter on a checklist"));
        lookup(Picker::Project, "pnlContentProject", project,
               QStringLiteral("Select to filter on a ") + lower(project));
        lookup(Picker::ProjectGroup, "pnlContentProjectGroup", project + QStringLiteral(" Group"),
               QStringLiteral("Select to filter on a ") + lower(project) + QStringLiteral(" group"));
        lookup(Picker::Item, "pnlContentItem", QStringLiteral("Item"), QStringLiteral("Select to filter on an item"));
    } else {
        lookup(Picker::Classification, "pnlContentItemClassification", QStringLiteral("Classification"),
               QStringLiteral("Select to filter on a Classification"));
        lookup(Picker::Category, "pnlContentItemCategory", QStringLiteral("Category"),
               QStringLiteral("Select to filter on a Category"));
        // Transactions alone have a type and a source site; holdings and sites skip both rows.
        if (transaction)
            lookup(Picker::TransactionType, "pnlContentTransactionType", QStringLiteral("Transaction types"),
                   QStringLiteral("Select to filter on transactions"));
        lookup(Picker::Site, "pnlContentSite", QStringLiteral("Site"), QStringLiteral("Select to filter on a site"));
        if (transaction)
            lookup(Picker::SourceSite, "pnlContentSourceSite", QStringLiteral("Source site"),
                   QStringLiteral("Select to filter on a site"));
        FilterRow search;
        search.name = QStringLiteral("pnlContentSearch");
        search.kind = FilterRow::Kind::Search;
        search.heading = QStringLiteral("Search");
        search.text = textsearch.isEmpty() ? QStringLiteral("Select to search") : textsearch;
        search.colour = colourOf(!textsearch.isEmpty());
        search.reset = !textsearch.isEmpty();
        // The field's name is shown only beside a search text, as without one it filters nothing.
        search.extra = textsearch.isEmpty() ? QString() : NameOf(work.SearchFieldType);
        rows.append(search);
    }
    return rows;
}

void FilterForm::refreshRows() {
    // Before the copy is taken the rows would show default values instead of the filter in force.
    if (!m_ready) return;
    QList<FilterRow> rows = buildRows();
    const QList<FilterRow>& shown = m_rows.rows();
    // Rows count as the same when their names agree in number and order. Choosing all dates takes
    // a job list from 13 rows to 11, so the model is then set anew.
    bool sameRows = rows.size() == shown.size();
    for (qsizetype i = 0; sameRows && i < rows.size(); ++i)
        sameRows = rows[i].name == shown[i].name;
    if (!sameRows) {
        m_rows.setRows(std::move(rows));
        return;
    }
    // The same rows: only those that changed are redrawn, so the list keeps its place.
    for (const FilterRow& r : rows)
        m_rows.updateRowsIf([&](const FilterRow& s) { return s.name == r.name && !(s == r); },
                            [&](FilterRow& s) { s = r; });
}

void FilterForm::setDateError(const QString& text) {
    // Setting the same text again sends no signal, so callers can clear the error without checking
    // it first.
    if (m_dateError == text) return;
    m_dateError = text;
    Q_EMIT changed();
}

// ---- switches, date type, dates ----

void FilterForm::OnClickOverdue(bool switchOn) {
    work.Overdue = switchOn;
    refreshRows();
}

void FilterForm::OnClickPending(bool switchOn) {
    work.JobsInPendingState = switchOn;
    refreshRows();
}

// The flag and work.Value say the same thing and are set together: the rows read the flag, and
// followWorkingCopy sets it again from the value.
void FilterForm::OnDateSelectorClick(bool ExpectedStart) {
    DateExpectedStart = ExpectedStart;
    work.Value = ExpectedStart ? Values::Job : Values::Log;
    refreshRows();
}

// Switching on puts the marker into DateFrom and a day one year ahead into DateTo. Switching off
// sets both to today and does not bring back the dates chosen before.
void FilterForm::OnClickAllDates(bool switchOn) {
    const QString today = Globals::Today();
    if (switchOn) {
        work.DateFrom = QString(Globals::AllDatesMarker);
        work.DateTo = Culture::current().format(QDate::currentDate().addYears(1), u"d");
    } else {
        work.DateFrom = today;
        work.DateTo = today;
    }
    refreshRows();
}

// Where a calendar field of its own could take over: both date rows open the kit's date picker.
void FilterForm::onStartDateClick() {
    setDateError(QString());
    // The answer comes later through a callback, when the form may be gone; the QPointer is then
    // null and the choice is dropped.
    QPointer<FilterForm> self(this);
    shell().kit.DatePicker(
        QDate::currentDate(), [self](QDate d) { if (self) self->StartDateChosen(d); }, QStringLiteral("444A5AFF"));
}

void FilterForm::onEndDateClick() {
    setDateError(QString());
    QPointer<FilterForm> self(this);
    // The calendar opens on the current day, not on the end date chosen earlier.
    shell().kit.DatePicker(
        QDate::currentDate(), [self](QDate d) { if (self) self->EndDateChosen(d); }, QStringLiteral("444A5AFF"));
}

// Measures from start to end, whichever of the two was chosen. Exactly MaxRangeDays is still
// allowed, and a negative span passes too, since OnFilter tests the order. If the other date
// cannot be read there is no limit to check. On true the message has been shown and the caller
// must leave its date alone.
bool FilterForm::dateChosenTooFar(const QString& other, QDate chosen, bool chosenIsStart) {
    const QDate o = Culture::current().readShortDate(other);
    if (!o.isValid()) return false;
    const double days = chosenIsStart ? double(chosen.daysTo(o)) : double(o.daysTo(chosen));
    if (days <= MaxRangeDays) return false;
    shell().kit.Alert(RangeMessage, RangeTitle, DialogIcon::None);
    return true;
}

// The limit is measured against the end date as it stands. For a period far in the past the end
// has to be moved first: an end before the start passes here, and then the start can follow.
void FilterForm::StartDateChosen(QDate date) {
    if (dateChosenTooFar(work.DateTo, date, true)) return;
    work.DateFrom = Culture::current().format(date, u"d");
    refreshRows();
}

// The mirror case: for a period far ahead the start has to be moved first, then the end.
void FilterForm::EndDateChosen(QDate date) {
    if (dateChosenTooFar(work.DateFrom, date, false)) return;
    work.DateTo = Culture::current().format(date, u"d");
    refreshRows();
}

// Today is the unset value of a date, so the row turns grey and loses its reset.
void FilterForm::OnResetStartDate() {
    setDateError(QString());
    work.DateFrom = Globals::Today();
    refreshRows();
}

void FilterForm::OnResetEndDate() {
    setDateError(QString());
    work.DateTo = Globals::Today();
    refreshRows();
}

// ---- search ----

void FilterForm::setSearchHint(SearchFieldType field) {
    // No space follows "Enter" because Spaced begins with one: ItemName gives "Enter Item Name to
    // search for".
    m_searchHint = QStringLiteral("Enter") + Spaced(field) + QStringLiteral(" to search for");
}

void FilterForm::refreshSearchFields() {
    QList<PickRow> rows;
    for (SearchFieldType f : searchfieldtypeList) {
        PickRow r;
        r.id = NameOf(f);
        r.number = int(f);
        r.text = Spaced(f).trimmed();
        r.on = f == work.SearchFieldType;
        rows.append(r);
    }
    m_searchFields.setRows(rows);
    // The hint follows the chosen field when there is none yet, or when nothing is searched for
    // and no applied field is recorded. After OnApplySearch the field's name is recorded and the
    // hint stays.
    if (m_searchHint.isEmpty() || (textsearch.isEmpty() && textsearchfieldtype && textsearchfieldtype->isEmpty()))
        setSearchHint(work.SearchFieldType);
    Q_EMIT changed();
}

void FilterForm::OnClickSearch() {
    // An open picker is closed first, so that the panel takes its place.
    ClosePicker();
    refreshSearchFields();
    m_searchShown = true;
    Q_EMIT changed();
}

void FilterForm::OnSearchFieldChosen(int row) {
    if (row < 0 || row >= searchfieldtypeList.size()) return;
    if (textsearchfieldtype && textsearchfieldtype->isEmpty()) setSearchHint(searchfieldtypeList[row]);
    // The field goes into the working copy at once, so it stays chosen even if the panel is closed
    // without applying a text.
    work.SearchFieldType = searchfieldtypeList[row];
    refreshSearchFields();
}

// The text is held three times: textsearch for the row, work.Search for Apply and m_inpSearch for
// the input field. They have to change together, as they do here and in the resets.
void FilterForm::OnApplySearch(const QString& text) {
    textsearch = text;
    work.Search = text;
    m_inpSearch = text;
    textsearchfieldtype = NameOf(work.SearchFieldType);
    m_searchShown = false;
    refreshRows();
    Q_EMIT changed();
}

// Typed text is lost here, because it reaches the form only through OnApplySearch.
void FilterForm::OnClickCloseSearch() {
    m_searchShown = false;
    Q_EMIT changed();
}

void FilterForm::OnResetSearch() {
    work.Search = QStringLiteral("");
    textsearch.clear();
    m_inpSearch.clear();
    textsearchfieldtype = QStringLiteral("");
    // The default field is put back before the hint and the list of fields are refreshed, since
    // both are made from it.
    work.SearchFieldType = searchfieldtypeList.isEmpty() ? SearchFieldType(0) : searchfieldtypeList.first();
    setSearchHint(work.SearchFieldType);
    m_searchShown = false;
    refreshSearchFields();
    refreshRows();
}

// ---- rows by name ----

Picker FilterForm::pickerOfRow(const QString& name) const {
    // The names must be those buildRows gives its rows. Some differ from their picker, such as
    // "pnlContentEvaluation" for Checklist. An unknown name gives None.
    static const QHash<QString, Picker> rows = {
        {QStringLiteral("pnlContentTags"), Picker::Tags},
        {QStringLiteral("pnlContentSiteTags"), Picker::SiteTags},
        {QStringLiteral("pnlContentOperator"), Picker::Operator},
        {QStringLiteral("pnlContentTeams"), Picker::Team},
        {QStringLiteral("pnlContentEvaluation"), Picker::Checklist},
        {QStringLiteral("pnlContentProject"), Picker::Project},
        {QStringLiteral("pnlContentProjectGroup"), Picker::ProjectGroup},
        {QStringLiteral("pnlContentItemClassification"), Picker::Classification},
        {QStringLiteral("pnlContentItemCategory"), Picker::Category},
        {QStringLiteral("pnlContentTransactionType"), Picker::TransactionType},
        {QStringLiteral("pnlContentSite"), Picker::Site},
        {QStringLiteral("pnlContentSourceSite"), Picker::SourceSite},
        {QStringLiteral("pnlContentItem"), Picker::Item},
    };
    return rows.value(name, Picker::None);
}

void FilterForm::OnClickRow(const QString& name) {
    if (!m_ready) return;
    // The date and search rows have no Picker and are handled before the lookup. The switches and
    // the date type have none either, so a click sent here under their names ends in the warning.
    if (name == QLatin1String("pnlContentStartDate")) return onStartDateClick();
    if (name == QLatin1String("pnlContentEndDate")) return onEndDateClick();
    if (name == QLatin1String("pnlContentSearch")) return OnClickSearch();
    const Picker p = pickerOfRow(name);
    if (p == Picker::None) {
        qCWarning(lcFilter) << "no filter row is named" << name;
        return;
    }
    OpenPicker(p);
}

void FilterForm::OnResetRow(const QString& name) {
    if (!m_ready) return;
    if (name == QLatin1String("pnlContentStartDate")) return OnResetStartDate();
    if (name == QLatin1String("pnlContentEndDate")) return OnResetEndDate();
    if (name == QLatin1String("pnlContentSearch")) return OnResetSearch();
    const Picker p = pickerOfRow(name);
    // Unlike a click, a reset under an unknown name is ignored without a warning.
    if (p != Picker::None) ResetPicker(p);
}

// ---- apply, reset, leave ----

void FilterForm::OnFilter() {
    if (!m_ready) return;
    const Culture& culture = Culture::current();
    const QDate end = culture.readShortDate(work.DateTo);
    const QDate start = culture.readShortDate(work.DateFrom);
    // Equal dates pass, and a date that cannot be read is not compared. With a start on the 10th
    // and an end on the 9th the error shows and nothing has been written to Globals yet.
    if (end.isValid() && start.isValid() && end < start) {
        setDateError(EndBeforeStart);
        return;
    }
    Shell& sh = shell();
    Globals& g = sh.globals;
    Request& r = g.Request;
    // A null text is replaced, so the shared request does not get a null string.
    r.Search = work.Search.isNull() ? QStringLiteral("") : work.Search;
    r.SearchFieldType = work.SearchFieldType;
    r.Value = DateExpectedStart ? Values::Job : Values::Log;
    r.Overdue = work.Overdue;
    r.JobsInPendingState = work.JobsInPendingState;
    r.DateTo = work.DateTo;
    r.DateFrom = work.DateFrom;
    r.TagID = work.TagID;
    r.TagsFilterType = work.TagsFilterType;
    r.SiteTagID = work.SiteTagID;
    r.SiteTagsFilterType = work.SiteTagsFilterType;

    labels.WriteTo(g); // the selected team with them

    // OnResetFilters leaves these IDs as null strings; they are turned into non-null ones on their
    // way to the shared request.
    const auto text = [](const QString& id) { return id.isNull() ? QStringLiteral("") : id; };
    r.UserID = text(work.UserID);
    r.TeamID = text(work.TeamID);
    r.EvaluationID = text(work.EvaluationID);
    r.ProjectID = text(work.ProjectID);
    r.ItemCategoryID = text(work.ItemCategoryID);
    r.SiteID = text(work.SiteID);
    r.SourceSiteID = text(work.SourceSiteID);
    r.ItemID = text(work.ItemID);
    r.ProjectGroupID = text(work.ProjectGroupID);
    r.ItemClassificationID = work.ItemClassificationID;
    r.TransactionType = work.TransactionType;

    SceneManager& scenes = sh.scenes();
    const QStringList open = scenes.OpenScenes();
    // With Home and Filter open the index is 1 and the screen below is Home. An index of 0 or -1,
    // for a filter at the bottom or not open, leaves no screen to tell.
    const qsizetype self = open.lastIndexOf(scene::Filter);
    const QString below = self > 0 ? open.at(self - 1) : QString();
    if (!below.isEmpty()) {
        // Only a form that declares UpdateFilter() is called. The call comes after the request is
        // complete, because the form, like the dashboard, may load with it at once.
        if (QObject* form = scenes.Form(below); form && form->metaObject()->indexOfMethod("UpdateFilter()") >= 0)
            QMetaObject::invokeMethod(form, "UpdateFilter");
    }
    // The shared filter button follows the filter even under a screen that is still to come.
    sh.managerForm().SetFilterButton();
    // Closing comes last, after the list of open scenes was used; nothing of the form is needed
    // after it.
    scenes.Close(scene::Filter);
}

// Clears the working copy only, so the shared filter stays in force until Apply. The choice of
// what the dates apply to is kept.
void FilterForm::OnResetFilters() {
    if (!m_ready) return;
    const QString today = Globals::Today();
    work.Overdue = false;
    work.JobsInPendingState = false;
    labels = FilterLabels{};
    selectedTeam = allTeamsEntry();
    setDateError(QString());
    work.DateFrom = today;
    work.DateTo = today;
    // IDs and labels must be cleared together: the rows show the labels but the request carries
    // the IDs, so an ID left behind would go on filtering under a row that looks unset.
    for (QString* id : {&work.UserID, &work.TeamID, &work.EvaluationID, &work.ProjectID, &work.ItemCategoryID,
                        &work.SiteID, &work.SourceSiteID, &work.ItemID, &work.ProjectGroupID})
        *id = QString();
    work.TagID.reset();
    work.SiteTagID.reset();
    work.TransactionType.reset();
    work.TagsFilterType = 0;
    work.SiteTagsFilterType = 0;
    work.ItemClassificationID = 0;
    work.Search = QStringLiteral("");
    textsearch.clear();
    m_inpSearch.clear();
    textsearchfieldtype = QStringLiteral("");
    // Set before refreshSearchFields, which marks the chosen field from it.
    work.SearchFieldType = searchfieldtypeList.isEmpty() ? SearchFieldType(0) : searchfieldtypeList.first();
    ClosePicker();
    m_searchShown = false;
    refreshSearchFields();
    refreshRows();
}

// Nothing is written to Globals, so the filter in force stays as it was.
void FilterForm::OnBackButton() {
    shell().scenes().Close(scene::Filter);
}

// Undoes one layer per call, the search panel before a picker. True means something was closed
// here, false that neither was open.
bool FilterForm::StepBack() {
    if (m_searchShown) {
        OnClickCloseSearch();
        return true;
    }
    if (m_picker != Picker::None) {
        ClosePicker();
        return true;
    }
    return false;
}

} // namespace kelvaro
