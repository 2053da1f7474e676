/*
 * Pins the JSON text form of the records in both directions. json::write turns a record into
 * compact text, with every member or with just those that differ from their constructor defaults.
 * json::read gives back a record, or an error with a message, a member path and a byte offset.
 * Most tests write a record, read the text back and compare, while others feed hand-written texts
 * to fix what is tolerated and what is refused. The shared fixtures SomeId and fullJobDetail are
 * built anew or never changed, so the tests need no order.
 */
#include "records/Envelope.h"
#include "records/Records.h"
#include "records/json/JsonRead.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

// The view borrows the bytes, so the array must outlive its use. A temporary argument is fine
// inside one full expression, since it lives until that expression ends.
std::string_view sv(const QByteArray& b) { return std::string_view(b.constData(), size_t(b.size())); }

const QUuid SomeId{0x6f9619ff, 0x8b86, 0xd011, 0xb4, 0x2d, 0x00, 0xcf, 0x4f, 0xc9, 0x64, 0xff};

// A job detail with every kind of member set, nested records and lists included.
JobDetail fullJobDetail() {
    JobDetail d;
    d.Id = SomeId;
    // A quote, a line break, a two-byte letter and a character outside the 16-bit range, which
    // QString stores as a surrogate pair, take the different paths of text writing.
    d.Reference = QStringLiteral("JOB-1 \"north\"\n\u00e9\U0001F600");
    // Empty but not null: it has to come back as "" and not as an unset text.
    d.Comments = QStringLiteral("");
    d.PercentageComplete = 37.25;
    d.CreateDate = *DateTimeOffset::fromIsoText("2026-12-20T10:15:30.1234567+02:00");
    d.ExpectedStartDate = DateTimeOffset(); // year 1: no date
    d.JobStatus = JobStatus::OperatorReview;
    d.PriorityID = JobPriorityID::Critical;
    d.ChecklistList = QList<QString>{QStringLiteral("Fire"), QStringLiteral("")};
    User op;
    op.ID = SomeId;
    op.FirstName = QStringLiteral("Thandi");
    op.Roles = Roles{Role{RoleId::JobReassign, QStringLiteral("Reassign")}};
    op.CorvaneAcceptedDate = *DateTimeOffset::fromIsoText("2026-01-01T00:00:00Z");
    d.Operators = QList<User>{op};
    d.CreatedFromJobID = SomeId;
    d.SignOffDate = *DateTimeOffset::fromIsoText("2026-12-21T08:00:00-05:30");
    Site site;
    site.Name = QStringLiteral("Depot");
    site.Address = Address{};
    site.Address->Coords = MapStudyCoordinate{};
    // Geometry is already set by the constructor of MapStudyCoordinate, so it can be dereferenced
    // here. Address and Coords start unset and had to be filled first.
    site.Address->Coords->Geometry->latitude = -33.9;
    site.Address->Coords->Geometry->Date = *DateTime::fromIsoText("2026-05-05T05:05:05.5");
    // An empty list, as opposed to an unset one: the first is written as [] and the second as
    // null.
    site.Operators = QList<QString>{};
    site.JobStatsModel = JobStats{};
    d.Site = site;
    d.Tags = QList<Tag>{Tag{SomeId, QStringLiteral("Urgent"), QString(), TagType::General, std::nullopt}};
    Log log;
    log.ID = SomeId;
    log.SiteName = QStringLiteral("N/A");
    AnswerEvaluation ae;
    ae.PercComplete = 0.5f;
    AnswerImage img;
    // The length is given because the first byte is zero; without it the array would end before
    // its first byte. In base64 the four bytes are AAH+/w==.
    img.ImageByteData = QByteArray("\x00\x01\xfe\xff", 4);
    Answer child;
    child.AnswerText = QStringLiteral("T");
    Answer answer;
    answer.AnswerImages = AnswerImages{img};
    // An answer inside an answer, so the round trip also covers a record type that contains
    // itself.
    answer.ChildAnswers = Answers{child};
    AnswerSubsection sub;
    sub.Answers = Answers{answer};
    AnswerSection sec;
    sec.AnswerSubsections = AnswerSubsections{sub};
    ae.AnswerSections = AnswerSections{sec};
    log.AnswerEvaluation = ae;
    d.Logs = QList<Log>{log};
    d.CanCreateRecJob = true;
    return d;
}

} // namespace

