/*
 * Fills a DataSet with a made-up company: its people, teams, tags, sites, projects and reports,
 * held in lists that refer to each other by position and by ID. The constructor runs the steps in
 * a fixed order, since later ones read the lists of earlier ones. Each step here draws from its
 * own stream, derived from the seed with a number of its own, so a draw added to one step leaves
 * the random numbers of the others alone. Dates come from at(), which counts from the configured
 * day; now() reads the clock instead.
 */
#include "DataSet.h"
#include "Random.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace kelvaro::demo {

namespace {

// Splits on bare commas and trims nothing, so a list broken over several literals needs its comma
// at the join and no blank after it. "Client " followed by "Request" becomes the one entry "Client
// Request".
QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

// generatePeople() steps through the names by index modulo the size, so adding or removing one
// changes who the people are for the same seed.
const QStringList FirstNames =
    words("Thandi,Johan,Lerato,Pieter,Naledi,Sipho,Anika,Ruan,Zanele,Kabelo,Megan,"
          "Tebogo,Chris,Ayesha,Deon,Palesa,Liam,Nomsa,Werner,Refilwe,Jason,Lindiwe,"
          "Marco,Busisiwe,Ettienne,Karabo,Priya,Bongani,Sarah,Mpho");
const QStringList LastNames =
    words("Nkosi,Botha,Mokoena,van der Merwe,Dlamini,Naidoo,Pretorius,Khumalo,Smith,"
          "Mahlangu,Pillay,Venter,Molefe,Jacobs,Ndlovu,Coetzee,Sithole,Fourie,"
          "Maseko,Steyn");
const QStringList Streets = words("Main Road,Church Street,Oak Avenue,Station Road,Market Street,Long Street,"
                                  "Jan Smuts Avenue,Voortrekker Road,Beach Road,Hill Street,Park Lane,"
                                  "Rivonia Road,Commissioner Street,Louis Botha Avenue,Koeberg Road");
struct Town {
    const char* suburb;
    const char* city;
    const char* province;
    double lat, lon;
};
// Degrees, south negative: the point that generateSites() scatters a town's sites around. Adding
// or removing a row changes the range of the town draw, and with it the sites a seed gives.
const Town Towns[] = {
    {"Sandton", "Johannesburg", "Gauteng", -26.107, 28.056},
    {"Rosebank", "Johannesburg", "Gauteng", -26.146, 28.041},
    {"Hatfield", "Pretoria", "Gauteng", -25.748, 28.238},
    {"Centurion", "Pretoria", "Gauteng", -25.860, 28.189},
    {"Sea Point", "Cape Town", "Western Cape", -33.915, 18.389},
    {"Bellville", "Cape Town", "Western Cape", -33.900, 18.630},
    {"Umhlanga", "Durban", "KwaZulu-Natal", -29.726, 31.085},
    {"Berea", "Durban", "KwaZulu-Natal", -29.846, 31.003},
    {"Summerstrand", "Gqeberha", "Eastern Cape", -33.995, 25.670},
    {"Westdene", "Bloemfontein", "Free State", -29.108, 26.206},
};
const QStringList SiteKinds =
    words("Depot,Store,Clinic,Warehouse,Office Park,Substation,School,Mall,Plant,Yard");

} // namespace

// The company comes first because its ID goes into people, tags, sites and projects. Sites draw
// from siteTags, project groups take generalTags, jobs pick from users, sites, projects and
// templates, and stock ties its transactions to the finished jobs. A step moved ahead of what it
// reads would find an empty list to pick from.
DataSet::DataSet(const DemoSettings& settings) : m_settings(settings) {
    generateCompany();
    generatePeople();
    generateTags();
    generateSites();
    generateProjects();
    generateTemplates();
    generateJobs();
    generateStock();
    generateReports();
}

// dayOffset counts from the configured day, negative for the past. The minute is clamped to
// 0..1439 so that hour and minute are in range for fromParts(), whose result is dereferenced
// unchecked: 1500 becomes 1439, that is 23:59 of the same day, and does not run over into the
// next.
DateTimeOffset DataSet::at(int dayOffset, int minuteOfDay) const {
    const QDate d = m_settings.today.addDays(dayOffset);
    minuteOfDay = std::clamp(minuteOfDay, 0, 24 * 60 - 1);
    return *DateTimeOffset::fromParts(d.year(), d.month(), d.day(), minuteOfDay / 60, minuteOfDay % 60, 0, 0,
                                      m_settings.utcOffsetMinutes);
}

