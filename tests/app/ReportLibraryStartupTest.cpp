// The app's start-up applies the report library's age rule (ReportLibraryDays) to what the last
// runs kept: the app started on a storage root holding kept reports of several ages.
#include "storage/ReportLibrary.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"
#include "testing/TempStore.h"

#include <QProcess>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Names keep the order ReportLibrary::Of gives, and the test compares whole lists, so a changed
// order fails it just as a missing report does.
QStringList keptNames(const QUuid& user, const QUuid& checklist) {
    QStringList out;
    for (const KeptReport& k : ReportLibrary::Of(user, checklist)) out += k.ReportName;
    return out;
}

TEST(ReportLibraryStartUp, DocumentsOlderThanTheSettingAreRemovedWhenTheAppStarts) {
    disconnectSessionBus();
    const QUuid user = QUuid::createUuid();
    const QUuid checklist = QUuid::createUuid();
    const auto keep = [&](const char* name, int daysAgo) {
        KeptReport e;
        e.ChecklistID = checklist;
        e.ReportID = QUuid::createUuid();
        e.ReportName = QString::fromLatin1(name);
        // Ages are counted back from the moment of the run, so 7, 35 and 365 days hold whatever
        // the date is.
        e.Received = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addDays(-daysAgo));
        return ReportLibrary::Keep(user, e, "%PDF-1.4\n%%EOF\n");
    };
    struct Case {
        const char* config; // none: the shipped setting, 30 days
        QStringList left;
    };
    const QString week = QStringLiteral("Last week"), weeks = QStringLiteral("Five weeks ago"),
                  year = QStringLiteral("Last year");
    // With 30 days only the 7-day report stays, with 3 none does, and with 400 even the 365-day
    // one is left.
    for (const Case& c : {Case{nullptr, {week}}, Case{R"({"ReportLibraryDays": 3})", {}},
                          Case{R"({"ReportLibraryDays": 400})", {week, weeks, year}}}) {
        TempStore store;
        ASSERT_TRUE(succeeded(store.opened()));
        ASSERT_TRUE(succeeded(keep("Last week", 7)));
        ASSERT_TRUE(succeeded(keep("Five weeks ago", 35)));
        ASSERT_TRUE(succeeded(keep("Last year", 365)));
        // The app is a separate process working on the same root, so the store is closed before it
        // runs and reopened afterwards to read what it left.
        store.close();

        QStringList args{QStringLiteral("--demo"), QStringLiteral("--data-dir"), store.root(),
                         QStringLiteral("--exit-after-first-frame")};
        if (c.config) {
            const QString path = store.root() + QStringLiteral("/settings.json");
            writeAll(path, c.config);
            args << QStringLiteral("--config") << path;
        }
        QProcess app;
        // The system environment is the base because setProcessEnvironment replaces the whole set;
        // the offscreen platform lets the app draw its first frame without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(KELVARO_APP), args);
        // This also returns false when the app could not be started, so the exit code below is
        // read after a real run.
        ASSERT_TRUE(app.waitForFinished(60000));
        ASSERT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();

        ASSERT_TRUE(succeeded(store.reopen()));
        EXPECT_EQ(keptNames(user, checklist), c.left) << (c.config ? c.config : "the shipped setting");
    }
}

} // namespace
