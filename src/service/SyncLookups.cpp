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

const QString AllTeams = QStringLiteral("All Teams");

} // namespace

QCoro::Task<> Sync::LoadSiteName() {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Company -------------"));
    co_await DownloadSiteName(true);
    end();
}

QCoro::Task<> Sync::LoadTags() {
    begin(Reads::CompanyStatus, QStringLiteral("---------- Loading Tags -------------"));
    co_await DownloadTags(true);
    end();
}

QCoro::Task<> Sync::LoadTeams() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Teams -------------"));
    co_await DownloadTeams(true);
    end();
}

QCoro::Task<> Sync::LoadUsers() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Users -------------"));
    co_await DownloadUsers(true);
    end();
}

QCoro::Task<> Sync::LoadProjects() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading Projects -------------"));
    co_await DownloadProjects(true);
    end();
}

QCoro::Task<> Sync::LoadProjectGroups() {
    begin(Reads::UserCheck, QStringLiteral("---------- Loading ProjectGroups -------------"));
    co_await DownloadProjectGroups(true);
    end();
}

QCoro::Task<> Sync::DownloadSiteName(bool spin) {
    showSpinner(spin);
    const auto company = co_await load<Company>(
        options(QStringLiteral("Companies"), QStringLiteral("GetCompanyDetailsForApp")));
    if (failed() || !company) co_return;
    // Only the naming words are taken: the company is not stored and the status stays.
    m_globals.SiteName = company->CompanySiteName;
    m_globals.ProjectName = company->CompanyProjectName;
    m_globals.OperatorName = company->OperatorName;
    const auto user = co_await load<User>(options(QStringLiteral("Users"), QStringLiteral("GetUserForApp")));
    if (failed() || !user) co_return;
    if (const WriteResult saved = AdapterLocal::Save(*user); !saved)
        qCWarning(lcStore).noquote() << "the stored user keeps its earlier details:" << saved.error;
}

QCoro::Task<> Sync::DownloadTags(bool spin) {
    showSpinner(spin);
    tags = QList<Tag>{};
    Request& r = request;
    r.UserID = m_globals.Request.UserID;
    r.Search = m_globals.Request.Search;
    emptyTexts(r, &Request::Search);
    // General tags with the TagType the shared request holds, then the site tags.
    auto general = options(QStringLiteral("Tags"), QStringLiteral("GetTags"));
    general.SetData(r);
    const auto first = co_await load<QList<Tag>>(std::move(general));
    if (failed()) co_return;
    append(*tags, first);
    r.TagType = TagType::Site;
    auto site = options(QStringLiteral("Tags"), QStringLiteral("GetTags"));
    site.SetData(r);
    const auto second = co_await load<QList<Tag>>(std::move(site));
    if (failed()) co_return;
    append(*tags, second);
    r.TagType = TagType::General;
}

QCoro::Task<> Sync::DownloadTeams(bool spin) {
    showSpinner(spin);
    teams = QList<Team>{};
    Request& r = newRequest();
    r.Start = 0;
    r.Count = EverythingLarge;
    r.UserID = m_globals.Request.UserID;
    r.Search = m_globals.Request.Search;
    emptyTexts(r, &Request::Search);
    auto list = options(QStringLiteral("Teams"), QStringLiteral("GetTeamsListForUser"));
    list.SetData(r);
    auto got = co_await load<QList<Team>>(std::move(list));
    if (failed()) co_return;
    teams = std::move(got);
    if (!teams) co_return;

    // Exactly one catch-all entry: the company-wide team renamed, or a new one in front.
    const auto everyone =
        std::find_if(teams->begin(), teams->end(), [](const Team& t) { return t.IsEveryone; });
    if (everyone != teams->end()) {
        everyone->Name = AllTeams;
    } else {
        Team all;
        all.ID = QUuid();
        all.Name = AllTeams;
        all.IsEveryone = false;
        teams->prepend(all);
    }

    for (qsizetype i = 0; i < teams->size(); ++i) {
        const bool all = (*teams)[i].Name == AllTeams;
        request.TeamID = all ? QStringLiteral("") : guidText((*teams)[i].ID);
        auto people = options(QStringLiteral("Teams"), all ? QStringLiteral("GetDeviceUsersInAllTeams")
                                                           : QStringLiteral("GetDeviceUsersForTeam"));
        people.SetData(request);
        auto members = co_await load<QList<DeviceUser>>(std::move(people));
        if (failed()) co_return; // the teams after this one keep no people, and stay unsorted
        (*teams)[i].DeviceUsers = std::move(members);
    }

    QCollator collator(Culture::current().locale());
    std::stable_sort(teams->begin(), teams->end(),
                     [&](const Team& a, const Team& b) { return collator.compare(a.Name, b.Name) < 0; });
}

QCoro::Task<> Sync::DownloadUsers(bool spin) {
    showSpinner(spin);
    users = QList<User>{};
    // This request is not kept as Sync.request.
    Request r;
    r.UserID = m_globals.Request.UserID;
    r.Search = QStringLiteral("");
    r.Start = 0;
    r.Count = Everything;
    auto o = options(QStringLiteral("Users"), QStringLiteral("GetUsers"));
    o.SetData(r);
    const auto page = co_await load<RequestResult<QList<User>>>(std::move(o));
    if (failed()) co_return;
    appendPage(*users, page, LoadMore);
}

QCoro::Task<> Sync::DownloadProjects(bool spin) {
    showSpinner(spin);
    projects = QList<Project>{};
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("Projects"), QStringLiteral("GetProjectsForManagerApp"));
    o.SetData(request);
    auto got = co_await load<QList<Project>>(std::move(o));
    if (failed()) co_return;
    projects = std::move(got);
}

QCoro::Task<> Sync::DownloadProjectGroups(bool spin) {
    showSpinner(spin);
    lookupList(request, m_globals.Request);
    auto o = options(QStringLiteral("ProjectGroups"), QStringLiteral("GetProjectGroups"));
    o.SetData(request);
    const auto page = co_await load<RequestResult<QList<ProjectGroup>>>(std::move(o));
    if (failed()) co_return;
    if (page && page->Data)
        projectgroupslist = ProjectGroups(*page->Data);
    else
        projectgroupslist.reset();
}

} // namespace kelvaro
