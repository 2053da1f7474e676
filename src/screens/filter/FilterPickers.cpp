// The filter screen's pickers: lookup lists Sync downloads once (tags, people, teams, checklists,
// projects, stock lookups) and the paged site and item lists.
#include "FilterForm.h"
#include "SelectionForm.h"

#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/KeptPage.h"
#include "shell/Shell.h"

namespace kelvaro {

namespace {

// Identifiers are written without braces, as FilterPagedPicker::rowOf writes them, so that texts
// kept in the working copy compare equal to the ones built here. A null identifier is caught
// first, because toString would spell it out as a UUID of zeros.
QString idText(const QUuid& id) {
    return id.isNull() ? QStringLiteral("") : id.toString(QUuid::WithoutBraces);
}

// A list that was downloaded but came back empty counts as missing too, so its picker asks the
// service again at the next opening.
template <class T> bool missing(const Lookup<T>& list) {
    return !list || list->isEmpty();
}

// These kinds have their own FilterPagedPicker with its own rows and search text; the others share
// m_lookup and m_lookupSearch. Code that uses paged() asks this first.
bool isPaged(Picker p) {
    return p == Picker::Site || p == Picker::SourceSite || p == Picker::Item;
}

// The names of the ticked values joined by ", ", without blanks or commas at the ends.
QString joined(const QStringList& names) {
    // An empty name at the end leaves a separator behind: "Red" and "" join to "Red, ", trimming
    // gives "Red,", and the loop cuts that to "Red".
    QString out = names.join(QStringLiteral(", ")).trimmed();
    while (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out.trimmed();
}

} // namespace

// The table is indexed by the enumerator's value, so its order must follow Picker's. An enumerator
// added there needs its name at the same position here.
QString FilterForm::pickerName() const {
    static const char* const names[] = {"",        "Tags",          "SiteTags",       "Operator", "Team",
                                        "Checklist", "Project",     "ProjectGroup",   "Classification",
                                        "Category", "TransactionType", "Site",        "SourceSite", "Item"};
    return QString::fromLatin1(names[size_t(m_picker)]);
}

// The words for project and operator come from Globals and fall back to fixed ones when empty. The
// group title builds on the same word: a ProjectName of "Contract" gives "Contract" and "Contract
// Group". The switch has no default, so a compiler that checks enum switches can point out an
// enumerator without a title.
QString FilterForm::pickerTitle() const {
    const Globals& g = shell().globals;
    QString project = g.ProjectName.isEmpty() ? QStringLiteral("Project") : g.ProjectName;
    switch (m_picker) {
    case Picker::None: return QString();
    case Picker::Tags: return QStringLiteral("Job tags");
    case Picker::SiteTags: return QStringLiteral("Site tags");
    case Picker::Operator: return g.OperatorName.isEmpty() ? QStringLiteral("Operator") : g.OperatorName;
    case Picker::Team: return QStringLiteral("Team");
    case Picker::Checklist: return QStringLiteral("Checklist");
    case Picker::Project: return project;
    case Picker::ProjectGroup: return project + QStringLiteral(" Group");
    case Picker::Classification: return QStringLiteral("Classification");
    case Picker::Category: return QStringLiteral("Category");
    case Picker::TransactionType: return QStringLiteral("Transaction types");
    case Picker::Site: return QStringLiteral("Site");
    case Picker::SourceSite: return QStringLiteral("Source site");
    case Picker::Item: return QStringLiteral("Item");
    }
    return QString();
}

// This decides how a tap works: for these kinds OnPickRow only ticks rows and OnApplyPicker writes
// the selection, while for the others the tap itself writes it and closes the picker.
bool FilterForm::pickerMulti() const {
    return pickerTags() || m_picker == Picker::TransactionType;
}

// The first three are searched within the downloaded list, the paged ones by the service. A lookup
// kind added here also needs a test of the search text in its fillLookup case, since the other
// cases ignore it.
bool FilterForm::pickerSearchable() const {
    return m_picker == Picker::Operator || m_picker == Picker::Checklist || m_picker == Picker::Project ||
           isPaged(m_picker);
}

// With no picker open this is still a valid model, the shared one, which ClosePicker leaves empty.
RecordListModel<PickRow>* FilterForm::pickerRows() {
    return isPaged(m_picker) ? paged(m_picker).model() : &m_lookup;
}

QString FilterForm::pickerSearch() const {
    if (!isPaged(m_picker)) return m_lookupSearch;
    // paged() is declared only for a non-const form; the cast is there to read the text and
    // changes nothing.
    return const_cast<FilterForm*>(this)->paged(m_picker).searchText();
}

bool FilterForm::pickerSearching() const {
    return isPaged(m_picker) && const_cast<FilterForm*>(this)->paged(m_picker).searching();
}

// The choice stays in m_matchType until OnApplyPicker copies it into the working copy, so closing
// the picker drops it. Values outside 0 to NoTags are ignored, and an unchanged value sends no
// signal.
void FilterForm::setPickerMatchType(int type) {
    if (type < 0 || type > int(TagsFilterType::NoTags) || type == m_matchType) return;
    m_matchType = type;
    Q_EMIT pickerChanged();
}

// The signal makes the view read the title, rows and search text together, so OpenPicker calls
// this last, once they are in place.
void FilterForm::showPicker(Picker p) {
    m_picker = p;
    Q_EMIT pickerChanged();
}

// A paged picker is opened at once and fetches its own rows. For the other kinds the list is
// downloaded if Sync has none, and only then is the picker filled and shown; until that point
// m_picker keeps its old value.
QCoro::Task<> FilterForm::OpenPicker(Picker p) {
    if (!m_ready || p == Picker::None) co_return;
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    m_searchShown = false;
    Q_EMIT changed();
    if (isPaged(p)) {
        // The shared rows are emptied because the view is about to switch to the paged model. Open
        // comes before showPicker since it clears the previous search text, which the view reads
        // on the signal.
        m_lookup.setRows({});
        paged(p).Open(sync);
        showPicker(p);
        co_return;
    }
    // Each list is downloaded once and kept by Sync; a failed download leaves what it holds.
    // Without the service the toast below says so; over an offline banner no alert says it again.
    const bool told = OfflineBannerShown(shell());
    const auto start = [this, told](auto download) { return StartOfflineTold(shell(), told, download); };
    Outcome got;
    if ((p == Picker::Tags || p == Picker::SiteTags) && missing(sync.lookups.tags)) {
        Outcome o = co_await start([&sync] { return sync.LoadTags(); });
        got = std::move(o);
    } else if ((p == Picker::Team || p == Picker::Operator) && missing(sync.lookups.teams)) {
        // The operator picker needs the teams as well: its people are the DeviceUsers of the
        // selected team.
        Outcome o = co_await start([&sync] { return sync.LoadTeams(); });
        got = std::move(o);
    } else if (p == Picker::Checklist && missing(sync.lookups.evaluations)) {
        Outcome o = co_await start([&sync] { return sync.LoadEvaluations(); });
        got = std::move(o);
    } else if (p == Picker::Project && missing(sync.lookups.projects)) {
        Outcome o = co_await start([&sync] { return sync.LoadProjects(); });
        got = std::move(o);
    } else if (p == Picker::ProjectGroup && missing(sync.lookups.projectgroupslist)) {
        Outcome o = co_await start([&sync] { return sync.LoadProjectGroups(); });
        got = std::move(o);
    } else if (p == Picker::Classification && missing(sync.lookups.itemclassifications)) {
        Outcome o = co_await start([&sync] { return sync.LoadItemClassifications(); });
        got = std::move(o);
    } else if (p == Picker::Category && missing(sync.lookups.categories)) {
        Outcome o = co_await start([&sync] { return sync.LoadCategories(); });
        got = std::move(o);
    } else if (p == Picker::TransactionType && missing(sync.lookups.transactiontypes)) {
        Outcome o = co_await start([&sync] { return sync.LoadTransactionTypes(); });
        got = std::move(o);
    }
    // A download may have suspended the coroutine for a while, so the guard is asked before any
    // member is touched again.
    if (!guard) co_return;
    // Nothing to pick from without the service: say so rather than open an empty picker. Any
    // other failure has been told; the picker shows what Sync holds.
    if (got.unreachable()) {
        shell().kit.Toast(SceneForm::NeedsConnectionText());
        co_return;
    }
    if (p == Picker::Team || p == Picker::Operator) {
        // The copy fixes the order of the team rows for this opening; OnPickRow later finds the
        // chosen team in it by row index.
        teamList = sync.lookups.teams.value_or(QList<Team>{});
        if (!selectedTeam) selectedTeam = allTeamsEntry();
    }
    // The member is set here without a signal, because pickerTags, pickerMulti and fillLookup all
    // go by it; the view is told by showPicker once the rows are filled.
    m_picker = p;
    m_lookupSearch.clear();
    // The match type is read from the working copy at each opening, so one that was changed but
    // not applied last time is forgotten.
    if (pickerTags()) m_matchType = p == Picker::Tags ? work.TagsFilterType : work.SiteTagsFilterType;
    fillLookup(QString());
    if (pickerMulti()) {
        // The label follows the selection as it stands.
        QStringList names;
        for (const PickRow& r : m_lookup.rows())
            if (r.on) names.append(r.text);
        label(p) = joined(names);
        if (pickerTags() && m_matchType == int(TagsFilterType::NoTags)) label(p) = NoTags;
        refreshRows();
    }
    showPicker(p);
}

// Rebuilds the shared rows for m_picker from what Sync holds, at opening and again for each search
// text. Ticks are taken from the working copy, so a refill loses those not yet applied; a
// multi-choice kind made searchable would have to carry them over.
void FilterForm::fillLookup(const QString& search) {
    const Sync& sync = shell().sync();
    QList<PickRow> rows;
    const auto add = [&rows](QString id, QString text, QString lbl = QString(), QString detail = QString()) {
        PickRow r;
        r.id = std::move(id);
        r.text = std::move(text);
        // An omitted label is a null string and takes the row's text. It is read from r because
        // the parameter has already been moved from.
        r.label = lbl.isNull() ? r.text : std::move(lbl);
        r.detail = std::move(detail);
        rows.append(r);
    };
    switch (m_picker) {
    case Picker::Tags:
    case Picker::SiteTags: {
        const TagType type = m_picker == Picker::Tags ? TagType::General : TagType::Site;
        const auto& chosen = m_picker == Picker::Tags ? work.TagID : work.SiteTagID;
        for (const Tag& t : sync.lookups.tags.value_or(QList<Tag>{})) {
            // Job tags and site tags arrive in one list, and each picker shows its own type.
            if (t.TagTypeID != type) continue;
            add(idText(t.ID), t.Name);
            rows.last().on = chosen && chosen->contains(rows.last().id);
        }
        break;
    }
    case Picker::TransactionType:
        for (const TransactionType& t : sync.lookups.transactiontypes.value_or(QList<TransactionType>{})) {
            add(QString::number(t.ID), t.Name);
            rows.last().number = t.ID;
            rows.last().on = work.TransactionType && work.TransactionType->contains(t.ID);
        }
        break;
    // Without a selected team, or when it has no users, the list stays empty. The search looks at
    // first and last name separately, so "smi" finds Ann Smith through the last name.
    case Picker::Operator:
        // In the order of re-assign's chooser: by first name.
        if (selectedTeam && selectedTeam->DeviceUsers)
            for (const DeviceUser& u : SelectionForm::Sorted(*selectedTeam->DeviceUsers))
                if (search.isEmpty() || FilterMatchesStrings(search, {u.FirstName, u.LastName}))
                    add(idText(u.ID), u.FirstName + QLatin1Char(' ') + u.LastName);
        break;
    case Picker::Team:
        // The rows must stay in step with teamList, one for each team and in its order, because
        // OnPickRow uses the row index to look up the team. Filtering or sorting here would select
        // the wrong one.
        for (const Team& t : teamList) {
            add(t.Name == AllTeams ? QStringLiteral("") : idText(t.ID), t.Name);
            // The current team is marked; the catch-all entry the app made is known by its name.
            rows.last().on =
                selectedTeam && t.ID == selectedTeam->ID && (!t.ID.isNull() || t.Name == selectedTeam->Name);
        }
        break;
    case Picker::Checklist:
        for (const Evaluation& e : sync.lookups.evaluations.value_or(QList<Evaluation>{}))
            if (search.isEmpty() || FilterMatchesStrings(search, {e.Name, e.Description}))
                add(idText(e.Id), e.Name, e.Name, e.Description);
        break;
    // Projects are searched by name and description but shown by DropdownListName, so a match need
    // not show the typed text.
    case Picker::Project:
        for (const Project& pr : sync.lookups.projects.value_or(QList<Project>{}))
            if (search.isEmpty() || FilterMatchesStrings(search, {pr.Name, pr.Description}))
                add(idText(pr.ID), pr.DropdownListName);
        break;
    case Picker::ProjectGroup:
        for (const ProjectGroup& g : sync.lookups.projectgroupslist.value_or(ProjectGroups{}))
            add(idText(g.ID), g.Name);
        break;
    case Picker::Classification:
        for (const ItemClassification& c : sync.lookups.itemclassifications.value_or(QList<ItemClassification>{})) {
            add(QString::number(int(c.ID)), c.Name);
            // The working copy keeps a classification as a number, so OnPickRow takes this field
            // and not the id text.
            rows.last().number = int(c.ID);
        }
        break;
    case Picker::Category:
        for (const Category& c : sync.lookups.categories.value_or(QList<Category>{}))
            add(idText(c.ID), c.Name);
        break;
    default: break;
    }
    m_lookup.setRows(rows);
}

void FilterForm::OnSearchPicker(const QString& text) {
    if (isPaged(m_picker)) {
        paged(m_picker).Search(text);
    } else {
        m_lookupSearch = text;
        fillLookup(text);
    }
    Q_EMIT pickerChanged();
}

// The working copy is not touched, so ticks that were not applied are lost with the rows. Calling
// it with no picker open does nothing, which lets the reset and pick handlers call it freely.
void FilterForm::ClosePicker() {
    if (m_picker == Picker::None) return;
    m_picker = Picker::None;
    m_lookup.setRows({});
    m_lookupSearch.clear();
    Q_EMIT pickerChanged();
}

// An operator belongs to the team whose users were listed, so a change of team clears the choice.
// The filter rows are not refreshed here; the callers do that at their end.
void FilterForm::resetOperator() {
    work.UserID = QString();
    label(Picker::Operator).clear();
    if (m_picker == Picker::Operator) ClosePicker();
}

void FilterForm::OnPickRow(int index) {
    RecordListModel<PickRow>* list = pickerRows();
    if (m_picker == Picker::None || index < 0 || index >= list->rowCount()) return;
    const PickRow chosen = list->at(index);
    if (pickerMulti()) {
        // The row is recognised by its address in the model, so entries with equal names or
        // identifiers are ticked independently. Nothing reaches the working copy until
        // OnApplyPicker.
        const PickRow* at = &list->rows().at(index);
        list->updateRowsIf([at](const PickRow& r) { return &r == at; }, [](PickRow& r) { r.on = !r.on; });
        return;
    }
    const Picker p = m_picker;
    switch (p) {
    case Picker::Operator: work.UserID = chosen.id; break;
    case Picker::Team:
        // The whole team is kept, not just its identifier, because the operator picker lists its
        // users. Picking the team that is already selected clears the operator too.
        if (index < teamList.size()) selectedTeam = teamList.at(index);
        work.TeamID = chosen.id;
        resetOperator();
        break;
    case Picker::Checklist: work.EvaluationID = chosen.id; break;
    case Picker::Project: work.ProjectID = chosen.id; break;
    case Picker::ProjectGroup: work.ProjectGroupID = chosen.id; break;
    case Picker::Classification: work.ItemClassificationID = chosen.number; break;
    case Picker::Category: work.ItemCategoryID = chosen.id; break;
    case Picker::Site: work.SiteID = chosen.id; break;
    case Picker::SourceSite: work.SourceSiteID = chosen.id; break;
    case Picker::Item: work.ItemID = chosen.id; break;
    default: break;
    }
    // The label can be shorter than the text in the list: a site named "Depot" with reference "D7"
    // is listed as "Depot - D7" but shows as "Depot" on the filter row.
    label(p) = chosen.label;
    ClosePicker();
    refreshRows();
}

void FilterForm::OnApplyPicker() {
    if (!pickerMulti()) return;
    const Picker p = m_picker;
    // Ticked entries are taken by their own identifier, so two values of the same name stay two.
    QList<QString> ids;
    QList<qint32> numbers;
    QStringList names;
    for (const PickRow& r : m_lookup.rows()) {
        if (!r.on) continue;
        ids.append(r.id);
        numbers.append(r.number);
        names.append(r.text);
    }
    label(p) = joined(names);
    if (p == Picker::TransactionType) {
        // Applying with nothing ticked stores an empty list, whereas ResetPicker leaves the member
        // without a value.
        work.TransactionType = numbers;
    } else {
        (p == Picker::Tags ? work.TagID : work.SiteTagID) = ids;
        (p == Picker::Tags ? work.TagsFilterType : work.SiteTagsFilterType) = m_matchType;
        // The label then shows the fixed text in place of the names, while the identifiers of
        // ticked rows are still stored.
        if (m_matchType == int(TagsFilterType::NoTags)) label(p) = NoTags;
    }
    ClosePicker();
    refreshRows();
}

// Clears one filter row's value and label, whether or not its picker is open, and closes whichever
// picker is.
void FilterForm::ResetPicker(Picker p) {
    switch (p) {
    case Picker::Team:
        // When the catch-all team is already selected, the chosen operator is kept; the break
        // still leads to the closing and refreshing below.
        if (selectedTeam && selectedTeam->Name == AllTeams) break;
        selectedTeam = allTeamsEntry();
        // The catch-all entry the app made has no identifier of its own: no team is sent.
        work.TeamID = selectedTeam ? idText(selectedTeam->ID) : QStringLiteral("");
        label(p) = AllTeams;
        resetOperator();
        break;
    // The match type goes back together with the tags, so a choice such as NoTags does not outlive
    // the selection it was made with.
    case Picker::Tags: work.TagID.reset(); work.TagsFilterType = 0; break;
    case Picker::SiteTags: work.SiteTagID.reset(); work.SiteTagsFilterType = 0; break;
    case Picker::TransactionType: work.TransactionType.reset(); break;
    case Picker::Classification: work.ItemClassificationID = 0; break;
    case Picker::Operator: work.UserID = QString(); break;
    case Picker::Checklist: work.EvaluationID = QString(); break;
    case Picker::Project: work.ProjectID = QString(); break;
    case Picker::ProjectGroup: work.ProjectGroupID = QString(); break;
    case Picker::Category: work.ItemCategoryID = QString(); break;
    case Picker::Site: work.SiteID = QString(); break;
    case Picker::SourceSite: work.SourceSiteID = QString(); break;
    case Picker::Item: work.ItemID = QString(); break;
    // This returns before the lines below, since label() has no entry for None.
    case Picker::None: return;
    }
    // The team row keeps the catch-all name that its case has set.
    if (p != Picker::Team) label(p).clear();
    ClosePicker();
    refreshRows();
}

} // namespace kelvaro
