#pragma once

#include "Organisation.h"

#include <QByteArray>

#include <algorithm>
#include <memory>

namespace kelvaro {

enum class ChecklistStatus : qint32 { All = 0, NotStarted = 1, InProgress = 2, Completed = 3 };

enum class QuestionTypeId : qint32 {
    Boolean = 1,
    Character = 2,
    Number = 3,
    RAG = 4,
    Option = 5,
    Photo = 6,
    Barcode = 7,
    Rating = 8,
    Unit = 9,
    Date = 10,
    Signature = 11,
    CalculatedNumber = 12
};

// Kinds of code a Barcode question reads.
enum class QuestionSubType : qint32 {
    D1 = 1,
    QR = 2,
    ZADriversLicence = 3,
    ZAVehicleLicence = 4,
    ZAIdCardOrBook = 10
};

enum class ProgressId : qint32 { NotStarted = 0, Partial = 1, Completed = 2, AdHoc = 3 };

enum class UploadStatusId : qint32 { NotReady = 0, MustUpload = 50, Uploaded = 100 };

// Priority of a job and of an alert.
enum class JobPriorityID : qint32 { Critical = 1, High = 2, Medium = 3, Low = 4, None = 8 };

// Kind of a job log entry.
enum class LogTypeId : qint32 {
    All = 0,
    PopTracker = 1,
    Started = 5,
    Stopped = 6,
    Collect = 7,
    DropOff = 8,
    DisplayNotFound = 9,
    TravelStart = 13,
    TravelStop = 14,
    Update = 15,
    Completed = 16
};

// A checklist filled on a job, as the job's checklist list returns it.
struct Checklist {
    QUuid ID;
    std::optional<QUuid> JobID;
    QUuid LogID;
    qint32 LogTypeID = 0; // a LogTypeId code
    QString Name;
    qint32 PercentageComplete = 0;
    double Score = 0;
    qint32 TotalScore = 0;
    qint32 PossibleScore = 0;
    DateTimeOffset StartDate;
    DateTimeOffset LastUpdated;

    friend bool operator==(const Checklist&, const Checklist&) = default;
};
BOOST_DESCRIBE_STRUCT(Checklist, (),
                      (ID, JobID, LogID, LogTypeID, Name, PercentageComplete, Score, TotalScore,
                       PossibleScore, StartDate, LastUpdated))

// One row of the checklists list and of the alerts list.
struct ChecklistException {
    QString SiteReference;
    QString SiteName;
    QString JobReference;
    QString JobOrderNumber;
    qint32 LogTypeID = 0; // a LogTypeId code
    QString LogType;
    QString Operator;
    DateTimeOffset LogDate;
    QUuid ChecklistID;
    QUuid JobID;
    QString ChecklistName;
    QString SectionName;
    QString Question;
    QString QuestionText;
    QString QuestionType;
    QString Answer;
    QString AnswerComment;
    std::optional<qint32> PriorityID; // a JobPriorityID code
    DateTimeOffset LastUpdated;
    DateTimeOffset DateStarted;
    qint32 Status = 0; // a ChecklistStatus code
    qint32 PercentageComplete = 0;
    std::optional<MapStudyCoordinate> Coord;
    DateTimeOffset JobExpectedStartDate;
    std::optional<DateTimeOffset> JobCompletionDate;

    friend bool operator==(const ChecklistException&, const ChecklistException&) = default;
};
BOOST_DESCRIBE_STRUCT(ChecklistException, (),
                      (SiteReference, SiteName, JobReference, JobOrderNumber, LogTypeID, LogType, Operator,
                       LogDate, ChecklistID, JobID, ChecklistName, SectionName, Question, QuestionText,
                       QuestionType, Answer, AnswerComment, PriorityID, LastUpdated, DateStarted, Status,
                       PercentageComplete, Coord, JobExpectedStartDate, JobCompletionDate))

struct ChecklistExceptionsCount {
    qint32 CriticalAlertsCount = 0;
    qint32 HighAlertsCount = 0;

