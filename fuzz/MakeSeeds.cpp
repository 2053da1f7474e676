// Writes the fuzzers' seed corpora: the demo service's answers to the app's requests (each behind
// the byte that picks its record), the files a device keeps, the shipped settings, and, when the
// JSONTestSuite corpus is there, its texts behind rotating record bytes.
// Usage: kelvaro-fuzz-seeds OUT_DIR [JSONTESTSUITE_DIR]
#include "ServiceAnswers.h"

#include "demo/Api.h"
#include "demo/DemoSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdio>

using namespace kelvaro;
using demo::Api;

namespace {

// Set once by main before the first put(), which builds every path from it.
QString outDir;
// Counts the files that could be opened for writing.
int written = 0;

// Writes one seed to OUT_DIR/corpus/name, making the folder when it is absent and replacing a seed
// of the same name. A file that cannot be opened is passed over without a message. The comma keeps
// both the write and the count under the if.
void put(const QString& corpus, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(outDir + QLatin1Char('/') + corpus);
    QFile f(outDir + QLatin1Char('/') + corpus + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes), ++written;
}

// Puts the picking byte in front of the text: behind(2, "{}") is three bytes, 02 7B 7D. The
// fuzzers take that byte modulo their number of choices, so the same 2 means User in the records
// corpus and Settings in the store corpus.
QByteArray behind(unsigned char pick, const QByteArray& text) {
    return QByteArray(1, char(pick)) + text;
}

// Sends requests to the in-process Api and keeps each answer as a records seed. The token is empty
// for the log-in request, and main fills it in before asking anything else.
struct Asker {
    Api& api;
    QByteArray token;

    // The raw reply is written before it is read as T, so an answer that does not parse still
    // becomes a seed, and nullopt tells the caller merely that there is no record to use. T has to
    // be in ServiceAnswers or answerIndex fails to compile. Jobs/GetJobs, for example, is stored
    // as Jobs_GetJobs behind byte 12, the place of its type in that list.
    template <class T> std::optional<T> ask(const QString& path, const QByteArray& body = "{}") {
        const auto reply = api.handle(Api::Base::Main, path, body, token);
        QString name = path;
        // A slash left in the name would point into a subfolder that put() does not create, and
        // the seed would be lost.
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        put(QStringLiteral("records"), name, behind(fuzz::answerIndex<T>(), reply.body));
        auto read = json::read<T>(reply.body);
        if (!read.ok()) return std::nullopt;
        return std::move(read).value();
    }
};

} // namespace

