/*
 * Lists the company's reports for a section and delivers one checklist of one job as a PDF, sent
 * as Base64 text inside an ordinary reply. checklistReport resolves report, template and job from
 * the path, then reads the dates from the body, and draws only when all of that holds.
 */
#include "Pdf.h"
#include "RouteHelpers.h"

#include <QGuiApplication>

namespace kelvaro::demo {

namespace {

// The document answer of the reporting service.
struct FileDownload {
    QString FileName;
    QString Data; // Base64
    QString MimeType;
};
// Lists the members for reflection. A field added to the struct has to be added here too, or code
// that goes by this description will not see it.
BOOST_DESCRIBE_STRUCT(FileDownload, (), (FileName, Data, MimeType))

// The report section whose reports the app lists.
constexpr QUuid ChecklistSection{0x9efce458, 0x7c34, 0x437e, 0xb1, 0x7e, 0x48, 0x4e, 0xab, 0x56, 0xff, 0xa8};

Reply reportsForSection(Call& c) {
    Reply failure;
    if (!c.decode<Request>(failure)) return failure;
    const auto section = parseGuid(c.params[0].toStdString());
    if (!section)
        return Reply::error(400, QStringLiteral("'%1' is not a report section identifier.").arg(c.params[0]));
    // A well-formed identifier of another section is not an error; it gets an empty list.
    return Reply::of(*section == ChecklistSection ? c.data.reports : QList<CompanyReport>{});
}

// ChecklistsReports/{report}/{checklist}/{job}/{format}
Reply checklistReport(Call& c) {
    Reply failure;
    const auto reportId = parseGuid(c.params[0].toStdString());
    // Stays null for an unreadable identifier as well as an unknown one, so both give the same
    // 404. It points into c.data.reports, which must not change before the PDF is drawn.
    const CompanyReport* report = nullptr;
    for (const CompanyReport& r : c.data.reports)
        if (reportId && r.ReportID == *reportId) report = &r;
    if (!report)
        return Reply::error(404, QStringLiteral("No report has the identifier %1.").arg(c.params[0]));
    const int tpl = pathRecord(c.params[1], c.data.templateIndex, "checklist", failure);
    if (tpl < 0) return failure;
    const int job = pathRecord(c.params[2], c.data.jobIndex, "job", failure);
    if (job < 0) return failure;
    if (c.params[3].compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return Reply::error(400,
                            QStringLiteral("The format '%1' is not offered; ask for pdf.").arg(c.params[3]));
    auto request = c.decode<Request>(failure);
    if (!request) return failure;
    Query q(c.data, *request);
    // Each end falls back on its own: with only ReportingDateFrom filled in, the end date still
    // comes from DateTo.
    const auto from =
        q.date(request->ReportingDateFrom.isEmpty() ? request->DateFrom : request->ReportingDateFrom,
               "ReportingDateFrom");
    const auto to = q.date(request->ReportingDateTo.isEmpty() ? request->DateTo : request->ReportingDateTo,
                           "ReportingDateTo");
    // Tested once both dates are read, because the query collects the errors.
    if (!q.error().isEmpty()) return Reply::error(400, q.error());
    const DemoJob& dj = c.data.jobs[job];
    // The template and the job can both exist without belonging together; then the slot is -1 and
    // the reply is a 404.
    const int slot = int(dj.templates.indexOf(tpl));
    if (dj.deleted || slot < 0)
        return Reply::error(404,
                            QStringLiteral("The job %1 has no checklist %2.").arg(c.params[2], c.params[1]));
    // Drawing needs fonts, and fonts need a GUI application (offscreen will do).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Reply::error(
            503,
            QStringLiteral("Report documents need a QGuiApplication; run with QT_QPA_PLATFORM=offscreen."));
    FileDownload file;
    file.FileName = QStringLiteral("%1-%2.pdf").arg(dj.job.Reference, c.data.templates[tpl].evaluation.Name);
    // Base64 is plain ASCII, so fromLatin1 loses nothing. Every 3 bytes of PDF become 4
    // characters.
    file.Data = QString::fromLatin1(checklistPdf(c.data, job, slot, *report, from, to).toBase64());
    file.MimeType = QStringLiteral("application/pdf");
    return Reply::of(file);
}

} // namespace

// checklistReport indexes c.params[0] to c.params[3], so its count must stay 4.
void addReportRoutes(RouteTable& t) {
    t.insert(QStringLiteral("Companies/GetReportsForReportSectionPost"), {reportsForSection, false, 1});
    t.insert(QStringLiteral("ChecklistsReports"), {checklistReport, false, 4});
}

} // namespace kelvaro::demo
