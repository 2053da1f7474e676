/*
 * Holds the plain value records for sites, tags and stock, with the integer codes they carry. The
 * structs that are not lists describe their members to Boost.Describe, and the JSON reader matches
 * names against that description, trying the listed order first. A member missing from the text
 * keeps the initialiser given here, so the defaults are part of the format. JSON null empties an
 * optional or a text, but leaves numbers, GUIDs and plain dates as they were.
 */
#pragma once

#include "Checklists.h"
#include "Organisation.h"

namespace kelvaro {

// Codes 5 to 8 have no name here. Site keeps its status as a plain integer, so a number outside
// this list is held as it came.
enum class SiteStatus : qint32 {
    NoJobsAssigned = 0,
    OperatorNotStarted = 1,
    OperatorInProgress = 2,
    OperatorReview = 3,
    OperatorSignedOff = 4,
    JobClosed = 9
};

// Kind of a tag; also the kind a tag download asks for.
enum class TagType : qint32 { General = 1, Evaluation = 2, Team = 3, Site = 4, Item = 5 };

enum class ItemClassificationID : qint32 { Assets = 1, Stock = 2, Vehicles = 3, Labour = 4 };

// The numbering skips 5, so the values are not a dense range to loop over or index by.
enum class PricePerID : qint32 { Metre = 1, Litre = 2, Millimetre = 3, Hour = 4, Kilometre = 6 };

// 8 has no name. The reader casts the received integer to the enum without checking it against
// these names, so a switch over a received value has to cope with other numbers.
enum class TransactionTypeID : qint32 {
    Deducted = 1,
    Consumed = 2,
    In = 3,
    Out = 4,
    Intake = 5,
    Requested = 6,
    Count = 7,
    Ordered = 9
};

struct ChartDataItem {
    QString Name;
    // Read as a double and narrowed to float, so 0.1 arrives as the nearest float and compares
    // unequal to the double 0.1.
    float AchievedValue = 0;
    float TargetValue = 0;

    friend bool operator==(const ChartDataItem&, const ChartDataItem&) = default;
};
// A member added to the struct must be added here too: the reader would otherwise skip its name as
// unknown, while the defaulted comparison would still take it into account.
BOOST_DESCRIBE_STRUCT(ChartDataItem, (), (Name, AchievedValue, TargetValue))

struct JobStats {
    // Starts as an empty list rather than unset. An absent member keeps the empty list, JSON null
    // resets it to none, and the two states compare unequal.
    std::optional<QList<ChartDataItem>> Activities = QList<ChartDataItem>{};
    qint32 CompletedJobsPercentage = 0;
    qint32 OpenedJobsPercentage = 0;
    qint32 NotStartedJobsPercentage = 0;
    qint32 OperatorCompletedJobsPercentage = 0;

    friend bool operator==(const JobStats&, const JobStats&) = default;
};
BOOST_DESCRIBE_STRUCT(JobStats, (),
                      (Activities, CompletedJobsPercentage, OpenedJobsPercentage, NotStartedJobsPercentage,
                       OperatorCompletedJobsPercentage))

struct ChecklistStats {
    qint32 NotStarted = 0;
    qint32 InProgress = 0;
    qint32 Completed = 0;

    friend bool operator==(const ChecklistStats&, const ChecklistStats&) = default;
};
BOOST_DESCRIBE_STRUCT(ChecklistStats, (), (NotStarted, InProgress, Completed))

struct Site {
    QUuid ID;
    QString Name;
    QString Reference; // shown as the site number on the sites list
    QString Description;
    QString Number;
    DateTimeOffset CreateDate;
    QUuid CompanyID;
    QString ContactName;
    QString ContactNumber;
    QString ContactEmail;
    // The type is qualified because the member has the same name; unqualified, the name would mean
    // the type before this line and the member after it.
    std::optional<kelvaro::Address> Address;
    QUuid AddressID;
    std::optional<DateTimeOffset> LastVisited; // none when never visited
    qint32 NumberOfVisits = 0;
    qint32 NumberOfJobs = 0;
    std::optional<QList<QString>> Operators;
    qint32 Status = 0; // a SiteStatus code
    QString OperatorsList;
    // None and a block of zeros are different states: null or absent gives none, while an empty
    // JSON object gives a block with its defaults.
    std::optional<JobStats> JobStatsModel;
    std::optional<ChecklistStats> ChecklistStatsModel;

    friend bool operator==(const Site&, const Site&) = default;
};
BOOST_DESCRIBE_STRUCT(Site, (),
                      (ID, Name, Reference, Description, Number, CreateDate, CompanyID, ContactName,
                       ContactNumber, ContactEmail, Address, AddressID, LastVisited, NumberOfVisits,
                       NumberOfJobs, Operators, Status, OperatorsList, JobStatsModel, ChecklistStatsModel))

struct Tag {
    QUuid ID;
    QString Name; // pickers match tags back by this name
    QString Description;
    // 0 is outside TagType's names, so a tag whose kind was not given is not mistaken for General,
    // which is 1.
    TagType TagTypeID = static_cast<TagType>(0);
    std::optional<QUuid> CompanyID;

    friend bool operator==(const Tag&, const Tag&) = default;
};
BOOST_DESCRIBE_STRUCT(Tag, (), (ID, Name, Description, TagTypeID, CompanyID))

struct Category {
    QUuid ID;
    QString Name;
    QUuid CompanyID;

    friend bool operator==(const Category&, const Category&) = default;
};
BOOST_DESCRIBE_STRUCT(Category, (), (ID, Name, CompanyID))

struct ItemClassification {
    qint32 ID = 0; // an ItemClassificationID code
    QString Name;

