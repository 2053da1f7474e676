/*
 * Answers lookups of sites, tags, teams, users and projects, and leaves the stored records as they
 * are. Figures that depend on jobs, such as site summaries, operator counts and project totals,
 * are worked out on each request, so they follow deletions and re-assignments. Where a list is
 * paged, filtering and sorting come first, since a page cut earlier would miss entries.
 */
#include "RouteHelpers.h"
#include "Views.h"

#include <QSet>

#include <algorithm>

namespace kelvaro::demo {

namespace {

Reply getSites(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    const Request& r = q->request();
    if (r.DeletedSites) return Reply::of(page(QList<Site>{}, r)); // the company has deleted none
    // The sites that have at least one matching job. Jobs with a negative site belong to none and
    // are left out.
    QSet<int> withJobs;
    for (int j : jobsMatching(c.data, *q, true))
        if (c.data.jobs[j].site >= 0) withJobs.insert(c.data.jobs[j].site);
    QList<int> chosen;
    for (int s = 0; s < c.data.sites.size(); ++s) {
        if (!q->matchesSite(s)) continue;
        // SitesWithNoJobs keeps just the sites outside withJobs. Otherwise a site without matching
        // jobs is dropped only if the query narrows the jobs. With sites 0, 1 and 2 and matching
        // jobs at 0 and 2, the flag gives 1, a narrowing query gives 0 and 2, and a plain request
        // gives all three.
        if (r.SitesWithNoJobs ? withJobs.contains(s) : (q->narrowsJobs() && !withJobs.contains(s))) continue;
        chosen.append(s);
    }
    // Sorted by name without regard to case, with the reference deciding between equal names.
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        const Site& x = c.data.sites[a].site;
        const Site& y = c.data.sites[b].site;
        const int byName = x.Name.compare(y.Name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : x.Reference < y.Reference;
    });
    // Only the page's sites need their summaries worked out.
    const auto slice = page(chosen, r);
    // Groups the jobs once for the whole page. The result is indexed by site position, like
    // c.data.sites.
    const auto bySite = jobsBySite(c.data);
    // slice holds indices, not sites, so the envelope is built again by hand. CanPaginate has to
    // come from slice, which was cut from the full list.
    RequestResult<QList<Site>> env;
    env.Success = true;
    env.Message = QStringLiteral("");
    env.CanPaginate = slice.CanPaginate;
    QList<Site> rows;
    for (int s : *slice.Data)
        rows.append(siteView(c.data, s, bySite[s]));
    env.Data = rows;
    return Reply::of(env);
}

Reply siteById(Call& c) {
    Reply failure;
    const int site = pathRecord(c.params[0], c.data.siteIndex, "site", failure);
    if (site < 0) return failure;
    // The query is not used further; this only refuses a request that cannot be read.
    if (!queryOf(c, failure)) return failure;
    return Reply::of(siteView(c.data, site, jobsBySite(c.data)[site]));
}

Reply getTags(Call& c) {
    Reply failure;
    auto request = c.decode<Request>(failure);
    if (!request) return failure;
    // The lookup lists stay whole: the pickers search them on the device.
    switch (request->TagType) {
    case TagType::General:
        return Reply::of(c.data.generalTags);
    case TagType::Site:
        return Reply::of(c.data.siteTags);
    // Other tag types get an empty list, not an error.
    default:
        return Reply::of(QList<Tag>{});
    }
}

Reply teamsList(Call& c) {
    Reply failure;
    if (!c.decode<Request>(failure)) return failure;
    return Reply::of(c.data.teams);
}

// Builds one operator's record by walking all jobs. The index is the user's position in
// data.users, which is also what a job's operators list holds.
DeviceUser deviceUser(const DataSet& data, int index) {
    const User& u = data.users[index].user;
    DeviceUser d;
    d.ID = u.ID;
    d.DateCreated = u.AcceptedDate.value_or(DateTimeOffset());
    // Activity starts at the accepted date and only moves forward as later logs are found, so it
    // is never before DateCreated.
    d.LastActivity = d.DateCreated;
    d.FirstName = u.FirstName;
    d.LastName = u.LastName;
    d.EmailAddress = u.Email;
    d.MobileNumber = u.MobileNumber;
    for (const DemoJob& j : data.jobs) {
        if (j.deleted || !j.operators.contains(index)) continue;
        ++d.JobCount;
        // Each job raises exactly one of the three counters. The default branch takes every status
        // not named above, OperatorReview among them, so a new status would count as completed
        // until it gets its own case.
        switch (j.job.JobStatus) {
        case JobStatus::OperatorNotStarted:
        case JobStatus::Recurring:
            ++d.JobsNotStarted;
            break;
        case JobStatus::OperatorInProgress:
        case JobStatus::StartedNotOperatorCompleteMA:
            ++d.JobsInProgress;
            break;
        default:
            ++d.JobsCompleted;
            break;
        }
        for (const Log& l : j.logs) {
            // A job can have several operators, so logs by the others must not count as this
            // user's visits or activity.
            if (l.UserID != u.ID) continue;
            if (l.LogTypeID == int(LogTypeId::Started)) ++d.VisitCount;
            if (d.LastActivity < l.LastUpdated) d.LastActivity = l.LastUpdated;
        }
    }
    d.UserActive = u.UserActive;
    d.DeviceUserActive = u.DeviceUserActive;
    d.DeviceRegistered = data.users[index].isOperator;
    // Only the first role is shown; without roles the field keeps its default.
    if (u.Roles && !u.Roles->isEmpty()) d.Role = u.Roles->first();
    return d;
}

Reply deviceUsers(Call& c, bool allTeams) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    QList<int> members;
    // Entry 0 of teamMembers serves as the list for all teams. It is also used when a TeamID was
    // sent but the query gives no team index; only a blank TeamID is refused, and only on the
    // single-team route.
    if (allTeams || q->team() < 0) {
        if (!allTeams && q->request().TeamID.trimmed().isEmpty())
            return Reply::error(400, QStringLiteral("TeamID names no team."));
        members = c.data.teamMembers[0];
    } else {
        members = c.data.teamMembers[q->team()];
    }
    QList<DeviceUser> out;
    for (int u : members)
        out.append(deviceUser(c.data, u));
    return Reply::of(out);
}

