#pragma once

#include "ChecklistListModel.h"

#include "display/UiHelper.h"
#include "records/Records.h"
#include "shell/PagedSceneForm.h"
#include "shell/TabsModel.h"
#include "storage/ReportLibrary.h"

#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The checklists screen: filled-in checklists page by page under the days their jobs were expected
// to start, with status tabs. Browse mode (from the menu) lists one template's checklists, or all,
// with the filter; job mode (over a job) lists the checklists of Globals.job in one load and
// filters them by status on the device. A started row opens the reports panel, from which one
// report of the checklist is downloaded (a date-bound report asks for its period first) and shown
// in the viewer, or one opened before is shown again from the device.
class ChecklistsForm : public kelvaro::PagedSceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtMainTitle READ txtMainTitle NOTIFY changed)
    Q_PROPERTY(bool btnMenu READ btnMenu NOTIFY changed)
    Q_PROPERTY(bool btnBack READ btnBack NOTIFY changed)
    Q_PROPERTY(bool btnFilter READ btnFilter NOTIFY changed)
    Q_PROPERTY(bool btnChecklist READ btnChecklist NOTIFY changed)
    Q_PROPERTY(QString txtSelectedChecklist READ txtSelectedChecklist NOTIFY changed)
    Q_PROPERTY(bool pnlChecklistSelect READ pnlChecklistSelect NOTIFY panelsChanged)
    Q_PROPERTY(QObject* pnlChecklistList READ pnlChecklistList CONSTANT)
    Q_PROPERTY(int selectedEvalIndex READ selectedEvalIndex NOTIFY changed)
    Q_PROPERTY(QObject* pnlFilterMenu READ pnlFilterMenu CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(QObject* pnlScroll READ pnlScroll CONSTANT)
    Q_PROPERTY(bool pnlNoChecklists READ pnlNoChecklists NOTIFY changed)
    Q_PROPERTY(bool pnlReports READ pnlReports NOTIFY panelsChanged)
    Q_PROPERTY(QString txtReportsChecklist READ txtReportsChecklist NOTIFY panelsChanged)
    Q_PROPERTY(QObject* pnlReportList READ pnlReportList CONSTANT)
    // The chosen checklist's reports kept on the device: "Opened before".
    Q_PROPERTY(bool pnlOpenedBefore READ pnlOpenedBefore NOTIFY panelsChanged)
    Q_PROPERTY(QObject* pnlKeptReportList READ pnlKeptReportList CONSTANT)
    Q_PROPERTY(bool pnlDate READ pnlDate NOTIFY panelsChanged)
    Q_PROPERTY(QString txtDateReport READ txtDateReport NOTIFY panelsChanged)
    Q_PROPERTY(QString txtStartDate READ txtStartDate NOTIFY datesChanged)
    Q_PROPERTY(QString txtEndDate READ txtEndDate NOTIFY datesChanged)
    Q_PROPERTY(QColor startDateColor READ startDateShownColor NOTIFY datesChanged)
    Q_PROPERTY(QColor endDateColor READ endDateShownColor NOTIFY datesChanged)

public:
    inline static const QString DeleteKeptMessage =
        QStringLiteral("Delete this report from the device? It can be downloaded again.");
    inline static const QString NotStartedMessage =
        QStringLiteral("This checklist has not been started by the operator.");
    // The date panel's texts: a date other than today, and today.
    inline static const QString DateColour = QStringLiteral("0075FFFF");
    inline static const QString TodayColour = QStringLiteral("0000008A");
    inline static const QString PickerAccent = QStringLiteral("444A5AFF");

    explicit ChecklistsForm(QObject* parent = nullptr);

    // Job mode's title: "Checklists for " + reference + ", " + order number, without a comma at
    // either end (a job without an order number).
    static QString JobTitle(const Job& job);

    // Opened alone (the menu) over the templates, or on top for a job's checklists (ChecklistsOfJob).
    void OpenedWith(const SceneArgument& with) override;
    // The template selector, then the reports panel; the date panel closes only by its button.
    bool StepBack() override;

    QString txtMainTitle() const { return m_title; }
    bool btnMenu() const { return !FromJobScene; }
    bool btnBack() const { return FromJobScene; }
    bool btnFilter() const { return !FromJobScene; }
    bool btnChecklist() const { return !FromJobScene; }
    QString txtSelectedChecklist() const { return selectedEval ? selectedEval->Name : QString(); }
    bool pnlChecklistSelect() const { return m_selectorShown; }
    RecordListModel<Evaluation>* pnlChecklistList() { return &m_evalList; }
    int selectedEvalIndex() const;
    RecordListModel<StatusTab>* pnlFilterMenu() { return &m_tabs; }
    int selectedTab() const { return m_tabs.selected(); }
    ChecklistListModel* pnlScroll() { return &m_list; }
    bool pnlNoChecklists() const { return m_list.nothingFound(); }
    bool pnlReports() const { return m_reportsShown; }
    QString txtReportsChecklist() const {
        return selectedChecklist ? selectedChecklist->ChecklistName : QString();
    }
    RecordListModel<CompanyReport>* pnlReportList() { return &m_reports; }
    bool pnlOpenedBefore() const { return m_reportsShown && m_kept.rowCount() > 0; }
    RecordListModel<KeptReport>* pnlKeptReportList() { return &m_kept; }
    bool pnlDate() const { return m_dateShown; }
    QString txtDateReport() const { return Creport ? Creport->ReportName : QString(); }
    QString txtStartDate() const { return ReportdateFrom; }
    QString txtEndDate() const { return ReportdateTo; }
    QString startDateColor() const { return m_startColour; }
    QString endDateColor() const { return m_endColour; }
    QColor startDateShownColor() const { return UiHelper::ShownColor(m_startColour); }
    QColor endDateShownColor() const { return UiHelper::ShownColor(m_endColour); }

    // ---- state ----
    bool FromJobScene = false;
    std::optional<Job> job; // the job whose checklists are listed, when opened for one
    int ChecklistStatus = 0; // the chosen tab's status, 0 for all
    std::optional<Evaluation> selectedEval;
    std::optional<ChecklistException> selectedChecklist;
    std::optional<CompanyReport> Creport; // the date-bound report waiting for its period
    QString ReportdateFrom = QStringLiteral("");
    QString ReportdateTo = QStringLiteral("");
    const QList<ChecklistException>& checklistList() const { return m_list.rows(); }
    const QList<Evaluation>& evalList() const { return m_evalList.rows(); }

    // ---- bar and tabs ----
    Q_INVOKABLE void OnBackButton();
    Q_INVOKABLE void OnClickAll() { SelectStatus(0); }
    Q_INVOKABLE void OnClickNotStarted() { SelectStatus(1); }
    Q_INVOKABLE void OnClickStarted() { SelectStatus(2); }
    Q_INVOKABLE void OnClickCompleted() { SelectStatus(3); }
    Q_INVOKABLE void SelectStatus(int tab);

    // ---- template selector ----
    Q_INVOKABLE void OnClickChecklist();
    Q_INVOKABLE void CloseChecklistSelect();
    Q_INVOKABLE void OnEvaluationSelected(int index);

    // ---- rows and reports ----
    // The row tap: a checklist not started is refused, any other opens the reports panel.
    Q_INVOKABLE void OnChecklistSelected(int row);
    void SelectChecklistForReport(const ChecklistException& checklist);
    Q_INVOKABLE void CloseReports();
    Q_INVOKABLE void OnReportSelected(int index);
    // "Opened before": a kept report opens in the viewer without a request; delete asks first.
    Q_INVOKABLE void OnKeptReportSelected(int index);
    Q_INVOKABLE void OnDeleteKeptReport(int index);
    Q_INVOKABLE void onStartDateClick();
    Q_INVOKABLE void onEndDateClick();
    // The date panel's confirm button: the waiting report for the chosen period.
    Q_INVOKABLE void LaunchContent();

    // The list's page loader: browse mode's next page of the chosen template, job mode's checklists.
    QCoro::Task<std::optional<Page<ChecklistException>>> LoadChecklistsPage(int start);
    // Downloads the report of selectedChecklist for ReportdateFrom to ReportdateTo, then shows it.
    QCoro::Task<> DownloadReport(CompanyReport report);

Q_SIGNALS:
    void changed();
    void panelsChanged();
    void datesChanged();

private:
    QCoro::Task<> OpenBrowse();
    void fillTemplateSelector();
    void fillReports();
    void fillKeptReports();
    static QList<std::pair<QByteArray, RecordListModel<KeptReport>::Getter>> keptReportRoles();
    void ReportChosen(const CompanyReport& report, bool dateBound);
    // The date picker at the filter's date, the chosen day into `date` with its colour.
    void pickDate(const QString& filterDate, QString ChecklistsForm::*date, QString ChecklistsForm::*colour);
    void setSelectorShown(bool shown);
    void setReportsShown(bool shown);
    void setDateShown(bool shown);

    ChecklistListModel m_list;
    TabsModel m_tabs;
    RecordListModel<Evaluation> m_evalList;
    RecordListModel<CompanyReport> m_reports;
    RecordListModel<KeptReport> m_kept;
    QString m_title = QStringLiteral("CHECKLISTS");
    bool m_selectorShown = false;
    bool m_reportsShown = false;
    bool m_dateShown = false;
    bool m_downloading = false;
    QString m_startColour = DateColour;
    QString m_endColour = DateColour;
};

} // namespace kelvaro
