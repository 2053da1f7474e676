#pragma once

#include "AdapterOnlineApi.h"
#include "FileDownload.h"
#include "JobChange.h"
#include "LookupCache.h"
#include "Outcome.h"
#include "WidgetKit.h"

#include "platform/Platform.h"
#include "records/Records.h"
#include "state/Globals.h"
#include "storage/PendingActions.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kelvaro {

// The outcome of the registration requests (log-in, company, user, storing).
struct Registration {
    enum class Outcome { Registered, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString message; // a refused log-in: the service's reason, shown unchanged
};

// The data-operation component: one instance for the whole run, through which every screen reads
// the service. Each operation is a public wrapper (LoadJobs ...) around a download routine
// (DownloadJobs ...): the wrapper reads the company status or checks for a user, writes its start
// line to the console, shows the spinner around the routine and writes the done line when the
// request succeeded. A routine builds the request record (mostly from the current filter), asks the
// transport and copies the answer into its field. Each routine hands its own outcome back to its
// caller: the answer it received (a record, or the page a paged list appended), or the failure the
// user has already been told of; after a failure the field keeps what the routine had left in it.
// Operations may overlap: the request body is fixed when it is sent, and the spinner shows while
// any operation that asked for it runs.
class Sync : public QObject {
    Q_OBJECT

public:
    // The page a paged list received: its rows and CanPaginate. The list's model owns the rows.
    template <class X> using Page = Loaded<RequestResult<QList<X>>>;
    using JobChange = kelvaro::JobChange;

    Sync(AdapterOnlineApi& api, WidgetKit& widgetKit, Platform& platform,
         Globals& globals = Globals::instance(), QObject* parent = nullptr);
    ~Sync() override;

    AdapterOnlineApi& adapterOnlineApi;
    WidgetKit& widgetKit; // carries the busy spinner

    // ---- fields the operations fill; "none" (no list at all) until their operation succeeded, except
    // the records and lists given a start value here; callers learn success from the outcome ----
    CompanyStatus status = CompanyStatus::Default; // sent with every request
    // The request record of the most recent operation. A routine builds its request before it
    // first waits and never reads this one after (a paged operation sends the copy its caller
    // built and records it here): operations may overlap.
    Request request;
    // The lookup lists and the pickers' pages of the signed-in user.
    LookupCache lookups;
    std::optional<JobDetail> jobdetail = JobDetail{};
    std::optional<kelvaro::Log> log = kelvaro::Log{};
    std::optional<Evaluation> evaluation;
    std::optional<Site> site = Site{};
    std::optional<QList<kelvaro::Log>> dashboardLogs = QList<kelvaro::Log>{};
    QList<DashboardListItem> dashboardSnapshotListItem;
    std::optional<FileDownload> file = FileDownload{};
    bool ResetPassordComplete = false;
    bool StartNewVersionCheck = false;

    // Hands an address to the system's URL opener; the shell sets it.
    std::function<void(const QString&)> openUrl;
    // Told when the user is forgotten (a user reset, the user-data wipe); the shell sets it.
    std::function<void()> userForgotten;

    // ---- wrappers that read the company status first ----
    QCoro::Task<Outcome> LoadSiteName();
    // The paged lists: the page from `start` for `request`, which the caller builds with the
    // list's request maker (JobsRequest ...) from the filter as it stands when the page is asked
    // for. Each hands its page back and keeps none of it.
    QCoro::Task<Page<Job>> LoadJobs(int start, Request request);
    // The stock lists and the filter's paged lists: without the spinner when showSpinner is false
    // (a search typed into a field, which shows its own mark and keeps the keys).
    QCoro::Task<Page<AnswerItem>> LoadTransactions(int start, Request request, bool showSpinner = true);
    QCoro::Task<Page<AnswerItem>> LoadTotalHoldings(int start, Request request, bool showSpinner = true);
    QCoro::Task<Page<AnswerItem>> LoadSiteTotalHoldings(int start, Request request, bool showSpinner = true);
    QCoro::Task<Page<AnswerItem>> LoadSitesForHoldings(QString itemCode);
    QCoro::Task<Loaded<kelvaro::Log>> LoadLastLogWithCoordForJob(QUuid JobId);
    QCoro::Task<Loaded<QList<Job>>> LoadJobsForSite(QUuid siteId);
    QCoro::Task<Loaded<QList<ChecklistException>>> LoadChecklistsForJob(Job job);
    QCoro::Task<Outcome> LoadEvaluations();
    QCoro::Task<Page<ChecklistException>> LoadChecklists(int start, Request request);
    QCoro::Task<Loaded<Evaluation>> LoadEvaluation(QUuid EvaluationId);
    QCoro::Task<Page<ChecklistException>> LoadChecklistExceptions(int start, Request request);
    QCoro::Task<Page<Site>> LoadSites(int start, Request request);
    QCoro::Task<Outcome> LoadTags();

