/*
 * Defines the plain value records for accounts, companies, teams, devices and addresses, and the
 * constants that go with them. Records nest by value, with std::optional marking a part that may
 * be null, and most members start at zero, false or empty. The records with named members compare
 * member by member and are described to Boost.Describe, which lets generic code walk them by name;
 * Roles and Settings are lists instead. Permission checks pass a RoleId constant to User::HasRole,
 * which searches the user's Roles.
 */
#pragma once

#include "DateTime.h"
#include "ListRecord.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

// The client application a token was issued to.
enum class ClientAppId : qint32 { WebApp = 1, Kelvarowork = 5, Kelvarolead = 10 };

// Which service base serves a company; held in Company.Status as a 16-bit number.
enum class CompanyStatus : qint32 { Default = 3, Custom = 7 };

// latitude 0 together with longitude 0 means there is no position.
struct Coordinate {
    // Latitude comes first. The record is an aggregate, so Coordinate{1.5, 2.5} sets latitude 1.5
    // and longitude 2.5, and reordering members would silently change such initialisers.
    double latitude = 0;
    double longitude = 0;
    double TimeStamp = 0; // seconds since 1970-01-01 UTC
    double HorizontalAccuracy = 0;
    QString Label;
    // Separate from TimeStamp: nothing here keeps the two in step. Left unset, it is in the year
    // 1, which isNoDate() reports.
    DateTime Date;

    // Compares the doubles exactly and includes the time, accuracy and label, so two readings of
    // the same spot taken a second apart are not equal.
    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};
// Boost.Describe knows only the members named in this list. A member added to the struct but not
// here still compiles and still counts in ==, yet code that walks the description will not see it.
// The names are exposed as spelled, so renaming a member changes them too.
BOOST_DESCRIBE_STRUCT(Coordinate, (), (latitude, longitude, TimeStamp, HorizontalAccuracy, Label, Date))

struct MapStudyCoordinate {
    qint32 id = 0;
    QString Icon;
    bool Activated = false;
    // Starts as a present Coordinate at 0/0, not as null. A has_value() test alone therefore does
    // not show that there is a position; the numbers must be checked as well.
    std::optional<Coordinate> Geometry = Coordinate{};

    friend bool operator==(const MapStudyCoordinate&, const MapStudyCoordinate&) = default;
};
BOOST_DESCRIBE_STRUCT(MapStudyCoordinate, (), (id, Icon, Activated, Geometry))

struct Address {
    QUuid ID;
    QString Line1;
    QString Line2;
    QString Line3;
    QString Suburb;
    QString Province;
    QString Country;
    QString PostalCode;
    // A position lies behind two optionals, Coords and then its Geometry, and either may be null.
    // JobDetail::HasCoords tests both before it reads the point.
    std::optional<MapStudyCoordinate> Coords;

    friend bool operator==(const Address&, const Address&) = default;
};
BOOST_DESCRIBE_STRUCT(Address, (), (ID, Line1, Line2, Line3, Suburb, Province, Country, PostalCode, Coords))

// The service spells these member names in lower or mixed case.
struct Device {
    QString Id;
    QString manufacturer;
    QString model;
    QString software;
    QString softwareversion;
    QString mobilenumber;
    QUuid UserId;

    friend bool operator==(const Device&, const Device&) = default;
};
BOOST_DESCRIBE_STRUCT(Device, (), (Id, manufacturer, model, software, softwareversion, mobilenumber, UserId))

struct Login {
    QString Email;
    QString Password;
    // The type is qualified because the member has the same name: inside the struct, plain Device
    // would change its meaning once the member is declared. The same holds for the other members
    // named after their type.
    std::optional<kelvaro::Device> Device;

    friend bool operator==(const Login&, const Login&) = default;
};
BOOST_DESCRIBE_STRUCT(Login, (), (Email, Password, Device))

struct AuthToken {
    QString Username;
    QString Email;
    QString PublicKey;
    QUuid UserID;
    // Starts at 0, which matches no enumerator, so a switch over the named values needs a path for
    // it. The fixed qint32 base makes any 32-bit code valid to hold.
    kelvaro::ClientAppId ClientAppId = static_cast<kelvaro::ClientAppId>(0);
    QString DeviceID;
    QString Message; // a non-empty text is the service's reason for refusing the log-in

