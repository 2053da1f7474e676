/*
 * Keeps named filters as JSON entries in the local key-value store, and puts them back into a
 * working Request and its labels. Save copies the filter members into a fresh record and stores it
 * under an entry name derived from kind, user and name; List, Apply and Remove reach it through
 * the same derivation. Apply reads the entry into a local copy, strikes out choices that the given
 * FilterLookups show to be gone, and only then copies the sections of its kind across. The section
 * flags decide both which choices are checked and which are copied. The lookups are a snapshot
 * built from the cache beforehand, and a list that is unset there never causes a choice to be
 * dropped.
 */
#include "SavedFilters.h"

#include "records/Guid.h"
#include "records/json/JsonRead.h" // a saved filter is the filter screen's own record
#include "service/Sync.h"
#include "state/Globals.h"
#include "storage/AdapterLocal.h"
#include "storage/StoreLog.h"

#include <algorithm>

namespace kelvaro {

namespace {

// Names map to entries through a name-based UUID, so no text typed by the user becomes part of a
// key, and one name always meets its own entry.
const QUuid NameSpace = QUuid(QStringLiteral("{5b0d7c3e-8f0a-4c61-9a52-1f6e2b7d9c40}"));

// Both the hash keys and the identifiers looked up in them pass through here, so a GUID matches
// whatever its letter case or surrounding blanks. Changing it on one side only would make existing
// choices look deleted.
QString key(const QString& id) {
    return id.trimmed().toLower();
}

// Identifier text to name for a whole list the cache holds; nothing when the list is not known
// whole (not loaded, emptied for a download on its way, cut short, or a search's answer).
template <class L, class Id, class Name>
std::optional<FilterLookups::Names> namesOf(const Lookup<L>& list, Id id, Name name) {
    // Unset and empty mean different things to the callers: unset keeps every saved choice, while
    // a complete list with no rows yields an empty hash, against which every choice counts as
    // gone.
    if (!list.complete()) return std::nullopt;
    FilterLookups::Names names;
    for (const auto& row : *list)
        names.insert(key(id(row)), name(row));
    return names;
}

// The filter screen's sections in groups: which a kind of list offers, and so which of a saved
// filter come back for it.
enum FilterSections : unsigned {
    // Each value is a separate bit, so groups combine with | and are tested with &. A new group
    // needs the next power of two and must also be added to AllSections, now 1+2+4+8+16 = 31, or
    // saving would leave its members out.
    DateSections = 1,         // start and end date
    JobSections = 2,          // date type, overdue, pending, tags, checklist, project, group, item
    PeopleSections = 4,       // operator, team
    StockSections = 8,        // classification, category, site, search
    TransactionSections = 16, // transaction types, source site
    AllSections = 31
};

// For example, a transaction list gets 1+4+8+16 = 29, everything but the job sections, and a
// holding list gets 8. Normal leaves the switch and shares the final return, 1+2+4 = 7, with any
// value that has no case of its own.
unsigned sectionsOf(FilterListType kind) {
    switch (kind) {
    case FilterListType::Transaction:
        return DateSections | PeopleSections | StockSections | TransactionSections;
    case FilterListType::Holding:
    case FilterListType::Site:
        return StockSections;
    case FilterListType::Normal:
        break;
    }
    return DateSections | JobSections | PeopleSections;
}

// The part of a kind's entry names. The jobs lists' filters keep the names of the first form, so
// the filters saved before there were kinds stay with the jobs lists.
QString kindPart(FilterListType kind) {
    // Holding and Site must return the same text, since that is what makes them share entries. The
    // part stands before the user's GUID in the prefix, so listing the jobs filters does not pick
    // up entries that begin with one of the other parts.
    switch (kind) {
    case FilterListType::Transaction:
        return QStringLiteral("Transactions.");
    case FilterListType::Holding:
    case FilterListType::Site:
        return QStringLiteral("Holdings.");
    case FilterListType::Normal:
        break;
    }
    return QString();
}

// The members of the sections given, from a saved filter into a working copy.
void copySections(const Request& from, const FilterLabels& fromLabels, Request& to, FilterLabels& toLabels,
                  unsigned sections) {
    // Within a chosen group every member is assigned, including empty ones, so a choice that the
    // source lacks is cleared in the target. Groups that are not chosen are left alone.
    // Identifiers and their labels move together, so the text shown keeps matching the choice.
    if (sections & DateSections) {
        to.DateFrom = from.DateFrom;
        to.DateTo = from.DateTo;
    }
    if (sections & JobSections) {
        to.Value = from.Value;
        to.Overdue = from.Overdue;
        to.JobsInPendingState = from.JobsInPendingState;
        to.TagID = from.TagID;
        to.TagsFilterType = from.TagsFilterType;
        to.SiteTagID = from.SiteTagID;
        to.SiteTagsFilterType = from.SiteTagsFilterType;
        to.EvaluationID = from.EvaluationID;
        to.ProjectID = from.ProjectID;
        to.ProjectGroupID = from.ProjectGroupID;
        to.ItemID = from.ItemID;
        toLabels.FilterTags = fromLabels.FilterTags;
        toLabels.FilterSiteTags = fromLabels.FilterSiteTags;
        toLabels.FilterChecklist = fromLabels.FilterChecklist;
        toLabels.FilterProject = fromLabels.FilterProject;
        toLabels.FilterProjectGroup = fromLabels.FilterProjectGroup;
        toLabels.FilterItem = fromLabels.FilterItem;
    }
    if (sections & PeopleSections) {
        to.UserID = from.UserID;
        to.TeamID = from.TeamID;
        toLabels.FilterUser = fromLabels.FilterUser;
        toLabels.FilterTeam = fromLabels.FilterTeam;
        toLabels.FilterSelectedTeam = fromLabels.FilterSelectedTeam;
    }
    if (sections & StockSections) {
        to.ItemClassificationID = from.ItemClassificationID;
        to.ItemCategoryID = from.ItemCategoryID;
        to.SiteID = from.SiteID;
        to.Search = from.Search;
        to.SearchFieldType = from.SearchFieldType;
        toLabels.FilterClassification = fromLabels.FilterClassification;
        toLabels.FilterCategory = fromLabels.FilterCategory;
        toLabels.FilterSite = fromLabels.FilterSite;
    }
    if (sections & TransactionSections) {
        to.TransactionType = from.TransactionType;
        to.SourceSiteID = from.SourceSiteID;
        toLabels.FilterTransactionType = fromLabels.FilterTransactionType;
        toLabels.FilterSourceSite = fromLabels.FilterSourceSite;
    }
}

// One lookup section whose choice is one identifier text.
struct Single {
    // The member pointers let one loop in Apply check every choice of this shape. Team and item
    // classification are handled separately there, because a team also carries a record and a
    // classification is a number.
    const char* what; // as the user reads it: team "North"
    std::optional<FilterLookups::Names> FilterLookups::*lookup;
    QString Request::*id;
    QString FilterLabels::*label;
    FilterSections section;
};

// The site and source site rows share one lookup list but clear different members and belong to
// different sections, so a site that is gone can be reported once for each.
const Single Singles[] = {
    {"operator", &FilterLookups::users, &Request::UserID, &FilterLabels::FilterUser, PeopleSections},
    {"checklist", &FilterLookups::checklists, &Request::EvaluationID, &FilterLabels::FilterChecklist,
     JobSections},
    {"project", &FilterLookups::projects, &Request::ProjectID, &FilterLabels::FilterProject, JobSections},
    {"project group", &FilterLookups::projectGroups, &Request::ProjectGroupID,
     &FilterLabels::FilterProjectGroup, JobSections},
    {"item category", &FilterLookups::categories, &Request::ItemCategoryID, &FilterLabels::FilterCategory,
     StockSections},
    {"site", &FilterLookups::sites, &Request::SiteID, &FilterLabels::FilterSite, StockSections},
    {"source site", &FilterLookups::sites, &Request::SourceSiteID, &FilterLabels::FilterSourceSite,
     TransactionSections},
    {"item", &FilterLookups::items, &Request::ItemID, &FilterLabels::FilterItem, JobSections},
};

// Falls back to the identifier when no label was saved, so the message still names something. Both
// texts are filled in by a single arg call, so a label that itself contains %1 or %2 is not
// expanded again.
QString namedChoice(const char* what, const QString& label, const QString& id) {
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), label.isEmpty() ? id : label);
}

