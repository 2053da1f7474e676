// The checklists screen: opening in its two modes, the template selector, the status tabs, loading
// page by page, the back rule.
#include "ChecklistsForm.h"

#include "shell/KeptPage.h"

#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

namespace {

QList<std::pair<QByteArray, RecordListModel<Evaluation>::Getter>> evaluationRoles() {
    return {{"name",
             [](const Evaluation& e) {
                 return QString(QStringLiteral("pnlEval-") + e.Id.toString(QUuid::WithoutBraces));
             }},
            {"txtName", [](const Evaluation& e) { return e.Name; }},
            {"txtDescription", [](const Evaluation& e) { return e.Description; }},
            // A template without a description shows its one-line part only.
            {"pnlDescription", [](const Evaluation& e) { return !e.Description.isEmpty(); }}};
}

QList<std::pair<QByteArray, RecordListModel<CompanyReport>::Getter>> reportRoles() {
    return {{"name",
             [](const CompanyReport& r) {
                 return QString(QStringLiteral("btnReport-") + r.ReportID.toString(QUuid::WithoutBraces));
             }},
            {"txtReportName", [](const CompanyReport& r) { return r.ReportName; }},
            {"FilterOnDate", [](const CompanyReport& r) { return r.FilterOnDate; }}};
}

} // namespace

ChecklistsForm::ChecklistsForm(QObject* parent)
    : PagedSceneForm(parent), m_list(this),
      m_tabs({{QStringLiteral("tabAll"), QStringLiteral("All")},
              {QStringLiteral("tabNotStarted"), QStringLiteral("Not started")},
              {QStringLiteral("tabStarted"), QStringLiteral("Started")},
              {QStringLiteral("tabCompleted"), QStringLiteral("Completed")}},
             this),
      m_evalList(evaluationRoles(), this), m_reports(reportRoles(), this), m_kept(keptReportRoles(), this) {
    pageThrough(m_list, &ChecklistsForm::LoadChecklistsPage, &ChecklistsForm::changed);
}

QString ChecklistsForm::JobTitle(const Job& job) {
    QString title =
        (QStringLiteral("Checklists for ") + job.Reference + QStringLiteral(", ") + job.OrderNumber)
            .trimmed();
    while (title.startsWith(QLatin1Char(',')))
        title.remove(0, 1);
    while (title.endsWith(QLatin1Char(',')))
        title.chop(1);
    return title.trimmed();
}

void ChecklistsForm::OpenedWith(const SceneArgument& with) {
    Shell& sh = shell();
    Globals& g = sh.globals;
    openList(scene::Checklists, FilterListType::Normal);
    const auto* ofJob = std::get_if<ChecklistsOfJob>(&with);
    if (ofJob) job = ofJob->job;
    FromJobScene = ofJob != nullptr;
    // The tabs start at "All", and so does the status the service is asked for.
    ChecklistStatus = 0;
    g.Request.ChecklistStatus.reset();
    m_tabs.select(0);
    fillReports();

    if (FromJobScene) {
        // Over the job with a bar of its own: back, no menu, filter or template selector. The
        // screen below (the jobs list, a site's jobs, a job's detail) gets its bar back as it had it.
        m_title = JobTitle(*job);
        UseOwnBar();
        Q_EMIT changed();
        m_list.reload();
        return;
    }
    m_title = QStringLiteral("CHECKLISTS");
    showMainBar(m_title);
    Q_EMIT changed();
    OpenBrowse();
}

QCoro::Task<> ChecklistsForm::OpenBrowse() {
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    // Without the service these two say nothing of their own: the first page, which follows the
    // templates and loads beside the reports, shows the offline banner.
    const Outcome templates = co_await StartBannerLoad(*this, 0, [&sync] { return sync.LoadEvaluations(); });
    Q_UNUSED(templates); // without the templates "All" is still offered
    if (!guard) co_return;
    fillTemplateSelector();
    // The dashboard fetches the report definitions; a screen reached another way fetches them here.
    if (sync.lookups.companyreports) co_return;
    const Outcome reports = co_await StartBannerLoad(*this, 0, [&sync] { return sync.GetReportsList(); });
    if (!guard || reports.failed()) co_return;
    fillReports();
}

