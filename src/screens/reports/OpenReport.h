#pragma once

#include "records/Checklists.h"
#include "records/Organisation.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUuid>

namespace kelvaro {

class Shell;

Q_DECLARE_LOGGING_CATEGORY(lcReportViewer)

// The number of pages Qt PDF finds in the document file; 0 when it cannot open it.
int PdfPageCount(const QString& path);

// Downloads one report of a checklist and opens the viewer on top of the open screens. The
// checklist becomes Globals.checklist (the viewer's title); the filter's reporting dates are
// sent as the caller left them. A document Qt PDF cannot open is told to the user with the
// "Oops!" alert, its file removed and nothing offered. True when the viewer opened.
QCoro::Task<bool> OpenReport(Shell& shell, CompanyReport report, ChecklistException checklist, QUuid evalId);

} // namespace kelvaro
