#pragma once

#include "AdapterOnlineApi.h"
#include "FileDownload.h"
#include "WidgetKit.h"

#include "platform/Platform.h"
#include "records/Records.h"
#include "state/Globals.h"

#include <QCoroTask>
#include <QObject>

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
// transport and copies the answer into its field. After a failure the transport's `result` is set,
// the user has been told, and the field keeps what the routine had left in it.
// One operation runs at a time: the transport has one outcome slot and `request` is shared.
class Sync : public QObject {
    Q_OBJECT

public:
    Sync(AdapterOnlineApi& api, WidgetKit& widgetKit, Platform& platform,
         Globals& globals = Globals::instance(), QObject* parent = nullptr);
    ~Sync() override;

    AdapterOnlineApi& adapterOnlineApi;
    WidgetKit& widgetKit; // carries the busy spinner

    // ---- fields the operations fill; "none" (no list at all) until their operation succeeded ----
    CompanyStatus status = CompanyStatus::Default; // sent with every request
    bool LoadMore = true;                          // CanPaginate of the last paged screen list
    bool filterSitesLoadMore = true;
    bool filterItemsLoadMore = true;
    Request request; // the request record of the most recent operation
    QList<Job> jobs;
    std::optional<JobDetail> jobdetail = JobDetail{};
    std::optional<kelvaro::Log> log = kelvaro::Log{};
    QList<AnswerItem> items;
    QList<AnswerItem> itemsSitesForHoldings;
    QList<ChecklistException> checklists;
    QList<ChecklistException> checklistExceptions;
    std::optional<QList<Evaluation>> evaluations;
    std::optional<Evaluation> evaluation;
    QList<Site> sites;
    std::optional<Site> site = Site{};
    std::optional<QList<Site>> filterSites;
    std::optional<QList<Tag>> tags;
    std::optional<QList<User>> users;
    std::optional<QList<Team>> teams;
    std::optional<QList<Project>> projects;
    std::optional<ProjectGroups> projectgroupslist;
    std::optional<Items> itemlist;
    std::optional<QList<Category>> categories;
    std::optional<QList<TransactionType>> transactiontypes;
    std::optional<QList<ItemClassification>> itemclassifications;
    std::optional<QList<kelvaro::Log>> dashboardLogs = QList<kelvaro::Log>{};
    QList<DashboardListItem> dashboardSnapshotListItem;
    std::optional<QList<CompanyReport>> companyreports;
    std::optional<FileDownload> file = FileDownload{};
    std::optional<QList<AnalyticsResult>> analyticsResults = QList<AnalyticsResult>{};
    bool ResetPassordComplete = false;
    bool StartNewVersionCheck = false;

    // Hands an address to the system's URL opener; the shell sets it.
    std::function<void(const QString&)> openUrl;

    // ---- wrappers that read the company status first ----
    QCoro::Task<> LoadSiteName();
    QCoro::Task<> LoadJobs();
    QCoro::Task<> LoadTransactions(bool More);
    QCoro::Task<> LoadTotalHoldings(bool More);
    QCoro::Task<> LoadSiteTotalHoldings(bool More);
    QCoro::Task<> LoadSitesForHoldings(QString itemCode);
    QCoro::Task<> LoadLastLogWithCoordForJob(QUuid JobId);
    QCoro::Task<> LoadJobsForSite(QUuid siteId);
    QCoro::Task<> LoadChecklistsForJob(Job job);
    QCoro::Task<> LoadEvaluations();
    QCoro::Task<> LoadChecklists(QUuid EvaluationId);
    QCoro::Task<> LoadEvaluation(QUuid EvaluationId);
    QCoro::Task<> LoadChecklistExceptions();
    QCoro::Task<> LoadSites();
    QCoro::Task<> LoadTags();

    // ---- wrappers that check for a stored user first ----
    QCoro::Task<> LoadJobDetails(QUuid JobId);
    QCoro::Task<> LoadSiteDetails(QUuid SiteId);
    QCoro::Task<> LoadTeams();
    QCoro::Task<> LoadUsers();
    QCoro::Task<> LoadProjects();
    QCoro::Task<> LoadItems();
    QCoro::Task<> LoadFilteredItems(int start, QString searchText);
    QCoro::Task<> LoadProjectGroups();
    QCoro::Task<> LoadDashboardLogs();
    QCoro::Task<> LoadDashboardSnapshotData();
    QCoro::Task<> LoadCategories();
    QCoro::Task<> LoadTransactionTypes();
    QCoro::Task<> LoadItemClassifications();
    QCoro::Task<> LoadFilterSites();
    QCoro::Task<> LoadFilterSites(int start, QString searchText);
    QCoro::Task<> GetTableAnalytics();
    QCoro::Task<> GetFilteredAnalytics();
    QCoro::Task<> GetPivotAnalyticsResult(QuestionOptions QOptions);
    QCoro::Task<> GetReportsList();
    QCoro::Task<> GetChecklistPDF(CompanyReport companyreport, ChecklistException chk, QUuid evalId);
    QCoro::Task<> DeleteJobFromApp(QUuid JobId);
    QCoro::Task<> SendJobBackToOperator(Job Job);
    QCoro::Task<> ReassignJobToUser(Job Job, QUuid UserId);

