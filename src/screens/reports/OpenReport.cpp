/*
 * Downloads a checklist's report, tries it with Qt PDF and opens the viewer only if it has pages.
 * The document travels through Globals: GetChecklistPDF is awaited first, then fileChecklistPdf is
 * read.
 */
#include "OpenReport.h"

#include "service/Sync.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "storage/AdapterFs.h"

#include <QPdfDocument>

namespace kelvaro {

Q_LOGGING_CATEGORY(lcReportViewer, "kelvaro.reports")

int PdfPageCount(const QString& path) {
    QPdfDocument document(nullptr);
    // A document that fails to load counts as 0 pages, so the caller needs one test for both
    // cases.
    if (document.load(path) != QPdfDocument::Error::None) return 0;
    return document.pageCount();
}

QCoro::Task<bool> OpenReport(Shell& shell, CompanyReport report, ChecklistException checklist, QUuid evalId) {
    Globals& globals = shell.globals;
    globals.checklist = checklist;
    const Loaded<FileDownload> got = co_await shell.sync().GetChecklistPDF(report, checklist, evalId);
    if (got.failed() || !globals.fileChecklistPdf) co_return false;

    // The service's check lets through only what starts as a PDF; whether it opens is Qt PDF's.
    const QString path = globals.fileChecklistPdf->DocumentPath();
    if (PdfPageCount(path) <= 0) {
        qCWarning(lcReportViewer).noquote() << "report document cannot be opened, removed:" << path;
        AdapterFs::Delete(path);
        // Globals must not go on naming the file just deleted; path is a separate copy.
        globals.fileChecklistPdf.reset();
        Sync::AlertDocumentProblem(shell.kit);
        co_return false;
    }
    shell.scenes().OpenOnTop(scene::PdfViewer);
    co_return true;
}

} // namespace kelvaro
