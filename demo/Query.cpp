/*
 * Turns a request's filter texts into indexes, dates and tag lists once, in the constructor, and
 * then tests jobs and sites against them. For the index filters -1 means "not filtered", so the
 * matching methods skip those. Problems in the texts are gathered in m_error instead of stopping
 * construction, so error() has to be looked at before the matches are relied on. The job tests
 * combine with "and": matchesJob runs through its filters and ends with the text search, while the
 * status filters are kept apart in matchesStatus.
 */
#include "Query.h"

#include "records/Guid.h"

#include <QLocale>

namespace kelvaro::demo {

namespace {

// Drops the time of day, so date filters and the overdue test compare whole days.
QDate dateOf(const DateTimeOffset& t) {
    return QDate(t.year(), t.month(), t.day());
}

// The states that keep a job out of the Overdue filter; a new finished state has to be added here
// or its jobs will show as overdue.
bool done(JobStatus s) {
    return s == JobStatus::OperatorReview || s == JobStatus::OperatorSignedOff || s == JobStatus::JobClosed ||
           s == JobStatus::InProgressCompleted || s == JobStatus::OperatorCompletedMA;
}

} // namespace

// Keeps a reference to the data set, which must outlive the query, but its own copy of the
// request.
Query::Query(const DataSet& data, const Request& request) : m_data(data), m_req(request) {
    m_user = lookup(request.UserID, data.userIndex, "UserID");
    const QUuid team = uuid(request.TeamID, "TeamID");
    for (int t = 0; t < data.teams.size(); ++t)
        if (!team.isNull() && data.teams[t].ID == team) m_team = t;
    if (!team.isNull() && m_team < 0)
        m_error = QStringLiteral("TeamID '%1' is not a team.").arg(request.TeamID);
    // Has to follow the unknown-team check above: -1 set any earlier would report the company-wide
    // team as not found.
    if (m_team == 0) m_team = -1; // the company-wide team holds everybody
    m_evaluation = lookup(request.EvaluationID, data.templateIndex, "EvaluationID");
    const QUuid project = uuid(request.ProjectID, "ProjectID");
    for (int p = 0; p < data.projects.size(); ++p)
        if (data.projects[p].ID == project) m_project = p;
    // Unlike lookup, these searches leave -1 for an unknown identifier, the same value as "not
    // filtered". Just the error tells the two apart.
    if (!project.isNull() && m_project < 0 && m_error.isEmpty())
        m_error = QStringLiteral("ProjectID '%1' is not known.").arg(request.ProjectID);
    const QUuid group = uuid(request.ProjectGroupID, "ProjectGroupID");
    for (int g = 0; g < data.projectGroups.size(); ++g)
        if (data.projectGroups[g].ID == group) m_projectGroup = g;
    if (!group.isNull() && m_projectGroup < 0 && m_error.isEmpty())
        m_error = QStringLiteral("ProjectGroupID '%1' is not known.").arg(request.ProjectGroupID);
    const QUuid item = uuid(request.ItemID, "ItemID");
    for (int i = 0; i < data.items.size(); ++i)
        if (data.items[i].ID == item) m_item = i;
    if (!item.isNull() && m_item < 0 && m_error.isEmpty())
        m_error = QStringLiteral("ItemID '%1' is not known.").arg(request.ItemID);
    // Collects the jobs up front so that matchesJob needs one set lookup per job instead of a walk
    // through the transactions. Lines without a job have a negative index and are left out.
    for (const DemoTransaction& t : data.transactions)
        if (m_item >= 0 && t.item == m_item && t.job >= 0) m_itemJobs.insert(t.job);
    m_tags = tagList(request.TagID, data.generalTags, "TagID");
    m_siteTags = tagList(request.SiteTagID, data.siteTags, "SiteTagID");
    m_from = date(request.DateFrom, "DateFrom");
    m_to = date(request.DateTo, "DateTo");
    m_search = request.Search.trimmed();
}

// Blank text gives a null identifier without an error; unreadable text gives null too, but records
// an error unless one is already there.
QUuid Query::uuid(const QString& text, const char* what) {
    if (text.trimmed().isEmpty()) return QUuid();
    const auto id = parseGuid(text.trimmed().toStdString());
    if (!id && m_error.isEmpty())
        m_error = QStringLiteral("%1 '%2' is not an identifier.").arg(QLatin1String(what), text);
    return id.value_or(QUuid());
}

// Malformed text also returns -1, as uuid gives null for it, but with an error recorded. The -2
// for an unknown identifier differs from "not filtered", so the filter stays on and fits no valid
// index.
int Query::lookup(const QString& text, const QHash<QUuid, int>& index, const char* what) {
    const QUuid id = uuid(text, what);
    if (id.isNull()) return -1;
    const auto it = index.constFind(id);
    if (it != index.cend()) return *it;
    if (m_error.isEmpty()) m_error = QStringLiteral("%1 '%2' is not known.").arg(QLatin1String(what), text);
    return -2;
}

// The first format that fits wins, so the order in the settings decides ambiguous dates: with
// dd/MM/yyyy ahead of MM/dd/yyyy, 03/04/2024 is 3 April. ISO text is tried last and loses its
// time.
std::optional<QDate> Query::date(const QString& text, const char* what) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QLocale system = QLocale::system();
    for (const QString& format : m_data.settings().dateFormats) {
        // Month names as the system writes them, then in English.
        QDate d = system.toDate(t, format);
        if (!d.isValid()) d = QDate::fromString(t, format);
        if (d.isValid()) return d;
    }
    // The app may send a date with its time ("d" plus a time on some devices).
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid()) return dt.date();
    if (m_error.isEmpty()) m_error = QStringLiteral("%1 '%2' is not a date.").arg(QLatin1String(what), text);
    return std::nullopt;
}

