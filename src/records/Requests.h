#pragma once

#include "Checklists.h"
#include "Jobs.h"
#include "Organisation.h"
#include "SiteStock.h"

namespace kelvaro {

// How a list of tags is matched; the match drop-down lists these in code order.
enum class TagsFilterType : qint32 { MatchOnAllTags = 0, MatchOnAnyTag = 1, NoTags = 2 };

// Which date a date range applies to: the last update of a log, or the job's expected start.
enum class Values : qint32 { Log = 0, Job = 1 };

enum class ChecklistFilterType : qint32 { All = 0, ActiveOnly = 1, InactiveOnly = 2 };

enum class JobsCalendarFilterType : qint32 { All = 0, AssignedOnly = 1, UnassignedOnly = 2 };

// How a number answer is compared; the analytics number drop-down lists these in code order.
enum class AnalyticsNumberRange : qint32 { Equals = 0, LessThan = 1, GreaterThan = 2 };

// The analytics screen's mode; never sent.
enum class AnalyticsType : qint32 { Table = 0, Filtered = 1, Pivot = 2 };

// Which sections the filter screen offers; never sent.
enum class FilterListType : qint32 { Normal = 1, Transaction = 2, Holding = 3, Site = 4 };

// The stock screen's current list; never sent.
enum class ItemType : qint32 { Transaction = 1, Holding = 2, Site = 3 };

// The field a search text is matched against; 0 is no field. The names are shown to the user.
enum class SearchFieldType : qint32 {
    JobRef = 1,
    JobOrderNum = 2,
    SiteRef = 3,
    SiteName = 4,
    ChecklistAnswer = 5,
    Question = 6,
    Section = 7,
    FirstName = 8,
    LastName = 9,
    Email = 10,
    Subject = 11,
    Message = 12,
    ChecklistName = 13,
    ProjectName = 14,
    ProjectDescription = 15,
    SiteAddressSuburb = 16,
    SiteAddressCity = 17,
    SiteAddressProvince = 18,
    SiteAddressCountry = 19,
    ItemName = 20,
    ItemCode = 21,
    SupplierCode = 22,
    ItemNameAndCode = 77
};

// One analytics criterion on one checklist question.
struct AnalyticsRequest {
    QString EvaluationID;
    QString SectionID;
    QString SubsectionID;
    QString QuestionID;
    QuestionTypeId QuestionTypeID = static_cast<QuestionTypeId>(0);
    QString Answer; // a code, an option's identifier, free text, a number, or "start - end" for dates
    QString Text;
    QString DateFrom;
    QString DateTo;
    AnalyticsNumberRange NumberRange = AnalyticsNumberRange::Equals;

    friend bool operator==(const AnalyticsRequest&, const AnalyticsRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AnalyticsRequest, (),
                      (EvaluationID, SectionID, SubsectionID, QuestionID, QuestionTypeID, Answer, Text,
                       DateFrom, DateTo, NumberRange))

// The query and filter record. Its members are split over two structs only because a description
// takes a bounded number of members; together they are in wire order, the four plain members first.
// Identifiers are texts in the lower-case GUID form (empty = none chosen); dates are short-date texts.
struct RequestHead {
    qint32 Start = 0;
    qint32 Count = 0;
    kelvaro::TagType TagType = kelvaro::TagType::General;
    kelvaro::SearchFieldType SearchFieldType = static_cast<kelvaro::SearchFieldType>(0);
    QString DateFrom; // "01/01/2016" stands for all dates
    QString DateTo;
    QString UserID;
    std::optional<QList<QString>> TagID;
    qint32 TagsFilterType = 0; // a TagsFilterType code
    std::optional<QList<QString>> SiteTagID;
    qint32 SiteTagsFilterType = 0; // a TagsFilterType code
    QString TeamID;
    QString JobID;
    QString SiteID;
    QString ProjectID;
    QString EvaluationID;
    QString AnsEvaluationID;
    QString FileFormat;
    std::optional<CompanyReport> Report;
    QString Search;
    kelvaro::Values Value = kelvaro::Values::Log;
    qint32 SortColumn = 0;
    bool Ascending = false;
    qint32 Status = 0; // meaning depends on the list: a JobStatus code, or the alert level
    std::optional<QList<qint32>> JobStatus;
    std::optional<QList<qint32>> SiteStatus;
    std::optional<QList<qint32>> ChecklistStatus;
    std::optional<QList<qint32>> AlertTaskStatus;
    kelvaro::ChecklistFilterType ChecklistFilterType = kelvaro::ChecklistFilterType::All;
    kelvaro::JobsCalendarFilterType JobsCalendarFilterType = kelvaro::JobsCalendarFilterType::All;

