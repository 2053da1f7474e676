/*
 * Pins the behaviour of the records themselves: role lookup, the contact details of a job, group
 * search, the comparers, constructor defaults, equality and the order of described members. The
 * contact tests share a fixture whose job starts with a filled site and no contact person; each
 * test then adds or removes parts to walk through the fallbacks. Unset is kept apart from empty
 * throughout, as std::nullopt for optionals and as a null QString for texts. The order of
 * described members matters beyond these tests, because the JSON form follows it.
 */
#include "records/Records.h"
#include "testing/QtPrinters.h"

#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace kelvaro;

namespace {

// An empty literal gives an empty but non-null QString. Where a test needs a null text it uses
// QString() instead.
QString text(const char* s) {
    return QString::fromUtf8(s);
}

template <class T> std::vector<std::string> describedNames() {
    std::vector<std::string> names;
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<Members>([&](auto m) { names.emplace_back(m.name); });
    return names;
}

} // namespace

// ---- roles ----

TEST(RoleIdTest, IdentifiersMatchTheirTextForm) {
    const struct {
        QUuid id;
        const char* text;
    } cases[] = {
        {RoleId::Operator, "E1586B1F-15F9-4539-9126-549FFFDFEBF6"},
        {RoleId::JobDeleteAndUndelete, "D17D071A-7D47-4B5F-886D-8B833B73E919"},
        {RoleId::JobReassign, "23F6AA87-990C-4B55-87AA-C4706701EA5B"},
        {RoleId::JobSendBackToOperator, "0D562886-9496-4FC3-904F-6F3D23258A07"},
        {RoleId::JobAssignTag, "FE3607AD-79CF-41B0-9D77-7D668A9B2A86"},
    };
    // QUuid writes lower case, so its text is raised to upper case before comparing.
    for (const auto& c : cases)
        EXPECT_EQ(c.id.toString(QUuid::WithoutBraces).toUpper(), text(c.text));
    // Two names for one identifier: a user who has one role has the other as well.
    EXPECT_EQ(RoleId::WebDashboardAnalytics, RoleId::AnalyticsDashboardUser);
}

TEST(HasRoleTest, UserAndRoles) {
    User user;
    EXPECT_FALSE(user.HasRole(RoleId::JobReassign)); // null Roles
    // A null identifier must not match merely because there is nothing to compare with. The same
    // is asked again below with a list that is set but empty.
    EXPECT_FALSE(user.HasRole(QUuid()));

    user.Roles = Roles{};
    EXPECT_FALSE(user.HasRole(QUuid()));

    user.Roles->append(Role{RoleId::ManagerApp, text("Manager")});
    user.Roles->append(Role{RoleId::JobReassign, text("Reassign")});
    EXPECT_TRUE(user.HasRole(RoleId::JobReassign));
    // The same lookup is available on the list itself; the user's version adds the case of an
    // unset list.
    EXPECT_TRUE(user.Roles->HasRole(RoleId::ManagerApp));
    EXPECT_FALSE(user.HasRole(RoleId::JobDeleteAndUndelete));
}

// ---- job detail contact operations ----

namespace {

// The site provides a name, number, email and address, so a value from the site in a result shows
// that the fallback was taken. GoogleTest builds a new fixture for each test, so changes to job do
// not carry over.
struct ContactTest : ::testing::Test {
    JobDetail job;

    void SetUp() override {
        Site site;
        site.ContactName = text("Site Desk");
        site.ContactNumber = text("011 555 0100");
        site.ContactEmail = text("desk@site.test");
        site.Address = Address{};
        site.Address->Line1 = text("1 Site Road");
        job.Site = site;
    }

    // Creates the contact person on the first call and returns the same one afterwards, so the
    // call alone changes the job. The reference ends when ContextUser is reset.
    User& person() {
        if (!job.ContextUser) job.ContextUser = User{};
        return *job.ContextUser;
    }
};

} // namespace

