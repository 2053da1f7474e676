#pragma once

#include "AnalyticsResultModel.h"

#include "records/Records.h"
#include "shell/ListModelBase.h"
#include "shell/SceneForm.h"

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// One entry of the drill-down lists: a checklist, section, subsection, question or answer choice.
struct DrillEntry {
    QString name; // the entry's object name: its record's name or Id text
    QString text;
    QString detail; // a checklist's description, a question's summary
    QString no;     // a subsection's or question's number
    QString icon;   // an answer choice's icon glyph, "" for none
    QString iconColor;
    int stars = 0; // a rating choice's filled stars
};

// The analytics screen: for one checklist question, which jobs of the current filter gave which
// answer. The manager picks a mode (table, filtered, pivot) and drills down from a checklist to a
// section, subsection and question, in filtered mode also to an answer; the results list under
// the mode's column headers. Table and filtered rows open the job's detail on top; a pivot row
// lists the jobs that gave its answer, and back returns to the pivot.
class AnalyticsForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int analyticsType READ analyticsTypeCode NOTIFY changed)
    Q_PROPERTY(QObject* pnlNavMenu READ pnlNavMenu CONSTANT)
    Q_PROPERTY(QObject* pnlChecklistList READ pnlChecklistList CONSTANT)
    Q_PROPERTY(bool pnlSections READ pnlSections NOTIFY changed)
    Q_PROPERTY(QObject* pnlSectionsList READ pnlSectionsList CONSTANT)
    Q_PROPERTY(bool pnlSubsections READ pnlSubsections NOTIFY changed)
    Q_PROPERTY(QObject* pnlSubsectionsList READ pnlSubsectionsList CONSTANT)
    Q_PROPERTY(bool pnlQuestions READ pnlQuestions NOTIFY changed)
    Q_PROPERTY(QObject* pnlQuestionsList READ pnlQuestionsList CONSTANT)
    Q_PROPERTY(bool pnlNoQuestions READ pnlNoQuestions NOTIFY changed)
    Q_PROPERTY(bool pnlQuestionOption READ pnlQuestionOption NOTIFY changed)
    Q_PROPERTY(QObject* pnlQuestionOptionList READ pnlQuestionOptionList CONSTANT)
    Q_PROPERTY(bool pnlText READ pnlText NOTIFY changed)
    Q_PROPERTY(bool pnlNumber READ pnlNumber NOTIFY changed)
    Q_PROPERTY(bool pnlDate READ pnlDate NOTIFY changed)
    Q_PROPERTY(QString txtChar MEMBER txtChar NOTIFY inputsChanged)
    Q_PROPERTY(QString txtNumber MEMBER txtNumber NOTIFY inputsChanged)
    Q_PROPERTY(int ddlNumberRange MEMBER ddlNumberRange NOTIFY inputsChanged)
    Q_PROPERTY(QString txtStartDate READ txtStartDate NOTIFY inputsChanged)
    Q_PROPERTY(QString txtEndDate READ txtEndDate NOTIFY inputsChanged)
    Q_PROPERTY(bool pnlResults READ pnlResults NOTIFY changed)
    Q_PROPERTY(QObject* pnlResultsList READ pnlResultsList CONSTANT)
    Q_PROPERTY(bool pnlNoResults READ pnlNoResults NOTIFY changed)
    Q_PROPERTY(bool pnlBreadCrumb READ pnlBreadCrumb NOTIFY changed)
    Q_PROPERTY(QString txtBreadcrumbChecklist READ txtBreadcrumbChecklist NOTIFY changed)
    Q_PROPERTY(QString txtBreadcrumbSection READ txtBreadcrumbSection NOTIFY changed)
    Q_PROPERTY(QString txtBreadcrumbSubsection READ txtBreadcrumbSubsection NOTIFY changed)
    Q_PROPERTY(QString txtBreadcrumbQuestion READ txtBreadcrumbQuestion NOTIFY changed)
    Q_PROPERTY(QString txtHeaderLeft READ txtHeaderLeft NOTIFY changed)
    Q_PROPERTY(QString txtHeaderMiddle READ txtHeaderMiddle NOTIFY changed)
    Q_PROPERTY(QString txtHeaderRight READ txtHeaderRight NOTIFY changed)
    Q_PROPERTY(bool btnFilter READ btnFilter NOTIFY changed)
    Q_PROPERTY(QColor filterColor READ filterColor NOTIFY changed)

