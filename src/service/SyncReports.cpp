// Report documents: the company's report definitions and one checklist's PDF, saved in the data
// directory under the report's name.
#include "Sync.h"
#include "SyncSupport.h"

// The report document is the transport's own record.
#include "records/json/JsonRead.h"

#include <QLoggingCategory>

namespace kelvaro {

using namespace sync;

namespace {

Q_LOGGING_CATEGORY(lcReports, "kelvaro.reports")

// The report section whose reports are checklist reports.
const QString ChecklistReportSection = QStringLiteral("9efce458-7c34-437e-b17e-484eab56ffa8");

const QString DocumentProblem = QStringLiteral("There was a problem downloading the document");

} // namespace

void Sync::AlertDocumentProblem(WidgetKit& kit) {
    kit.Alert(DocumentProblem, QStringLiteral("Oops!"), DialogIcon::NotificationsNone);
}

QCoro::Task<Outcome> Sync::GetReportsList() {
    return operation(Reads::UserCheck, QStringLiteral("---------- Downloading pdf -------------"),
                     [this] { return DownloadReportsList(true); });
}

QCoro::Task<Loaded<FileDownload>> Sync::GetChecklistPDF(CompanyReport companyreport, ChecklistException chk,
                                                        QUuid evalId) {
    return operation(Reads::UserCheck, QStringLiteral("---------- Downloading pdf -------------"),
                     [this, companyreport, chk, evalId] {
                         return DownloadChecklistPDF(true, companyreport, chk, evalId);
                     });
}

QCoro::Task<Outcome> Sync::DownloadReportsList(bool spin) {
    const SpinnerHold hold(this, spin);
    newRequest().UserID = m_globals.Request.UserID;
    m_globals.fileChecklistPdf.reset();
    auto o = options(QStringLiteral("Companies"),
                     QStringLiteral("GetReportsForReportSectionPost/") + ChecklistReportSection);
    o.SetData(request);
    Loaded<QList<CompanyReport>> got = co_await load<QList<CompanyReport>>(std::move(o));
    if (got.ok()) lookups.companyreports.Set(std::move(got.value), true);
    co_return got.outcome;
}

QCoro::Task<Loaded<FileDownload>> Sync::DownloadChecklistPDF(bool spin, CompanyReport companyreport,
                                                             ChecklistException chk, QUuid evalId) {
    const SpinnerHold hold(this, spin);
    const Request& f = m_globals.Request;
    const QString today = Globals::Today();
    Request& r = newRequest();
    r.UserID = f.UserID;
    r.AnsEvaluationID = guidText(chk.ChecklistID);
    r.JobID = guidText(chk.JobID);
    r.EvaluationID = guidText(evalId);
    r.FileFormat = QStringLiteral("pdf");
    r.QuickJobCreation = true;
    r.IsChecklistForReporting = true;
    r.Value = f.Value;
    r.Report = companyreport;
    r.ReportingDateFrom = f.ReportingDateFrom.isNull() ? today : f.ReportingDateFrom;
    r.ReportingDateTo = f.ReportingDateTo.isNull() ? today : f.ReportingDateTo;
    dates(r, today);
    m_globals.fileChecklistPdf.reset();

    auto o = options(QStringLiteral("ChecklistsReports"), companyreport.ReportURL +
                                                              guidText(chk.ChecklistID) + QLatin1Char('/') +
                                                              guidText(chk.JobID) + QStringLiteral("/pdf"));
    o.SetData(r);
    // This download's own progress, shown on the spinner while the document arrives.
    const auto progress = std::make_shared<DownloadProgress>();
    if (spin) widgetKit.ShowProgress(progress.get());
    o.OnDownloadProgress = [progress](qint64 received, qint64 total) { progress->update(received, total); };
    Loaded<FileDownload> got = co_await load<FileDownload>(std::move(o));
    if (got.failed()) co_return got;
    file = got.value;
    if (!file || file->Data.isNull()) co_return got;

    // The report's name, made safe as a file name: the saved, viewed and shared file are one.
    file->FileName = FileDownload::SafeFileName(companyreport.ReportName + QStringLiteral(".pdf"));
    const WriteResult saved = file->Save();
    if (!saved) {
        // A document that cannot be decoded, is no PDF or cannot be written is not offered for viewing.
        qCWarning(lcReports).noquote() << "report document not saved:" << saved.error;
        AlertDocumentProblem(widgetKit);
        co_return Loaded<FileDownload>::failure(
            Outcome(Result(20000, DocumentProblem, saved.error, QStringLiteral(""))));
    }
    m_globals.fileChecklistPdf = std::make_shared<FileDownload>(*file);
    co_return Loaded<FileDownload>{*file, Outcome()};
}

} // namespace kelvaro