    friend bool operator==(const AuthToken&, const AuthToken&) = default;
};
BOOST_DESCRIBE_STRUCT(AuthToken, (), (Username, Email, PublicKey, UserID, ClientAppId, DeviceID, Message))

struct Company {
    QUuid ID;
    QString Name;
    QString ContactNumber;
    QString EmailAddress;
    QString LeaveEmailAddress;
    QString CompanySiteName;
    QString CompanyProjectName;
    QString OperatorName;
    QString DashboardLogoPath;
    QString ReportLogoPath;
    // Being a plain number, it needs a cast to compare with the enum: 7 matches
    // qint16(CompanyStatus::Custom). A code without an enumerator can still be held unchanged.
    qint16 Status = 0;             // a CompanyStatus code; 0 when the service sent none
    qint32 AppHomeLogoVerison = 0; // the JSON name is spelled so
    bool AdHocEnabled = false;
    bool NewJobDefaultsToPending = false;
    bool AutoIncReference = false;
    QString AutoIncReferencePrefix;
    qint32 AutoIncReferenceCount = 0;
    std::optional<kelvaro::Address> Address;
    qint32 ItemVersion = 0;
    bool UseExternalCustomers = false;
    QString ExternalCustomerName;
    QString OnboardingEmailSubject;
    QString OnboardingEmailContentPreamble;

    friend bool operator==(const Company&, const Company&) = default;
};
// The misspelt AppHomeLogoVerison must stay the same here and in the struct, since the description
// hands out that spelling as the member's name.
BOOST_DESCRIBE_STRUCT(Company, (),
                      (ID, Name, ContactNumber, EmailAddress, LeaveEmailAddress, CompanySiteName,
                       CompanyProjectName, OperatorName, DashboardLogoPath, ReportLogoPath, Status,
                       AppHomeLogoVerison, AdHocEnabled, NewJobDefaultsToPending, AutoIncReference,
                       AutoIncReferencePrefix, AutoIncReferenceCount, Address, ItemVersion,
                       UseExternalCustomers, ExternalCustomerName, OnboardingEmailSubject,
                       OnboardingEmailContentPreamble))

struct Role {
    QUuid ID; // one of the RoleId identifiers
    QString Name;

    // Name counts here but not in HasRole: two roles with one ID and different names are unequal,
    // yet both satisfy a search for that ID.
    friend bool operator==(const Role&, const Role&) = default;
};
BOOST_DESCRIBE_STRUCT(Role, (), (ID, Name))

struct Roles : ListRecord<Role> {
    using ListRecord::ListRecord;

    // False for an empty list. A repeated role does no harm, as the search stops at the first
    // match.
    bool HasRole(const QUuid& roleId) const;
};

// HasRole consults Roles alone. RoleNameList and the two WebDashboardRole flags are separate data
// that nothing here keeps in agreement with it, so changing one does not change the others.
struct User {
    QUuid ID;
    QUuid CompanyID;
    QString FirstName;
    QString LastName;
    QString Email;
    QString Password;
    bool UserActive = false;
    bool DeviceUserActive = false;
    QString MobileNumber;
    std::optional<kelvaro::Address> Address;
    bool WebDashboardRoleAdmin = false;
    bool WebDashboardRoleAdhocJobNotifications = false;
    // Null and an empty list both make HasRole false, but they are different values to ==.
    std::optional<kelvaro::Roles> Roles;
    QString RoleNameList;
    // Null and a year-1 date are different states: a year-1 value passes has_value() and shows as
    // unset only through isNoDate().
    std::optional<DateTimeOffset> AcceptedDate;
    std::optional<DateTimeOffset> CorvaneAcceptedDate; // null: this app's terms are not yet accepted
    bool CorvaneMarketingContentConsent = false;

    // False when Roles is null.
    bool HasRole(const QUuid& roleId) const;

