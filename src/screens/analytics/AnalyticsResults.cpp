// The analytics screen's results: the downloads per mode, the list, a job's detail from a row and
// the pivot drill-in with its way back.
#include "AnalyticsForm.h"

#include "AnalyticsCsv.h"
#include "display/AnswerLabels.h"

#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "storage/AdapterFs.h"

namespace kelvaro {

void AnalyticsForm::SetHeaders() {
    switch (analyticsType) {
    case AnalyticsType::Table:
        m_headers[0] = QStringLiteral("Site / Job");
        m_headers[1] = QStringLiteral("Start / Last updated");
        m_headers[2] = QStringLiteral("Answer");
        break;
    case AnalyticsType::Filtered:
        m_headers[0] = QStringLiteral("Site / Job");
        m_headers[1] = QStringLiteral("");
        m_headers[2] = QStringLiteral("Start / Last updated");
        break;
    case AnalyticsType::Pivot:
        m_headers[0] = QStringLiteral("Answer");
        m_headers[1] = QStringLiteral("");
        m_headers[2] = QStringLiteral("Job Count");
        break;
    }
}

void AnalyticsForm::ShowResultsPanel() {
    m_resultsShown = true;
    Q_EMIT changed();
}

void AnalyticsForm::ShowResults() {
    if (analyticsType == AnalyticsType::Filtered)
        GetResultsList(std::nullopt);
    else
        GetResultsList(selectedQuestion);
}

QCoro::Task<> AnalyticsForm::GetResultsList(std::optional<Question> question) {
    BusyGuard guard(this);
    const quint64 generation = ++m_resultsGeneration;
    const AnalyticsType mode = analyticsType;
    SetHeaders();
    m_resultsShown = true;
    m_noResults = false;
    // The labels follow the chosen question, also when none is passed (an answer was chosen).
    const Question labelled = question ? *question : selectedQuestion.value_or(Question{});
    m_results.show(mode, labelled, {});
    Q_EMIT changed();

    Shell& sh = shell();
    Sync& sync = sh.sync();
    sh.globals.ARequest = ARequest;
    Loaded<QList<AnalyticsResult>> got;
    switch (mode) {
    case AnalyticsType::Table:
        got = co_await sync.GetTableAnalytics();
        break;
    case AnalyticsType::Filtered:
        got = co_await sync.GetFilteredAnalytics();
        break;
    case AnalyticsType::Pivot: {
        const QuestionOptions set = question ? AnswerLabels::PivotOptions(*question) : QuestionOptions{};
        got = co_await sync.GetPivotAnalyticsResult(set);
        break;
    }
    }
    if (!guard || generation != m_resultsGeneration) co_return;
    const std::pair<AnalyticsType, AnalyticsRequest> criterion{mode, sh.globals.ARequest};
    if (got.failed()) {
        // The rows of this same criterion stay shown; those of another question are not shown as
        // this one's, nor is "no results" claimed.
        if (m_rowsFor == criterion) {
            m_results.show(mode, labelled, m_lastRows);
            Q_EMIT changed();
        }
        co_return;
    }
    m_rowsFor = criterion;
    m_lastRows = got.value.value_or(QList<AnalyticsResult>{});
    // None at all (an empty body) shows nothing more.
    if (got.value) ShowReceived(mode, labelled, std::move(*got.value));
}

void AnalyticsForm::ShowReceived(AnalyticsType mode, const Question& question, QList<AnalyticsResult> rows) {
    m_resultsShown = true;
    m_noResults = rows.isEmpty();
    // The rows are shared with the last answer's list, not copied.
    m_results.show(mode, question, std::move(rows));
    Q_EMIT changed();
}

void AnalyticsForm::OnResultClick(int row) {
    if (row < 0 || row >= m_results.count() || !m_results.tappable(row)) return;
    const AnalyticsResult& r = m_results.at(row);
    if (m_results.mode() != int(AnalyticsType::Pivot)) {
        if (r.Job) ShowJobDetail(*r.Job);
        return;
    }
    // The pivot drill-in: the jobs that gave this row's answer, as a filtered list.
    const Question q = selectedQuestion.value_or(Question{});
    const QString answer =
        q.QuestionTypeId == QuestionTypeId::Option ? AnswerLabels::OptionIdByText(q, r.Answer) : r.Answer;
    FromPivot = true;
    ARequest.Answer = answer;
    selectedAnswer = answer;
    analyticsType = AnalyticsType::Filtered;
    ColourMenu();
    RefreshBreadcrumb();
    m_filterShown = false;
    Q_EMIT changed();
    GetResultsList(std::nullopt);
}

void AnalyticsForm::BackFromPivot() {
    m_filterShown = true;
    selectedAnswer.clear();
    FromPivot = false;
    analyticsType = AnalyticsType::Pivot;
    ColourMenu();
    RefreshBreadcrumb();
    GetResultsList(selectedQuestion);
}

std::optional<QString> AnalyticsForm::ShareResults() {
    if (!m_resultsShown || busy()) return std::nullopt;
    Shell& sh = shell();
    const QString checklist = selectedEval ? selectedEval->Name : QString();
    const QString question = selectedQuestion ? selectedQuestion->Summary : QString();
    const QString path = AnalyticsCsv::Folder() + QLatin1Char('/') +
                         AnalyticsCsv::FileName(checklist, question, QDate::currentDate());
    const WriteResult written = AdapterFs::WriteBytes(path, AnalyticsCsv::Text(m_results, CriterionText()));
    if (!written) {
        sh.kit.Alert(QStringLiteral("The results could not be saved for sharing: ") + written.error,
                     QStringLiteral("Oops!"), DialogIcon::None);
        return std::nullopt;
    }
    const QString title = checklist + QStringLiteral(" - ") + question;
    sh.Share(title, m_crumbs[3].mid(2), title, path);
    return path;
}

QString AnalyticsForm::CriterionText() const {
    QStringList levels;
    for (const QString& crumb : m_crumbs)
        if (crumb.size() > 2) levels.append(crumb.mid(2)); // ": name"; ":" alone is a level not chosen
    return levels.join(QStringLiteral(" > "));
}

QCoro::Task<> AnalyticsForm::ShowJobDetail(Job job) {
    BusyGuard guard(this);
    Shell& sh = shell();
    Loaded<JobDetail> detail = co_await sh.sync().LoadJobDetails(job.Id);
    // A failed download opens nothing.
    if (!guard || !detail.get()) co_return;
    JobDetail shown = *detail.value;
    shown.ChecklistList = QList<QString>{selectedEval ? selectedEval->Name : QString()};
    sh.scenes().OpenOnTop(scene::Detail, DetailOfJob{shown});
}

} // namespace kelvaro
