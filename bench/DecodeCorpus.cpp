/*
 * Builds seeded JSON documents for the decode benchmarks and reads memory figures of the running
 * process. One generator fills whole records from a single random engine, and json::writeTo
 * appends them to a std::string. Each random draw moves that engine on, so the order of the calls
 * is part of the result: the same size and seed repeat the same text within one build, while one
 * added draw changes everything after it.
 */
#include "DecodeCorpus.h"

#include "records/json/JsonWrite.h"

#include <QFile>

#include <random>

namespace kelvaro::bench {

namespace {

// Holds the engine that all draws share, so one instance has to serve a whole document; a second
// one with the same seed would repeat the same records.
class Gen {
public:
    explicit Gen(quint64 seed) : m_rng(seed) {}

    // Both bounds are included, so a call for an array index has to pass the last index and not
    // the size.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

    QUuid guid() {
        const quint64 a = m_rng(), b = m_rng();
        // Lays the bits out as a random (version 4) GUID. The third group keeps 12 random bits
        // under a fixed 4, so 0xBEEF becomes 0x4EEF, and the next byte keeps six bits of b under
        // the variant bits 10, giving 0x80 to 0xBF.
        return QUuid(uint(a >> 32), ushort(a >> 16), ushort((a & 0x0fff) | 0x4000), uchar(0x80 | (b >> 58)),
                     uchar(b >> 48), uchar(b >> 40), uchar(b >> 32), uchar(b >> 24), uchar(b >> 16),
                     uchar(b >> 8), uchar(b));
    }

    QString word() {
        static const char* const words[] = {"North", "Depot", "Harbour", "Ridge", "Valley", "Central",
                                            "Riverside", "Station", "Quarry", "Mill", "Plaza", "Works",
                                            "Café", "Straße", "Ōkubo", "Lakeside"};
        // The upper bound 15 is the last of sixteen words and has to move with the list. Some
        // words are not ASCII, hence fromUtf8, and they give the decoders multi-byte text to
        // handle.
        return QString::fromUtf8(words[between(0, 15)]);
    }
    QString words(int n) {
        QString s;
        for (int i = 0; i < n; ++i) {
            if (i) s += QLatin1Char(' ');
            s += word();
        }
        return s;
    }
    // Stays text because leading zeros are possible and count: four digits may come out as "0071".
    QString number(int digits) {
        QString s;
        for (int i = 0; i < digits; ++i) s += QChar(u'0' + between(0, 9));
        return s;
    }

    DateTimeOffset date() {
        // The day stops at 28 so that it exists in every month, February included; the result is
        // dereferenced without a check and relies on the parts being valid. Half of the dates
        // carry a fraction of a second, the others none.
        return *DateTimeOffset::fromParts(between(2025, 2027), between(1, 12), between(1, 28), between(0, 23),
                                          between(0, 59), between(0, 59),
                                          chance(0.5) ? between(0, 9'999'999) : 0, 60 * between(-5, 5));
    }

    Address address() {
        Address a;
        a.ID = guid();
        a.Line1 = number(3) + QLatin1Char(' ') + words(2) + QStringLiteral(" Road");
        a.Line2 = words(1);
        a.Line3 = QStringLiteral("");
        a.Suburb = words(1);
        a.Province = words(1);
        a.Country = QStringLiteral("South Africa");
        a.PostalCode = number(4);
        MapStudyCoordinate m;
        m.id = between(1, 100000);
        m.Icon = QStringLiteral("pin");
        m.Activated = true;
        m.Geometry->latitude = real(-34.5, -22.0);
        m.Geometry->longitude = real(16.0, 33.0);
        m.Geometry->TimeStamp = double(between(1'700'000'000, 1'800'000'000));
        m.Geometry->HorizontalAccuracy = real(1, 50);
        m.Geometry->Label = words(1);
        m.Geometry->Date = *DateTime::fromParts(2026, between(1, 12), between(1, 28), between(0, 23));
        a.Coords = m;
        return a;
    }