    // ---- wrappers that check for a stored user first ----
    QCoro::Task<Loaded<JobDetail>> LoadJobDetails(QUuid JobId);
    QCoro::Task<Loaded<Site>> LoadSiteDetails(QUuid SiteId);
    QCoro::Task<Outcome> LoadTeams();
    QCoro::Task<Outcome> LoadUsers();
    QCoro::Task<Outcome> LoadProjects();
    QCoro::Task<Outcome> LoadItems();
    QCoro::Task<Outcome> LoadFilteredItems(int start, QString searchText, bool showSpinner = true);
    QCoro::Task<Outcome> LoadProjectGroups();
    QCoro::Task<Outcome> LoadDashboardLogs();
    QCoro::Task<Outcome> LoadDashboardSnapshotData();
    QCoro::Task<Outcome> LoadCategories();
    QCoro::Task<Outcome> LoadTransactionTypes();
    QCoro::Task<Outcome> LoadItemClassifications();
    QCoro::Task<Outcome> LoadFilterSites();
    QCoro::Task<Outcome> LoadFilterSites(int start, QString searchText, bool showSpinner = true);
    QCoro::Task<Loaded<QList<AnalyticsResult>>> GetTableAnalytics();
    QCoro::Task<Loaded<QList<AnalyticsResult>>> GetFilteredAnalytics();
    QCoro::Task<Loaded<QList<AnalyticsResult>>> GetPivotAnalyticsResult(QuestionOptions QOptions);
    QCoro::Task<Outcome> GetReportsList();
    QCoro::Task<Loaded<FileDownload>> GetChecklistPDF(CompanyReport companyreport, ChecklistException chk,
                                                      QUuid evalId);
    QCoro::Task<Loaded<JobChange>> DeleteJobFromApp(QUuid JobId);
    QCoro::Task<Loaded<JobChange>> SendJobBackToOperator(Job Job);
    QCoro::Task<Loaded<JobChange>> ReassignJobToUser(Job Job, QUuid UserId);
    // An action taken offline, sent from the queue: no spinner, and no failure shown (the queue
    // tells each outcome once). The job as the service has it now, read the same way before.
    QCoro::Task<Loaded<JobChange>> SendPendingAction(PendingAction action);
    QCoro::Task<Loaded<JobDetail>> ReadJobAgain(QUuid JobId);

    // ---- the paged lists' requests, made from the filter when a page is asked for ----
    static Request JobsRequest(const Request& filter);
    // The checklists of a template (the all-zero id: of every template).
    static Request ChecklistsRequest(const Request& filter, QUuid EvaluationId);
    static Request ChecklistExceptionsRequest(const Request& filter);
    // The sites list sends the shared request changed: what earlier operations left in it goes again.
    Request SitesRequest(const Request& filter) const;
    static Request TransactionsRequest(const Request& filter);
    // Both holdings lists.
    static Request HoldingsRequest(const Request& filter);