QList<int> Query::tagList(const std::optional<QList<QString>>& ids, const QList<Tag>& tags,
                          const char* what) {
    QList<int> out;
    if (!ids) return out;
    for (const QString& text : *ids) {
        const QUuid id = uuid(text, what);
        if (id.isNull()) continue;
        int found = -1;
        for (int t = 0; t < tags.size(); ++t)
            if (tags[t].ID == id) found = t;
        // A tag of the other kind or of nobody matches no job, as a real filter would.
        out.append(found);
    }
    return out;
}

// With tags {2, 5} on the record and {5, 7} wanted, NoTags fails, MatchOnAnyTag passes and
// MatchOnAllTags fails. An empty wanted list passes everything in the last two modes, but under
// NoTags it passes just records without tags. Unlisted mode values act as MatchOnAllTags.
bool Query::tagsMatch(const QList<int>& have, const QList<int>& wanted, int mode) const {
    switch (TagsFilterType(mode)) {
    case TagsFilterType::NoTags:
        if (wanted.isEmpty()) return have.isEmpty();
        for (int t : wanted)
            if (have.contains(t)) return false;
        return true;
    case TagsFilterType::MatchOnAnyTag:
        if (wanted.isEmpty()) return true;
        for (int t : wanted)
            if (have.contains(t)) return true;
        return false;
    case TagsFilterType::MatchOnAllTags:
    default:
        for (int t : wanted)
            if (!have.contains(t)) return false;
        return true;
    }
}

// Both ends are included, so a time late on the last day still counts; a missing end leaves that
// side open.
bool Query::inDates(const DateTimeOffset& when) const {
    const QDate d = dateOf(when);
    if (m_from && d < *m_from) return false;
    if (m_to && d > *m_to) return false;
    return true;
}

bool Query::searchMatches(const QString& text) const {
    return m_search.isEmpty() || text.contains(m_search, Qt::CaseInsensitive);
}

// Site tags, item, dates and search do not count here. An unknown identifier (-2) does.
bool Query::narrowsJobs() const {
    return m_user != -1 || m_team != -1 || !m_tags.isEmpty() || m_evaluation != -1 || m_project != -1 ||
           m_projectGroup != -1;
}

bool Query::jobSearchMatches(const DemoJob& dj) const {
    if (m_search.isEmpty()) return true;
    const Job& j = dj.job;
    const Site* site = dj.site >= 0 ? &m_data.sites[dj.site].site : nullptr;
    // Takes a pointer to an Address field and gives an empty text when the site or its address is
    // missing. The search text is not empty at this point, so such a job does not match.
    const auto addr = [&](auto member) {
        return site && site->Address ? (*site->Address).*member : QString();
    };
    const auto anyOperator = [&](auto field) {
        for (int u : dj.operators)
            if (searchMatches(m_data.users[u].user.*field)) return true;
        return false;
    };
    switch (m_req.SearchFieldType) {
    case SearchFieldType::JobRef:
        return searchMatches(j.Reference);
    case SearchFieldType::JobOrderNum:
        return searchMatches(j.OrderNumber);
    case SearchFieldType::SiteRef:
        return site && searchMatches(site->Reference);
    case SearchFieldType::SiteName:
        return searchMatches(j.SiteName);
    case SearchFieldType::FirstName:
        return anyOperator(&User::FirstName);
    case SearchFieldType::LastName:
        return anyOperator(&User::LastName);
    case SearchFieldType::Email:
        return anyOperator(&User::Email);
    case SearchFieldType::ChecklistName:
        for (const QString& n : *j.ChecklistList)
            if (searchMatches(n)) return true;
        return false;
    case SearchFieldType::ProjectName:
        return dj.project >= 0 && searchMatches(j.ProjectName);
    case SearchFieldType::ProjectDescription:
        return dj.project >= 0 && searchMatches(m_data.projects[dj.project].Description);
    case SearchFieldType::SiteAddressSuburb:
        return searchMatches(addr(&Address::Suburb));
    case SearchFieldType::SiteAddressCity:
        // The city is held in the address's Line2; matchesSite reads it from there as well.
        return searchMatches(addr(&Address::Line2));
    case SearchFieldType::SiteAddressProvince:
        return searchMatches(addr(&Address::Province));
    case SearchFieldType::SiteAddressCountry:
        return searchMatches(addr(&Address::Country));
    default:
        // No field chosen: the fields a job is known by.
        return searchMatches(j.Reference) || searchMatches(j.SiteName) || searchMatches(j.OrderNumber);
    }
}