    friend bool operator==(const ItemClassification&, const ItemClassification&) = default;
};
BOOST_DESCRIBE_STRUCT(ItemClassification, (), (ID, Name))

struct PricePer {
    qint32 ID = 0; // a PricePerID code
    QString Name;
    QString Symbol;

    friend bool operator==(const PricePer&, const PricePer&) = default;
};
BOOST_DESCRIBE_STRUCT(PricePer, (), (ID, Name, Symbol))

struct TransactionType {
    qint32 ID = 0; // a TransactionTypeID code
    QString Name;

    friend bool operator==(const TransactionType&, const TransactionType&) = default;
};
BOOST_DESCRIBE_STRUCT(TransactionType, (), (ID, Name))

// A stock item of the company.
struct Item {
    QUuid ID;
    QString Name;
    QString Code;
    QString Description;
    kelvaro::ItemClassificationID ItemClassificationID = static_cast<kelvaro::ItemClassificationID>(0);
    QString ItemClassificationName;
    kelvaro::PricePerID PricePerID = static_cast<kelvaro::PricePerID>(0);
    QString PricePerName;
    double UnitPrice = 0;
    std::optional<DateTimeOffset> EndDate;
    double UnitCost = 0;
    double PackSize = 0;
    double MinimumLevel = 0;
    double OptimumOrderLevel = 0;
    QUuid CompanyID;
    std::optional<kelvaro::PricePer> PricePer;
    std::optional<kelvaro::ItemClassification> ItemClassification;
    QUuid CategoryID;
    QString CategoryName;

    friend bool operator==(const Item&, const Item&) = default;
};
BOOST_DESCRIBE_STRUCT(Item, (),
                      (ID, Name, Code, Description, ItemClassificationID, ItemClassificationName, PricePerID,
                       PricePerName, UnitPrice, EndDate, UnitCost, PackSize, MinimumLevel, OptimumOrderLevel,
                       CompanyID, PricePer, ItemClassification, CategoryID, CategoryName))

struct Items : ListRecord<Item> {
    using ListRecord::ListRecord;

    // The constructor below suppresses the implicit default one, and the inheriting declaration
    // does not bring in the base's. The reader needs it to create an empty list before filling it.
    Items() = default;
    // A copy of another list of items, in its order.
    explicit Items(const QList<Item>& items);
};

// One stock line: a transaction, or a holding total per item or per site and item.
struct AnswerItem {
    QUuid ID;
    QUuid AnswerID;
    QString Code;
    std::optional<QUuid> ItemID;
    std::optional<DateTimeOffset> Date;
    std::optional<QUuid> DestinationSiteID;
    kelvaro::TransactionTypeID TransactionTypeID = static_cast<kelvaro::TransactionTypeID>(0);
    QString TransactionTypeName;
    QString ItemName;
    // A bare integer here, whereas Item holds the enum; cast before comparing the two.
    qint32 ItemClassificationID = 0; // an ItemClassificationID code
    QString ItemClassificationName;
    double Quantity = 0; // for holdings: the quantity held
    QString Comment;
    std::optional<kelvaro::TransactionType> TransactionType;
    bool QuantityFromJobDuration = false;
    QString QuestionSummary;
    // Text, unlike DestinationSiteID: the reader takes any string here without checking its GUID
    // form, so comparing it with a QUuid needs a conversion first.
    QString SiteID; // identifiers as text
    QString SiteName;
    QString OperatorID;
    QString OperatorName;
    QString CategoryID;
    QString CategoryName;
    QString PricePerName;
    double ItemValue = 0;
    QString DestinationSiteName;
    std::optional<DateTimeOffset> DeletedDate;
    double UnitPrice = 0;
    QString SupplierCode;
    QString SupplierName;
    double OrderedQuantity = 0;
    std::optional<qint32> ItemConditionID;
    QString ItemConditionName;
    qint32 ImageCount = 0;
    bool Generated = false;
    bool Actioned = false;
    qint32 PresentType = 0;
    std::optional<AnswerImage> ItemImage;
    QString SourceSiteID;
    QString SourceSiteName; // empty when the transaction has no source site
    QUuid JobID;

    friend bool operator==(const AnswerItem&, const AnswerItem&) = default;
};
BOOST_DESCRIBE_STRUCT(AnswerItem, (),
                      (ID, AnswerID, Code, ItemID, Date, DestinationSiteID, TransactionTypeID,
                       TransactionTypeName, ItemName, ItemClassificationID, ItemClassificationName, Quantity,
                       Comment, TransactionType, QuantityFromJobDuration, QuestionSummary, SiteID, SiteName,
                       OperatorID, OperatorName, CategoryID, CategoryName, PricePerName, ItemValue,
                       DestinationSiteName, DeletedDate, UnitPrice, SupplierCode, SupplierName,
                       OrderedQuantity, ItemConditionID, ItemConditionName, ImageCount, Generated, Actioned,
                       PresentType, ItemImage, SourceSiteID, SourceSiteName, JobID))

struct AnswerItems : ListRecord<AnswerItem> {
    using ListRecord::ListRecord;
};

struct GroupedAnswerItems {
    // An independent member: changing the rows below does not update it.
    double TotalQuantity = 0;
    std::optional<kelvaro::AnswerItems> AnswerItems;

    friend bool operator==(const GroupedAnswerItems&, const GroupedAnswerItems&) = default;
};
BOOST_DESCRIBE_STRUCT(GroupedAnswerItems, (), (TotalQuantity, AnswerItems))

} // namespace kelvaro