Reply usersInAllTeams(Call& c) {
    return deviceUsers(c, true);
}
Reply usersForTeam(Call& c) {
    return deviceUsers(c, false);
}

Reply getUsers(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    QList<User> all;
    // Name or email may match. First and last name are joined by a space, so a search can run
    // across both.
    for (const DemoUser& u : c.data.users)
        if (q->searchMatches(u.user.FirstName + QLatin1Char(' ') + u.user.LastName) ||
            q->searchMatches(u.user.Email))
            all.append(u.user);
    // By first name, then last name, both without regard to case.
    std::stable_sort(all.begin(), all.end(), [](const User& a, const User& b) {
        const int first = a.FirstName.compare(b.FirstName, Qt::CaseInsensitive);
        return first != 0 ? first < 0 : a.LastName.compare(b.LastName, Qt::CaseInsensitive) < 0;
    });
    return Reply::of(page(all, q->request()));
}

Reply getProjects(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    // A copy, so the counts below are not written into the stored projects.
    QList<Project> out = c.data.projects;
    for (Project& p : out) {
        // Reset first, or the jobs would be added on top of the stored figure.
        p.ActualJobCount = 0;
        for (const DemoJob& j : c.data.jobs)
            if (!j.deleted && j.job.ProjectID == p.ID) ++p.ActualJobCount;
    }
    // A project goes only if neither its name nor its description matches. This list is sent
    // whole, while getProjectGroups pages its own.
    out.removeIf(
        [&](const Project& p) { return !q->searchMatches(p.Name) && !q->searchMatches(p.Description); });
    return Reply::of(out);
}

Reply getProjectGroups(Call& c) {
    Reply failure;
    auto q = queryOf(c, failure);
    if (!q) return failure;
    QList<ProjectGroup> out = c.data.projectGroups;
    out.removeIf([&](const ProjectGroup& g) { return !q->searchMatches(g.Name); });
    return Reply::of(page(out, q->request()));
}

} // namespace

// siteById is the one handler here that reads a path parameter, hence the only entry with a count.
void addPeopleRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Sites/GetSites"), {getSites});
    t.insert(QStringLiteral("Sites/GetByIdPost"), {siteById, false, 1});
    t.insert(QStringLiteral("Tags/GetTags"), {getTags});
    t.insert(QStringLiteral("Teams/GetTeamsListForUser"), {teamsList});
    t.insert(QStringLiteral("Teams/GetDeviceUsersInAllTeams"), {usersInAllTeams});
    t.insert(QStringLiteral("Teams/GetDeviceUsersForTeam"), {usersForTeam});
    t.insert(QStringLiteral("Users/GetUsers"), {getUsers});
    t.insert(QStringLiteral("Projects/GetProjectsForManagerApp"), {getProjects});
    t.insert(QStringLiteral("ProjectGroups/GetProjectGroups"), {getProjectGroups});
}

} // namespace kelvaro::demo