    // Dates are compared here by clock ticks, zone and offset, not by instant. 10:00+02:00 and
    // 08:00+00:00 are the same moment and neither orders before the other, yet two users differing
    // only in that way are unequal.
    friend bool operator==(const User&, const User&) = default;
};
BOOST_DESCRIBE_STRUCT(User, (),
                      (ID, CompanyID, FirstName, LastName, Email, Password, UserActive, DeviceUserActive,
                       MobileNumber, Address, WebDashboardRoleAdmin, WebDashboardRoleAdhocJobNotifications,
                       Roles, RoleNameList, AcceptedDate, CorvaneAcceptedDate,
                       CorvaneMarketingContentConsent))

struct DeviceUser {
    QUuid ID;
    // Not optional, unlike the dates of User: an unset value is the year 1, so test it with
    // isNoDate().
    DateTimeOffset LastActivity;
    DateTimeOffset DateCreated;
    QString FirstName;
    QString LastName;
    QString EmailAddress;
    QString EmailAddressCC;
    QString MobileNumber;
    qint32 VisitCount = 0;
    // Nothing here ties this total to the three counts below it; code that changes one must see to
    // the others itself.
    qint32 JobCount = 0;
    qint32 JobsNotStarted = 0;
    qint32 JobsInProgress = 0;
    qint32 JobsCompleted = 0;
    bool UserActive = false;
    bool DeviceUserActive = false;
    bool DeviceRegistered = false;
    // A single role, not a list, so there is no HasRole here; check for null and then compare its
    // ID.
    std::optional<kelvaro::Role> Role;

    friend bool operator==(const DeviceUser&, const DeviceUser&) = default;
};
BOOST_DESCRIBE_STRUCT(DeviceUser, (),
                      (ID, LastActivity, DateCreated, FirstName, LastName, EmailAddress, EmailAddressCC,
                       MobileNumber, VisitCount, JobCount, JobsNotStarted, JobsInProgress, JobsCompleted,
                       UserActive, DeviceUserActive, DeviceRegistered, Role))

struct Team {
    QUuid ID; // all zeros for the "All Teams" entry the app adds
    QString Name;
    // Null is distinct from a present but empty list, so test it before iterating.
    std::optional<QList<DeviceUser>> DeviceUsers;
    QUuid CompanyID;
    // May be null while CompanyID is set, and nothing here makes its ID match CompanyID.
    std::optional<kelvaro::Company> Company;
    bool IsEveryone = false;

    friend bool operator==(const Team&, const Team&) = default;
};
BOOST_DESCRIBE_STRUCT(Team, (), (ID, Name, DeviceUsers, CompanyID, Company, IsEveryone))

struct CompanyReport {
    QUuid ReportID;
    QString ReportName;
    QString ReportURL;
    qint32 ExportType = 0;
    bool RunAsync = false;
    bool FilterOnDate = false;

    friend bool operator==(const CompanyReport&, const CompanyReport&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyReport, (),
                      (ReportID, ReportName, ReportURL, ExportType, RunAsync, FilterOnDate))

struct Setting {
    // Settings is a plain list, so nothing makes this identifier unique: duplicates stay in place,
    // and a lookup has to decide which one wins.
    QString IdSetting;
    QString Value;