// A count of 1 gives "1 job tag" and 3 gives "3 job tags"; the plural is a plain added s, so the
// text passed in must be one that takes it.
QString countedChoices(const char* what, qsizetype count) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what), count == 1 ? "" : "s");
}

// Keeps the identifiers `names` holds; when some go, the label is made again from the kept ones'
// names of now. Returns how many went.
template <class T, class ToKey>
qsizetype keepKnown(std::optional<QList<T>>& ids, QString& label, const FilterLookups::Names& names, ToKey toKey) {
    // An unset list means nothing was chosen, so there is nothing to lose.
    if (!ids) return 0;
    QList<T> kept;
    QStringList keptNames;
    for (const T& id : *ids) {
        const auto found = names.constFind(toKey(id));
        if (found == names.cend()) continue;
        kept.append(id);
        keptNames.append(*found);
    }
    const qsizetype gone = ids->size() - kept.size();
    // With nothing missing, the saved label stays as it was, even if a tag has been renamed since.
    if (gone == 0) return 0;
    // With A, B and C saved and B missing, the list becomes A and C, the label their two current
    // names joined by a comma, and the result 1. If all are missing, the label is empty and the
    // list becomes unset rather than an empty list.
    label = keptNames.join(QStringLiteral(", "));
    if (kept.isEmpty())
        ids.reset();
    else
        ids = kept;
    return gone;
}

} // namespace

