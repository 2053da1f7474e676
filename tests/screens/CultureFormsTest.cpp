// Every list and detail under a culture that puts the month first (English, United States): each
// shows a date in the culture's one date form and a date with its time in its one date-and-time
// form, to the minute; the sites' last visit keeps its own day-first form.
#include "ScreenFixture.h"

#include "screens/filter/FilterForm.h"
#include "screens/alerts/AlertsForm.h"
#include "screens/analytics/AnalyticsForm.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/dashboard/HomeForm.h"
#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/Sync.h"
#include "storage/ReportLibrary.h"
#include "testing/QtPrinters.h"

#include <QDateTime>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// These tests put both the app and the demo service under a month-first culture and open the
// screens one after another in a single shell. The expected texts are built by the helpers below
// with plain arithmetic, not by asking Culture, so an error in its formatting cannot appear on
// both sides of a comparison. Rows are read through their models by role name, as a view would
// read them. The culture is shared by the whole process, so it is put back after each test.
class MonthFirstCultureTest : public ScreenTest {
protected:
    // The month-first form goes ahead of the formats already in the settings, which stay in the
    // list. A text such as 12/5/2026 is a valid date either way round, 5 December or 12 May, so a
    // wrong reading need not show up as a failed parse.
    demo::DemoSettings demoSettings() const override {
        demo::DemoSettings s = todaysDemoSettings();
        s.dateFormats.prepend(QStringLiteral("M/d/yyyy")); // how the filter's dates now come
        return s;
    }
    void useCulture() override { Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedStates))); }
    // The base class cleans up first, while the month-first culture is still current; only then is
    // the usual test culture restored for whatever test runs next in this process.
    void TearDown() override {
        ScreenTest::TearDown();
        useTestCulture();
    }

    // The forms written out by hand: 12/5/2026 and 12/5/2026, 9:07 PM.
    static QString usDate(int year, int month, int day) {
        // Month and day are not padded: 5 December 2026 gives 12/5/2026, not 12/05/2026.
        return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
    }
    static QString usDate(const DateTimeOffset& v) { return usDate(v.year(), v.month(), v.day()); }
    static QString usDateTime(QDate date, QTime time) {
        // Hours 0 and 12 both leave a remainder of 0 and must read 12; hour 21 reads 9. Minutes
        // keep two digits, so 21:07 becomes 9:07 PM and 00:30 becomes 12:30 AM.
        const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return usDate(date.year(), date.month(), date.day()) +
               QStringLiteral(", %1:%2 %3")
                   .arg(h12)
                   .arg(time.minute(), 2, 10, QLatin1Char('0'))
                   .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    // Takes the clock fields as the value carries them, with no conversion to the device's zone,
    // and drops the seconds.
    static QString usDateTime(const DateTimeOffset& v) {
        return usDateTime(QDate(v.year(), v.month(), v.day()), QTime(v.hour(), v.minute()));
    }
    // Looks the role number up backwards from its name. An unknown name gives 0, which is
    // Qt::DisplayRole, so a misspelt name reads another role instead of stopping the test.
    static QString roleOf(QAbstractItemModel* model, int row, const QByteArray& name) {
        return model->data(model->index(row, 0), model->roleNames().key(name)).toString();
    }
};