TEST_F(ContactTest, NumberPrefersMobileAndStripsBlanks) {
    EXPECT_EQ(job.GetNumber(), text("0115550100")); // no contact person

    // Blanks inside the number are removed as well as those around it, the tab included.
    person().MobileNumber = text(" 082 555\t01 23 ");
    EXPECT_EQ(job.GetNumber(), text("0825550123"));

    person().MobileNumber = text(""); // empty counts as none
    EXPECT_EQ(job.GetNumber(), text("0115550100"));

    // The person's number is still empty from the step above, so with the site's number gone no
    // source is left.
    job.Site->ContactNumber = QString();
    EXPECT_EQ(job.GetNumber(), std::nullopt);
}

TEST_F(ContactTest, EmailPrefersPerson) {
    EXPECT_EQ(job.GetEmail(), text("desk@site.test"));
    person().Email = text("ann@people.test");
    EXPECT_EQ(job.GetEmail(), text("ann@people.test"));

    // With neither a person nor a site the result is unset, and not an empty text.
    job.ContextUser.reset();
    job.Site.reset();
    EXPECT_EQ(job.GetEmail(), std::nullopt);
}

TEST_F(ContactTest, ContactName) {
    const struct {
        const char* first; // nullptr = null text
        const char* last;
        std::optional<QString> expected;
    } cases[] = {
        {"Ann", "Lee", text("Ann Lee")}, {nullptr, "Lee", text("Lee")},         {"", "Lee", text("Lee")},
        {"Ann", nullptr, text("Ann ")}, // the blank is left out only when the first name is empty
        {"", "", text("Site Desk")},     {nullptr, nullptr, text("Site Desk")},
    };
    // person() returns the same user in every round, so both names are assigned each time; a
    // leftover from the previous case would otherwise mix in.
    for (const auto& c : cases) {
        person().FirstName = c.first ? text(c.first) : QString();
        person().LastName = c.last ? text(c.last) : QString();
        EXPECT_EQ(job.GetContactName(), c.expected)
            << (c.first ? c.first : "(null)") << " / " << (c.last ? c.last : "(null)");
    }

    // The last case left both names null, so the site's name is next in line. It is empty now,
    // which counts as no name.
    job.Site->ContactName = text("");
    EXPECT_EQ(job.GetContactName(), std::nullopt);
}

TEST_F(ContactTest, HasContactInfo) {
    EXPECT_TRUE(job.HasContactInfo());

    Site bare;
    job.Site = bare;
    EXPECT_FALSE(job.HasContactInfo());
    // The person now exists but has no details. Its presence alone must not count as contact
    // information.
    person(); // a contact person without any details
    EXPECT_FALSE(job.HasContactInfo());
    person().Email = text("ann@people.test");
    EXPECT_TRUE(job.HasContactInfo());

    job.Site.reset();
    job.ContextUser.reset();
    EXPECT_FALSE(job.HasContactInfo());
    job.Site = bare;
    // A site number is enough on its own, without a person.
    job.Site->ContactNumber = text("1");
    EXPECT_TRUE(job.HasContactInfo());
}

TEST_F(ContactTest, AddressFallsBackToSite) {
    EXPECT_EQ(job.GetAddress()->Line1, text("1 Site Road"));

    // The person exists but its Address is unset, so the site's address must still be returned.
    person(); // without an address
    EXPECT_EQ(job.GetAddress()->Line1, text("1 Site Road"));

    person().Address = Address{};
    person().Address->Line1 = text("2 Home Street");
    EXPECT_EQ(job.GetAddress()->Line1, text("2 Home Street"));

    job.ContextUser.reset();
    job.Site.reset();
    EXPECT_EQ(job.GetAddress(), std::nullopt);
}

TEST(HasCoordsTest, NeedsBothCoordinatesNonZero) {
    // Builds an address with the given position. Geometry is set by the constructor of
    // MapStudyCoordinate, so it needs no creating here.
    const auto at = [](double lat, double lon) {
        Address a;
        a.Coords = MapStudyCoordinate{};
        a.Coords->Geometry->latitude = lat;
        a.Coords->Geometry->longitude = lon;
        return std::optional<Address>(a);
    };
    EXPECT_TRUE(JobDetail::HasCoords(at(-26.2, 28.0)));
    EXPECT_FALSE(JobDetail::HasCoords(at(0, 0)));
    // A zero in either coordinate counts as not set. A point exactly on the equator or on the zero
    // meridian therefore has no coordinates by this rule.
    EXPECT_FALSE(JobDetail::HasCoords(at(0, 28.0)));
    EXPECT_FALSE(JobDetail::HasCoords(at(-26.2, 0)));
    EXPECT_FALSE(JobDetail::HasCoords(std::nullopt));
    EXPECT_FALSE(JobDetail::HasCoords(Address{})); // no Coords

    // Takes an address that would pass and removes Geometry, so the missing object alone decides
    // the result.
    auto noGeometry = at(-26.2, 28.0);
    noGeometry->Coords->Geometry.reset();
    EXPECT_FALSE(JobDetail::HasCoords(noGeometry));
}