    friend bool operator==(const ChecklistExceptionsCount&, const ChecklistExceptionsCount&) = default;
};
BOOST_DESCRIBE_STRUCT(ChecklistExceptionsCount, (), (CriticalAlertsCount, HighAlertsCount))

// Checklist templates. Questions nest: an option's child questions show when the option is chosen.

struct Question;
struct QuestionOption;

struct Questions : ListRecord<Question> {
    using ListRecord::ListRecord;

    std::shared_ptr<kelvaro::Question> CurrentQuestion; // in memory only

    // Compares the elements only; Qt's generic list comparison would recurse endlessly through
    // the nested questions.
    bool operator==(const Questions& other) const;
    bool operator!=(const Questions& other) const { return !(*this == other); }
};

struct QuestionOptions : ListRecord<QuestionOption> {
    using ListRecord::ListRecord;

    // Compares the elements only; Qt's generic list comparison would recurse endlessly through
    // the nested questions.
    bool operator==(const QuestionOptions& other) const;
    bool operator!=(const QuestionOptions& other) const { return !(*this == other); }
};

struct QuestionOption {
    QUuid Id;
    qint32 No = 0;
    QString Text;
    QString AnswerText;
    float Score = 0;
    QString ActionText;
    std::optional<Questions> ChildQuestions;

    friend bool operator==(const QuestionOption&, const QuestionOption&) = default;
};
BOOST_DESCRIBE_STRUCT(QuestionOption, (), (Id, No, Text, AnswerText, Score, ActionText, ChildQuestions))

struct QuestionUnit {
    QUuid ID;
    QString Name;
    qint32 NumMeasurements = 0;
    QString MeasurementUnit;
    QString CalculatedUnit;
    QString CaptionOne;
    QString CaptionTwo;
    QString CaptionThree;
    float Factor = 0;

    friend bool operator==(const QuestionUnit&, const QuestionUnit&) = default;
};
BOOST_DESCRIBE_STRUCT(QuestionUnit, (),
                      (ID, Name, NumMeasurements, MeasurementUnit, CalculatedUnit, CaptionOne, CaptionTwo,
                       CaptionThree, Factor))

struct Question {
    QUuid Id;
    QUuid SubsectionId;
    QString No; // outline number such as "1.2" or "1,2"
    QString Format;
    QString Function;
    QString Summary;
    QString Text;
    QString Help;
    kelvaro::QuestionTypeId QuestionTypeId = static_cast<kelvaro::QuestionTypeId>(0);
    std::optional<qint32> QuestionSubTypeId; // a QuestionSubType code
    bool Active = false;
    qint32 RoleId = 0;
    bool Notifiable = false;
    QString PossibleAnswers;
    QString QuestionReportShort;
    QString QuestionReportFull;
    QString Image;
    std::optional<float> UnitPrice;
    std::optional<QuestionUnit> UnitDetails;
    std::optional<kelvaro::QuestionOptions> QuestionOptions;
    std::optional<QUuid> ParentOption; // the option whose choice shows this child question

    friend bool operator==(const Question&, const Question&) = default;
};
BOOST_DESCRIBE_STRUCT(Question, (),
                      (Id, SubsectionId, No, Format, Function, Summary, Text, Help, QuestionTypeId,
                       QuestionSubTypeId, Active, RoleId, Notifiable, PossibleAnswers, QuestionReportShort,
                       QuestionReportFull, Image, UnitPrice, UnitDetails, QuestionOptions, ParentOption))

inline bool Questions::operator==(const Questions& other) const {
    return std::equal(cbegin(), cend(), other.cbegin(), other.cend());
}

inline bool QuestionOptions::operator==(const QuestionOptions& other) const {
    return std::equal(cbegin(), cend(), other.cbegin(), other.cend());
}

struct Subsection {
    QUuid Id;
    qint32 No = 0;
    QString Name;
    QUuid SectionId;
    std::optional<kelvaro::Questions> Questions;

    friend bool operator==(const Subsection&, const Subsection&) = default;
};
BOOST_DESCRIBE_STRUCT(Subsection, (), (Id, No, Name, SectionId, Questions))

struct Subsections : ListRecord<Subsection> {
    using ListRecord::ListRecord;