    friend bool operator==(const RequestHead&, const RequestHead&) = default;
};
BOOST_DESCRIBE_STRUCT(RequestHead, (),
                      (Start, Count, TagType, SearchFieldType, DateFrom, DateTo, UserID, TagID,
                       TagsFilterType, SiteTagID, SiteTagsFilterType, TeamID, JobID, SiteID, ProjectID,
                       EvaluationID, AnsEvaluationID, FileFormat, Report, Search, Value, SortColumn,
                       Ascending, Status, JobStatus, SiteStatus, ChecklistStatus, AlertTaskStatus,
                       ChecklistFilterType, JobsCalendarFilterType))

struct Request : RequestHead {
    QString ID;
    bool DeletedJobs = false;
    bool Overdue = false;
    bool Recurring = false;
    bool JobsWithNoOperator = false;
    bool JobsWithNoProject = false;
    bool JobsWithNoSite = false;
    bool JobsWithNoLogs = false;
    bool JobsWithNoExpectedStartDate = false;
    bool JobsInPendingState = false;
    bool SitesWithNoActivity = false;
    bool SitesWithNoJobs = false;
    bool DeletedSites = false;
    bool OperatorsWithNoJobs = false;
    bool OperatorsWithOverdueJobs = false;
    bool QuickJobCreation = false;
    bool IsChecklistForReporting = false;
    bool HSEAudits = false;
    std::optional<QList<kelvaro::Job>> JobsList;
    qint32 ItemClassificationID = 0; // 0 = none
    QString ItemCategoryID;
    QString ItemID;
    QString ProjectGroupID;
    qint32 TransactionTypeID = 0;
    std::optional<QList<qint32>> TransactionType;
    std::optional<QList<kelvaro::AnalyticsRequest>> ARequests;
    QString SourceSiteID;
    QString ReportingDateFrom;
    QString ReportingDateTo;

    friend bool operator==(const Request&, const Request&) = default;
};
BOOST_DESCRIBE_STRUCT(Request, (RequestHead),
                      (ID, DeletedJobs, Overdue, Recurring, JobsWithNoOperator, JobsWithNoProject,
                       JobsWithNoSite, JobsWithNoLogs, JobsWithNoExpectedStartDate, JobsInPendingState,
                       SitesWithNoActivity, SitesWithNoJobs, DeletedSites, OperatorsWithNoJobs,
                       OperatorsWithOverdueJobs, QuickJobCreation, IsChecklistForReporting, HSEAudits,
                       JobsList, ItemClassificationID, ItemCategoryID, ItemID, ProjectGroupID,
                       TransactionTypeID, TransactionType, ARequests, SourceSiteID, ReportingDateFrom,
                       ReportingDateTo))

// One analytics result row.
struct AnalyticsResult {
    QUuid SiteId;
    QString SiteName;
    QString Answer;
    qint32 Count = 0; // jobs with this answer, in pivot rows
    std::optional<kelvaro::Job> Job;

    friend bool operator==(const AnalyticsResult&, const AnalyticsResult&) = default;
};
BOOST_DESCRIBE_STRUCT(AnalyticsResult, (), (SiteId, SiteName, Answer, Count, Job))

struct Project {
    QUuid ID;
    QUuid CompanyID;
    QString Name;
    QString Description;
    std::optional<DateTimeOffset> StartDate;
    std::optional<DateTimeOffset> EndDate;
    std::optional<qint32> EstimatedJobCount;
    bool Deleted = false;
    qint32 ActualJobCount = 0;
    QString DropdownListName; // the label in pickers

    friend bool operator==(const Project&, const Project&) = default;
};
BOOST_DESCRIBE_STRUCT(Project, (),
                      (ID, CompanyID, Name, Description, StartDate, EndDate, EstimatedJobCount, Deleted,
                       ActualJobCount, DropdownListName))

struct ProjectGroup {
    QUuid ID;
    QUuid CompanyID;
    QString Name;
    QString Description;
    QString Reference;
    std::optional<DateTimeOffset> DeletedDate;
    std::optional<QList<Project>> Projects;
    std::optional<QList<Tag>> Tags;

    friend bool operator==(const ProjectGroup&, const ProjectGroup&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectGroup, (),
                      (ID, CompanyID, Name, Description, Reference, DeletedDate, Projects, Tags))

struct ProjectGroups : ListRecord<ProjectGroup> {
    using ListRecord::ListRecord;

    // A copy of the first group with this ID; none when no group has it.
    std::optional<ProjectGroup> FindByID(const QUuid& id) const;
};

} // namespace kelvaro