// The setting is in minutes while Qt wants seconds, hence the factor 60: an offset of 120 becomes
// 7200.
DateTimeOffset DataSet::now() const {
    // Stamps of changes are real time, shown on the service's offset.
    const QDateTime t = QDateTime::currentDateTimeUtc().toOffsetFromUtc(m_settings.utcOffsetMinutes * 60);
    return DateTimeOffset::fromQDateTime(t);
}

// Takes a position in users, not an ID. One outside the list, such as -1, gives a null string
// instead of a bad access.
QString DataSet::userName(int user) const {
    if (user < 0 || user >= users.size()) return QString();
    return users[user].user.FirstName + QLatin1Char(' ') + users[user].user.LastName;
}

// The order of the draws is part of the result: one inserted in the middle changes what follows
// it, down to the ID of the address.
void DataSet::generateCompany() {
    Rng rng = Rng(m_settings.seed).derive(1);
    company.ID = rng.uuid();
    const QStringList names = words("Kelvaro Field Services,Ridgeline Facilities,Coastal Maintenance Group,"
                                    "Highveld Inspections,Summit Site Care");
    company.Name = rng.pick(names);
    company.ContactNumber = QStringLiteral("+27 11 555 %1").arg(rng.between(1000, 9999));
    company.EmailAddress = QStringLiteral("office@kelvaro.demo");
    company.LeaveEmailAddress = QStringLiteral("leave@kelvaro.demo");
    company.CompanySiteName = rng.pick(words("Site,Store,Depot,Location"));
    company.CompanyProjectName = rng.pick(words("Project,Contract,Campaign"));
    company.OperatorName = rng.pick(words("Operator,Technician,Inspector,Agent"));
    company.DashboardLogoPath = QStringLiteral("logos/dashboard.png");
    company.ReportLogoPath = QStringLiteral("logos/report.png");
    company.Status = qint16(CompanyStatus::Default);
    company.AppHomeLogoVerison = 1;
    company.AdHocEnabled = true;
    company.AutoIncReference = true;
    // addJob() puts this before a running number, which gives references such as JOB-1000.
    company.AutoIncReferencePrefix = QStringLiteral("JOB-");
    Address a;
    a.ID = rng.uuid();
    a.Line1 = QStringLiteral("1 Kelvaro Park");
    a.Suburb = QStringLiteral("Sandton");
    a.Province = QStringLiteral("Gauteng");
    a.Country = QStringLiteral("South Africa");
    a.PostalCode = QStringLiteral("2196");
    company.Address = a;
    company.ItemVersion = 1;
    company.OnboardingEmailSubject = QStringLiteral("Welcome to ") + company.Name;
    company.OnboardingEmailContentPreamble = QStringLiteral("You have been invited to use Kelvaro.");

    serverSettings.append(Setting{QStringLiteral("ManagerAppMinVersion"), m_settings.minAppVersion});
    serverSettings.append(
        Setting{QStringLiteral("ManagerAppMinVersionMessage"), m_settings.minAppVersionMessage});
}