// Logs in, asks the list routes, and then asks the detail routes with ids taken from those lists.
// The records kept on the way are reused for the store corpus, so the order of these parts
// matters.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvaro-fuzz-seeds OUT_DIR [JSONTESTSUITE_DIR]\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    demo::DemoSettings settings;
    // A fixed day keeps the generated jobs from moving with the calendar, so seeds made on
    // different days stay comparable.
    settings.today = QDate(2024, 3, 15);
    Api api(settings);

    Login login;
    login.Email = settings.email;
    login.Password = settings.password;
    Asker a{api, {}};
    const auto token = a.ask<AuthToken>(QStringLiteral("Security/ManagerAppLogin"), json::write(login, json::Members::All));
    // The other requests need the token, so nothing more can be made without it. From here on
    // *token can be read without another test.
    if (!token) return 1;
    // Api::handle is given the whole AuthToken record as JSON, not a bare token string.
    a.token = json::write(*token, json::Members::All);

    // A default Request with all its members written out, so the list routes get a complete but
    // unfiltered body. Calls without it send "{}".
    const QByteArray filter = json::write(Request{}, json::Members::All);
    const auto company = a.ask<Company>(QStringLiteral("Companies/GetCompanyDetailsForApp"));
    const auto user = a.ask<User>(QStringLiteral("Users/GetUserForApp"));
    const auto prefs = a.ask<Settings>(QStringLiteral("Users/GetSettings"));
    // Where the result is dropped, the call is made just for the seed that ask() writes.
    a.ask<bool>(QStringLiteral("Users/UserHasAgreedToLatestTermsOfService"));
    a.ask<QList<Log>>(QStringLiteral("Dashboard/GetMostRecentLogs"), filter);
    a.ask<QList<DashboardListItem>>(QStringLiteral("Dashboard/GetJobCounts"), filter);
    a.ask<QList<DashboardListItem>>(QStringLiteral("Dashboard/GetAlertCounts"), filter);
    a.ask<QList<AnalyticsResult>>(QStringLiteral("Jobs/GetTableAnalyticsList"), filter);
    a.ask<QList<AnalyticsResult>>(QStringLiteral("Jobs/GetPivotAnalyticsResult"), filter);
    a.ask<RequestResult<QList<ChecklistException>>>(QStringLiteral("Evaluations/GetChecklistExceptionsWithPaginationFlag"), filter);
    const auto jobs = a.ask<RequestResult<QList<Job>>>(QStringLiteral("Jobs/GetJobs"), filter);
    const auto sites = a.ask<RequestResult<QList<Site>>>(QStringLiteral("Sites/GetSites"), filter);
    a.ask<QList<Tag>>(QStringLiteral("Tags/GetTags"), filter);
    a.ask<QList<Team>>(QStringLiteral("Teams/GetTeamsListForUser"), filter);
    a.ask<QList<DeviceUser>>(QStringLiteral("Teams/GetDeviceUsersInAllTeams"), filter);
    a.ask<RequestResult<QList<User>>>(QStringLiteral("Users/GetUsers"), filter);
    a.ask<QList<Project>>(QStringLiteral("Projects/GetProjectsForManagerApp"), filter);
    a.ask<RequestResult<QList<ProjectGroup>>>(QStringLiteral("ProjectGroups/GetProjectGroups"), filter);
    a.ask<Items>(QStringLiteral("Items/GetOperatorItems"), filter);
    a.ask<RequestResult<QList<Item>>>(QStringLiteral("Items/GetItemsFiltered"), filter);
    a.ask<RequestResult<QList<Category>>>(QStringLiteral("Categories/GetAllCategories/True"), filter);
    a.ask<QList<TransactionType>>(QStringLiteral("Items/SearchTransactionTypePost"), filter);
    a.ask<QList<ItemClassification>>(QStringLiteral("Items/SearchItemClassificationsPost"), filter);
    a.ask<RequestResult<QList<AnswerItem>>>(QStringLiteral("Items/GetTransactionList"), filter);
    a.ask<RequestResult<QList<AnswerItem>>>(QStringLiteral("Items/GetStockTotalHoldings"), filter);
    a.ask<QList<Evaluation>>(QStringLiteral("Evaluations/GetChecklistListPost/All"), filter);
    // Three things can be missing: a readable answer, its Data, and a first element. Calling
    // first() on an empty list is not allowed.
    if (jobs && jobs->Data && !jobs->Data->isEmpty()) {
        // QUuid adds braces by default. The id becomes part of the route here and, through ask(),
        // part of the seed's file name.
        const QString job = jobs->Data->first().Id.toString(QUuid::WithoutBraces);
        a.ask<JobDetail>(QStringLiteral("Jobs/GetJobDetails/") + job);
        a.ask<QList<Checklist>>(QStringLiteral("Evaluations/GetChecklistsForJobNoScore/") + job);
        a.ask<Log>(QStringLiteral("Logs/GetLastLogForJobWithGeolocation/") + job);
    }
    if (sites && sites->Data && !sites->Data->isEmpty()) {
        const QString site = sites->Data->first().ID.toString(QUuid::WithoutBraces);
        a.ask<Site>(QStringLiteral("Sites/GetByIdPost/") + site);
        a.ask<QList<Job>>(QStringLiteral("Jobs/GetJobsForSiteFiltered/") + site, filter);
    }
    // An error answer, as a refused request gets it.
    a.ask<Result>(QStringLiteral("Jobs/GetJobDetails/not-a-job"));

    // What the device keeps: record files as the data directory holds them, the key-value file, the token.
    if (company) put(QStringLiteral("store"), QStringLiteral("company"), behind(0, json::write(*company, json::Members::NonDefault)));
    // The bytes 0 to 4 in this block are the case numbers of the switch in StoreFuzzer.cpp, so
    // change both together. Otherwise a seed would be loaded as a different kind of file.
    if (user) put(QStringLiteral("store"), QStringLiteral("user"), behind(1, json::write(*user, json::Members::NonDefault)));
    if (prefs) put(QStringLiteral("store"), QStringLiteral("settings"), behind(2, json::write(*prefs, json::Members::NonDefault)));
    {
        // QSettings writes the file so that the seed has genuine INI quoting and escaping. It is a
        // scratch file directly in OUT_DIR, a folder the earlier puts have already made.
        const QString ini = outDir + QStringLiteral("/local.ini");
        // QSettings adds to an existing file, so keys left by an interrupted run would end up in
        // the seed.
        QFile::remove(ini);
        {
            // The inner block matters: the destructor writes pending values to disk, and the file
            // is read back right after it.
            QSettings s(ini, QSettings::IniFormat);
            if (user) s.setValue(QStringLiteral("User"), QString::fromUtf8(json::write(*user, json::Members::All)));
            s.setValue(QStringLiteral("Device"), QString::fromUtf8(json::write(Device{}, json::Members::All)));
            s.setValue(QStringLiteral("regsync"), QStringLiteral("false"));
            s.setValue(QStringLiteral("UserData.Filter-Mine"), QStringLiteral("{\"Name\":\"Mine\"}"));
        }
        QFile f(ini);
        if (f.open(QIODevice::ReadOnly)) put(QStringLiteral("store"), QStringLiteral("local-ini"), behind(3, f.readAll()));
        QFile::remove(ini);
    }
    put(QStringLiteral("store"), QStringLiteral("authtoken"), behind(4, json::write(*token, json::Members::All)));

    QFile shipped(QStringLiteral(KELVARO_SOURCE_DIR "/config/default.json"));
    // No picking byte here, because the config fuzzer takes its whole input as the text.
    if (shipped.open(QIODevice::ReadOnly)) put(QStringLiteral("config"), QStringLiteral("default"), shipped.readAll());

    // The JSONTestSuite texts, each behind a record byte in turn, for the two pickers.
    if (argc > 2) {
        const QDir suite(QString::fromLocal8Bit(argv[2]));
        int i = 0;
        // Sorting by name keeps the pairing of text and byte the same from run to run over the
        // same files.
        for (const QString& name : suite.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(suite.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = f.readAll();
            // The two remainders run independently, so a text usually gets different choices in
            // the two corpora. With 34 answer types, i = 37 gives 37 % 34 = 3, bool, here and 37 %
            // 5 = 2, Settings, below.
            put(QStringLiteral("records"), QStringLiteral("suite-") + name, behind(uchar(i % fuzz::AnswerCount), text));
            put(QStringLiteral("store"), QStringLiteral("suite-") + name, behind(uchar(i % 5), text));
            ++i;
        }
    }
    // The exit code is 0 even when files were skipped, so this count is what shows a shortfall.
    std::printf("%d seeds in %s\n", written, argv[1]);
    return 0;
}