FilterLabels FilterLabels::Of(const Globals& g) {
    // The values are matched by position, so their order must be the order in which FilterLabels
    // declares its members. Neighbouring members are often both QString, and swapping two of those
    // would still compile.
    return {g.FilterUser,         g.FilterTeam,          g.FilterSelectedTeam,   g.FilterTags,
            g.FilterSiteTags,     g.FilterChecklist,     g.FilterProject,        g.FilterProjectGroup,
            g.FilterClassification, g.FilterCategory,    g.FilterTransactionType, g.FilterSite,
            g.FilterSourceSite,   g.FilterItem};
}

// Empty labels are written too, so one that was cleared in the working copy also disappears from
// Globals. A label added to the struct has to be added here, in Of and in copySections.
void FilterLabels::WriteTo(Globals& g) const {
    g.FilterUser = FilterUser;
    g.FilterTeam = FilterTeam;
    g.FilterSelectedTeam = FilterSelectedTeam;
    g.FilterTags = FilterTags;
    g.FilterSiteTags = FilterSiteTags;
    g.FilterChecklist = FilterChecklist;
    g.FilterProject = FilterProject;
    g.FilterProjectGroup = FilterProjectGroup;
    g.FilterClassification = FilterClassification;
    g.FilterCategory = FilterCategory;
    g.FilterTransactionType = FilterTransactionType;
    g.FilterSite = FilterSite;
    g.FilterSourceSite = FilterSourceSite;
    g.FilterItem = FilterItem;
}

FilterLookups FilterLookups::FromSync(const Sync& sync) {
    return FromCache(sync.lookups);
}

FilterLookups FilterLookups::FromCache(const LookupCache& cache) {
    FilterLookups l;
    // Whole records are copied here rather than names, because Apply puts the matching one into
    // FilterSelectedTeam.
    if (cache.teams.complete()) l.teams = cache.teams.rows();
    l.users = namesOf(cache.users, [](const User& u) { return guidText(u.ID); },
                      [](const User& u) { return u.FirstName + QLatin1Char(' ') + u.LastName; });
    const auto byName = [](const auto& row) { return row.Name; };
    l.tags = namesOf(cache.tags, [](const Tag& t) { return guidText(t.ID); }, byName);
    l.checklists = namesOf(cache.evaluations, [](const Evaluation& e) { return guidText(e.Id); }, byName);
    l.projects = namesOf(cache.projects, [](const Project& p) { return guidText(p.ID); },
                         [](const Project& p) { return p.DropdownListName; });
    l.projectGroups = namesOf(cache.projectgroupslist, [](const ProjectGroup& p) { return guidText(p.ID); }, byName);
    // Classifications and transaction types are keyed by their decimal text, for example 12 as
    // "12", which is the form Apply builds from the saved numbers.
    l.classifications = namesOf(cache.itemclassifications,
                                [](const ItemClassification& c) { return QString::number(c.ID); }, byName);
    l.categories = namesOf(cache.categories, [](const Category& c) { return guidText(c.ID); }, byName);
    l.transactionTypes =
        namesOf(cache.transactiontypes, [](const TransactionType& t) { return QString::number(t.ID); }, byName);
    l.sites = namesOf(cache.filterSites, [](const Site& s) { return guidText(s.ID); }, byName);
    l.items = namesOf(cache.itemlist, [](const Item& i) { return guidText(i.ID); },
                      [](const Item& i) { return i.Code + QStringLiteral(" - ") + i.Name; });
    return l;
}