void DataSet::generatePeople() {
    Rng rng = Rng(m_settings.seed).derive(2);
    const QStringList teamNames = words("North Crew,South Crew,Maintenance,Inspections,Rapid Response");
    // This team has to be appended first: the loop over the users enrols each of them at position
    // 0 of teamMembers.
    Team everyone;
    everyone.ID = rng.uuid();
    everyone.Name = QStringLiteral("Everyone");
    everyone.CompanyID = company.ID;
    everyone.IsEveryone = true;
    teams.append(everyone);
    for (const QString& name : teamNames) {
        Team t;
        t.ID = rng.uuid();
        t.Name = name;
        t.CompanyID = company.ID;
        teams.append(t);
    }
    // One member list for each team, at the same position; it must have its size before the loop
    // below indexes it.
    teamMembers.resize(teams.size());

    const auto role = [](const QUuid& id, const char* name) { return Role{id, QString::fromLatin1(name)}; };
    constexpr int UserCount = 40;
    // A user's position decides the role: 0 is the manager from the settings, 1 to 4 also get the
    // Manager App role, and 5 to 39 are operators. addJob() draws a job's creator from the first
    // five and generateStock() draws users from 5 on, so these limits have to change together.
    for (int i = 0; i < UserCount; ++i) {
        DemoUser du;
        User& u = du.user;
        u.ID = rng.uuid();
        u.CompanyID = company.ID;
        if (i == 0) {
            u.FirstName = m_settings.firstName;
            u.LastName = m_settings.lastName;
            u.Email = m_settings.email;
        } else {
            // The fixed step spreads the names and the small draw varies them. User 5 gets 5 * 7 =
            // 35 plus 0 to 2, which modulo 30 names is 5 to 7: Sipho, Anika or Ruan.
            u.FirstName = FirstNames[(i * 7 + rng.below(3)) % FirstNames.size()];
            u.LastName = LastNames[(i * 3 + rng.below(5)) % LastNames.size()];
            // Two people can draw the same names, so the position at the end keeps the addresses
            // apart. Blanks are removed from a copy of the last name: "van der Merwe" becomes
            // "vandermerwe" here and stays whole in LastName.
            u.Email = QStringLiteral("%1.%2%3@kelvaro.demo")
                          .arg(u.FirstName.toLower(), QString(u.LastName).remove(QLatin1Char(' ')).toLower())
                          .arg(i);
        }
        u.UserActive = true;
        u.MobileNumber = QStringLiteral("+27 8%1 %2 %3")
                             .arg(rng.between(2, 4))
                             .arg(rng.between(100, 999))
                             .arg(rng.between(1000, 9999));
        Roles roles;
        if (i == 0) {
            roles = {role(RoleId::ManagerApp, "Manager App"),
                     role(RoleId::Admin, "Admin"),
                     role(RoleId::Owner, "Owner"),
                     role(RoleId::DashboardUser, "Dashboard User"),
                     role(RoleId::AnalyticsDashboardUser, "Analytics Dashboard User"),
                     role(RoleId::JobDeleteAndUndelete, "Job Delete And Undelete"),
                     role(RoleId::JobReassign, "Job Reassign"),
                     role(RoleId::JobSendBackToOperator, "Job Send Back To Operator")};
            u.WebDashboardRoleAdmin = true;
        } else if (i < 5) {
            roles = {role(RoleId::ManagerApp, "Manager App"), role(RoleId::DashboardUser, "Dashboard User")};
            // Users 1 and 3, so that managers with and without this role both exist.
            if (i % 2) roles.append(role(RoleId::JobReassign, "Job Reassign"));
        } else {
            roles = {role(RoleId::Operator, "Operator")};
            if (i % 4 == 0) roles.append(role(RoleId::OperatorCreateJob, "Operator Create Job"));
            du.isOperator = true;
            u.DeviceUserActive = true;
        }
        QStringList names;
        for (const Role& r : roles)
            names.append(r.Name);
        u.RoleNameList = names.join(QStringLiteral(", "));
        u.Roles = roles;
        // At least 201 days back, which is before the creation date of any job: the oldest job
        // lies 90 days back and is created at most 20 days earlier.
        u.AcceptedDate = at(-400 + rng.below(200), rng.between(480, 1020));
        // Position 0 is left out, so with six teams this is 1 + i % 5: user 7 gets team 3.
        du.team = 1 + int(i % (teams.size() - 1));
        teamMembers[du.team].append(i);
        teamMembers[0].append(i);
        // Holds the position the user is about to take, so users must be neither reordered nor
        // shortened afterwards.
        userIndex.insert(u.ID, i);
        users.append(du);
    }
}

void DataSet::generateTags() {
    Rng rng = Rng(m_settings.seed).derive(3);
    for (const QString& name : words("Urgent,Follow-up,Warranty,Electrical,Plumbing,HVAC,Safety,Audit,Client "
                                     "Request,Scheduled,After Hours,Quality")) {
        generalTags.append(
            Tag{rng.uuid(), name, name + QStringLiteral(" jobs"), TagType::General, company.ID});
    }
    for (const QString& name :
         words("Key Account,High Risk,Rural,Retail,Industrial,Healthcare,Education,New Site")) {
        siteTags.append(Tag{rng.uuid(), name, name + QStringLiteral(" sites"), TagType::Site, company.ID});
    }
}