TEST(JsonWrite, NewRequestWritesEveryMemberWithItsDefault) {
    const QByteArray text = json::write(Request{});
    EXPECT_TRUE(text.startsWith(R"({"Start":0,"Count":0,"TagType":1,"SearchFieldType":0,"DateFrom":null,)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"("TagID":null,)"));
    EXPECT_TRUE(text.contains(R"("Value":0,)"));
    EXPECT_TRUE(text.contains(R"("JobsList":null,)"));
    EXPECT_TRUE(text.endsWith(R"("ReportingDateTo":null})"));
    // No flag of a new request may default to true. The two checks after it hold the text to
    // compact form, which works because no default value contains a blank.
    EXPECT_FALSE(text.contains("true"));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains(' '));
}

TEST(JsonWrite, UnsetAndEmptyAreDifferentAndBothRoundTrip) {
    Request r;
    r.TagID = QList<QString>{QStringLiteral("")};
    r.SiteTagID = QList<QString>{};
    r.Search = QStringLiteral("");
    r.SearchFieldType = SearchFieldType::ItemNameAndCode;
    const QByteArray text = json::write(r);
    EXPECT_TRUE(text.contains(R"("TagID":[""],)"));
    EXPECT_TRUE(text.contains(R"("SiteTagID":[],)"));
    EXPECT_TRUE(text.contains(R"("Search":"",)"));
    EXPECT_TRUE(text.contains(R"("SearchFieldType":77,)"));
    EXPECT_TRUE(text.contains(R"("UserID":null,)"));
    const auto back = json::read<Request>(text);
    ASSERT_TRUE(back) << back.error().toString().toStdString();
    EXPECT_EQ(*back, r);
    // QString's own comparison treats null and empty texts as equal, so the difference between
    // unset and empty is checked separately with isNull.
    EXPECT_FALSE(back->Search.isNull());
    EXPECT_TRUE(back->UserID.isNull());
}

TEST(JsonWrite, FullRecordRoundTripsInBothModes) {
    const JobDetail d = fullJobDetail();
    // All writes unset members as null, while NonDefault leaves them out. Reading must give the
    // same record from either, which holds only if a missing member falls back to the value that
    // was left out.
    for (const auto mode : {json::Members::All, json::Members::NonDefault}) {
        const QByteArray text = json::write(d, mode);
        const auto back = json::read<JobDetail>(text);
        ASSERT_TRUE(back) << back.error().toString().toStdString();
        EXPECT_EQ(*back, d) << text.toStdString();
        // Comparing the texts as well catches differences that record equality can miss, such as a
        // null text that came back empty.
        EXPECT_EQ(json::write(*back, mode), text); // written back byte for byte
    }
    const QByteArray all = json::write(d);
    EXPECT_TRUE(all.contains(R"("CreateDate":"2026-12-20T10:15:30.1234567+02:00")"));
    EXPECT_TRUE(all.contains(R"("ExpectedStartDate":"0001-01-01T00:00:00+00:00")"));
    EXPECT_TRUE(all.contains(R"("CorvaneAcceptedDate":"2026-01-01T00:00:00Z")"));
    EXPECT_TRUE(all.contains(R"("Date":"2026-05-05T05:05:05.5")"));
    EXPECT_TRUE(all.contains(R"("ImageByteData":"AAH+/w==")"));
    EXPECT_TRUE(all.contains(R"("Id":"6f9619ff-8b86-d011-b42d-00cf4fc964ff")"));
    EXPECT_TRUE(all.contains(R"("JobStatus":3)"));
}

TEST(JsonWrite, FileModeLeavesDefaultsOutAndReadsThemBack) {
    Company c;
    c.ID = SomeId;
    c.Name = QStringLiteral("Kelvaro Demo");
    EXPECT_EQ(json::write(c, json::Members::NonDefault),
              R"({"ID":"6f9619ff-8b86-d011-b42d-00cf4fc964ff","Name":"Kelvaro Demo"})");
    // A member whose constructor default is not zero is kept when it is zero, so it reads back as set.
    Request r;
    // The default is General, written as 1. Leaving out the 0 would make the reader fall back to
    // 1, so omission has to compare with the constructor default and not with zero.
    r.TagType = TagType(0);
    const QByteArray text = json::write(r, json::Members::NonDefault);
    EXPECT_EQ(text, R"({"TagType":0})");
    EXPECT_EQ(json::read<Request>(text)->TagType, TagType(0));
    EXPECT_EQ(json::write(Request{}, json::Members::NonDefault), "{}");
    // A new Answer has an empty, non-null AnswerText and set but empty lists. They still count as
    // defaults and are left out.
    EXPECT_EQ(json::write(Answer{}, json::Members::NonDefault), "{}");
}

TEST(JsonWrite, ListRecordsAreBareArraysWithoutTheirCurrentElement) {
    Questions qs;
    Question q;
    q.No = QStringLiteral("1.2");
    qs.append(q);
    // Set on purpose: the pointer must neither show up in the array nor come back, as the checks
    // for the bare array and for nullptr confirm.
    qs.CurrentQuestion = std::make_shared<Question>(q);
    const QByteArray text = json::write(qs, json::Members::NonDefault);
    EXPECT_EQ(text, R"([{"No":"1.2"}])");
    const auto back = json::read<Questions>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 1);
    EXPECT_EQ(back->CurrentQuestion, nullptr);
    EXPECT_FALSE(json::read<Questions>(std::string_view(R"({"CurrentQuestion":{}})"))) << "an array is expected";
}