QString SavedFilterApplied::Message() const {
    // ok() tests for a null string, not an empty one, so a successful result must carry QString()
    // as its error.
    if (!ok()) return error;
    if (dropped.isEmpty()) return {};
    return QStringLiteral("Applied without what no longer exists: %1").arg(dropped.join(QStringLiteral(", ")));
}

SavedFilters SavedFilters::OfStoredUser(FilterListType kind) {
    // Without a stored user the id is null; List then returns nothing, Save and Remove fail, and
    // Apply reports that no such filter exists.
    const auto user = AdapterLocal::Load<User>();
    return SavedFilters(user ? user->ID : QUuid(), kind);
}

QString SavedFilters::prefix() const {
    return AdapterLocal::UserEntryPrefix + QStringLiteral("Filter.") + kindPart(m_kind) + guidText(m_user) +
           QLatin1Char('.');
}

QString SavedFilters::entryName(const QString& name) const {
    // The name is trimmed but keeps its letter case, so "North" and " North " share an entry while
    // "north" has another. The namespace UUID must stay constant, or Apply and Remove would no
    // longer find filters already stored.
    return prefix() + guidText(QUuid::createUuidV5(NameSpace, name.trimmed()));
}

SavedFilters::Listing SavedFilters::List() const {
    Listing listing;
    if (m_user.isNull()) return listing;
    for (const QString& entry : AdapterLocal::EntryNames(prefix())) {
        const QString text = AdapterLocal::Entry(entry).value_or(QString());
        // Entry names hold only a hash, so the name to show has to come from the record itself. An
        // entry without text is passed over and adds no error line.
        if (text.isEmpty()) continue;
        auto read = json::read<SavedFilter>(text.toUtf8());
        if (!read.ok()) {
            qCWarning(lcStore).noquote() << "saved filter" << entry << "is not readable and is kept as it is:"
                                         << read.error().toString();
            listing.errors.append(QStringLiteral("A saved filter cannot be read: %1").arg(read.error().toString()));
            continue;
        }
        listing.names.append(read.value().Name);
    }
    std::sort(listing.names.begin(), listing.names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return listing;
}

WriteResult SavedFilters::Save(const QString& name, const Request& filter, const FilterLabels& labels) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return WriteResult::failure(QStringLiteral("Give the filter a name"));
    if (trimmed.size() > MaxNameLength)
        return WriteResult::failure(QStringLiteral("A filter name has at most %1 characters").arg(MaxNameLength));
    if (m_user.isNull()) return WriteResult::failure(QStringLiteral("No user is signed in"));
    SavedFilter saved{trimmed, {}, labels};
    // All sections are stored whatever the kind; the limit to the kind's own sections is applied
    // when the filter is read back. Members of the Request that are not part of the filter keep
    // their defaults in the entry.
    CopyFilterMembers(filter, saved.Filter);
    // The team's users are fetched afresh when the filter is applied; the entry keeps the team only.
    if (saved.Labels.FilterSelectedTeam) saved.Labels.FilterSelectedTeam->DeviceUsers.reset();
    return AdapterLocal::SaveKey(entryName(trimmed), saved);
}

