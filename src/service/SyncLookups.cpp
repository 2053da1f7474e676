// Lookups: the company's naming words, tags, teams with their people, users, projects and groups.
#include "Sync.h"
#include "SyncSupport.h"

#include "display/Culture.h"
#include "storage/AdapterLocal.h"
#include "storage/StoreLog.h"

#include <QCollator>

#include <algorithm>

namespace kelvaro {

using namespace sync;

namespace {

// Fills the lookup lists that screens choose from, and refreshes the naming words and the stored
// user. The Load methods run the Download methods through operation. Most lists are built aside
// and handed to their lookup with Set, whose second argument is false for a list that is searched,
// partial or has more pages. Several routines also write the shared request, so each body is set
// before the wait that follows it.
const QString AllTeams = QStringLiteral("All Teams");

} // namespace

QCoro::Task<Outcome> Sync::LoadSiteName() {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Company -------------"),
                     [this] { return DownloadSiteName(true); });
}

QCoro::Task<Outcome> Sync::LoadTags() {
    return operation(Reads::CompanyStatus, QStringLiteral("---------- Loading Tags -------------"),
                     [this] { return DownloadTags(true); });
}

QCoro::Task<Outcome> Sync::LoadTeams() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Teams -------------"),
                     [this] { return DownloadTeams(true); });
}

QCoro::Task<Outcome> Sync::LoadUsers() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Users -------------"),
                     [this] { return DownloadUsers(true); });
}

QCoro::Task<Outcome> Sync::LoadProjects() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading Projects -------------"),
                     [this] { return DownloadProjects(true); });
}

QCoro::Task<Outcome> Sync::LoadProjectGroups() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Loading ProjectGroups -------------"),
                     [this] { return DownloadProjectGroups(true); });
}