public:
    inline static const QString MenuSelectedColour = QStringLiteral("006BFF8A");
    inline static const QString MenuPlainColour = QStringLiteral("0000008A");

    explicit AnalyticsForm(QObject* parent = nullptr);

    void Opened() override;
    bool StepBack() override;

    // ---- state ----
    AnalyticsType analyticsType = AnalyticsType::Table;
    AnalyticsRequest ARequest;
    std::optional<Evaluation> selectedEval;
    std::optional<Section> selectedSection;
    std::optional<Subsection> selectedSubsection;
    std::optional<Question> selectedQuestion;
    QString selectedAnswer;
    bool FromPivot = false;
    QList<Evaluation> evalList;
    QString txtChar;
    QString txtNumber;
    int ddlNumberRange = 0;

    // ---- handlers ----
    Q_INVOKABLE void OnClickTable() { SetMode(AnalyticsType::Table); }
    Q_INVOKABLE void OnClickFiltered() { SetMode(AnalyticsType::Filtered); }
    Q_INVOKABLE void OnClickPivot() { SetMode(AnalyticsType::Pivot); }
    Q_INVOKABLE void OnClickMode(int mode) { SetMode(static_cast<AnalyticsType>(mode)); }
    Q_INVOKABLE void OnFilter();
    Q_INVOKABLE void UpdateFilter();
    Q_INVOKABLE void OnBackButton();
    Q_INVOKABLE void OnClickCloseAnalytics();
    Q_INVOKABLE void OnClickMenu();
    Q_INVOKABLE void Exit();
    Q_INVOKABLE void onStartDateClick();
    Q_INVOKABLE void onEndDateClick();
    Q_INVOKABLE void OnClickSearch();
    Q_INVOKABLE void AnswerSelected();

    Q_INVOKABLE void OnChecklistClick(int row);
    Q_INVOKABLE void OnSectionClick(int row);
    Q_INVOKABLE void OnSubsectionClick(int row);
    Q_INVOKABLE void OnQuestionClick(int row);
    Q_INVOKABLE void OnOptionClick(int row);
    Q_INVOKABLE void OnResultClick(int row);
    // "btnShare": the result shown as a CSV file through the share sheet.
    Q_INVOKABLE void OnClickShare() { ShareResults(); }
    // The file written and shared; none when nothing is shown or the file could not be written.
    std::optional<QString> ShareResults();
    // The breadcrumb's levels as one line, "checklist > section > subsection > question", with
    // the answer asked for: what the shared file's first line names.
    QString CriterionText() const;

    // The routines the handlers start, for callers that wait for them.
    QCoro::Task<> FillChecklists();
    QCoro::Task<> ChooseChecklist(Evaluation eval);
    QCoro::Task<> GetResultsList(std::optional<Question> question);
    QCoro::Task<> ShowJobDetail(Job job);
    // The rows of a download for this mode and question, in the order received.
    void ShowReceived(AnalyticsType mode, const Question& question, QList<AnalyticsResult> rows);
    void SetMode(AnalyticsType mode);
    void RefreshBreadcrumb();
    // The dates of the date panel, as its labels show them.
    void SetDates(QDate start, QDate end);

    // ---- what the screen shows ----
    int analyticsTypeCode() const { return int(analyticsType); }
    RecordListModel<DrillEntry>* pnlNavMenu() { return &m_menu; }
    RecordListModel<DrillEntry>* pnlChecklistList() { return &m_checklists; }
    bool pnlSections() const { return m_sectionsShown; }
    RecordListModel<DrillEntry>* pnlSectionsList() { return &m_sections; }
    bool pnlSubsections() const { return m_subsectionsShown; }
    RecordListModel<DrillEntry>* pnlSubsectionsList() { return &m_subsections; }
    bool pnlQuestions() const { return m_questionsShown; }
    RecordListModel<DrillEntry>* pnlQuestionsList() { return &m_questions; }
    bool pnlNoQuestions() const { return m_noQuestions; }
    bool pnlQuestionOption() const { return m_optionsShown; }
    RecordListModel<DrillEntry>* pnlQuestionOptionList() { return &m_options; }
    bool pnlText() const { return m_input == Input::Text; }
    bool pnlNumber() const { return m_input == Input::Number; }
    bool pnlDate() const { return m_input == Input::Date; }
    QString txtStartDate() const { return m_startDate; }
    QString txtEndDate() const { return m_endDate; }
    bool pnlResults() const { return m_resultsShown; }
    AnalyticsResultModel* pnlResultsList() { return &m_results; }
    bool pnlNoResults() const { return m_noResults; }
    bool pnlBreadCrumb() const { return m_breadcrumbShown; }
    QString txtBreadcrumbChecklist() const { return m_crumbs[0]; }
    QString txtBreadcrumbSection() const { return m_crumbs[1]; }
    QString txtBreadcrumbSubsection() const { return m_crumbs[2]; }
    QString txtBreadcrumbQuestion() const { return m_crumbs[3]; }
    QString txtHeaderLeft() const { return m_headers[0]; }
    QString txtHeaderMiddle() const { return m_headers[1]; }
    QString txtHeaderRight() const { return m_headers[2]; }
    bool btnFilter() const { return m_filterShown; }
    QColor filterColor() const;

    const QList<Section>& sectionList() const { return m_sectionRecords; }
    const QList<Question>& questionList() const { return m_questionRecords; }
    const QuestionOptions& optionList() const { return m_optionRecords; }
    const QList<Subsection>& subsectionList() const { return m_subsectionRecords; }

