#pragma once

#include "Checklists.h"
#include "Organisation.h"
#include "SiteStock.h"

namespace kelvaro {

enum class JobTypeID : qint32 {
    WorkplaceChecklist = 100, // done at the operator's workplace, no site visit
    SiteChecklist = 200,
    SiteMultipleVisits = 201,
    SiteSingleVisit = 202
};

enum class JobStatus : qint32 {
    All = 0, // a filter value only
    OperatorNotStarted = 1,
    OperatorInProgress = 2,
    OperatorReview = 3,
    OperatorSignedOff = 4,
    InProgressCompleted = 5,
    Recurring = 6,
    StartedNotOperatorCompleteMA = 7,
    OperatorCompletedMA = 8,
    JobClosed = 9
};

struct Job {
    QUuid Id;
    QUuid CompanyID;
    QUuid SiteID; // all zeros when the job has no site
    QUuid CreatedByUserID;
    QUuid ProjectID;
    QString ProjectName;
    QString SiteName;
    QString OrderNumber;
    QString Reference;
    QString Comments;
    double PercentageComplete = 0;
    DateTimeOffset CreateDate;
    DateTimeOffset ExpectedStartDate; // the year 1 means no date is set
    DateTimeOffset ExpectedCompletionDate;
    DateTimeOffset LastUpdated;
    DateTimeOffset DateStarted;
    std::optional<QList<User>> Operators; // the first is the one shown
    std::optional<QList<QString>> ChecklistList;
    JobPriorityID PriorityID = static_cast<JobPriorityID>(0);
    kelvaro::JobTypeID JobTypeID = static_cast<kelvaro::JobTypeID>(0);
    bool AdHoc = false;
    bool OperatorCreated = false;
    bool Pending = false;
    kelvaro::JobStatus JobStatus = kelvaro::JobStatus::All;
    bool Anonymous = false;
    UploadStatusId UploadStatus = UploadStatusId::NotReady;
    std::optional<QUuid> CreatedFromJobID;
    std::optional<QUuid> ContextUserID;
    QString CloneJobNotes;
    qint32 AgreementType = 0;
    std::optional<DateTimeOffset> SignOffDate;
    std::optional<DateTimeOffset> HeaderUpdatedDate;
    std::optional<DateTimeOffset> DownloadedToAppDate; // null sends the job to its operator again

    friend bool operator==(const Job&, const Job&) = default;
};
BOOST_DESCRIBE_STRUCT(Job, (),
                      (Id, CompanyID, SiteID, CreatedByUserID, ProjectID, ProjectName, SiteName, OrderNumber,
                       Reference, Comments, PercentageComplete, CreateDate, ExpectedStartDate,
                       ExpectedCompletionDate, LastUpdated, DateStarted, Operators, ChecklistList, PriorityID,
                       JobTypeID, AdHoc, OperatorCreated, Pending, JobStatus, Anonymous, UploadStatus,
                       CreatedFromJobID, ContextUserID, CloneJobNotes, AgreementType, SignOffDate,
                       HeaderUpdatedDate, DownloadedToAppDate))

// One event of a job as the operators' app recorded it.
struct Log {
    QUuid ID;
    QUuid UserID;
    std::optional<QUuid> SiteID;
    std::optional<QUuid> JobID;
    QUuid CompanyID;
    std::optional<QUuid> ParentLogID; // a stop belongs to its start
    qint32 LogTypeID = 0;             // a LogTypeId code
    QString Username;
    QString Comments;
    QString ReportComments;
    QString DeviceID;
    QString OrderNumber;
    QString JobReference;
    QString SiteName;      // "N/A" when there is no site
    QString ChecklistName; // "N/A" when there is no checklist
    bool IncludeInReport = false;
    bool Deleted = false;
    DateTimeOffset TimeStamp;
    DateTimeOffset DateStarted;
    DateTimeOffset LastUpdated;
    std::optional<MapStudyCoordinate> Coords;
    qint32 ImageCount = 0;
    std::optional<kelvaro::AnswerEvaluation> AnswerEvaluation;

    friend bool operator==(const Log&, const Log&) = default;
};
BOOST_DESCRIBE_STRUCT(Log, (),
                      (ID, UserID, SiteID, JobID, CompanyID, ParentLogID, LogTypeID, Username, Comments,
                       ReportComments, DeviceID, OrderNumber, JobReference, SiteName, ChecklistName,
                       IncludeInReport, Deleted, TimeStamp, DateStarted, LastUpdated, Coords, ImageCount,
                       AnswerEvaluation))

// A job with everything its detail screen needs; DateStarted is Job's member.
struct JobDetail : Job {
    std::optional<kelvaro::Site> Site;
    std::optional<QList<Tag>> Tags;
    std::optional<QList<Log>> Logs = QList<Log>{};
    std::optional<User> CreatedBy;
    std::optional<User> ContextUser; // the contact person, when there is one
    std::optional<kelvaro::EvaluationLogTypes> EvaluationLogTypes;
    bool CanCreateRecJob = false;

    // The contact person's details first, the site's otherwise; none when neither has one.
    std::optional<kelvaro::Address> GetAddress() const;
    // Blanks removed.
    std::optional<QString> GetNumber() const;
    std::optional<QString> GetEmail() const;
    std::optional<QString> GetContactName() const;
    bool HasContactInfo() const;
    // A position with both latitude and longitude non-zero.
    static bool HasCoords(const std::optional<kelvaro::Address>& address);

    friend bool operator==(const JobDetail&, const JobDetail&) = default;
};
BOOST_DESCRIBE_STRUCT(JobDetail, (Job),
                      (Site, Tags, Logs, CreatedBy, ContextUser, EvaluationLogTypes, CanCreateRecJob))

// One named count of the dashboard.
struct DashboardListItem {
    QString Reference;
    QString Label; // e.g. "# Jobs Closed"
    DateTimeOffset DateCreated;
    qint32 Value = 0;

    friend bool operator==(const DashboardListItem&, const DashboardListItem&) = default;
};
BOOST_DESCRIBE_STRUCT(DashboardListItem, (), (Reference, Label, DateCreated, Value))

} // namespace kelvaro
