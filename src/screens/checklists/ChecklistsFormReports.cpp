// The checklists screen's rows and report choice: the not-started refusal, the reports panel, the
// date panel of a date-bound report, the download handed to the viewer and the reports opened
// before, kept on the device.
#include "ChecklistsForm.h"

#include "display/Culture.h"
#include "OpenReport.h"
#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QPointer>

namespace kelvaro {

namespace {

// When a kept report arrived, on the device's clock.
QString receivedText(const DateTimeOffset& received) {
    const QDateTime at = received.toQDateTime().toLocalTime();
    return Culture::current().dateTime(at.date(), at.time());
}

} // namespace

QList<std::pair<QByteArray, RecordListModel<KeptReport>::Getter>> ChecklistsForm::keptReportRoles() {
    return {{"name", [](const KeptReport& k) { return QString(QStringLiteral("btnKeptReport-") + k.Key); }},
            {"txtReportName", [](const KeptReport& k) { return k.ReportName; }},
            {"txtReceived", [](const KeptReport& k) { return receivedText(k.Received); }},
            {"txtPeriod",
             [](const KeptReport& k) {
                 return k.ReportingDateFrom.isEmpty() ? QString()
                                                      : k.ReportingDateFrom + QStringLiteral(" – ") + k.ReportingDateTo;
             }}};
}

void ChecklistsForm::fillReports() {
    m_reports.setRows(shell().sync().lookups.companyreports.value_or(QList<CompanyReport>{}));
}

void ChecklistsForm::fillKeptReports() {
    m_kept.setRows(selectedChecklist ? ReportLibrary::Of(ReportLibrary::CurrentUser(), selectedChecklist->ChecklistID)
                                     : QList<KeptReport>{});
    Q_EMIT panelsChanged();
}

void ChecklistsForm::OnChecklistSelected(int row) {
    if (row < 0 || row >= m_list.rowCount()) return;
    const ChecklistException checklist = m_list.at(row);
    Shell& sh = shell();
    if (checklist.Status == qint32(kelvaro::ChecklistStatus::NotStarted)) {
        sh.kit.Alert(NotStartedMessage, QStringLiteral("Oops!"), DialogIcon::NotificationsNone);
        return;
    }
    SelectChecklistForReport(checklist);
}

void ChecklistsForm::SelectChecklistForReport(const ChecklistException& checklist) {
    selectedChecklist = checklist;
    // Report definitions that arrived after the screen opened are offered too.
    fillReports();
    fillKeptReports();
    setReportsShown(true);
}

void ChecklistsForm::CloseReports() {
    setReportsShown(false);
}

void ChecklistsForm::OnReportSelected(int index) {
    if (!m_reportsShown || index < 0 || index >= m_reports.rowCount()) return;
    const CompanyReport report = m_reports.at(index);
    ReportChosen(report, report.FilterOnDate);
}

void ChecklistsForm::OnKeptReportSelected(int index) {
    if (!m_reportsShown || m_downloading || index < 0 || index >= m_kept.rowCount()) return;
    const bool opened = OpenKeptReport(shell(), m_kept.at(index), selectedChecklist);
    // One that could not be opened has left the library.
    if (!opened) fillKeptReports();
}

void ChecklistsForm::OnDeleteKeptReport(int index) {
    if (!m_reportsShown || index < 0 || index >= m_kept.rowCount()) return;
    const QString key = m_kept.at(index).Key;
    QPointer<ChecklistsForm> self(this);
    shell().kit.Confirm(
        DeleteKeptMessage,
        [self, key] {
            if (!self) return;
            Shell& sh = self->shell();
            if (const WriteResult removed = ReportLibrary::Remove(ReportLibrary::CurrentUser(), key); !removed)
                sh.kit.Alert(removed.error, QStringLiteral("Not deleted"), DialogIcon::NotificationsNone);
            self->fillKeptReports();
        },
        QStringLiteral("Delete"), QStringLiteral("Delete report"), DialogIcon::None, QStringLiteral("Cancel"));
}

void ChecklistsForm::ReportChosen(const CompanyReport& report, bool dateBound) {
    if (!dateBound) {
        // The period of a date panel confirmed during this visit, else none.
        DownloadReport(report);
        return;
    }
    const Request& filter = shell().globals.Request;
    Creport = report;
    ReportdateFrom = filter.DateFrom;
    ReportdateTo = filter.DateTo;
    m_startColour = DateColour;
    m_endColour = DateColour;
    Q_EMIT datesChanged();
    setDateShown(true);
}

void ChecklistsForm::onStartDateClick() {
    pickDate(shell().globals.Request.DateFrom, &ChecklistsForm::ReportdateFrom,
             &ChecklistsForm::m_startColour);
}

void ChecklistsForm::onEndDateClick() {
    pickDate(shell().globals.Request.DateTo, &ChecklistsForm::ReportdateTo, &ChecklistsForm::m_endColour);
}

void ChecklistsForm::pickDate(const QString& filterDate, QString ChecklistsForm::*date,
                              QString ChecklistsForm::*colour) {
    // The picker starts at the filter's date every time, not at a date chosen before.
    QDate initial = Culture::current().readShortDate(filterDate);
    if (!initial.isValid()) initial = QDate::currentDate();
    QPointer<ChecklistsForm> self(this);
    shell().kit.DatePicker(
        initial,
        [self, date, colour](QDate chosen) {
            if (!self || !chosen.isValid()) return;
            const QString text = Culture::current().format(chosen, u"d");
            self->*date = text;
            self->*colour = text == Globals::Today() ? TodayColour : DateColour;
            Q_EMIT self->datesChanged();
        },
        PickerAccent);
}

void ChecklistsForm::LaunchContent() {
    if (!m_dateShown) return;
    setDateShown(false);
    if (Creport) DownloadReport(*Creport);
}

QCoro::Task<> ChecklistsForm::DownloadReport(CompanyReport report) {
    // One document at a time: a second tap while one downloads does nothing.
    if (m_downloading || !selectedChecklist) co_return;
    // Over kept rows a new document needs the service; those opened before still open.
    if (!HasConnection()) co_return;
    BusyGuard guard(this);
    m_downloading = true;
    Shell& sh = shell();
    Globals& g = sh.globals;
    g.Request.ReportingDateFrom = ReportdateFrom;
    g.Request.ReportingDateTo = ReportdateTo;
    const ChecklistException chk = *selectedChecklist;
    // The viewer opens on top only for a document Qt PDF can show; a failure has been told.
    const bool opened = co_await OpenReport(sh, report, chk, chk.ChecklistID);
    if (!guard) co_return;
    m_downloading = false;
    // The panel, shown again when the viewer closes, lists the document among those opened before.
    if (opened) fillKeptReports();
}

void ChecklistsForm::setReportsShown(bool shown) {
    if (m_reportsShown == shown) return;
    m_reportsShown = shown;
    Q_EMIT panelsChanged();
}

void ChecklistsForm::setDateShown(bool shown) {
    if (m_dateShown == shown) return;
    m_dateShown = shown;
    Q_EMIT panelsChanged();
}

} // namespace kelvaro