Q_SIGNALS:
    void changed();
    void inputsChanged();

private:
    enum class Input { None, Text, Number, Date };

    void Reset();
    void FillSections();
    void ChooseSection(const Section& section);
    void ChooseSubsection(const Subsection& subsection);
    void FillQuestions();
    void FillAnswerChoices();
    void ChooseAnswer(const QString& answer);
    void BackFromPivot();
    void SetHeaders();
    void ColourMenu();
    void ShowResultsPanel();
    void ShowResults(); // with the question in table and pivot mode, without in filtered mode
    void closeAnalytics();

    RecordListModel<DrillEntry> m_menu;
    RecordListModel<DrillEntry> m_checklists;
    RecordListModel<DrillEntry> m_sections;
    RecordListModel<DrillEntry> m_subsections;
    RecordListModel<DrillEntry> m_questions;
    RecordListModel<DrillEntry> m_options;
    AnalyticsResultModel m_results;
    QList<Section> m_sectionRecords;
    QList<Subsection> m_subsectionRecords;
    QList<Question> m_questionRecords;
    QuestionOptions m_optionRecords;
    bool m_sectionsShown = false;
    bool m_subsectionsShown = false;
    bool m_questionsShown = false;
    bool m_noQuestions = false;
    bool m_optionsShown = false;
    Input m_input = Input::None;
    QString m_startDate;
    QString m_endDate;
    bool m_resultsShown = false;
    bool m_noResults = false;
    bool m_breadcrumbShown = false;
    bool m_filterShown = true;
    QString m_crumbs[4];
    QString m_headers[3];
    quint64 m_resultsGeneration = 0;
    // The criterion of the rows last received, and those rows: a refresh of the same criterion
    // that fails shows them again.
    std::optional<std::pair<AnalyticsType, AnalyticsRequest>> m_rowsFor;
    QList<AnalyticsResult> m_lastRows;
};

} // namespace kelvaro
