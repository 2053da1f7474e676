#pragma once

#include "records/Records.h"
#include "storage/WriteResult.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

struct Globals;
class Sync;
class LookupCache;

// The display labels of a filter, one per lookup section, as Globals holds them beside its Request.
struct FilterLabels {
    QString FilterUser;
    QString FilterTeam;
    std::optional<Team> FilterSelectedTeam;
    QString FilterTags;
    QString FilterSiteTags;
    QString FilterChecklist;
    QString FilterProject;
    QString FilterProjectGroup;
    QString FilterClassification;
    QString FilterCategory;
    QString FilterTransactionType;
    QString FilterSite;
    QString FilterSourceSite;
    QString FilterItem;

    static FilterLabels Of(const Globals& globals);
    void WriteTo(Globals& globals) const;

    friend bool operator==(const FilterLabels&, const FilterLabels&) = default;
};
BOOST_DESCRIBE_STRUCT(FilterLabels, (),
                      (FilterUser, FilterTeam, FilterSelectedTeam, FilterTags, FilterSiteTags, FilterChecklist,
                       FilterProject, FilterProjectGroup, FilterClassification, FilterCategory,
                       FilterTransactionType, FilterSite, FilterSourceSite, FilterItem))

// One saved filter as the device keeps it.
struct SavedFilter {
    QString Name;
    kelvaro::Request Filter; // only the filter members (CopyFilterMembers)
    FilterLabels Labels;

    friend bool operator==(const SavedFilter&, const SavedFilter&) = default;
};
BOOST_DESCRIBE_STRUCT(SavedFilter, (), (Name, Filter, Labels))

// What exists now, to check a saved filter's choices against: identifier text (GUID or code) to
// name. A list left unset is not known (not loaded, or only partly paged in): its choices are kept.
struct FilterLookups {
    using Names = QHash<QString, QString>;
    std::optional<QList<Team>> teams; // the records, so an applied team carries its users of now
    std::optional<Names> users;
    std::optional<Names> tags; // job and site tags alike
    std::optional<Names> checklists;
    std::optional<Names> projects;
    std::optional<Names> projectGroups;
    std::optional<Names> classifications;
    std::optional<Names> categories;
    std::optional<Names> transactionTypes;
    std::optional<Names> sites; // sites and source sites
    std::optional<Names> items;

    // The lists the cache holds whole; the paged sites and items only once every page of no
    // search is in.
    static FilterLookups FromSync(const Sync& sync);
    static FilterLookups FromCache(const LookupCache& cache);
};

// What applying a saved filter did.
struct SavedFilterApplied {
    QString error;       // null when applied; the working copy is untouched otherwise
    QStringList dropped; // the choices left out because they no longer exist, e.g. team "North"
    bool ok() const { return error.isNull(); }
    // A line for the user: the error, or what was left out; empty when applied whole.
    QString Message() const;
};

// The filters a manager saved under names, kept per user and per kind of list in the key-value
// store as one entry each (so an unreadable entry costs only itself) and removed with the user data.
// A filter saved for one kind (the jobs lists, the transactions, the holdings and sites) is offered
// only for that kind, and gives back only the sections its filter screen shows: taking a stock
// filter leaves the jobs lists' filter as it is, and the other way round.
//
//   SavedFilters saved = SavedFilters::OfStoredUser(globals.filterListType);
//   WriteResult r = saved.Save(name, workingRequest, workingLabels);      // replaces a same name
//   SavedFilterApplied a = saved.Apply(name, workingRequest, workingLabels, FilterLookups::FromSync(sync));
//   if (!a.Message().isEmpty()) show(a.Message());
class SavedFilters {
public:
    static constexpr qsizetype MaxNameLength = 60;

    // The kind of list the filters are for; Holding and Site share theirs (the same sections), and
    // no kind yet counts as Normal.
    explicit SavedFilters(QUuid userId, FilterListType kind = FilterListType::Normal)
        : m_user(userId), m_kind(kind) {}
    // The filters of the user in the "User" entry (none stored when there is no user).
    static SavedFilters OfStoredUser(FilterListType kind = FilterListType::Normal);

    struct Listing {
        QStringList names;  // readable filters, sorted by name ignoring case
        QStringList errors; // one line per entry that cannot be read (kept as it is)
    };
    Listing List() const;
    QStringList Names() const { return List().names; }

    // Saves the filter members of `filter` and the labels under `name` (trimmed, 1 to
    // MaxNameLength characters), replacing a filter of the same name.
    WriteResult Save(const QString& name, const Request& filter, const FilterLabels& labels);

    // Writes the saved filter's members and labels of this kind's sections into the working copy,
    // leaving out any choice that `lookups` no longer holds (with its label); the other members of
    // `working` and `labels` stay.
    SavedFilterApplied Apply(const QString& name, Request& working, FilterLabels& labels,
                             const FilterLookups& lookups) const;

    WriteResult Remove(const QString& name);

    // The members of a Request that make the filter (dates, date type, switches, lookups, search).
    static void CopyFilterMembers(const Request& from, Request& to);

private:
    QString entryName(const QString& name) const;
    QString prefix() const;

    QUuid m_user;
    FilterListType m_kind;
};

} // namespace kelvaro