TEST(JsonWrite, TextsAreEscapedAndLoneSurrogatesReplaced) {
    Setting s;
    s.IdSetting = QStringLiteral("a\"b\\c\u0001\t/");
    // A high surrogate without its partner has no valid UTF-8 form. It is written as U+FFFD, the
    // bytes EF BF BD, so Value cannot round-trip and the last check compares IdSetting alone.
    s.Value = QString(QChar(0xD800)) + QStringLiteral("x");
    const QByteArray text = json::write(s);
    EXPECT_EQ(text, "{\"IdSetting\":\"a\\\"b\\\\c\\u0001\\t/\",\"Value\":\"\xEF\xBF\xBDx\"}");
    EXPECT_EQ(json::read<Setting>(text)->IdSetting, s.IdSetting);
}

TEST(JsonRead, TextsReadAlikeInPlaceUnescapedAndRepeated) {
    // Every length around the reader's 8-byte steps and its limit for shared short texts, each plain,
    // with an escape, a non-ASCII letter or a different letter at every position, each twice.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH");
    // A text of length n gives 1 + 3n variants, each added twice. Over lengths 0 to 40 that makes
    // 2 * (41 + 3 * 820) = 5002 settings. The letters number 44, so left(n) is never cut short.
    QList<Setting> list;
    for (qsizetype n = 0; n <= 40; ++n) {
        const QString base = letters.left(n);
        QList<QString> texts{base};
        for (qsizetype at = 0; at < n; ++at)
            for (const QChar c : {QChar(u'"'), QChar(u'\u00e9'), QChar(u'z')})
                texts.append(QString(base).replace(at, 1, c));
        for (const QString& t : texts)
            for (int twice = 0; twice < 2; ++twice) list.append(Setting{t, t + QStringLiteral("\n")});
    }
    const QByteArray compact = json::write(list);
    QByteArray spaced = compact;
    // The texts contain neither commas nor colons, so the replacements add blanks between tokens
    // and leave the values alone. The same list must result from both forms.
    spaced.replace("\",\"", "\" ,\n \"").replace("\":", "\" :\t");
    for (const QByteArray& text : {compact, spaced}) {
        const auto back = json::read<QList<Setting>>(text);
        ASSERT_TRUE(back) << back.error().toString().toStdString();
        EXPECT_EQ(*back, list);
        EXPECT_FALSE(back->at(0).IdSetting.isNull()); // the empty text is not the unset one
    }
}