TEST_F(MonthFirstCultureTest, EveryListShowsTheCulturesDateAndDateTimeForms) {
    // The factories must be registered before the scenes are opened, because the blocks below need
    // the real form types back from open.
    host.factories.insert(scene::Alerts, [] { return new AlertsForm; });
    host.factories.insert(scene::Analytics, [] { return new AnalyticsForm; });
    allDates();
    globals.currentScene = scene::Home;

    {
        SCOPED_TRACE("dashboard");
        auto* home = open<HomeForm>(scene::Home);
        ASSERT_TRUE(home && sync().dashboardLogs);
        const QList<Log>& logs = *sync().dashboardLogs;
        ASSERT_GT(logs.size(), 0);
        ASSERT_EQ(home->pnlLogList()->rowCount(), logs.size());
        for (int i = 0; i < logs.size(); ++i)
            EXPECT_EQ(home->pnlLogList()->at(i).txtDate, usDateTime(logs[i].LastUpdated));
    }
    {
        SCOPED_TRACE("jobs, the filter, a job's detail");
        auto* jobs = open<JobsForm>(scene::Jobs);
        ASSERT_TRUE(jobs);
        ASSERT_GT(jobs->jobList().size(), 0);
        for (int i = 0; i < jobs->jobList().size(); ++i) {
            const Job& job = jobs->jobList()[i];
            // A job without a start date has no date text to compare.
            if (job.ExpectedStartDate.isNoDate()) continue;
            // The line break is expected only when operators follow the date. With operators, a
            // time added after the date would fail here; without them, only the beginning of the
            // text is checked.
            EXPECT_TRUE(roleOf(jobs->pnlScroll(), i, "txtExpectedCompletionDate")
                            .startsWith(QStringLiteral("Start: ") + usDate(job.ExpectedStartDate) +
                                        (job.Operators && !job.Operators->isEmpty() ? "\n" : "")))
                << roleOf(jobs->pnlScroll(), i, "txtExpectedCompletionDate").toStdString();
        }

        auto* filter = open<FilterForm>(scene::Filter, true);
        ASSERT_TRUE(filter);
        // The span allDates() set: around both the service tests' fixed day and today.
        const QDate fixed = testDemoSettings().today, today = QDate::currentDate();
        // For example, a fixed day of 6 May 2024 and a current day of 5 December 2026 give
        // 2/6/2024 to 3/5/2027.
        const QDate from = std::min(fixed, today).addDays(-90), to = std::max(fixed, today).addDays(90);
        ASSERT_TRUE(filter->row("pnlContentStartDate") && filter->row("pnlContentEndDate"));
        EXPECT_EQ(filter->row("pnlContentStartDate")->text, usDate(from.year(), from.month(), from.day()));
        EXPECT_EQ(filter->row("pnlContentEndDate")->text, usDate(to.year(), to.month(), to.day()));
        filter->OnBackButton();
        ASSERT_TRUE(idle(jobs));

        // This form is attached to the shell directly and given its data by hand, so the times can
        // be chosen: an evening hour, half past midnight and just after noon, the last two being
        // where a 12-hour clock must show 12.
        DetailForm detail;
        detail.attach(*shell);
        JobDetail d;
        d.ExpectedStartDate = *DateTimeOffset::fromParts(2026, 12, 5, 21, 7, 0, 0, 120);
        d.SignOffDate = *DateTimeOffset::fromParts(2026, 12, 6, 0, 30, 0, 0, 120);
        d.DownloadedToAppDate = *DateTimeOffset::fromParts(2026, 12, 5, 12, 5, 0, 0, 120);
        detail.Show(d);
        EXPECT_EQ(detail.txtStart(), QStringLiteral("Start: 12/5/2026, 9:07 PM"));
        EXPECT_EQ(detail.txtSigned(), QStringLiteral("Signed: 12/6/2026, 12:30 AM"));
        EXPECT_EQ(detail.txtDownloaded(), QStringLiteral("Downloaded: 12/5/2026, 12:05 PM"));
    }
    {
        SCOPED_TRACE("checklists and a kept report");
        auto* checklists = open<ChecklistsForm>(scene::Checklists);
        ASSERT_TRUE(checklists);
        checklists->OnClickStarted(); // rows with a start time
        ASSERT_TRUE(idle(checklists));
        const QList<ChecklistException>& rows = checklists->checklistList();
        int started = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].DateStarted.isNoDate()) continue;
            // Remembers the first row with a start time for the kept report below; the assertion
            // after the loop also proves that at least one row was compared.
            if (started < 0) started = i;
            EXPECT_EQ(roleOf(checklists->pnlScroll(), i, "txtDateStarted"), usDateTime(rows[i].DateStarted));
        }
        ASSERT_GE(started, 0);
        // The report carries the chosen row's checklist and job ids and is stored for the current
        // user before the row is selected, so the panel can list it. 17:01 must come out as 5:01
        // PM, which tests the padded minute too.
        KeptReport kept;
        kept.ChecklistID = rows[started].ChecklistID;
        kept.JobID = rows[started].JobID;
        kept.ReportID = QUuid::createUuid();
        kept.ReportName = QStringLiteral("Checklist Report");
        const QDateTime received(QDate::currentDate(), QTime(17, 1));
        kept.Received = DateTimeOffset::fromQDateTime(received);
        ASSERT_TRUE(ReportLibrary::Keep(ReportLibrary::CurrentUser(), kept, QByteArrayLiteral("%PDF-1.4\n%%EOF\n")));
        checklists->OnChecklistSelected(started);
        ASSERT_EQ(checklists->pnlKeptReportList()->rowCount(), 1);
        EXPECT_EQ(roleOf(checklists->pnlKeptReportList(), 0, "txtReceived"),
                  usDateTime(received.date(), received.time()));
    }
    {
        SCOPED_TRACE("alerts");
        auto* alerts = open<AlertsForm>(scene::Alerts);
        ASSERT_TRUE(alerts);
        ASSERT_GT(alerts->alerts().size(), 0);
        for (int i = 0; i < alerts->alerts().size(); ++i)
            EXPECT_EQ(roleOf(alerts->pnlScroll(), i, "txtLogDate"), usDateTime(alerts->alerts()[i].LogDate));
        alerts->ViewAlertDetails(0);
        EXPECT_TRUE(alerts->txtLog().endsWith(QStringLiteral(" - ") + usDateTime(alerts->alerts()[0].LogDate)));
    }
    {
        SCOPED_TRACE("sites: the last visit day first");
        auto* sites = open<SitesForm>(scene::Sites);
        ASSERT_TRUE(sites);
        // Counts the rows compared, so a list without any visited site fails instead of passing
        // unchecked.
        int visited = 0;
        for (int i = 0; i < sites->pnlScroll()->rowCount(); ++i) {
            const Site& s = sites->pnlScroll()->at(i);
            if (!s.LastVisited) continue;
            ++visited;
            // Day and month are padded here, unlike the culture's form: 5 December 2026 reads
            // 05/12/2026.
            EXPECT_EQ(roleOf(sites->pnlScroll(), i, "txtLastVisit"),
                      QStringLiteral("Last visited: %1/%2/%3")
                          .arg(s.LastVisited->day(), 2, 10, QLatin1Char('0'))
                          .arg(s.LastVisited->month(), 2, 10, QLatin1Char('0'))
                          .arg(s.LastVisited->year()));
        }
        EXPECT_GT(visited, 0);
    }
    {
        SCOPED_TRACE("transactions");
        auto* items = open<ItemsForm>(scene::Items);
        ASSERT_TRUE(items);
        items->OnClickTransactions();
        ASSERT_TRUE(idle(items));
        ASSERT_GT(items->itemList().size(), 0);
        for (int i = 0; i < items->itemList().size(); ++i) {
            const AnswerItem& t = items->itemList()[i];
            // A transaction without a date must show an empty text, not a minimum date.
            EXPECT_EQ(roleOf(items->pnlScroll(), i, "txtDate"), t.Date ? usDateTime(*t.Date) : QString());
        }
        items->OnTransactionSelected(0);
        EXPECT_EQ(items->txtDate(), usDateTime(*items->itemList()[0].Date));
    }
    {
        SCOPED_TRACE("analytics");
        auto* analytics = open<AnalyticsForm>(scene::Analytics);
        ASSERT_TRUE(analytics);
        ASSERT_GT(analytics->evalList.size(), 0);
        analytics->OnChecklistClick(0);
        ASSERT_TRUE(idle(analytics));
        analytics->OnSectionClick(0);
        // The subsection step is taken only when there is a choice; with a single one, the
        // questions must already be listed after the section click.
        if (analytics->subsectionList().size() > 1) analytics->OnSubsectionClick(0);
        ASSERT_GT(analytics->questionList().size(), 0);
        analytics->OnQuestionClick(0);
        ASSERT_TRUE(idle(analytics));
        AnalyticsResultModel* results = analytics->pnlResultsList();
        ASSERT_GT(results->count(), 0);
        for (int i = 0; i < results->count(); ++i) {
            const AnalyticsResult& r = results->at(i);
            ASSERT_TRUE(r.Job);
            // Both job dates are expected without a time here, even the last update, whose
            // counterpart on the dashboard shows one.
            EXPECT_EQ(roleOf(results, i, "txtExpectedStartDate"), usDate(r.Job->ExpectedStartDate));
            EXPECT_EQ(roleOf(results, i, "txtLastUpdatedDate"), usDate(r.Job->LastUpdated));
        }
    }
}

} // namespace