// Runs in two steps, company first and then user. If the user cannot be loaded, the new naming
// words stay in force although the outcome reports the failure.
QCoro::Task<Outcome> Sync::DownloadSiteName(bool spin) {
    const SpinnerHold hold(this, spin);
    // Both made when the routine is called, so what the caller holds then holds for both.
    AdapterOnlineOptions userRequest = options(QStringLiteral("Users"), QStringLiteral("GetUserForApp"));
    Loaded<Company> company = co_await load<Company>(
        options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp")));
    if (!company.get()) co_return company.outcome;
    // Only the naming words are taken: the company is not stored and the status stays.
    m_globals.SiteName = company.value->CompanySiteName;
    m_globals.ProjectName = company.value->CompanyProjectName;
    m_globals.OperatorName = company.value->OperatorName;
    Loaded<User> user = co_await load<User>(std::move(userRequest));
    if (!user.get()) co_return user.outcome;
    // A failed write is logged and not returned: the naming words are already in place, and the
    // stored user merely stays out of date. ChecklistsRequest takes its UserID from that stored
    // user.
    if (const WriteResult saved = AdapterLocal::Save(*user.value); !saved)
        qCWarning(lcStore).noquote() << "the stored user keeps its earlier details:" << saved.error;
    co_return Outcome();
}

QCoro::Task<Outcome> Sync::DownloadTags(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.tags.EmptyFirst();
    // Shared: what earlier operations left is sent again. Both bodies are made before the first
    // wait, and the list is built aside, so an overlapping tag download never doubles a tag.
    Request r = request;
    r.UserID = m_globals.Request.UserID;
    r.Search = m_globals.Request.Search;
    emptyTexts(r, &Request::Search);
    r.TagType = TagType::General;
    // Stored before r turns to the site tags, so the shared request keeps TagType::General.
    request = r;
    const bool searched = !r.Search.isEmpty();
    auto general = options(QStringLiteral("Tags"), QStringLiteral("GetTags"));
    general.SetData(r);
    r.TagType = TagType::Site;
    auto site = options(QStringLiteral("Tags"), QStringLiteral("GetTags"));
    site.SetData(r);
    Loaded<QList<Tag>> first = co_await load<QList<Tag>>(std::move(general));
    if (first.failed()) co_return first.outcome;
    QList<Tag> built;
    append(built, first.value);
    // The general tags stay when the site tags fail.
    lookups.tags.Set(built, false);
    Loaded<QList<Tag>> second = co_await load<QList<Tag>>(std::move(site));
    if (second.failed()) co_return second.outcome;
    append(built, second.value);
    // Now both kinds are in. With a search text the list holds matches only, so it is marked false
    // even though both loads succeeded.
    lookups.tags.Set(std::move(built), !searched);
    co_return Outcome();
}

// Loads the teams, makes sure there is a catch-all entry, then asks for the people of one team
// after another. Three teams therefore cost four requests, or five when the catch-all has to be
// added.
QCoro::Task<Outcome> Sync::DownloadTeams(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.teams.EmptyFirst();
    Request r;
    r.Start = 0;
    r.Count = EverythingLarge;
    r.UserID = m_globals.Request.UserID;
    r.Search = m_globals.Request.Search;
    emptyTexts(r, &Request::Search);
    request = r;
    const bool searched = !r.Search.isEmpty();
    auto list = options(QStringLiteral("Teams"), QStringLiteral("GetTeamsListForUser"));
    list.SetData(r);
    Loaded<QList<Team>> got = co_await load<QList<Team>>(std::move(list));
    if (got.failed()) co_return got.outcome;
    // Built aside and published whole, so an overlapping reader never sees half a list.
    std::optional<QList<Team>> built = std::move(got.value);
    // An answer without a list is passed on as it is and counts as success, but is not marked
    // complete.
    if (!built) {
        lookups.teams.Set(std::move(built), false);
        co_return Outcome();
    }

    // Exactly one catch-all entry: the company-wide team renamed, or a new one in front.
    const auto everyone =
        std::find_if(built->begin(), built->end(), [](const Team& t) { return t.IsEveryone; });
    // A renamed company-wide team keeps its id and its place; the added entry has a null id and
    // goes in front.
    if (everyone != built->end()) {
        everyone->Name = AllTeams;
    } else {
        Team all;
        all.ID = QUuid();
        all.Name = AllTeams;
        all.IsEveryone = false;
        built->prepend(all);
    }

    for (qsizetype i = 0; i < built->size(); ++i) {
        // The entry is known by its name and not by IsEveryone, which is false on an added one.
        // Both branches above must therefore use the same AllTeams text.
        const bool all = (*built)[i].Name == AllTeams;
        r.TeamID = all ? QStringLiteral("") : guidText((*built)[i].ID);
        // The body is taken from the local r. The shared request only mirrors the team id and
        // keeps the last one after the loop.
        request.TeamID = r.TeamID;
        auto people = options(QStringLiteral("Teams"), all ? QStringLiteral("GetDeviceUsersInAllTeams")
                                                           : QStringLiteral("GetDeviceUsersForTeam"));
        people.SetData(r);
        Loaded<QList<DeviceUser>> members = co_await load<QList<DeviceUser>>(std::move(people));
        if (members.failed()) {
            // The teams after this one keep no people, and stay unsorted.
            lookups.teams.Set(std::move(built), false);
            co_return members.outcome;
        }
        (*built)[i].DeviceUsers = std::move(members.value);
    }

    QCollator collator(Culture::current().locale());
    // Sorting follows the rules of the current culture, and the catch-all is not pinned to the
    // top: a team called Alarm Crew comes before All Teams. Teams whose names compare equal keep
    // their order.
    std::stable_sort(built->begin(), built->end(),
                     [&](const Team& a, const Team& b) { return collator.compare(a.Name, b.Name) < 0; });
    lookups.teams.Set(std::move(built), !searched);
    co_return Outcome();
}

// Search is set empty and not taken from the global filter, so a search typed elsewhere does not
// narrow the users.
QCoro::Task<Outcome> Sync::DownloadUsers(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.users.EmptyFirst();
    // This request is not kept as Sync.request.
    Request r;
    r.UserID = m_globals.Request.UserID;
    r.Search = QStringLiteral("");
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Users"), QStringLiteral("GetUsers"));
    o.SetData(r);
    Loaded<RequestResult<QList<User>>> page = co_await load<RequestResult<QList<User>>>(std::move(o));
    if (page.ok()) {
        QList<User> built;
        if (page.value) append(built, page.value->Data);
        // Complete only when an answer came and it offers no further page. An answer without a
        // value gives an empty list marked false.
        lookups.users.Set(std::move(built), page.value && !page.value->CanPaginate);
    }
    co_return page.outcome;
}

// Sends the shared request itself, filled by lookupList from the global filter. After a failure
// the lookup stays as EmptyFirst left it.
QCoro::Task<Outcome> Sync::DownloadProjects(bool spin) {
    const SpinnerHold hold(this, spin);
    lookups.projects.EmptyFirst();
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("Projects"), QStringLiteral("GetProjectsForManagerApp"));
    o.SetData(request);
    Loaded<QList<Project>> got = co_await load<QList<Project>>(std::move(o));
    if (got.ok()) lookups.projects.Set(std::move(got.value), true);
    co_return got.outcome;
}

// There is no EmptyFirst here, so the earlier groups stay visible during the load and after a
// failure. A successful answer without data clears them.
QCoro::Task<Outcome> Sync::DownloadProjectGroups(bool spin) {
    const SpinnerHold hold(this, spin);
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("ProjectGroups"), QStringLiteral("GetProjectGroups"));
    o.SetData(request);
    Loaded<RequestResult<QList<ProjectGroup>>> page =
        co_await load<RequestResult<QList<ProjectGroup>>>(std::move(o));
    if (page.failed()) co_return page.outcome;
    if (page.value && page.value->Data)
        lookups.projectgroupslist.Set(ProjectGroups(*page.value->Data), !page.value->CanPaginate);
    else
        lookups.projectgroupslist.Clear();
    co_return Outcome();
}

} // namespace kelvaro