bool Query::matchesJob(const DemoJob& dj) const {
    if (dj.deleted) return false;
    const Job& j = dj.job;
    if (m_user != -1 && !dj.operators.contains(m_user)) return false;
    if (m_team != -1) {
        bool inTeam = false;
        for (int u : dj.operators)
            inTeam = inTeam || m_data.users[u].team == m_team;
        if (!inTeam) return false;
    }
    if (!tagsMatch(dj.tags, m_tags, m_req.TagsFilterType)) return false;
    // NoTags has to be tested even with no site tags wanted, since it then keeps jobs whose site
    // is untagged. A job without a site has an empty list and passes that test.
    if (!m_siteTags.isEmpty() || m_req.SiteTagsFilterType == int(TagsFilterType::NoTags)) {
        const QList<int> siteTags = dj.site >= 0 ? m_data.sites[dj.site].tags : QList<int>{};
        if (!tagsMatch(siteTags, m_siteTags, m_req.SiteTagsFilterType)) return false;
    }
    if (m_evaluation != -1 && !dj.templates.contains(m_evaluation)) return false;
    if (m_project != -1 && dj.project != m_project) return false;
    if (m_projectGroup != -1) {
        if (dj.project < 0) return false;
        bool member = false;
        for (const Project& p : *m_data.projectGroups[m_projectGroup].Projects)
            member = member || p.ID == j.ProjectID;
        if (!member) return false;
    }
    // A job missing from the index gives -1, which is not in the set because negative jobs were
    // left out when it was filled.
    if (m_item != -1 && !m_itemJobs.contains(m_data.jobIndex.value(j.Id, -1))) return false;
    // The request's Value picks the date compared: the planned start for Job, otherwise the last
    // update.
    if (!inDates(m_req.Value == Values::Job ? j.ExpectedStartDate : j.LastUpdated)) return false;
    // A job due today is not overdue yet: with today at 10 May, one due on 9 May passes and one
    // due on 10 May does not.
    if (m_req.Overdue && (done(j.JobStatus) || dateOf(j.ExpectedCompletionDate) >= m_data.settings().today))
        return false;
    if (m_req.JobsInPendingState && !j.Pending) return false;
    return jobSearchMatches(dj);
}

// Both filters must hold, so Status 3 with the list {4} matches nothing. Zeros stand for no
// choice: the list {0, 3} asks for 3, and a list of zeros alone filters nothing.
bool Query::matchesStatus(const DemoJob& dj) const {
    const int s = int(dj.job.JobStatus);
    if (m_req.Status != 0 && s != m_req.Status) return false;
    if (m_req.JobStatus) {
        bool any = false, hit = false;
        for (qint32 wanted : *m_req.JobStatus) {
            if (wanted == 0) continue;
            any = true;
            hit = hit || wanted == s;
        }
        if (any && !hit) return false;
    }
    return true;
}

bool Query::matchesSite(int site) const {
    const DemoSite& ds = m_data.sites[site];
    if (!m_siteTags.isEmpty() || m_req.SiteTagsFilterType == int(TagsFilterType::NoTags))
        if (!tagsMatch(ds.tags, m_siteTags, m_req.SiteTagsFilterType)) return false;
    if (m_search.isEmpty()) return true;
    const Site& s = ds.site;
    // A site without an address gets an empty one, so a search on an address field does not find
    // it.
    const Address a = s.Address.value_or(Address{});
    switch (m_req.SearchFieldType) {
    case SearchFieldType::SiteRef:
        return searchMatches(s.Reference);
    case SearchFieldType::SiteName:
        return searchMatches(s.Name);
    case SearchFieldType::SiteAddressSuburb:
        return searchMatches(a.Suburb);
    case SearchFieldType::SiteAddressCity:
        return searchMatches(a.Line2);
    case SearchFieldType::SiteAddressProvince:
        return searchMatches(a.Province);
    case SearchFieldType::SiteAddressCountry:
        return searchMatches(a.Country);
    // Search fields that belong to jobs, such as JobRef, fall back to the site's name and
    // reference.
    default:
        return searchMatches(s.Name) || searchMatches(s.Reference);
    }
}

} // namespace kelvaro::demo