SavedFilterApplied SavedFilters::Apply(const QString& name, Request& working, FilterLabels& labels,
                                       const FilterLookups& lookups) const {
    const QString text = m_user.isNull() ? QString() : AdapterLocal::Entry(entryName(name)).value_or(QString());
    if (text.isEmpty()) return {QStringLiteral("No saved filter is called \"%1\"").arg(name.trimmed()), {}};
    auto read = json::read<SavedFilter>(text.toUtf8());
    if (!read.ok())
        return {QStringLiteral("The saved filter \"%1\" cannot be read: %2").arg(name.trimmed(), read.error().toString()),
                {}};
    // The checks below edit this local copy through f and l, so the caller's working filter is not
    // touched while choices are being dropped.
    SavedFilter saved = std::move(read).value();
    Request& f = saved.Filter;
    FilterLabels& l = saved.Labels;
    QStringList dropped;
    const unsigned sections = sectionsOf(m_kind);

    if ((sections & PeopleSections) && !f.TeamID.isEmpty() && lookups.teams) {
        const auto team = std::find_if(lookups.teams->cbegin(), lookups.teams->cend(),
                                       [&](const Team& t) { return key(guidText(t.ID)) == key(f.TeamID); });
        if (team == lookups.teams->cend()) {
            // The message text is built before the clearing, since it needs the label and
            // identifier that are about to go. The same order holds for the other choices below.
            dropped.append(namedChoice("team", l.FilterTeam, f.TeamID));
            f.TeamID.clear();
            l.FilterTeam.clear();
            l.FilterSelectedTeam.reset();
        } else {
            // Save strips the team's DeviceUsers, so this current record brings them back. If the
            // teams are not known, the stored record is used without them.
            l.FilterSelectedTeam = *team;
        }
    }
    for (const Single& s : Singles) {
        if (!(sections & s.section)) continue;
        const auto& names = lookups.*s.lookup;
        QString& id = f.*s.id;
        // A choice stays when it is empty, when its list is unknown or when the list still holds
        // it; only a known list lacking the identifier removes it.
        if (id.isEmpty() || !names || names->contains(key(id))) continue;
        dropped.append(namedChoice(s.what, l.*s.label, id));
        id.clear();
        (l.*s.label).clear();
    }
    // Zero stands for no classification chosen, so it is neither looked up nor reported.
    if ((sections & StockSections) && f.ItemClassificationID != 0 && lookups.classifications &&
        !lookups.classifications->contains(QString::number(f.ItemClassificationID))) {
        dropped.append(namedChoice("item classification", l.FilterClassification,
                                   QString::number(f.ItemClassificationID)));
        f.ItemClassificationID = 0;
        l.FilterClassification.clear();
    }
    if ((sections & JobSections) && lookups.tags) {
        // Job tags and site tags are checked against the same list but counted apart, so the
        // message can say "2 job tags, 1 site tag".
        if (const auto gone = keepKnown(f.TagID, l.FilterTags, *lookups.tags, key))
            dropped.append(countedChoices("job tag", gone));
        if (const auto gone = keepKnown(f.SiteTagID, l.FilterSiteTags, *lookups.tags, key))
            dropped.append(countedChoices("site tag", gone));
    }
    if ((sections & TransactionSections) && lookups.transactionTypes) {
        const auto number = [](qint32 code) { return QString::number(code); };
        if (const auto gone = keepKnown(f.TransactionType, l.FilterTransactionType, *lookups.transactionTypes, number))
            dropped.append(countedChoices("transaction type", gone));
    }

    // This must follow all the checks, because it carries their clearings into the working copy
    // along with the choices that were kept.
    copySections(f, l, working, labels, sections);
    return {QString(), dropped};
}

WriteResult SavedFilters::Remove(const QString& name) {
    if (m_user.isNull()) return WriteResult::failure(QStringLiteral("No user is signed in"));
    const QString entry = entryName(name);
    // Removing a name that has no entry counts as success, so a repeated removal does no harm. The
    // entry is not parsed, so one that List cannot read can still be removed by its name.
    if (!AdapterLocal::Entry(entry)) return WriteResult::success();
    return AdapterLocal::RemoveEntries(entry);
}

void SavedFilters::CopyFilterMembers(const Request& from, Request& to) {
    // copySections needs labels on both sides, so one empty set serves as source and target and is
    // then discarded. Sharing that function with Apply keeps the saved and the restored members
    // the same set.
    FilterLabels none;
    copySections(from, none, to, none, AllSections);
}

} // namespace kelvaro
