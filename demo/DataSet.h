#pragma once

#include "DemoSettings.h"

#include "records/Records.h"

#include <QHash>
#include <QList>

namespace kelvaro::demo {

// One question of a template, flattened, with what the service knows about it beyond the record.
struct QuestionRef {
    int section = 0;
    int subsection = 0;
    int question = 0;      // index in the subsection's Questions
    int position = 0;      // order within the template: the first k questions are answered first
    // When a bad answer raises an alert, its priority: a JobPriorityID code, now and then a code
    // no client knows, or AlertWithoutPriority; 0 when the question raises none.
    int alertPriority = 0;
};

// The priority of an alert the service sends with PriorityID null.
inline constexpr int AlertWithoutPriority = -1;

struct DemoTemplate {
    Evaluation evaluation; // with sections, subsections, questions and options
    QList<QuestionRef> questions;
    QHash<QUuid, int> questionIndex; // question Id -> index in questions
};

struct DemoUser {
    User user;
    int team = -1; // index in teams; every user is in one team
    bool isOperator = false;
};

struct DemoSite {
    Site site; // the stored part; job summaries are computed when asked
    QList<int> tags;
};

struct DemoJob {
    Job job;
    int site = -1; // -1: a workplace job without a site
    QList<int> operators;
    QList<int> tags;
    int project = -1;
    QList<int> templates; // one checklist per template
    QList<Log> logs;      // oldest first
    quint64 seed = 0;
    bool deleted = false;
};

// A stock movement as generated; the AnswerItem form is built from it.
struct DemoTransaction {
    QUuid id;
    int item = 0;
    int site = 0;
    int sourceSite = -1;
    int job = -1;
    int user = -1;
    TransactionTypeID type = TransactionTypeID::In;
    double quantity = 0;
    DateTimeOffset date;
    QString comment;
};

// Where a job may lie and who may do it, worked out once for all the jobs.
struct JobPools {
    QList<int> sites; // the sites that get jobs
    QList<int> operators;
};

class Rng;

// The generated company. Built once from the settings; the job actions change `jobs` afterwards.
class DataSet {
public:
    explicit DataSet(const DemoSettings& settings);

    const DemoSettings& settings() const { return m_settings; }

    Company company;
    QList<DemoUser> users; // users[0] is the demo manager
    QList<Team> teams;     // teams[0] is the company-wide team
    QList<QList<int>> teamMembers;
    QList<DemoSite> sites;
    QList<Tag> generalTags;
    QList<Tag> siteTags;
    QList<Project> projects;
    QList<ProjectGroup> projectGroups;
    QList<DemoTemplate> templates;
    QList<DemoJob> jobs;
    QList<ItemClassification> classifications;
    QList<Category> categories;
    QList<TransactionType> transactionTypes;
    QList<PricePer> pricePers;
    QList<Item> items;
    QList<DemoTransaction> transactions;
    QList<CompanyReport> reports;
    Settings serverSettings;

    QHash<QUuid, int> jobIndex, siteIndex, userIndex, templateIndex;

    // A date-time on the service's clock: days from 'today', minutes into that day.
    DateTimeOffset at(int dayOffset, int minuteOfDay) const;
    // The start of 'today' plus this many seconds, for stamps the job actions write.
    DateTimeOffset now() const;

    QString userName(int user) const;

    // Alerts raised while the service runs (for the notices), newest last; each stamped now.
    QList<ChecklistException> raisedAlerts;
    // Raises one more alert of that priority on the first job's first checklist.
    const ChecklistException& raiseAlert(int priority);

    // Bumped by every change to the jobs, so that answers worked out before are not reused.
    void touch() { ++m_version; }
    quint64 version() const { return m_version; }

    // The last list a filter gave, per kind: a screen pages through one filter at a time.
    struct Cached {
        quint64 version = ~0ull;
        QByteArray key;
        QList<int> jobs;
        QList<ChecklistException> alerts;
    };
    mutable Cached jobsCache, alertsCache;

private:
    void generateCompany();
    void generatePeople();
    void generateSites();
    void generateTags();
    void generateProjects();
    void generateTemplates();
    void generateJobs();
    // One job more, drawn from rng: its site, people, checklists, dates and logs.
    void addJob(Rng& rng, const JobPools& pools, int day, JobStatus status);
    void generateLogs(DemoJob& job, quint64 seed);
    void generateStock();
    void generateReports();

    DemoSettings m_settings;
    quint64 m_version = 0;
};

} // namespace kelvaro::demo
