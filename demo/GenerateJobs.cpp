/*
 * Makes the jobs with their logs, then the stock: items, their lookup lists and the transactions.
 * generateJobs() chooses a day and a status for each job and hands them to addJob(), which fills
 * the job in, has generateLogs() write the visit and then derives dates and progress from those
 * logs. Jobs, sites, users and templates refer to each other by position in the DataSet's lists,
 * so those lists must be complete before a step here reads them. generateStock() runs after the
 * jobs because it books transactions on them.
 */
#include "Answers.h"
#include "Random.h"
#include "Views.h"

#include <algorithm>
#include <cmath>

namespace kelvaro::demo {

namespace {

// A status that fits the job's day: done in the past, under way around today, waiting ahead.
JobStatus statusFor(Rng& rng, int day) {
    // One draw for each call, compared with running totals: below 35 is 35 %, below 60 the next 25
    // %, and so on. A draw of 62 means OperatorReview for a day ten days back, OperatorSignedOff
    // for yesterday and OperatorNotStarted for tomorrow.
    const int r = rng.below(100);
    if (day < -3) {
        if (r < 35) return JobStatus::OperatorSignedOff;
        if (r < 60) return JobStatus::JobClosed;
        if (r < 75) return JobStatus::OperatorReview;
        if (r < 83) return JobStatus::OperatorInProgress;
        if (r < 88) return JobStatus::InProgressCompleted;
        if (r < 91) return JobStatus::OperatorCompletedMA;
        if (r < 93) return JobStatus::StartedNotOperatorCompleteMA;
        return JobStatus::OperatorNotStarted; // overdue
    }
    if (day <= 0) {
        if (r < 40) return JobStatus::OperatorInProgress;
        if (r < 60) return JobStatus::OperatorReview;
        if (r < 70) return JobStatus::OperatorSignedOff;
        return JobStatus::OperatorNotStarted;
    }
    return r < 95 ? JobStatus::OperatorNotStarted : JobStatus::Recurring;
}

} // namespace

void DataSet::generateJobs() {
    Rng rng = Rng(m_settings.seed).derive(7);
    // At scale 1 these 600 jobs fall on the 121 days from -60 to 60, about five a day; the 150 of
    // the history below fall on 30 days, also five a day. At least one job is made here, while the
    // history may round down to none.
    const int count = std::max(1, int(std::lround(600 * m_settings.scale)));
    // The 30 days before those hold as many jobs a day, all of them past: their own stream, so
    // the jobs around today come out as they did before the company had a history.
    const int history = int(std::lround(150 * m_settings.scale));
    JobPools pools;
    // About one site in ten never gets a job, so the "without jobs" list has rows.
    for (int s = 0; s < sites.size(); ++s)
        if (mix(m_settings.seed, 0x5175 + quint64(s)) % 10 != 0) pools.sites.append(s);
    // addJob() draws an index into this pool, which needs at least one entry. With very few sites
    // the test above can leave out all of them.
    if (pools.sites.isEmpty()) pools.sites.append(0);
    for (int u = 0; u < users.size(); ++u)
        if (users[u].isOperator) pools.operators.append(u);

    // The first jobs take these in turn, so a scale that gives fewer than nine jobs covers only
    // the start of the list.
    constexpr JobStatus Every[] = {JobStatus::OperatorNotStarted,
                                   JobStatus::OperatorInProgress,
                                   JobStatus::OperatorReview,
                                   JobStatus::OperatorSignedOff,
                                   JobStatus::InProgressCompleted,
                                   JobStatus::Recurring,
                                   JobStatus::StartedNotOperatorCompleteMA,
                                   JobStatus::OperatorCompletedMA,
                                   JobStatus::JobClosed};
    jobs.reserve(count + history);
    for (int i = 0; i < count; ++i) {
        int day = rng.between(-60, 60);
        JobStatus status = statusFor(rng, day);
        if (i < int(std::size(Every))) { // every status at least once
            status = Every[i];
            // The day has to suit the forced status: ahead for the two that have no logs, past for
            // the rest. JobClosed, at position 8, lands on day -18. The day and status already
            // drawn are thrown away, which keeps the stream in step.
            day = status == JobStatus::Recurring ? 5 : status == JobStatus::OperatorNotStarted ? 2 : -10 - i;
        }
        addJob(rng, pools, day, status);
    }
    // Runs after the loop above, so these jobs take the positions and references that follow: at
    // scale 1 the first is JOB-1600.
    Rng past = Rng(m_settings.seed).derive(11);
    for (int k = 0; k < history; ++k) {
        const int day = past.between(-90, -61);
        addJob(past, pools, day, statusFor(past, day));
    }
}

// Appends one job of the given day and status. The caller passes the stream, so the jobs around
// today and the history don't disturb each other. Both pools must have entries, and the company,
// users, sites, tags, projects and templates must exist already.
void DataSet::addJob(Rng& rng, const JobPools& pools, int day, JobStatus status) {
    constexpr JobPriorityID Priorities[] = {JobPriorityID::Critical, JobPriorityID::High,
                                            JobPriorityID::Medium, JobPriorityID::Low, JobPriorityID::None};
    // The position this job will have once appended. Seed, reference and jobIndex all rest on it,
    // so nothing else may be added to jobs before the append at the end.
    const int i = int(jobs.size());
    DemoJob dj;
    // A seed of the job's own: what is drawn from it, such as the logs, takes nothing from rng, so
    // a change there leaves the following jobs as they were.
    dj.seed = mix(m_settings.seed, 0x10000 + quint64(i));
    Job& j = dj.job;
    j.Id = rng.uuid();
    j.CompanyID = company.ID;
    // About one job in ten has no site, marked by -1; it becomes a workplace checklist below.
    dj.site = rng.chance(0.9) ? pools.sites[rng.below(int(pools.sites.size()))] : -1;
    if (dj.site >= 0) {
        const Site& s = sites[dj.site].site;
        j.SiteID = s.ID;
        j.SiteName = s.Name;
        const int kind = rng.below(3);
        j.JobTypeID = kind == 0   ? JobTypeID::SiteChecklist
                      : kind == 1 ? JobTypeID::SiteMultipleVisits
                                  : JobTypeID::SiteSingleVisit;
    } else {
        j.SiteName = QStringLiteral("");
        j.JobTypeID = JobTypeID::WorkplaceChecklist;
    }
    dj.operators.append(pools.operators[rng.below(int(pools.operators.size()))]);
    if (rng.chance(0.12)) {
        const int second = pools.operators[rng.below(int(pools.operators.size()))];
        // The second draw can hit the first operator again; it is then dropped, so the list holds
        // no one twice.
        if (second != dj.operators[0]) dj.operators.append(second);
    }
    for (int t = 0; t < generalTags.size(); ++t)
        if (rng.chance(0.1)) dj.tags.append(t);
    if (rng.chance(0.6)) {
        dj.project = rng.below(int(projects.size()));
        j.ProjectID = projects[dj.project].ID;
        j.ProjectName = projects[dj.project].Name;
    }
    // Each job has template 0, so the list is never empty and the average further down has a
    // divisor of at least 1.
    dj.templates.append(0);
    const int extra = rng.between(0, 2);
    for (int k = 0; k < extra; ++k) {
        // The 1 + skips template 0, which is already in. The draw needs a range, so there have to
        // be at least two templates. A repeat is left out, which is why a job with two extras may
        // still have only two checklists.
        const int t = 1 + rng.below(int(templates.size()) - 1);
        if (!dj.templates.contains(t)) dj.templates.append(t);
    }
    QList<QString> names;
    for (int t : dj.templates)
        names.append(templates[t].evaluation.Name);
    j.ChecklistList = names;
    // Positions 0 to 4 are the users that generatePeople() gives the Manager App role.
    const int creator = rng.below(5);
    j.CreatedByUserID = users[creator].user.ID;
    j.Reference = company.AutoIncReferencePrefix + QString::number(1000 + i);
    j.OrderNumber = QStringLiteral("PO-%1").arg(rng.between(10000, 99999));
    j.Comments = rng.chance(0.5) ? QStringLiteral("Please report to reception on arrival.") : QString();
    // Half-hour steps: 14 * 30 = 420 is 07:00 and 34 * 30 = 1020 is 17:00.
    int startMinute = rng.between(14, 34) * 30;
    // Work under way today began early, so that its logs lie before most of the day.
    if (day == 0 && status != JobStatus::OperatorNotStarted) startMinute = rng.between(12, 17) * 30;
    j.CreateDate = at(day - rng.between(1, 20), rng.between(420, 1020));
    j.ExpectedStartDate = at(day, startMinute);
    j.ExpectedCompletionDate = at(day, startMinute + rng.between(2, 6) * 30);
    j.PriorityID = Priorities[rng.below(int(std::size(Priorities)))];
    j.AdHoc = rng.chance(0.05);
    j.OperatorCreated = j.AdHoc || rng.chance(0.03);
    j.JobStatus = status;
    // The chance is drawn only when both tests before it hold, so altering status or day also
    // shifts the draws that follow for this job and the next ones.
    j.Pending = status == JobStatus::OperatorNotStarted && day > 0 && rng.chance(0.15);
    j.Anonymous = rng.chance(0.02);
    j.AgreementType = rng.below(3);
    j.DownloadedToAppDate = j.CreateDate;
    // Some jobs are about a person, whose details the job detail then shows before the site's.
    if (dj.site >= 0 && mix(dj.seed, 9) % 7 == 0) j.ContextUserID = Rng(mix(dj.seed, 10)).uuid();
    QList<User> ops;
    for (int u : dj.operators)
        ops.append(operatorView(users[u].user));
    j.Operators = ops;
    // Has to come after the status, site, operators, order number, reference and planned start are
    // set, as the logs copy or use them all.
    generateLogs(dj, dj.seed);
    // The first log is the start of travel, so that is when the job counts as started. A job not
    // started, or recurring, has no logs and was last touched when it was created.
    if (!dj.logs.isEmpty()) {
        j.DateStarted = dj.logs.first().DateStarted;
        j.LastUpdated = dj.logs.last().LastUpdated;
        j.UploadStatus = UploadStatusId::Uploaded;
    } else {
        j.LastUpdated = j.CreateDate;
    }
    if (status == JobStatus::OperatorSignedOff || status == JobStatus::JobClosed)
        j.SignOffDate = j.LastUpdated;
    j.HeaderUpdatedDate = j.CreateDate;
    int percent = 0;
    for (int slot = 0; slot < dj.templates.size(); ++slot)
        percent += checklistPercent(dj, slot);
    // The plain mean over the checklists: 100 and 50 give 75.
    j.PercentageComplete = double(percent) / double(dj.templates.size());
    // The log a checklist was filled under carries its name.
    for (int slot = 0; slot < dj.templates.size(); ++slot) {
        const int log = checklistLog(*this, dj, slot);
        // Only a log still marked "N/A" is named, so when two checklists share a log the earlier
        // one keeps it. A negative position means that the checklist has no log.
        if (log >= 0 && dj.logs[log].ChecklistName == QLatin1String("N/A"))
            dj.logs[log].ChecklistName = templates[dj.templates[slot]].evaluation.Name;
    }
    // Done before the move below, since j refers into dj.
    jobIndex.insert(j.Id, i);
    jobs.append(std::move(dj));
}

// Writes the logs of one visit in order of time, from a stream that depends on seed alone. Only
// the job's first operator logs anything.
void DataSet::generateLogs(DemoJob& dj, quint64 seed) {
    Rng rng(seed);
    const Job& j = dj.job;
    QList<LogTypeId> kinds;
    // The status decides how far the visit got: under way stops at an update, finished goes on to
    // Stopped and Completed. Any other status leaves the job without logs.
    switch (j.JobStatus) {
    case JobStatus::OperatorInProgress:
    case JobStatus::StartedNotOperatorCompleteMA:
        kinds = {LogTypeId::TravelStart, LogTypeId::TravelStop, LogTypeId::Started, LogTypeId::Update};
        break;
    case JobStatus::OperatorReview:
    case JobStatus::OperatorSignedOff:
    case JobStatus::InProgressCompleted:
    case JobStatus::OperatorCompletedMA:
    case JobStatus::JobClosed:
        kinds = {LogTypeId::TravelStart, LogTypeId::TravelStop, LogTypeId::Started,
                 LogTypeId::Update,      LogTypeId::Stopped,    LogTypeId::Completed};
        break;
    default:
        return;
    }
    const int user = dj.operators.value(0, 0);
    const QString name = userName(user);
    const QString device = QStringLiteral("device-%1").arg(user + 1);
    const Site* site = dj.site >= 0 ? &sites[dj.site].site : nullptr;
    // Minutes after the planned start at which each kind of log is made.
    const int startMinute =
        j.ExpectedStartDate.hour() * 60 + j.ExpectedStartDate.minute() - 30 + rng.between(0, 40);
    const int day = int(m_settings.today.daysTo(j.ExpectedStartDate.toQDateTime().date()));
    // Counted from midnight. A start planned for 08:00 gives 480 - 30 = 450 plus 0 to 40, so the
    // first log falls between 07:30 and 08:10.
    int minute = startMinute;
    QUuid startedId;
    DateTimeOffset started;
    for (LogTypeId kind : kinds) {
        Log l;
        l.ID = rng.uuid();
        l.UserID = users[user].user.ID;
        if (site) l.SiteID = site->ID;
        l.JobID = j.Id;
        l.CompanyID = company.ID;
        l.LogTypeID = int(kind);
        l.Username = name; // one text for all the job's logs, not a copy each
        l.DeviceID = device;
        l.OrderNumber = j.OrderNumber;
        l.JobReference = j.Reference;
        l.SiteName = site ? site->Name : QStringLiteral("N/A");
        l.ChecklistName = QStringLiteral("N/A");
        l.IncludeInReport = kind != LogTypeId::TravelStart && kind != LogTypeId::TravelStop;
        l.TimeStamp = at(day, minute);
        if (kind == LogTypeId::Started) {
            startedId = l.ID;
            started = l.TimeStamp;
        }
        // Ties the stop to its start, which works because Started stands before Stopped in kinds.
        if (kind == LogTypeId::Stopped) l.ParentLogID = startedId;
        // The two travel logs come before Started and carry their own time; from Started on, each
        // log carries the time work began.
        l.DateStarted = started.isNoDate() ? l.TimeStamp : started;
        // At most 8 minutes later, while the next log is at least 10 away, so times never cross
        // and the last log holds the job's latest change.
        l.LastUpdated = at(day, minute + rng.between(1, 8));
        l.Comments = rng.chance(0.3) ? QStringLiteral("Logged on site") : QString();
        // A log now and then has no position fix.
        if (!rng.chance(0.08)) {
            MapStudyCoordinate c;
            c.id = int(dj.logs.size()) + 1;
            c.Activated = true;
            Coordinate g;
            const double lat = site ? site->Address->Coords->Geometry->latitude : -26.1;
            const double lon = site ? site->Address->Coords->Geometry->longitude : 28.05;
            g.latitude = lat + (rng.real() - 0.5) * 0.002;
            g.longitude = lon + (rng.real() - 0.5) * 0.002;
            g.HorizontalAccuracy = rng.between(3, 30);
            // The moment of the log again, as seconds since 1970 and, on the next line, as a UTC
            // date.
            g.TimeStamp = double(l.TimeStamp.toQDateTime().toSecsSinceEpoch());
            g.Date = DateTime::fromQDateTime(l.TimeStamp.toQDateTime().toUTC());
            c.Geometry = g;
            l.Coords = c;
        }
        l.ImageCount = kind == LogTypeId::Update ? rng.between(0, 3) : 0;
        dj.logs.append(l);
        // Travel takes 10 to 40 minutes, the other gaps 15 to 60. Even a first log at 17:10
        // followed by the longest gaps, 40 + 4 * 60 = 280 minutes, ends at 21:50, so at() has
        // nothing to clamp.
        minute += kind == LogTypeId::TravelStart ? rng.between(10, 40) : rng.between(15, 60);
    }
}

void DataSet::generateStock() {
    Rng rng = Rng(m_settings.seed).derive(9);
    classifications = {{1, QStringLiteral("Assets")},
                       {2, QStringLiteral("Stock")},
                       {3, QStringLiteral("Vehicles")},
                       {4, QStringLiteral("Labour")}};
    // The IDs have a gap here (no 5) and in the next list (no 8), so an entry's position can't be
    // worked out from its ID.
    pricePers = {{1, QStringLiteral("Metre"), QStringLiteral("m")},
                 {2, QStringLiteral("Litre"), QStringLiteral("l")},
                 {3, QStringLiteral("Millimetre"), QStringLiteral("mm")},
                 {4, QStringLiteral("Hour"), QStringLiteral("h")},
                 {6, QStringLiteral("Kilometre"), QStringLiteral("km")}};
    transactionTypes = {{1, QStringLiteral("Deducted")}, {2, QStringLiteral("Consumed")},
                        {3, QStringLiteral("In")},       {4, QStringLiteral("Out")},
                        {5, QStringLiteral("Intake")},   {6, QStringLiteral("Requested")},
                        {7, QStringLiteral("Count")},    {9, QStringLiteral("Ordered")}};
    const QStringList categoryNames =
        QString::fromLatin1("Consumables,Electrical,Plumbing,Safety Gear,Tools,Fleet")
            .split(QLatin1Char(','));
    for (const QString& name : categoryNames)
        categories.append(Category{rng.uuid(), name, company.ID});
    const QStringList itemNames =
        QString::fromLatin1(
            "Cable Ties,Circuit Breaker,PVC Pipe,Safety Gloves,Drill Bit Set,Fuel,Light Bulb,Copper "
            "Wire,Ball Valve,"
            "Hard Hat,Ladder,Service Hours,Sealant,Filter Cartridge,Extension Lead,Hi-Vis Vest,Torque Wrench,"
            "Diesel,Fuse,Gasket")
            .split(QLatin1Char(','));
    // Grows with the square root of the scale, so a company four times as large has 120 items, not
    // 240. The floor is ten.
    const int itemCount = std::max(10, int(std::lround(60 * std::sqrt(m_settings.scale))));
    for (int i = 0; i < itemCount; ++i) {
        Item it;
        it.ID = rng.uuid();
        // When the 20 names run out they start again with a number: item 20 is "Cable Ties 2" and
        // item 45 is "Fuel 3".
        it.Name = itemNames[i % itemNames.size()] +
                  (i < itemNames.size() ? QString() : QStringLiteral(" %1").arg(i / itemNames.size() + 1));
        it.Code = QStringLiteral("IT%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        it.Description = QStringLiteral("%1, standard size").arg(it.Name);
        // The first test that fits wins, and what is left is Stock: item 22 is a vehicle and item
        // 26 labour, while item 0, which fits all three tests, is an asset.
        const ItemClassification& cls = classifications[i % 7 == 0    ? 0
                                                        : i % 11 == 0 ? 2
                                                        : i % 13 == 0 ? 3
                                                                      : 1];
        it.ItemClassificationID = kelvaro::ItemClassificationID(cls.ID);
        it.ItemClassificationName = cls.Name;
        it.ItemClassification = cls;
        const PricePer& per = pricePers[rng.below(int(pricePers.size()))];
        it.PricePerID = kelvaro::PricePerID(per.ID);
        it.PricePerName = per.Name;
        it.PricePer = per;
        it.UnitCost = double(rng.between(100, 50000)) / 100.0;
        // Cost plus 30 %, rounded to cents: 2.99 * 130 = 388.7, rounded to 389, gives 3.89.
        it.UnitPrice = std::round(it.UnitCost * 130.0) / 100.0;
        it.PackSize = rng.between(1, 12);
        it.MinimumLevel = rng.between(0, 20);
        // Built on the minimum, so it always lies above it.
        it.OptimumOrderLevel = it.MinimumLevel + rng.between(5, 40);
        it.CompanyID = company.ID;
        const Category& cat = categories[i % categories.size()];
        it.CategoryID = cat.ID;
        it.CategoryName = cat.Name;
        items.append(it);
    }
    // Job positions grouped by site, so that a transaction can pick a job at its own site without
    // searching the whole list. Jobs without a site are left out.
    QHash<int, QList<int>> jobsAtSite;
    for (int j = 0; j < jobs.size(); ++j)
        if (jobs[j].site >= 0) jobsAtSite[jobs[j].site].append(j);
    const int txCount = std::max(1, int(std::lround(1000 * m_settings.scale)));
    // Weighted so that stock mostly comes in before it goes out.
    const TransactionTypeID kinds[] = {TransactionTypeID::Intake,    TransactionTypeID::Intake,
                                       TransactionTypeID::In,        TransactionTypeID::In,
                                       TransactionTypeID::Count,     TransactionTypeID::Out,
                                       TransactionTypeID::Consumed,  TransactionTypeID::Deducted,
                                       TransactionTypeID::Requested, TransactionTypeID::Ordered};
    for (int i = 0; i < txCount; ++i) {
        DemoTransaction t;
        t.id = rng.uuid();
        t.item = rng.below(int(items.size()));
        t.site = rng.below(int(sites.size()));
        t.type = kinds[rng.below(int(std::size(kinds)))];
        // Only an In names the site the stock came from, and that takes a second site. If the draw
        // hits the receiving site, the next one is used, wrapping at the end: of 120 sites, 119 is
        // followed by 0.
        if (t.type == TransactionTypeID::In && sites.size() > 1) {
            t.sourceSite = rng.below(int(sites.size()));
            if (t.sourceSite == t.site) t.sourceSite = (t.site + 1) % int(sites.size());
        }
        // value() gives an empty list for a site without jobs and, unlike operator[], adds no
        // entry.
        const auto& atSite = jobsAtSite.value(t.site);
        if (!atSite.isEmpty() && rng.chance(0.7)) t.job = atSite[rng.below(int(atSite.size()))];
        // A transaction on a job belongs to that job's first operator; any other goes to a user
        // from position 5 on, where the operators begin.
        t.user = t.job >= 0 ? jobs[t.job].operators.value(0, 5) : 5 + rng.below(int(users.size()) - 5);
        t.quantity = t.type == TransactionTypeID::Intake ? rng.between(20, 100) : rng.between(1, 15);
        t.date = at(-rng.between(0, 60), rng.between(420, 1080));
        t.comment = rng.chance(0.2) ? QStringLiteral("Captured on site") : QString();
        transactions.append(t);
    }
    // Newest first. The sort is stable, so transactions of the same minute keep the order they
    // were made in and a given seed always gives the same list.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const DemoTransaction& a, const DemoTransaction& b) { return a.date > b.date; });
}

} // namespace kelvaro::demo