    friend bool operator==(const Setting&, const Setting&) = default;
};
BOOST_DESCRIBE_STRUCT(Setting, (), (IdSetting, Value))

struct Settings : ListRecord<Setting> {
    using ListRecord::ListRecord;
};

// The fixed role identifiers that Role.ID takes.
// clang-format off
struct RoleId {
    // The arguments follow the text form: one 8-digit group, two 4-digit groups, then eight single
    // bytes. appendGuid writes this one as e1586b1f-15f9-4539-9126-549fffdfebf6.
    static constexpr QUuid Operator{0xE1586B1F, 0x15F9, 0x4539, 0x91, 0x26, 0x54, 0x9F, 0xFF, 0xDF, 0xEB, 0xF6};
    static constexpr QUuid Admin{0x2D26D4D2, 0xDE2C, 0x45FA, 0xBE, 0x44, 0x7F, 0x0C, 0x21, 0x3B, 0x52, 0xFD};
    static constexpr QUuid DashboardUser{0x706EA535, 0x8E93, 0x4F70, 0xBD, 0x97, 0x93, 0xC9, 0x20, 0x7F, 0xC0, 0x6F};
    static constexpr QUuid AnalyticsDashboardUser{0xEDB73E9E, 0x6907, 0x4132, 0x86, 0x9B, 0x72, 0x02, 0x85, 0xEF, 0x89, 0xB5};
    static constexpr QUuid ExternalUser{0x071948DB, 0xDD69, 0x4FB2, 0x80, 0xB6, 0x98, 0x0D, 0x46, 0x6A, 0xD5, 0xE3};
    static constexpr QUuid ManagerApp{0x073739DF, 0xB817, 0x482F, 0x95, 0x32, 0xB5, 0xA0, 0x05, 0x08, 0xD4, 0x90};
    static constexpr QUuid Owner{0xD55C8925, 0x90DB, 0x41F6, 0xAD, 0x4C, 0x78, 0x98, 0xE5, 0x93, 0x39, 0x42};
    static constexpr QUuid Member{0x842DE772, 0xB83F, 0x40EE, 0xB8, 0x55, 0x73, 0x6E, 0x9D, 0x97, 0x24, 0x56};
    static constexpr QUuid NotificationsForAdhocJobChecklistCompletion{0x4961D46B, 0xEFB8, 0x4973, 0xB2, 0x46, 0xB7, 0xAA, 0x7D, 0xE0, 0x68, 0x1B};
    static constexpr QUuid NotificationsForOperatorCreatedJobChecklistCompletion{0x98D201AC, 0xE0F5, 0x4525, 0xA4, 0x3F, 0xCF, 0xDA, 0x8E, 0xED, 0xDC, 0x2F};
    static constexpr QUuid NotificationsForOperatorSignedOffJob{0xF84FEAF4, 0x2738, 0x4B03, 0x90, 0x7C, 0x38, 0x4C, 0x0F, 0xEE, 0xA1, 0x22};
    static constexpr QUuid NotificationsForAlertsOnOperatorSignedOffJob{0x59BEEA9E, 0xAECB, 0x40BF, 0x8C, 0xAF, 0xF5, 0xAF, 0xCA, 0xC0, 0xC4, 0xE3};
    static constexpr QUuid OperatorAnonymousRating{0x631C5F3B, 0x044D, 0x4B0F, 0xAD, 0xBA, 0x1A, 0x20, 0xF4, 0x30, 0x1C, 0x2C};
    static constexpr QUuid OperatorCreateJob{0xF549D5BF, 0x7600, 0x4342, 0x91, 0x5A, 0x60, 0xC6, 0xFC, 0x90, 0x20, 0xB9};
    static constexpr QUuid OperatorJobHistory{0x52FF3F46, 0xAC9A, 0x45CF, 0xA2, 0xDB, 0x05, 0x07, 0x61, 0x2A, 0xEF, 0x53};
    static constexpr QUuid OperatorDeleteOwnJobsNotSignedOff{0x57FFC40D, 0x5813, 0x4E6B, 0xA5, 0xA3, 0x79, 0xFA, 0xED, 0xDF, 0x26, 0x08};
    static constexpr QUuid BulkExtract{0x0BE8B3EF, 0x0DD1, 0x44D3, 0xB3, 0xC6, 0x0D, 0x60, 0x74, 0xF8, 0x74, 0xE0};
    static constexpr QUuid JobsSchedule{0x3974AA06, 0xF427, 0x45E4, 0xBB, 0xC4, 0xAA, 0xF0, 0x9B, 0xB2, 0x05, 0xB8};
    static constexpr QUuid AlertsDisplayCounter{0xF9767F86, 0x7D68, 0x4CE9, 0xA5, 0x49, 0x9B, 0xDB, 0xC6, 0x9C, 0x29, 0xD1};
    // Holds the same identifier as AnalyticsDashboardUser, so HasRole gives one answer for both,
    // and a switch or map keyed on the identifier cannot tell them apart.
    static constexpr QUuid WebDashboardAnalytics{0xEDB73E9E, 0x6907, 0x4132, 0x86, 0x9B, 0x72, 0x02, 0x85, 0xEF, 0x89, 0xB5};
    static constexpr QUuid ChecklistAdministrator{0x88D8355D, 0xBCF3, 0x4E58, 0xAA, 0xD2, 0x02, 0x17, 0x46, 0x23, 0x0B, 0x9F};
    static constexpr QUuid OperatorPullUnassignedJobs{0x3E97B313, 0x84D3, 0x4F3E, 0xA3, 0x0A, 0x85, 0xA1, 0xF5, 0xF7, 0xB7, 0x0A};
    static constexpr QUuid DocumentAdmin{0xFF376FC0, 0x9F08, 0x4680, 0xBB, 0xFD, 0x76, 0x50, 0x7A, 0xE3, 0xA0, 0x04};
    static constexpr QUuid DocumentRecipient{0x5B12071F, 0x3895, 0x4CD5, 0xA2, 0xF3, 0xA3, 0x2F, 0x83, 0xD5, 0xE0, 0x6C};
    static constexpr QUuid DocumentManager{0xCA76DF4C, 0xE97D, 0x41AC, 0x92, 0x42, 0xE9, 0x8E, 0x56, 0x1D, 0xE8, 0x4E};
    static constexpr QUuid JobCreate{0x9B786CDE, 0x7566, 0x4CD0, 0xA0, 0x11, 0x45, 0xAA, 0xBA, 0x9F, 0x56, 0x7F};
    static constexpr QUuid JobClose{0x1F2E671F, 0x703C, 0x4030, 0x85, 0xFD, 0xD6, 0xB5, 0x31, 0xE6, 0x42, 0x1B};
    static constexpr QUuid JobEdit{0xA7AEC7C1, 0x7445, 0x4FE1, 0xB4, 0xE0, 0x69, 0x3B, 0xC9, 0x46, 0x43, 0x2B};
    static constexpr QUuid JobReOpen{0xEB49E642, 0xA215, 0x4BDB, 0x83, 0x27, 0xCC, 0x87, 0xCC, 0xA6, 0xCC, 0xC9};
    static constexpr QUuid JobDeleteAndUndelete{0xD17D071A, 0x7D47, 0x4B5F, 0x88, 0x6D, 0x8B, 0x83, 0x3B, 0x73, 0xE9, 0x19};
    static constexpr QUuid JobClone{0xA8FA84A3, 0x4FD9, 0x463D, 0xB0, 0x05, 0x6C, 0xC3, 0xC9, 0xBD, 0xA2, 0x3E};
    static constexpr QUuid JobReassign{0x23F6AA87, 0x990C, 0x4B55, 0x87, 0xAA, 0xC4, 0x70, 0x67, 0x01, 0xEA, 0x5B};
    static constexpr QUuid JobSendBackToOperator{0x0D562886, 0x9496, 0x4FC3, 0x90, 0x4F, 0x6F, 0x3D, 0x23, 0x25, 0x8A, 0x07};
    static constexpr QUuid JobsImport{0xAC34ADA6, 0xCD2D, 0x455F, 0xBE, 0xE8, 0x4B, 0x4C, 0x94, 0x76, 0x1F, 0xA4};
    static constexpr QUuid JobAssignSite{0x09D6449A, 0x1C74, 0x42D9, 0xA0, 0xC6, 0x66, 0xF7, 0x5F, 0xA5, 0x77, 0xBE};
    static constexpr QUuid JobAssignProject{0x6A7D0411, 0xBDFA, 0x4BB9, 0x88, 0xA4, 0x1C, 0xDB, 0xC9, 0xB7, 0xAE, 0x73};
    static constexpr QUuid JobAssignTag{0xFE3607AD, 0x79CF, 0x41B0, 0x9D, 0x77, 0x7D, 0x66, 0x8A, 0x9B, 0x2A, 0x86};
};
// clang-format on

} // namespace kelvaro