// ---- project groups ----

TEST(ProjectGroupsTest, FindByID) {
    const QUuid a = QUuid::fromString(QLatin1String("5b9d7e2e-0f43-4a51-9a8e-0c6d1f2a3b4c"));
    const QUuid b = QUuid::fromString(QLatin1String("7c1e8f3f-1a54-4b62-8b9f-1d7e2a3b4c5d"));

    EXPECT_EQ(ProjectGroups{}.FindByID(a), std::nullopt);

    ProjectGroups groups;
    groups.append(ProjectGroup{.ID = a, .Name = text("first")});
    // The same identifier twice: the search returns the first match in list order, here "first".
    groups.append(ProjectGroup{.ID = a, .Name = text("second")});
    EXPECT_EQ(groups.FindByID(a)->Name, text("first"));
    EXPECT_EQ(groups.FindByID(b), std::nullopt);
    EXPECT_EQ(groups.FindByID(QUuid()), std::nullopt);
}

// ---- comparers ----

namespace {

// Passing nullptr gives a null No and "" an empty one, so the comparer can be tried with both.
Question questionNo(const char* no) {
    Question q;
    q.No = no ? text(no) : QString();
    return q;
}

} // namespace

TEST(QuestionNoComparerTest, SortsAsVersionNumbers) {
    // The parts compare as numbers, so 1.10 comes after 1.9, while as text it would come before
    // 1.2. A comma separates like a dot, and 2.0 comes before the longer 2.0.1.
    Questions qs{questionNo("1.2"), questionNo("1.10"),  questionNo("1.9"),
                 questionNo("1,1"), questionNo("2.0.1"), questionNo("2.0")};
    std::stable_sort(qs.begin(), qs.end(), QuestionNoComparer{});
    std::vector<QString> order;
    for (const auto& q : qs)
        order.push_back(q.No);
    EXPECT_EQ(order, (std::vector<QString>{text("1,1"), text("1.2"), text("1.9"), text("1.10"), text("2.0"),
                                           text("2.0.1")}));
}