    std::shared_ptr<kelvaro::Subsection> CurrentSubsection; // in memory only
};

struct Section {
    QUuid Id;
    QString Name;
    QString IconCode;
    bool Active = false;
    QUuid EvaluationId;
    bool SubsectionsRepeat = false; // the subsections may be answered several times
    std::optional<qint32> RepeatMax;
    std::optional<qint32> RepeatSkip;
    std::optional<kelvaro::Subsections> Subsections;

    friend bool operator==(const Section&, const Section&) = default;
};
BOOST_DESCRIBE_STRUCT(Section, (),
                      (Id, Name, IconCode, Active, EvaluationId, SubsectionsRepeat, RepeatMax, RepeatSkip,
                       Subsections))

struct Sections : ListRecord<Section> {
    using ListRecord::ListRecord;

    std::shared_ptr<kelvaro::Section> CurrentSection; // in memory only
};

// A checklist template.
struct Evaluation {
    QUuid Id;
    QString Name;
    QString Description;
    DateTime StartDate;
    DateTime EndDate;
    bool Active = false;
    QUuid CompanyId;
    QString Version;
    std::optional<QList<qint32>> LogTypeIds; // LogTypeId codes
    std::optional<kelvaro::Sections> Sections;
    bool Geolocate = false;
    bool OperatorCreateable = false;

    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};
BOOST_DESCRIBE_STRUCT(Evaluation, (),
                      (Id, Name, Description, StartDate, EndDate, Active, CompanyId, Version, LogTypeIds,
                       Sections, Geolocate, OperatorCreateable))

struct Evaluations : ListRecord<Evaluation> {
    using ListRecord::ListRecord;
};

struct EvaluationLogType {
    QUuid EvaluationId;
    kelvaro::LogTypeId LogTypeId = kelvaro::LogTypeId::All;

    friend bool operator==(const EvaluationLogType&, const EvaluationLogType&) = default;
};
BOOST_DESCRIBE_STRUCT(EvaluationLogType, (), (EvaluationId, LogTypeId))

struct EvaluationLogTypes : ListRecord<EvaluationLogType> {
    using ListRecord::ListRecord;
};

// Filled-in checklists. Answers nest as questions do: a child answer hangs under its parent's answer.

struct AnswerImage {
    QUuid Id;
    QUuid AnswerId;
    QString ImagePath; // file on the device
    QString ImageComment;
    QByteArray ImageByteData; // Base64 in JSON; held only while the photo is in memory
    bool IncludeInReport = false;
    UploadStatusId UploadStatus = UploadStatusId::NotReady;
    std::optional<DateTimeOffset> DateTaken;
    // 0 unknown, 1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face up, 6 face down
    qint32 Orientation = 0;

    friend bool operator==(const AnswerImage&, const AnswerImage&) = default;
};
BOOST_DESCRIBE_STRUCT(AnswerImage, (),
                      (Id, AnswerId, ImagePath, ImageComment, ImageByteData, IncludeInReport, UploadStatus,
                       DateTaken, Orientation))

struct AnswerImages : ListRecord<AnswerImage> {
    using ListRecord::ListRecord;
};

struct Answer;

struct Answers : ListRecord<Answer> {
    using ListRecord::ListRecord;

    // Compares the elements only; Qt's generic list comparison would recurse endlessly through
    // the nested answers.
    bool operator==(const Answers& other) const;
    bool operator!=(const Answers& other) const { return !(*this == other); }
};

struct Answer {
    QUuid Id;
    QUuid QuestionId;
    QString AnswerText = QStringLiteral("");
    QString Comment;
    qint32 EmailSent = 0;
    std::optional<kelvaro::AnswerImages> AnswerImages = kelvaro::AnswerImages{};
    std::optional<Answers> ChildAnswers = Answers{}; // answers to the chosen option's child questions
    QUuid ParentId;                                  // all zeros for a top-level answer