    // ---- download routines ----
    QCoro::Task<Outcome> DownloadSiteName(bool showSpinner);
    QCoro::Task<Page<Job>> DownloadJobs(bool showSpinner, int start, Request request);
    QCoro::Task<Loaded<QList<Job>>> DownloadJobsForSite(bool showSpinner, QUuid siteId);
    QCoro::Task<Loaded<JobDetail>> DownloadJobDetails(bool showSpinner, QUuid JobId);
    QCoro::Task<Loaded<kelvaro::Log>> DownloadLastLogWithCoordForJob(bool showSpinner, QUuid JobId);
    QCoro::Task<Loaded<QList<ChecklistException>>> DownloadChecklistsForJob(bool showSpinner, Job job);
    QCoro::Task<Outcome> DownloadEvaluations(bool showSpinner);
    QCoro::Task<Page<ChecklistException>> DownloadChecklists(bool showSpinner, int start, Request request);
    QCoro::Task<Loaded<Evaluation>> DownloadEvaluation(bool showSpinner, QUuid EvaluationId);
    QCoro::Task<Page<ChecklistException>> DownloadChecklistExceptions(bool showSpinner, int start,
                                                                      Request request);
    QCoro::Task<Page<Site>> DownloadSites(bool showSpinner, int start, Request request);
    QCoro::Task<Loaded<Site>> DownloadSiteDetails(bool showSpinner, QUuid SiteId);
    QCoro::Task<Outcome> DownloadFilterSites(bool showSpinner);
    QCoro::Task<Outcome> DownloadFilterSites(bool showSpinner, int start, QString searchText);
    QCoro::Task<Outcome> DownloadTags(bool showSpinner);
    QCoro::Task<Outcome> DownloadTeams(bool showSpinner);
    QCoro::Task<Outcome> DownloadUsers(bool showSpinner);
    QCoro::Task<Outcome> DownloadProjects(bool showSpinner);
    QCoro::Task<Outcome> DownloadProjectGroups(bool showSpinner);
    QCoro::Task<Outcome> DownloadItems(bool showSpinner);
    QCoro::Task<Outcome> DownloadFilteredItems(bool showSpinner, int start, QString searchText);
    QCoro::Task<Outcome> DownloadCategories(bool showSpinner);
    QCoro::Task<Outcome> DownloadTransactionList(bool showSpinner);
    QCoro::Task<Outcome> DownloadItemClassificationList(bool showSpinner);
    QCoro::Task<Page<AnswerItem>> DownloadTransactions(bool showSpinner, int start, Request request);
    QCoro::Task<Page<AnswerItem>> DownloadTotalHoldings(bool showSpinner, int start, Request request);
    QCoro::Task<Page<AnswerItem>> DownloadStockTotalHoldings(bool showSpinner, int start, Request request);
    QCoro::Task<Page<AnswerItem>> DownloadSitesForHoldings(bool showSpinner, QString itemCode);
    QCoro::Task<Outcome> DownloadDashboardLogs(bool showSpinner);
    QCoro::Task<Outcome> DownloadDashboardSnapshotData(bool showSpinner);
    QCoro::Task<Loaded<QList<AnalyticsResult>>> DownloadTableAnalytics(bool showSpinner);
    QCoro::Task<Loaded<QList<AnalyticsResult>>> DownloadFilteredAnalytics(bool showSpinner);
    QCoro::Task<Loaded<QList<AnalyticsResult>>> DownloadPivotAnalyticsResult(bool showSpinner,
                                                                             QuestionOptions QOptions);
    QCoro::Task<Outcome> DownloadReportsList(bool showSpinner);
    QCoro::Task<Loaded<FileDownload>> DownloadChecklistPDF(bool showSpinner, CompanyReport companyreport,
                                                           ChecklistException chk, QUuid evalId);

    // ---- job actions: on success they hand back what changed ----
    QCoro::Task<Loaded<JobChange>> DeleteJob(bool showSpinner, QUuid JobId);
    QCoro::Task<Loaded<JobChange>> SendBackToOperator(bool showSpinner, Job Job);
    QCoro::Task<Loaded<JobChange>> ReassignJobToUser(bool showSpinner, Job Job, QUuid UserId);

    // The "Oops!" alert of a report document that cannot be offered (not received whole, no PDF,
    // not saved, or its file gone).
    static void AlertDocumentProblem(WidgetKit& kit);

    // A checklist of a job as a row of the checklists list.
    static ChecklistException ConvertToChecklistException(const Checklist& checklist, const Job& job);