    User user() {
        User u;
        u.ID = guid();
        // Users and jobs take the same fixed company, so a document reads like one company's data.
        u.CompanyID = m_company;
        u.FirstName = word();
        u.LastName = word() + QStringLiteral("son");
        u.Email = u.FirstName.toLower() + QStringLiteral("@example.org");
        u.UserActive = true;
        u.DeviceUserActive = chance(0.8);
        u.MobileNumber = QStringLiteral("+27 ") + number(9);
        u.Address = address();
        Roles roles;
        roles.append(Role{RoleId::Operator, QStringLiteral("Operator")});
        if (chance(0.5)) roles.append(Role{RoleId::JobReassign, QStringLiteral("Job Reassign")});
        u.Roles = roles;
        u.RoleNameList = QStringLiteral("Operator");
        u.AcceptedDate = date();
        if (chance(0.5)) u.CorvaneAcceptedDate = date();
        return u;
    }

    Job job() {
        Job j;
        j.Id = guid();
        j.CompanyID = m_company;
        j.SiteID = guid();
        j.CreatedByUserID = guid();
        j.ProjectID = guid();
        j.ProjectName = words(2);
        j.SiteName = words(2);
        j.OrderNumber = QStringLiteral("PO-") + number(6);
        j.Reference = QStringLiteral("JOB-") + number(5);
        // The line break and the quotation marks force escapes into the JSON text, so a decoder
        // can't just copy these strings through.
        j.Comments = chance(0.3) ? words(8) + QStringLiteral("\n\"checked\"") : QString();
        j.PercentageComplete = between(0, 100);
        j.CreateDate = date();
        j.ExpectedStartDate = date();
        j.ExpectedCompletionDate = date();
        j.LastUpdated = date();
        j.DateStarted = date();
        // One or two complete users, each with its own address and roles, nest inside every job.
        QList<User> ops{user()};
        if (chance(0.5)) ops.append(user());
        j.Operators = ops;
        j.ChecklistList = QList<QString>{words(2), words(3)};
        j.PriorityID = JobPriorityID(between(1, 4));
        j.JobTypeID = JobTypeID::SiteSingleVisit;
        j.AdHoc = chance(0.1);
        j.Pending = chance(0.1);
        j.JobStatus = JobStatus(between(1, 4));
        j.UploadStatus = UploadStatusId::Uploaded;
        // Fields set by chance stay unset in the other records, so the decoders meet both cases.
        if (chance(0.2)) j.CreatedFromJobID = guid();
        j.AgreementType = between(0, 3);
        if (chance(0.5)) j.SignOffDate = date();
        j.HeaderUpdatedDate = date();
        if (chance(0.7)) j.DownloadedToAppDate = date();
        return j;
    }

private:
    std::mt19937_64 m_rng;
    // Constant instead of drawn, so it uses up no random numbers.
    QUuid m_company{0x5a1e0000, 0x1111, 0x4222, 0x83, 0x33, 0, 0, 0, 0, 0, 1};
};

} // namespace

std::string analyticsDocument(int rows, quint64 seed) {
    Gen g(seed);
    std::string out;
    // Reserves about 2600 bytes a row to avoid repeated regrowth; longer rows still fit, at the
    // price of a reallocation. The count must not be negative, as the cast would turn it into an
    // enormous size.
    out.reserve(size_t(rows) * 2600);
    out += '[';
    for (int i = 0; i < rows; ++i) {
        AnalyticsResult r;
        r.Job = g.job();
        // The site is copied from the job, so the job has to be filled first; row and job then
        // agree on it.
        r.SiteId = r.Job->SiteID;
        r.SiteName = r.Job->SiteName;
        r.Answer = g.chance(0.5) ? QStringLiteral("T") : g.words(1);
        r.Count = g.between(0, 50);
        // The comma goes before each row but the first, so zero rows give "[]". Writing the array
        // by hand keeps just one row's records in memory at a time.
        if (i) out += ',';
        json::writeTo(out, r);
    }
    out += ']';
    return out;
}

std::string jobsPageDocument(int jobs, quint64 seed) {
    Gen g(seed);
    RequestResult<QList<Job>> page;
    page.Success = true;
    page.Message = QStringLiteral("");
    page.CanPaginate = true;
    // Data has to hold a list before anything is appended through it; with zero jobs the page then
    // carries an empty list and not an unset one.
    page.Data = QList<Job>();
    for (int i = 0; i < jobs; ++i) page.Data->append(g.job());
    std::string out;
    json::writeTo(out, page);
    return out;
}

long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // The colon makes the whole field name match. From "VmRSS:   5120 kB" the key is cut off, the
    // rest trimmed, and the part before the space gives 5120.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace kelvaro::bench