void DataSet::generateSites() {
    Rng rng = Rng(m_settings.seed).derive(4);
    // A tiny scale still gives one site, since jobs and transactions need one to point at; a scale
    // of 0.5 gives 60.
    const int count = std::max(1, int(std::lround(120 * m_settings.scale)));
    for (int i = 0; i < count; ++i) {
        const Town& town = Towns[rng.below(int(std::size(Towns)))];
        DemoSite ds;
        Site& s = ds.site;
        s.ID = rng.uuid();
        s.Name =
            QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(town.suburb), rng.pick(SiteKinds)).arg(i + 1);
        // Padded to four digits: the first site is S0001. A number beyond 9999 just grows longer.
        s.Reference = QStringLiteral("S%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        s.Number = QString::number(i + 1);
        s.Description = QStringLiteral("%1 in %2").arg(rng.pick(SiteKinds), QString::fromLatin1(town.city));
        s.CreateDate = at(-700 + rng.below(600), rng.between(420, 1080));
        s.CompanyID = company.ID;
        s.ContactName = rng.pick(FirstNames) + QLatin1Char(' ') + rng.pick(LastNames);
        s.ContactNumber = QStringLiteral("+27 1%1 %2 %3")
                              .arg(rng.between(0, 9))
                              .arg(rng.between(100, 999))
                              .arg(rng.between(1000, 9999));
        s.ContactEmail = QStringLiteral("site%1@clients.kelvaro.demo").arg(i + 1);
        Address a;
        a.ID = rng.uuid();
        a.Line1 = QStringLiteral("%1 %2").arg(rng.between(1, 400)).arg(rng.pick(Streets));
        a.Suburb = QString::fromLatin1(town.suburb);
        a.Line2 = QString::fromLatin1(town.city);
        a.Province = QString::fromLatin1(town.province);
        a.Country = QStringLiteral("South Africa");
        a.PostalCode = QString::number(rng.between(1000, 9999));
        // Drawn even for the sites that lose it again below, so that which sites are unplaced has
        // no influence on the later draws.
        MapStudyCoordinate c;
        c.id = i + 1;
        c.Activated = true;
        Coordinate g;
        // Moves the site away from the town's point so that neighbours don't coincide on a map: a
        // draw of 0.75 adds 0.25 * 0.08 = 0.02 degrees.
        g.latitude = town.lat + (rng.real() - 0.5) * 0.08;
        g.longitude = town.lon + (rng.real() - 0.5) * 0.08;
        g.Label = s.Name;
        c.Geometry = g;
        a.Coords = c;
        // Some sites have not been placed on a map yet.
        if (i % 12 == 11) a.Coords.reset();
        s.Address = a;
        s.AddressID = a.ID;
        // Tags are kept as positions in siteTags; a site may end up with none or with several.
        for (int t = 0; t < siteTags.size(); ++t)
            if (rng.chance(0.2)) ds.tags.append(t);
        siteIndex.insert(s.ID, i);
        sites.append(ds);
    }
}

void DataSet::generateProjects() {
    Rng rng = Rng(m_settings.seed).derive(5);
    const QStringList names =
        words("Winter Readiness,Store Refits,Fire Safety 2026,Network Upgrade,Energy Audit,"
              "Pest Control,Signage Rollout,Cold Chain");
    for (int i = 0; i < names.size(); ++i) {
        Project p;
        p.ID = rng.uuid();
        p.CompanyID = company.ID;
        p.Name = names[i];
        p.Description = QStringLiteral("%1 for %2").arg(names[i], company.Name);
        // Starts lie at least 61 days back and ends at least 60 days ahead, so today falls inside
        // each project.
        p.StartDate = at(-90 + rng.below(30), 480);
        p.EndDate = at(60 + rng.below(120), 1020);
        p.EstimatedJobCount = rng.between(20, 120);
        p.DropdownListName = names[i];
        projects.append(p);
    }
    const QStringList groups = words("Regional Programmes,Compliance,Client Upgrades");
    for (int g = 0; g < groups.size(); ++g) {
        ProjectGroup pg;
        pg.ID = rng.uuid();
        pg.CompanyID = company.ID;
        pg.Name = groups[g];
        pg.Description = groups[g] + QStringLiteral(" of the year");
        pg.Reference = QStringLiteral("PG%1").arg(g + 1);
        QList<Project> members;
        // Deals the projects out in turn, so each belongs to exactly one group: with eight
        // projects and three groups, group 0 gets 0, 3 and 6, group 1 gets 1, 4 and 7, and group 2
        // gets 2 and 5.
        for (qsizetype p = g; p < projects.size(); p += groups.size())
            members.append(projects[p]);
        pg.Projects = members;
        // Group g takes tags g and g + 3, so no two of the three groups share one. This needs at
        // least six general tags.
        pg.Tags = QList<Tag>{generalTags[g], generalTags[g + 3]};
        projectGroups.append(pg);
    }
}

void DataSet::generateReports() {
    Rng rng = Rng(m_settings.seed).derive(8);
    struct Def {
        const char* name;
        int exportType;
        bool byDate;
    };
    const Def defs[] = {{"Checklist Report", 1, false},
                        {"Full Checklist Report", 1, false},
                        {"Checklist Summary by Period", 2, true},
                        {"Alerts Report", 2, true}};
    for (const Def& d : defs) {
        CompanyReport r;
        r.ReportID = rng.uuid();
        r.ReportName = QString::fromLatin1(d.name);
        // The path is built from the drawn ID, so it stays the same for a given seed.
        r.ReportURL = QStringLiteral("ChecklistsReports/") + r.ReportID.toString(QUuid::WithoutBraces) +
                      QLatin1Char('/');
        r.ExportType = d.exportType;
        r.FilterOnDate = d.byDate;
        reports.append(r);
    }
}

} // namespace kelvaro::demo