    // ---- account ----
    Device GetDeviceInfo() const;
    // Log-in, company, user, then storing them; the registration screen shows its own spinner
    // around it and shows the terms panel when the device was registered.
    QCoro::Task<kelvaro::Registration> RegisterDevice(QString email, QString password);
    QCoro::Task<Outcome> UpdateTermsAndMarketingConsent(bool marketing);
    // The registration sync: "regsync" stays true until it succeeded.
    QCoro::Task<Outcome> regSync();
    QCoro::Task<Outcome> SyncAll();
    QCoro::Task<Outcome> DownloadSettings();
    // Shows the new-version notice once per run when the app is older than the service's minimum.
    void CheckAppVersion(const std::optional<Settings>& settings);
    void OnClickViewAppOnStore();
    QCoro::Task<Outcome> LoadCompany();
    QCoro::Task<Outcome> DownloadCompany();
    QCoro::Task<Outcome> SendNewPasswordLink(QString email);
    QCoro::Task<Outcome> DownloadUser(bool showSpinner);

    // ---- user reset, without its screens ----
    // Withdraws the device's token on the service; true when the service accepted it.
    QCoro::Task<bool> ClearAuthTokenServer();
    // After the service accepted the clearing: forgets the cached lists and the filter, then
    // RemoveUserData. False when the clearing failed (nothing removed) or RemoveUserData was.
    QCoro::Task<bool> ClearAuthTokenServerAndRemoveUserData();
    // The user-data wipe, telling the user what it could not do, then the wait until no dialog is
    // shown. True when the caller may open the registration screen: the device was wiped, or what
    // stayed behind is wiped at the next launch. False when nothing could be removed and the device
    // stays registered as it was.
    QCoro::Task<bool> RemoveUserData();

private:
    enum class Reads { CompanyStatus, UserCheck };

    // The lookup cache and the filter forgotten: the next user starts from nothing of this one's.
    void ForgetUser();

    // The spinner shown for as long as the hold lives; holds may overlap.
    class SpinnerHold {
    public:
        SpinnerHold(Sync* sync, bool shown);
        ~SpinnerHold();
        SpinnerHold(const SpinnerHold&) = delete;
        SpinnerHold& operator=(const SpinnerHold&) = delete;

    private:
        QPointer<Sync> m_sync;
    };

    // A wrapper's frame: the company status or user check and the start line when made, the
    // spinner while it lives, the done line when finished with a success. Every way out of the
    // wrapper releases the spinner.
    class Operation {
    public:
        Operation(Sync& sync, Reads reads, const QString& startLine, bool spin = true);
        template <class X> X finish(X got) {
            if (outcomeOf(got).ok()) done();
            return got;
        }

    private:
        static const Outcome& outcomeOf(const Outcome& o) { return o; }
        template <class T> static const Outcome& outcomeOf(const Loaded<T>& l) { return l.outcome; }
        void done();
        SpinnerHold m_spinner;
    };

    // Runs a wrapper's download routine inside its Operation; the routine starts only once the
    // start line is written and the spinner (unless spin is false) shows.
    template <class Routine>
    auto operation(Reads reads, QString startLine, Routine routine, bool spin = true) -> decltype(routine()) {
        Operation op(*this, reads, startLine, spin);
        auto got = co_await routine();
        co_return op.finish(std::move(got));
    }

    void setSpinner(int delta);

    // Options with no token (the stored one is sent) and Sync.status.
    AdapterOnlineOptions options(const QString& route, const QString& action) const;
    template <class T> QCoro::Task<Loaded<T>> load(AdapterOnlineOptions o) {
        Loaded<T> loaded = co_await adapterOnlineApi.WebRequestLoad<T>(std::move(o));
        co_return loaded;
    }
    // A new Request, which also becomes `request`.
    kelvaro::Request& newRequest();
    // Sends a paged list's request from `start`, recorded as the most recent one, with the spinner
    // unless spin is false.
    template <class X>
    QCoro::Task<Page<X>> page(bool spin, int start, int count, Request r, QString route, QString action) {
        const SpinnerHold hold(this, spin);
        r.Start = start;
        r.Count = count;
        request = r;
        auto o = options(route, action);
        o.SetData(r);
        Page<X> got = co_await load<RequestResult<QList<X>>>(std::move(o));
        co_return got;
    }
    QCoro::Task<Loaded<QList<AnalyticsResult>>> analytics(bool showSpinner, QString action,
                                                          QList<AnalyticsRequest> criteria);

    Platform& m_platform;
    Globals& m_globals;
    int m_spinnerHolds = 0;
};

} // namespace kelvaro
