// Report documents: the company's report definitions and one checklist's PDF, saved in the data
// directory under the report's name.
#include "Sync.h"
#include "SyncSupport.h"

#include <QLoggingCategory>

namespace kelvaro {

using namespace sync;

namespace {

Q_LOGGING_CATEGORY(lcReports, "kelvaro.reports")

// The report section whose reports are checklist reports.
const QString ChecklistReportSection = QStringLiteral("9efce458-7c34-437e-b17e-484eab56ffa8");

} // namespace

QCoro::Task<> Sync::GetReportsList() {
    begin(Reads::UserCheck, QStringLiteral("---------- Downloading pdf -------------"));
    co_await DownloadReportsList(true);
    end();
}

QCoro::Task<> Sync::GetChecklistPDF(CompanyReport companyreport, ChecklistException chk, QUuid evalId) {
    begin(Reads::UserCheck, QStringLiteral("---------- Downloading pdf -------------"));
    co_await DownloadChecklistPDF(true, std::move(companyreport), std::move(chk), evalId);
    end();
}

QCoro::Task<> Sync::DownloadReportsList(bool spin) {
    showSpinner(spin);
    newRequest().UserID = m_globals.Request.UserID;
    m_globals.fileChecklistPdf.reset();
    auto o = options(QStringLiteral("Companies"),
                     QStringLiteral("GetReportsForReportSectionPost/") + ChecklistReportSection);
    o.SetData(request);
    auto got = co_await load<QList<CompanyReport>>(std::move(o));
    if (failed()) co_return;
    companyreports = std::move(got);
}

QCoro::Task<> Sync::DownloadChecklistPDF(bool spin, CompanyReport companyreport, ChecklistException chk,
                                         QUuid evalId) {
    showSpinner(spin);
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
    auto got = co_await load<FileDownload>(std::move(o));
    if (failed()) co_return;
    file = std::move(got);
    if (!file || file->Data.isNull()) co_return;

    // The report's name, made safe as a file name: the saved, viewed and shared file are one.
    file->FileName = FileDownload::SafeFileName(companyreport.ReportName + QStringLiteral(".pdf"));
    const WriteResult saved = file->Save();
    if (!saved) {
        // A document that cannot be decoded or written is not offered for viewing.
        qCWarning(lcReports).noquote() << "report document not saved:" << saved.error;
        widgetKit.Alert(QStringLiteral("There was a problem downloading the document"),
                        QStringLiteral("Oops!"), DialogIcon::NotificationsNone);
        co_return;
    }
    m_globals.fileChecklistPdf = std::make_shared<FileDownload>(*file);
}

} // namespace kelvaro
