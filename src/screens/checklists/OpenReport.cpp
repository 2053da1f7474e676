/*
 * Gets a checklist report onto the screen by two routes: downloading it through Sync, which leaves
 * the document in globals.fileChecklistPdf, or reading a file from the user's report library.
 * Either way Qt PDF must find at least one page before the viewer opens, and a document that fails
 * is removed. A successful download is also copied into the library, where the second route finds
 * it by its key.
 */
#include "OpenReport.h"

#include "service/Sync.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "storage/AdapterFs.h"

#include <QDateTime>
#include <QPdfDocument>

namespace kelvaro {

Q_LOGGING_CATEGORY(lcReportViewer, "kelvaro.reports")

namespace {

// The document just opened, kept with what it is a report of; a failure costs only the copy.
void keep(const Globals& globals, const CompanyReport& report, const ChecklistException& checklist,
          const QString& path) {
    const QUuid user = ReportLibrary::CurrentUser();
    if (user.isNull()) return;
    const std::optional<QByteArray> bytes = AdapterFs::ReadBytes(path);
    if (!bytes) return;
    KeptReport entry;
    entry.ChecklistID = checklist.ChecklistID;
    entry.JobID = checklist.JobID;
    entry.ChecklistName = checklist.ChecklistName;
    entry.ReportID = report.ReportID;
    entry.ReportName = report.ReportName;
    // Other reports keep both dates empty, even if the request carried a period, and so show no
    // period in the kept list.
    if (report.FilterOnDate) {
        // The period as it was sent.
        const QString today = Globals::Today();
        const Request& f = globals.Request;
        // Only a null date becomes today; one that is empty but not null stays empty.
        entry.ReportingDateFrom = f.ReportingDateFrom.isNull() ? today : f.ReportingDateFrom;
        entry.ReportingDateTo = f.ReportingDateTo.isNull() ? today : f.ReportingDateTo;
    }
    entry.Received = DateTimeOffset::fromQDateTime(QDateTime::currentDateTime());
    if (const WriteResult kept = ReportLibrary::Keep(user, entry, *bytes); !kept)
        qCWarning(lcReportViewer).noquote() << "report document not kept on the device:" << kept.error;
}

} // namespace

int PdfPageCount(const QString& path) {
    QPdfDocument document(nullptr);
    if (document.load(path) != QPdfDocument::Error::None) return 0;
    return document.pageCount();
}

// The report and checklist are taken by value so that the coroutine owns them across the co_await;
// shell is a reference and must outlive the download.
QCoro::Task<bool> OpenReport(Shell& shell, CompanyReport report, ChecklistException checklist, QUuid evalId) {
    Globals& globals = shell.globals;
    const Loaded<FileDownload> got = co_await shell.sync().GetChecklistPDF(report, checklist, evalId);
    if (got.failed() || !globals.fileChecklistPdf) co_return false;

    // The service's check lets through only what starts as a PDF; whether it opens is Qt PDF's.
    const QString path = globals.fileChecklistPdf->DocumentPath();
    if (PdfPageCount(path) <= 0) {
        qCWarning(lcReportViewer).noquote() << "report document cannot be opened, removed:" << path;
        AdapterFs::Delete(path);
        // Cleared along with the file, so that globals does not go on offering a document that is
        // gone from the disk.
        globals.fileChecklistPdf.reset();
        Sync::AlertDocumentProblem(shell.kit);
        co_return false;
    }
    // Nothing is returned from here, so the viewer opens even when no copy could be kept.
    keep(globals, report, checklist, path);
    shell.scenes().OpenOnTop(scene::PdfViewer, ReportOfChecklist{checklist, globals.fileChecklistPdf});
    co_return true;
}

bool OpenKeptReport(Shell& shell, const KeptReport& kept, const std::optional<ChecklistException>& chosen) {
    const QUuid user = ReportLibrary::CurrentUser();
    const QString path = ReportLibrary::DocumentPath(user, kept.Key);
    if (path.isEmpty() || PdfPageCount(path) <= 0) {
        qCWarning(lcReportViewer).noquote() << "kept report document cannot be opened, dropped:" << path;
        if (const WriteResult removed = ReportLibrary::Remove(user, kept.Key); !removed)
            qCWarning(lcReportViewer).noquote() << removed.error;
        Sync::AlertDocumentProblem(shell.kit);
        return false;
    }
    // The viewer's title: the checklist chosen, or the one the document was kept for.
    ChecklistException checklist;
    // A checklist with another ID is not used for the title; the entry's own three fields stand in
    // and the rest keep their defaults.
    if (chosen && chosen->ChecklistID == kept.ChecklistID) {
        checklist = *chosen;
    } else {
        checklist.ChecklistID = kept.ChecklistID;
        checklist.JobID = kept.JobID;
        checklist.ChecklistName = kept.ChecklistName;
    }
    auto document = std::make_shared<FileDownload>();
    document->FileName = FileDownload::SafeFileName(kept.ReportName + QStringLiteral(".pdf"));
    // With StoredPath set, PDFData reads the bytes from this file instead of decoding a service
    // answer.
    document->StoredPath = path;
    shell.scenes().OpenOnTop(scene::PdfViewer, ReportOfChecklist{checklist, std::move(document)});
    return true;
}

} // namespace kelvaro