    friend bool operator==(const Answer&, const Answer&) = default;
};
BOOST_DESCRIBE_STRUCT(Answer, (),
                      (Id, QuestionId, AnswerText, Comment, EmailSent, AnswerImages, ChildAnswers, ParentId))

inline bool Answers::operator==(const Answers& other) const {
    return std::equal(cbegin(), cend(), other.cbegin(), other.cend());
}

struct AnswerSubsection {
    QUuid Id;
    QUuid SubsectionId;
    kelvaro::ProgressId ProgressId = kelvaro::ProgressId::NotStarted;
    float Score = 0;
    float PossibleScore = 0;
    qint32 AnswerCount = 0;
    float PercComplete = 0;
    qint32 QuestionCount = 0;
    std::optional<kelvaro::Answers> Answers;

    friend bool operator==(const AnswerSubsection&, const AnswerSubsection&) = default;
};
BOOST_DESCRIBE_STRUCT(AnswerSubsection, (),
                      (Id, SubsectionId, ProgressId, Score, PossibleScore, AnswerCount, PercComplete,
                       QuestionCount, Answers))

struct AnswerSubsections : ListRecord<AnswerSubsection> {
    using ListRecord::ListRecord;
};

struct AnswerSection {
    QUuid Id;
    QUuid SectionId;
    kelvaro::ProgressId ProgressId = kelvaro::ProgressId::NotStarted;
    bool SignedOff = false;
    qint32 AnswerCount = 0;
    qint32 PossibleAnswerCount = 0;
    float PercComplete = 0;
    std::optional<kelvaro::AnswerSubsections> AnswerSubsections;
    kelvaro::UploadStatusId UploadStatusId = kelvaro::UploadStatusId::NotReady;

    friend bool operator==(const AnswerSection&, const AnswerSection&) = default;
};
BOOST_DESCRIBE_STRUCT(AnswerSection, (),
                      (Id, SectionId, ProgressId, SignedOff, AnswerCount, PossibleAnswerCount, PercComplete,
                       AnswerSubsections, UploadStatusId))

struct AnswerSections : ListRecord<AnswerSection> {
    using ListRecord::ListRecord;
};

// One filled-in checklist.
struct AnswerEvaluation {
    QUuid Id;
    DateTimeOffset DateCreated;
    DateTimeOffset DateLastUpdated;
    QString DeviceId;
    QUuid EvaluationId;
    QUuid JobId;
    QUuid CompanyId;
    LogTypeId LogType = LogTypeId::All;
    kelvaro::ProgressId ProgressId = kelvaro::ProgressId::NotStarted;
    std::optional<kelvaro::AnswerSections> AnswerSections;
    QString EmailAddress;
    qint32 UserId = 0;
    qint32 AnswerCount = 0;
    qint32 PossibleAnswerCount = 0;
    float PercComplete = 0; // a fraction from 0 to 1
    QString App;            // product name and version of the app that saved it
    QUuid LogId;

    friend bool operator==(const AnswerEvaluation&, const AnswerEvaluation&) = default;
};
BOOST_DESCRIBE_STRUCT(AnswerEvaluation, (),
                      (Id, DateCreated, DateLastUpdated, DeviceId, EvaluationId, JobId, CompanyId, LogType,
                       ProgressId, AnswerSections, EmailAddress, UserId, AnswerCount, PossibleAnswerCount,
                       PercComplete, App, LogId))

struct AnswerEvaluations : ListRecord<AnswerEvaluation> {
    using ListRecord::ListRecord;
};

// Sort orders. Compare gives a negative number, 0 or a positive number; the call operator says whether
// the first comes before the second, for std::stable_sort.

struct SubsectionNoComparer {
    int Compare(const Subsection& a, const Subsection& b) const;
    bool operator()(const Subsection& a, const Subsection& b) const { return Compare(a, b) < 0; }
};

// Orders by No read as a version number ("," counts as "."); numbers that are not versions of two to
// four numeric parts compare equal to anything.
struct QuestionNoComparer {
    int Compare(const Question& a, const Question& b) const;
    bool operator()(const Question& a, const Question& b) const { return Compare(a, b) < 0; }
};

struct QuestionOptionNoComparer {
    int Compare(const QuestionOption& a, const QuestionOption& b) const;
    bool operator()(const QuestionOption& a, const QuestionOption& b) const { return Compare(a, b) < 0; }
};

} // namespace kelvaro