void ChecklistsForm::fillTemplateSelector() {
    Evaluation all;
    all.Name = QStringLiteral("All"); // the all-zero id asks for every template
    QList<Evaluation> list{all};
    list += shell().sync().lookups.evaluations.value_or(QList<Evaluation>{});
    m_evalList.setRows(list);
    selectedEval = all;
    Q_EMIT changed();
    m_list.reload();
}

int ChecklistsForm::selectedEvalIndex() const {
    if (!selectedEval) return -1;
    for (int i = 0; i < m_evalList.rowCount(); ++i)
        if (m_evalList.at(i).Id == selectedEval->Id) return i;
    return -1;
}

void ChecklistsForm::OnClickChecklist() {
    if (FromJobScene) return;
    setSelectorShown(true);
}

void ChecklistsForm::CloseChecklistSelect() {
    setSelectorShown(false);
}

void ChecklistsForm::OnEvaluationSelected(int index) {
    if (index < 0 || index >= m_evalList.rowCount()) return;
    selectedEval = m_evalList.at(index);
    setSelectorShown(false);
    Q_EMIT changed();
    m_list.reload();
}

void ChecklistsForm::SelectStatus(int tab) {
    if (tab < 0 || tab > 3) return;
    ChecklistStatus = tab;
    Request& r = shell().globals.Request;
    if (tab == 0)
        r.ChecklistStatus.reset();
    else
        r.ChecklistStatus = QList<qint32>{tab};
    m_tabs.select(tab);
    Q_EMIT changed();
    UpdateFilter();
}

QCoro::Task<std::optional<Page<ChecklistException>>> ChecklistsForm::LoadChecklistsPage(int start) {
    using Rows = Page<ChecklistException>;
    Sync& sync = shell().sync();
    if (!FromJobScene) {
        // Nothing to list before the templates are known.
        if (!selectedEval) co_return Rows{};
        // The first page of each template, tab and filter is kept for reading offline.
        const QUuid eval = selectedEval->Id;
        const Request request = Sync::ChecklistsRequest(shell().globals.Request, eval);
        std::optional<Rows> page =
            co_await listPage(start, keptKey(QStringLiteral("Checklists/") + eval.toString(QUuid::WithoutBraces)),
                              StartBannerLoad(*this, start, [&] { return sync.LoadChecklists(start, request); }));
        co_return page;
    }
    BusyGuard guard(this);
    // The job's checklists come at once, as one last page; the tab filters them here.
    const Job ofJob = job.value_or(Job());
    const Loaded<QList<ChecklistException>> loaded = co_await sync.LoadChecklistsForJob(ofJob);
    if (loaded.failed() || !guard) co_return std::nullopt;
    QList<ChecklistException> rows = loaded.value.value_or(QList<ChecklistException>{});
    if (ChecklistStatus != 0)
        rows.removeIf([status = ChecklistStatus](const ChecklistException& c) { return c.Status != status; });
    co_return Rows{rows, false};
}

bool ChecklistsForm::StepBack() {
    if (m_selectorShown) {
        setSelectorShown(false);
        return true;
    }
    if (m_reportsShown) {
        setReportsShown(false);
        return true;
    }
    return false;
}

void ChecklistsForm::OnBackButton() {
    // The bar's back button follows the back key's rule.
    SceneHelper::BackReleased(shell());
}

void ChecklistsForm::setSelectorShown(bool shown) {
    if (m_selectorShown == shown) return;
    m_selectorShown = shown;
    Q_EMIT panelsChanged();
}

} // namespace kelvaro