TEST(JsonRead, BareArraysEnvelopesAndDefaults) {
    // The unknown member Extra has to be skipped together with its nested contents, and the null
    // Value has to give a null text.
    const auto settings = json::read<Settings>(std::string_view(
        R"([{"IdSetting":"ManagerAppMinVersion","Value":"2.1"},{"IdSetting":"Other","Value":null,"Extra":{"a":[1,{"b":null}]}}])"));
    ASSERT_TRUE(settings) << settings.error().toString().toStdString();
    ASSERT_EQ(settings->size(), 2);
    EXPECT_EQ(settings->at(0).Value, QStringLiteral("2.1"));
    EXPECT_TRUE(settings->at(1).Value.isNull());

    const auto page = json::read<RequestResult<QList<Job>>>(std::string_view(
        R"({"Success":false,"Message":null,"CanPaginate":true,"Data":[{"Reference":"A","JobStatus":42},{}]})"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->CanPaginate);
    ASSERT_EQ(page->Data->size(), 2);
    EXPECT_EQ(int(page->Data->at(0).JobStatus), 42); // an unknown code is kept as it came
    EXPECT_FALSE(json::read<RequestResult<QList<Job>>>(std::string_view(R"({"CanPaginate":false})"))->Data);

    // Missing members keep constructor defaults; null keeps them for members that cannot be null.
    const auto r = json::read<Request>(
        std::string_view(R"({"TagType":null,"Count":null,"UserID":null,"TagID":null,"Report":null})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TagType, TagType::General);
    EXPECT_EQ(*r, Request{});
    EXPECT_EQ(json::read<Answer>(std::string_view("{}"))->AnswerText, QStringLiteral(""));
    EXPECT_EQ(json::read<Company>(std::string_view(R"({"Name":"x"})"))->Status, 0);
    EXPECT_FALSE(json::read<AnalyticsResult>(std::string_view(R"({"SiteName":"x"})"))->Job);
    // An explicit null clears Geometry although the constructor sets it, because this member can
    // be unset. The next line shows that a missing member leaves the constructor's value in place.
    EXPECT_FALSE(json::read<MapStudyCoordinate>(std::string_view(R"({"Geometry":null})"))->Geometry);
    EXPECT_TRUE(json::read<MapStudyCoordinate>(std::string_view("{}"))->Geometry);
}

TEST(JsonRead, TolerantWhereTheServiceMayDiffer) {
    const auto j = json::read<Job>(std::string_view(
        R"({"Refer\u0065nce":"escaped key","PercentageComplete":50,"AgreementType":2.0,)"
        R"("Id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","Reference":"last wins"})"));
    ASSERT_TRUE(j) << j.error().toString().toStdString();
    EXPECT_EQ(j->Reference, QStringLiteral("last wins"));
    EXPECT_EQ(j->AgreementType, 2);
    EXPECT_EQ(j->Id, SomeId);
    // Read alone, because above the later Reference would hide an escaped key that had not been
    // matched.
    EXPECT_EQ(json::read<Job>(std::string_view(R"({"Refer\u0065nce":"x"})"))->Reference, QStringLiteral("x"));
    EXPECT_TRUE(json::read<bool>(std::string_view(" true ")).value());
    // Two levels: the read succeeds, and the value it holds is an unset optional.
    EXPECT_FALSE(json::read<std::optional<User>>(std::string_view("null")).value());
}

TEST(JsonRead, BadInputIsAnErrorWithWhatAndWhere) {
    struct Case {
        const char* text;
        const char* what; // start of the message
        const char* path;
        qint64 offset; // -1: not checked
    };
    // The offset is the byte where the offending value starts. In {"Start":"x"} the brace is byte
    // 0, the key takes bytes 1 to 7 and the colon byte 8, so the value is at 9. 3000000000 is
    // refused because it exceeds the signed 32-bit maximum of 2147483647.
    const Case cases[] = {
        {R"({"Start":"x"})", "expected a number, found a text", "Start", 9},
        {R"({"Start":true})", "expected a number, found true or false", "Start", 9},
        {R"({"Count":1.5})", "expected a whole number", "Count", 9},
        {R"({"Count":3000000000})", "number out of range", "Count", 9},
        {R"({"Ascending":1})", "expected true or false, found a number", "Ascending", 13},
        {R"({"TagID":"a"})", "expected an array, found a text", "TagID", 9},
        {R"({"TagID":[1]})", "expected a text, found a number", "TagID[0]", 10},
        {R"({"Report":[]})", "expected an object, found an array", "Report", 10},
        {R"({"ARequests":[{},{"QuestionTypeID":"9"}]})", "expected a number, found a text",
         "ARequests[1].QuestionTypeID", 35},
        {R"([1])", "expected an object, found an array", "", 0},
        {R"({"Start":1)", "malformed JSON", "", -1},
        {R"({"Start":1,)", "malformed JSON", "", -1},
        {R"({"Start":})", "malformed JSON", "Start", -1},
        {R"({"Start":1} x)", "malformed JSON", "", -1},
        {R"({"Start":1}{})", "malformed JSON", "", -1},
        {R"({"Unknown":[1,}]})", "malformed JSON", "", -1},
        {R"({"Search":"unterminated})", "malformed JSON", "", -1},
        {"", "malformed JSON", "", -1},
        {"   ", "malformed JSON", "", -1},
        {"{\"Search\":\"\xff\"}", "malformed JSON", "", -1},
    };
    for (const auto& c : cases) {
        const auto r = json::read<Request>(std::string_view(c.text));
        ASSERT_FALSE(r) << c.text;
        // Just the start is compared, so a message may go on with more detail.
        EXPECT_TRUE(r.error().what.startsWith(QLatin1String(c.what)))
            << c.text << " -> " << r.error().toString().toStdString();
        EXPECT_EQ(r.error().path, QLatin1String(c.path)) << c.text;
        if (c.offset >= 0) {
            EXPECT_EQ(r.error().offset, c.offset) << c.text;
        }
    }
    const auto g = json::read<Company>(std::string_view(R"({"Name":"x","ID":"nope"})"));
    ASSERT_FALSE(g);
    // The offset counts from the start of the whole text: the ID value begins after the 17 bytes
    // of {"Name":"x","ID":.
    EXPECT_EQ(g.error().toString(), QStringLiteral("invalid GUID text at ID (byte 17)"));
    // With a list at the top, the path begins with the index and has no name before it.
    const auto d = json::read<QList<Job>>(std::string_view(R"([{},{"CreateDate":"2026-02-30T00:00:00"}])"));
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().toString(), QStringLiteral("invalid date-time text at [1].CreateDate (byte 18)"));
    EXPECT_FALSE(json::read<AnswerImage>(std::string_view(R"({"ImageByteData":"@@@"})")));
}

TEST(JsonRead, EveryTruncationOfADocumentFailsCleanly) {
    RequestResult<QList<JobDetail>> page;
    page.Data = QList<JobDetail>{fullJobDetail(), fullJobDetail()};
    const QByteArray text = json::write(page);
    // The whole text must be readable first; otherwise the loop would pass for a text that is
    // broken anyway.
    ASSERT_TRUE(json::read<RequestResult<QList<JobDetail>>>(text));
    for (qsizetype n = 0; n < text.size(); ++n) {
        // n stays below the full size, so each prefix lacks at least the closing brace. An error
        // offset past n would mean that the reader went beyond the view it was given.
        const auto r = json::read<RequestResult<QList<JobDetail>>>(sv(text.left(n)));
        EXPECT_FALSE(r) << "prefix of " << n << " bytes was accepted";
        if (!r) {
            EXPECT_LE(r.error().offset, n);
        }
    }
}

TEST(JsonRead, NestingBeyondAnyRecordIsRefused) {
    // Questions nest through their options without limit in the type; the text must not take the stack.
    std::string deep;
    // Each round opens four levels, two arrays and two objects, so 5000 rounds give 20000 levels
    // around the innermost array. The closing loop mirrors them, which keeps the text well formed
    // and leaves depth as the one reason to refuse it.
    for (int i = 0; i < 5000; ++i) deep += R"([{"QuestionOptions":[{"ChildQuestions":)";
    deep += "[]";
    for (int i = 0; i < 5000; ++i) deep += "}]}]";
    const auto r = json::read<Questions>(deep);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().what, QStringLiteral("nesting too deep"));
    // validate returns an error if there is one, so true means refused. The depth limit also holds
    // where no record type is involved.
    EXPECT_TRUE(json::validate(std::string(100000, '[') + std::string(100000, ']')));
}