    // ---- download routines ----
    QCoro::Task<> DownloadSiteName(bool showSpinner);
    QCoro::Task<> DownloadJobs(bool showSpinner);
    QCoro::Task<> DownloadJobsForSite(bool showSpinner, QUuid siteId);
    QCoro::Task<> DownloadJobDetails(bool showSpinner, QUuid JobId);
    QCoro::Task<> DownloadLastLogWithCoordForJob(bool showSpinner, QUuid JobId);
    QCoro::Task<> DownloadChecklistsForJob(bool showSpinner, Job job);
    QCoro::Task<> DownloadEvaluations(bool showSpinner);
    QCoro::Task<> DownloadChecklists(bool showSpinner, QUuid EvaluationId);
    QCoro::Task<> DownloadEvaluation(bool showSpinner, QUuid EvaluationId);
    QCoro::Task<> DownloadChecklistExceptions(bool showSpinner);
    QCoro::Task<> DownloadSites(bool showSpinner);
    QCoro::Task<> DownloadSiteDetails(bool showSpinner, QUuid SiteId);
    QCoro::Task<> DownloadFilterSites(bool showSpinner);
    QCoro::Task<> DownloadFilterSites(bool showSpinner, int start, QString searchText);
    QCoro::Task<> DownloadTags(bool showSpinner);
    QCoro::Task<> DownloadTeams(bool showSpinner);
    QCoro::Task<> DownloadUsers(bool showSpinner);
    QCoro::Task<> DownloadProjects(bool showSpinner);
    QCoro::Task<> DownloadProjectGroups(bool showSpinner);
    QCoro::Task<> DownloadItems(bool showSpinner);
    QCoro::Task<> DownloadFilteredItems(bool showSpinner, int start, QString searchText);
    QCoro::Task<> DownloadCategories(bool showSpinner);
    QCoro::Task<> DownloadTransactionList(bool showSpinner);
    QCoro::Task<> DownloadItemClassificationList(bool showSpinner);
    QCoro::Task<> DownloadTransactions(bool showSpinner, bool More);
    QCoro::Task<> DownloadTotalHoldings(bool showSpinner, bool More);
    QCoro::Task<> DownloadStockTotalHoldings(bool showSpinner, bool More);
    QCoro::Task<> DownloadSitesForHoldings(bool showSpinner, QString itemCode);
    QCoro::Task<> DownloadDashboardLogs(bool showSpinner);
    QCoro::Task<> DownloadDashboardSnapshotData(bool showSpinner);
    QCoro::Task<> DownloadTableAnalytics(bool showSpinner);
    QCoro::Task<> DownloadFilteredAnalytics(bool showSpinner);
    QCoro::Task<> DownloadPivotAnalyticsResult(bool showSpinner, QuestionOptions QOptions);
    QCoro::Task<> DownloadReportsList(bool showSpinner);
    QCoro::Task<> DownloadChecklistPDF(bool showSpinner, CompanyReport companyreport, ChecklistException chk,
                                       QUuid evalId);

    // ---- job actions: on success they correct `jobs` ----
    QCoro::Task<> DeleteJob(bool showSpinner, QUuid JobId);
    QCoro::Task<> SendBackToOperator(bool showSpinner, Job Job);
    QCoro::Task<> ReassignJobToUser(bool showSpinner, Job Job, QUuid UserId);

    // A checklist of a job as a row of the checklists list.
    static ChecklistException ConvertToChecklistException(const Checklist& checklist, const Job& job);

    // ---- account ----
    Device GetDeviceInfo() const;
    // Log-in, company, user, then storing them; the registration screen shows its own spinner
    // around it and shows the terms panel when the device was registered.
    QCoro::Task<kelvaro::Registration> RegisterDevice(QString email, QString password);
    QCoro::Task<> UpdateTermsAndMarketingConsent(bool marketing);
    // The registration sync: "regsync" stays true until it succeeded.
    QCoro::Task<> regSync();
    QCoro::Task<> SyncAll();
    void StartSync(); // SyncAll, not waited for
    QCoro::Task<> DownloadSettings();
    // Shows the new-version notice once per run when the app is older than the service's minimum.
    void CheckAppVersion(const std::optional<Settings>& settings);
    void OnClickViewAppOnStore();
    QCoro::Task<> LoadCompany();
    QCoro::Task<> DownloadCompany();
    QCoro::Task<> SendNewPasswordLink(QString email);
    QCoro::Task<> DownloadUser(bool showSpinner);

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
    // The wrapper's steps before and after its routine.
    void begin(Reads reads, const QString& startLine);
    void end();
    void showSpinner(bool shown);
    bool failed() const { return adapterOnlineApi.result.has_value(); }

    // Options with no token (the stored one is sent) and Sync.status.
    AdapterOnlineOptions options(const QString& route, const QString& action) const;
    template <class T> QCoro::Task<std::optional<T>> load(AdapterOnlineOptions o) {
        adapterOnlineApi.result.reset();
        auto loaded = co_await adapterOnlineApi.WebRequestLoad<T>(std::move(o));
        co_return loaded;
    }
    // A new Request, which also becomes `request`.
    kelvaro::Request& newRequest();
    QCoro::Task<> stockList(bool showSpinner, bool More, QString action, int sortColumn);
    QCoro::Task<> analytics(bool showSpinner, QString action, QList<AnalyticsRequest> criteria,
                            bool emptyFirst);

    Platform& m_platform;
    Globals& m_globals;
};

} // namespace kelvaro
