#pragma once

#include "records/Checklists.h"
#include "records/Organisation.h"
#include "storage/ReportLibrary.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUuid>

namespace kelvaro {

class Shell;

Q_DECLARE_LOGGING_CATEGORY(lcReportViewer)

// The number of pages Qt PDF finds in the document file; 0 when it cannot open it.
int PdfPageCount(const QString& path);

// Downloads one report of a checklist and opens the viewer on top of the open screens, for that
// checklist (its name the viewer's title) and the document; the filter's reporting dates are
// sent as the caller left them. A document Qt PDF cannot open is told to the user with the
// "Oops!" alert, its file removed and nothing offered. A document that opens is kept in the
// user's report library. True when the viewer opened.
QCoro::Task<bool> OpenReport(Shell& shell, CompanyReport report, ChecklistException checklist, QUuid evalId);

// Opens the viewer on a document of the user's report library, sending nothing. When it cannot
// be opened (gone, or no PDF Qt PDF reads) it is dropped from the library and the "Oops!" alert
// says so. The viewer's title is the chosen checklist's name, or the one the document was kept for.
// True when the viewer opened.
bool OpenKeptReport(Shell& shell, const KeptReport& kept, const std::optional<ChecklistException>& chosen);

} // namespace kelvaro