TEST(QuestionNoComparerTest, Compare) {
    // Numbers of two to four parts are ordered. One part, five parts, an empty or null text, a
    // letter, a missing or negative part, or a part too large such as 99999999999 makes the pair
    // compare as equal.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"2,1", "2.1", 0},           {"2,1", "2.2", -1}, {"1.10", "1.9", 1},
        {"1.2.3.4", "1.2.3.5", -1},  {"3", "4", 0},      {"4", "1.1", 0},
        {"1.2.3.4.5", "1.1", 0},     {"", "1.1", 0},     {nullptr, "1.1", 0},
        {"1.a", "1.1", 0},           {"1.", "1.1", 0},   {"1.-1", "1.1", 0},
        {"1.1", "99999999999.1", 0},
    };
    const QuestionNoComparer cmp;
    for (const auto& c : cases) {
        const int got = cmp.Compare(questionNo(c.a), questionNo(c.b));
        // Reduces the result to -1, 0 or 1, because the sign is what matters and not the size. The
        // swapped call must give the opposite sign, or a sort would depend on the argument order.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << (c.a ? c.a : "(null)") << " vs " << c.b;
        const int back = cmp.Compare(questionNo(c.b), questionNo(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << (c.a ? c.a : "(null)");
    }
}

TEST(NoComparerTest, SubsectionsAndOptionsByNumberStable) {
    // Sorted by number these are -1, 2, 3, 3, which spells "abcd". The two threes come as c and
    // then d, and the stable sort must keep them so.
    Subsections subs{Subsection{.No = 3, .Name = text("c")}, Subsection{.No = -1, .Name = text("a")},
                     Subsection{.No = 3, .Name = text("d")}, Subsection{.No = 2, .Name = text("b")}};
    std::stable_sort(subs.begin(), subs.end(), SubsectionNoComparer{});
    QString names;
    for (const auto& s : subs)
        names += s.Name;
    EXPECT_EQ(names, text("abcd"));

    // 10 and 9 show that the order is numeric; as texts, "10" would come first.
    QuestionOptions options{QuestionOption{.No = 10, .Text = text("y")},
                            QuestionOption{.No = 9, .Text = text("x")}};
    std::stable_sort(options.begin(), options.end(), QuestionOptionNoComparer{});
    EXPECT_EQ(options[0].Text, text("x"));
    EXPECT_EQ(QuestionOptionNoComparer{}.Compare(options[1], options[1]), 0);
}

// ---- constructor defaults and list records ----

TEST(RecordDefaultsTest, StatedDefaults) {
    const Request request;
    // Not every default is zero: a new request starts with the General tag type, while its lists
    // start unset.
    EXPECT_EQ(request.TagType, TagType::General);
    EXPECT_EQ(static_cast<qint32>(request.SearchFieldType), 0);
    EXPECT_EQ(request.Value, Values::Log);
    EXPECT_TRUE(request.DateFrom.isNull());
    EXPECT_EQ(request.TagID, std::nullopt);
    EXPECT_EQ(request.JobsList, std::nullopt);

    const Answer answer;
    // AnswerText starts empty but not null, unlike Comment. The two are told apart in the JSON
    // form, as "" and null.
    EXPECT_FALSE(answer.AnswerText.isNull());
    EXPECT_TRUE(answer.AnswerText.isEmpty());
    EXPECT_TRUE(answer.Comment.isNull());
    // Both lists start set, so code may append to ChildAnswers without creating it first. The
    // assertion comes before the dereference, which would be undefined on an unset optional.
    ASSERT_TRUE(answer.AnswerImages.has_value());
    EXPECT_TRUE(answer.AnswerImages->isEmpty());
    ASSERT_TRUE(answer.ChildAnswers.has_value());
    EXPECT_TRUE(answer.ChildAnswers->isEmpty());

    const JobDetail detail;
    ASSERT_TRUE(detail.Logs.has_value());
    EXPECT_TRUE(detail.Logs->isEmpty());
    // Unlike Logs, these lists start unset and have to be assigned before use.
    EXPECT_EQ(detail.Tags, std::nullopt);
    EXPECT_EQ(detail.Operators, std::nullopt);
    EXPECT_EQ(detail.JobStatus, JobStatus::All);

    EXPECT_EQ(MapStudyCoordinate{}.Geometry, Coordinate{});
    ASSERT_TRUE(JobStats{}.Activities.has_value());
    EXPECT_TRUE(JobStats{}.Activities->isEmpty());

    EXPECT_EQ(Address{}.Coords, std::nullopt);
    EXPECT_EQ(Site{}.LastVisited, std::nullopt); // never visited
    EXPECT_EQ(Company{}.Status, 0);              // neither Default nor Custom
    // The number itself is fixed here, since enumerations go into the JSON text as numbers.
    EXPECT_EQ(static_cast<qint32>(SearchFieldType::ItemNameAndCode), 77);
}

TEST(ItemsTest, Constructors) {
    EXPECT_TRUE(Items{}.isEmpty());

    QList<Item> source{Item{.Name = text("bolt")}, Item{.Name = text("nut")}, Item{.Name = text("washer")}};
    Items copy(source);
    ASSERT_EQ(copy.size(), 3);
    EXPECT_EQ(copy[0].Name, text("bolt"));
    EXPECT_EQ(copy[2].Name, text("washer"));

    // Changes the source after the copy. QList shares its data until one side is written to, so
    // this write must separate the two and leave the copy with "bolt" and three items.
    source[0].Name = text("changed");
    source.removeLast();
    EXPECT_EQ(copy[0].Name, text("bolt"));
    EXPECT_EQ(copy.size(), 3);

    Items again(copy);
    EXPECT_EQ(again, copy);
}

TEST(RecordTreesTest, NestedEqualityReachesTheLeaves) {
    // Builds a question with an option that holds a further question, the nesting by which records
    // of this kind contain themselves.
    Question child = questionNo("1.1.1");
    QuestionOption option;
    option.ChildQuestions = Questions{child};
    Question parent = questionNo("1.1");
    parent.QuestionOptions = QuestionOptions{option};

    Subsection a;
    a.Questions = Questions{parent};
    // The copy shares list data with a until the write below. That write separates each list on
    // the way down, so a keeps its old text and the two differ.
    Subsection b = a;
    b.Questions->CurrentQuestion = std::make_shared<Question>(parent); // in memory only: not compared
    EXPECT_EQ(a, b);
    (*(*(*b.Questions)[0].QuestionOptions)[0].ChildQuestions)[0].Text = text("changed");
    EXPECT_NE(a, b);

    Answer top;
    // Works without creating the list, because the constructor of Answer sets ChildAnswers.
    top.ChildAnswers->append(Answer{});
    Answer other = top;
    EXPECT_EQ(top, other);
    (*other.ChildAnswers)[0].AnswerText = text("T");
    EXPECT_NE(top, other);
}

// The JSON form walks the described members in this order.
TEST(RecordDescriptionTest, WireOrderOfSplitAndDerivedRecords) {
    const std::vector<std::string> request = describedNames<Request>();
    // The full list is spelled out, so adding, removing or moving a described member of Request
    // fails here. Such a change would also alter the JSON text.
    const std::vector<std::string> expected{"Start",
                                            "Count",
                                            "TagType",
                                            "SearchFieldType",
                                            "DateFrom",
                                            "DateTo",
                                            "UserID",
                                            "TagID",
                                            "TagsFilterType",
                                            "SiteTagID",
                                            "SiteTagsFilterType",
                                            "TeamID",
                                            "JobID",
                                            "SiteID",
                                            "ProjectID",
                                            "EvaluationID",
                                            "AnsEvaluationID",
                                            "FileFormat",
                                            "Report",
                                            "Search",
                                            "Value",
                                            "SortColumn",
                                            "Ascending",
                                            "Status",
                                            "JobStatus",
                                            "SiteStatus",
                                            "ChecklistStatus",
                                            "AlertTaskStatus",
                                            "ChecklistFilterType",
                                            "JobsCalendarFilterType",
                                            "ID",
                                            "DeletedJobs",
                                            "Overdue",
                                            "Recurring",
                                            "JobsWithNoOperator",
                                            "JobsWithNoProject",
                                            "JobsWithNoSite",
                                            "JobsWithNoLogs",
                                            "JobsWithNoExpectedStartDate",
                                            "JobsInPendingState",
                                            "SitesWithNoActivity",
                                            "SitesWithNoJobs",
                                            "DeletedSites",
                                            "OperatorsWithNoJobs",
                                            "OperatorsWithOverdueJobs",
                                            "QuickJobCreation",
                                            "IsChecklistForReporting",
                                            "HSEAudits",
                                            "JobsList",
                                            "ItemClassificationID",
                                            "ItemCategoryID",
                                            "ItemID",
                                            "ProjectGroupID",
                                            "TransactionTypeID",
                                            "TransactionType",
                                            "ARequests",
                                            "SourceSiteID",
                                            "ReportingDateFrom",
                                            "ReportingDateTo"};
    EXPECT_EQ(request, expected);

    const std::vector<std::string> detail = describedNames<JobDetail>();
    const std::vector<std::string> job = describedNames<Job>();
    // A set drops repeated names, so equal sizes mean that no name occurs twice. A name described
    // in both Job and JobDetail would otherwise be written twice into one object.
    EXPECT_EQ(std::set<std::string>(detail.begin(), detail.end()).size(), detail.size()); // DateStarted once
    // Checked before the index below, which needs at least one name after those of Job.
    ASSERT_EQ(detail.size(), job.size() + 7);
    // The inherited names come first and in the order of Job, followed by the seven names that
    // JobDetail adds, from Site to CanCreateRecJob.
    EXPECT_TRUE(std::equal(job.begin(), job.end(), detail.begin()));
    EXPECT_EQ(detail[job.size()], "Site");
    EXPECT_EQ(detail.back(), "CanCreateRecJob");
}
