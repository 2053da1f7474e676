// The analytics screen: opening, the modes, the drill-down to a question and answer, back.
#include "AnalyticsForm.h"

#include "display/AnswerLabels.h"

#include "records/Guid.h"

#include "display/UiHelper.h"
#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <algorithm>

namespace kelvaro {

namespace {

// The menu and the five drill-down lists share these roles, so an entry leaves the fields its list
// does not use empty, and stars at 0.
QList<std::pair<QByteArray, RecordListModel<DrillEntry>::Getter>> entryRoles() {
    return {{"name", [](const DrillEntry& e) { return e.name; }},
            {"text", [](const DrillEntry& e) { return e.text; }},
            {"detail", [](const DrillEntry& e) { return e.detail; }},
            {"no", [](const DrillEntry& e) { return e.no; }},
            {"icon", [](const DrillEntry& e) { return e.icon; }},
            {"iconColor", [](const DrillEntry& e) { return UiHelper::ShownColor(e.iconColor); }},
            {"stars", [](const DrillEntry& e) { return e.stars; }}};
}


// Decides which questions a mode offers. Pivot takes only the four types listed; the other modes
// take type codes 1 to 10 except Photo and Unit, so a code such as 0 or 11 is dropped.
bool keptIn(AnalyticsType mode, QuestionTypeId type) {
    using T = QuestionTypeId;
    if (mode == AnalyticsType::Pivot)
        return type == T::Boolean || type == T::RAG || type == T::Option || type == T::Rating;
    const int code = int(type);
    return code >= 1 && code <= 10 && type != T::Photo && type != T::Unit;
}

} // namespace

AnalyticsForm::AnalyticsForm(QObject* parent)
    : SceneForm(parent), m_menu(entryRoles(), this), m_checklists(entryRoles(), this),
      m_sections(entryRoles(), this), m_subsections(entryRoles(), this), m_questions(entryRoles(), this),
      m_options(entryRoles(), this), m_results(this) {
    // Only the menu gets its rows here. The checklists need the shell's Sync and are loaded once
    // the screen is opened.
    ColourMenu();
    SetHeaders();
}

void AnalyticsForm::Opened() {
    Shell& sh = shell();
    ManagerForm& manager = sh.managerForm();
    manager.HideNav();
    Globals& g = sh.globals;
    // Read while the scene that led here is still to be found in the globals; closeAnalytics goes
    // back to it. An empty scene name falls back to Home.
    g.AnalyticsReturnScene = g.currentScene.isEmpty() ? scene::Home : g.currentScene;
    g.filterListType = FilterListType::Normal;
    g.ResetAllDatesMarker(Globals::Today());
    // The job detail and the filter screen open on top and show the navigation panel when they
    // close; analytics keeps it hidden and recolours its filter button (the filter may have changed).
    connect(&sh.scenes(), &SceneManager::scenesChanged, this, [this] {
        // The signal comes for changes among other scenes too, so the navigation panel is left
        // alone unless analytics is on top.
        if (shell().scenes().Top() != scene::Analytics) return;
        shell().managerForm().HideNav();
        shell().managerForm().SetFilterButton();
        Q_EMIT changed();
    });
    analyticsType = AnalyticsType::Table;
    SetHeaders();
    ColourMenu();
    manager.SetFilterButton();
    Q_EMIT changed();
    // Not awaited: Opened returns while the load is still on its way, and the checklist rows
    // appear when it ends.
    FillChecklists();
}

QColor AnalyticsForm::filterColor() const {
    // Without a shell there is no manager to ask, and the result is an invalid QColor.
    return hasShell() ? shell().managerForm().filterButtonColor() : QColor();
}

QCoro::Task<> AnalyticsForm::FillChecklists() {
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    co_await sync.LoadEvaluations();
    // The form may have changed or gone during the wait, so the guard is tested before any member
    // is used again.
    if (!guard) co_return;
    // Missing evaluations count as an empty list. The rows below are made in the order of
    // evalList, which lets OnChecklistClick use a row number as an index into it.
    evalList = sync.lookups.evaluations.value_or(QList<Evaluation>{});
    QList<DrillEntry> entries;
    for (const Evaluation& e : std::as_const(evalList))
        entries.append({e.Name, e.Name, e.Description, {}, {}, {}, 0});
    m_checklists.setRows(entries);
}

// The three arrays run in parallel, and their index is compared with the AnalyticsType value, so a
// new mode needs an entry in each at the matching place. All rows are rebuilt, which moves the
// selected colour from the old mode to the new one.
void AnalyticsForm::ColourMenu() {
    static const char* names[] = {"btnTable", "btnFiltered", "btnPivot"};
    static const char* texts[] = {"Table", "Filtered", "Pivot"};
    static const char* icons[] = {"table_rows", "filter_alt", "bar_chart"};
    QList<DrillEntry> entries;
    for (int i = 0; i < 3; ++i)
        entries.append({QString::fromLatin1(names[i]), QString::fromLatin1(texts[i]), {}, {},
                        QString::fromLatin1(icons[i]),
                        i == int(analyticsType) ? MenuSelectedColour : MenuPlainColour, 0});
    m_menu.setRows(entries);
}

void AnalyticsForm::SetMode(AnalyticsType mode) {
    // The value may come from a cast, so anything outside 0 to 2 is ignored.
    if (int(mode) < 0 || int(mode) > 2) return;
    SceneManager& scenes = shell().scenes();
    for (const QString& id : {scene::Checklists, scene::PdfViewer, scene::Detail})
        if (scenes.IsOpen(id)) scenes.Close(id);
    // There is no test for the mode already being active: choosing it again also closes the scenes
    // above and starts the drill-down afresh.
    Reset();
    analyticsType = mode;
    SetHeaders();
    ColourMenu();
    Q_EMIT changed();
}

// Takes the drill-down back to the checklists: the default dates, no selection at any level, empty
// lists and hidden panels. The mode itself stays, and SetMode sets it afterwards.
void AnalyticsForm::Reset() {
    Shell& sh = shell();
    sh.globals.ResetAllDatesMarker(Globals::Today());
    sh.managerForm().SetFilterButton();
    m_filterShown = true;
    FromPivot = false;
    selectedAnswer.clear();
    selectedEval.reset();
    selectedQuestion.reset();
    selectedSection.reset();
    selectedSubsection.reset();
    ++m_resultsGeneration; // a download on its way belongs to the drill-down that was
    m_checklists.setRows({});
    m_sections.setRows({});
    m_subsections.setRows({});
    m_questions.setRows({});
    m_options.setRows({});
    m_results.clear();
    m_breadcrumbShown = m_sectionsShown = m_subsectionsShown = m_questionsShown = false;
    m_optionsShown = m_resultsShown = m_noResults = m_noQuestions = false;
    m_input = Input::None;
    // Must follow the clearing of the selections, since the crumbs are built from them; it also
    // emits changed for the panel flags set above.
    RefreshBreadcrumb();
    FillChecklists();
}

// ---- drill-down ----

void AnalyticsForm::OnChecklistClick(int row) {
    if (row < 0 || row >= evalList.size()) return;
    ChooseChecklist(evalList.at(row));
}

// The evaluation is taken by value because the coroutine goes on using it after a wait, during
// which evalList may be replaced.
QCoro::Task<> AnalyticsForm::ChooseChecklist(Evaluation eval) {
    BusyGuard guard(this);
    selectedEval = eval;
    RefreshBreadcrumb();
    ARequest.EvaluationID = guidText(eval.Id);
    Sync& sync = shell().sync();
    // After a failure Sync holds an empty evaluation, and the section panel shows empty.
    co_await sync.LoadEvaluation(eval.Id);
    // The answer is dropped if the selection was reset or another checklist was chosen during the
    // load. If A is clicked and then B, the load for A finds B's Id selected and stops here.
    if (!guard || !selectedEval || selectedEval->Id != eval.Id) co_return;
    m_sections.setRows({});
    FillSections();
    m_sectionsShown = true;
    Q_EMIT changed();
}

// Works on the evaluation that Sync holds, so the load must have ended before. With none held, the
// section list stays as the caller left it.
void AnalyticsForm::FillSections() {
    const std::optional<Evaluation>& held = shell().sync().evaluation;
    if (!held) return;
    m_breadcrumbShown = true;
    m_sectionRecords = held->Sections.value_or(Sections{});
    // The records themselves are sorted, not just the rows, so a clicked row finds its section by
    // the same index. Sections whose names compare equal keep their order.
    std::stable_sort(m_sectionRecords.begin(), m_sectionRecords.end(), [](const Section& a, const Section& b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });
    QList<DrillEntry> entries;
    for (const Section& s : std::as_const(m_sectionRecords))
        entries.append({s.Name, s.Name, {}, {}, {}, {}, 0});
    m_sections.setRows(entries);
}

void AnalyticsForm::OnSectionClick(int row) {
    if (row < 0 || row >= m_sectionRecords.size()) return;
    ChooseSection(m_sectionRecords.at(row));
}

void AnalyticsForm::ChooseSection(const Section& section) {
    selectedSection = section;
    RefreshBreadcrumb();
    m_subsectionRecords = section.Subsections.value_or(Subsections{});
    std::stable_sort(m_subsectionRecords.begin(), m_subsectionRecords.end(), SubsectionNoComparer());
    QList<DrillEntry> entries;
    for (const Subsection& s : std::as_const(m_subsectionRecords))
        entries.append({s.Name, s.Name, {}, QString::number(s.No), {}, {}, 0});
    m_subsections.setRows(entries);
    ARequest.SectionID = guidText(section.Id);
    // A lone subsection is chosen at once and its panel is not opened; ChooseSubsection then emits
    // changed. With no subsections at all, the empty panel opens.
    if (m_subsectionRecords.size() == 1) {
        ChooseSubsection(m_subsectionRecords.first());
        return;
    }
    m_subsectionsShown = true;
    Q_EMIT changed();
}

void AnalyticsForm::OnSubsectionClick(int row) {
    if (row < 0 || row >= m_subsectionRecords.size()) return;
    ChooseSubsection(m_subsectionRecords.at(row));
}

void AnalyticsForm::ChooseSubsection(const Subsection& subsection) {
    // Must be set before FillQuestions, which reads the questions through it without a test.
    selectedSubsection = subsection;
    RefreshBreadcrumb();
    ARequest.SubsectionID = guidText(subsection.Id);
    m_questions.setRows({});
    FillQuestions();
    m_questionsShown = true;
    Q_EMIT changed();
}

void AnalyticsForm::FillQuestions() {
    Questions own = selectedSubsection->Questions.value_or(Questions{});
    // The filtered list is written back to the chosen subsection only. m_subsectionRecords keeps
    // all questions, so choosing the same subsection in another mode filters from the full set.
    own.removeIf([this](const Question& q) { return !keptIn(analyticsType, q.QuestionTypeId); });
    selectedSubsection->Questions = own;
    m_questionRecords = own;
    std::stable_sort(m_questionRecords.begin(), m_questionRecords.end(), QuestionNoComparer());
    // Also true when the subsection has questions but the mode keeps none of them.
    m_noQuestions = m_questionRecords.isEmpty();
    QList<DrillEntry> entries;
    for (const Question& q : std::as_const(m_questionRecords))
        entries.append({guidText(q.Id), q.Text, q.Summary, q.No, {}, {}, 0});
    m_questions.setRows(entries);
}

void AnalyticsForm::OnQuestionClick(int row) {
    if (row < 0 || row >= m_questionRecords.size()) return;
    const Question q = m_questionRecords.at(row);
    ARequest.QuestionID = guidText(q.Id);
    ARequest.QuestionTypeID = q.QuestionTypeId;
    selectedQuestion = q;
    RefreshBreadcrumb();
    // Table and Pivot need no answer and go straight to the results. Filtered first shows the
    // choices or an input for the answer.
    if (analyticsType != AnalyticsType::Filtered) {
        GetResultsList(q);
        return;
    }
    m_options.setRows({});
    FillAnswerChoices();
    m_optionsShown = true;
    Q_EMIT changed();
}

// Needs selectedQuestion to be set. Questions with a set of choices get rows to click; text,
// number and date questions get an input instead, named by m_input.
void AnalyticsForm::FillAnswerChoices() {
    const Question& q = *selectedQuestion;
    ARequest.QuestionTypeID = q.QuestionTypeId;
    m_input = Input::None;
    m_optionRecords = AnswerLabels::ChoiceOptions(q);
    QList<DrillEntry> entries;
    for (const QuestionOption& o : std::as_const(m_optionRecords)) {
        // Starts with the option's own text and number, which is all that types outside the cases
        // below show.
        DrillEntry e{guidText(o.Id), o.Text, {}, QString::number(o.No), {}, {}, 0};
        switch (q.QuestionTypeId) {
        case QuestionTypeId::Boolean:
            e.text = AnswerLabels::FormartAnswer(q.QuestionTypeId, o.AnswerText);
            // Goes by the option's number: 1 gets the tick, 2 the cross and any other the block
            // sign, each with its own colour.
            e.icon = o.No == 1 ? QStringLiteral("check") : o.No == 2 ? QStringLiteral("close") : QStringLiteral("block");
            e.iconColor = o.No == 1   ? QStringLiteral("3F9D2FFF")
                          : o.No == 2 ? QStringLiteral("F93324FF")
                                      : QStringLiteral("0000008A");
            break;
        case QuestionTypeId::RAG:
            e.text = AnswerLabels::FormartAnswer(q.QuestionTypeId, o.AnswerText);
            // Numbers 1 to 3 share one icon and differ only by colour; any other number gets the
            // block sign.
            e.icon = o.No >= 1 && o.No <= 3 ? QStringLiteral("brightness_1") : QStringLiteral("block");
            e.iconColor = o.No == 1   ? QStringLiteral("3F9D2FFF")
                          : o.No == 2 ? QStringLiteral("FBC02DFF")
                          : o.No == 3 ? QStringLiteral("F93324FF")
                                      : QStringLiteral("0000008A");
            break;
        case QuestionTypeId::Rating:
            e.text = AnswerLabels::FormartAnswer(q.QuestionTypeId, o.AnswerText);
            // Holds the stars between 0 and 5, so a number of 7 would show five.
            e.stars = std::clamp(o.No, 0, 5);
            break;
        default:
            break;
        }
        entries.append(e);
    }
    m_options.setRows(entries);
    switch (q.QuestionTypeId) {
    case QuestionTypeId::Character:
    case QuestionTypeId::Barcode:
        m_input = Input::Text;
        break;
    case QuestionTypeId::Number:
        m_input = Input::Number;
        break;
    case QuestionTypeId::Date:
        m_input = Input::Date;
        // Both ends start as today, so a search has a valid range even if no date is picked.
        SetDates(QDate::currentDate(), QDate::currentDate());
        break;
    default:
        break;
    }
}

void AnalyticsForm::OnOptionClick(int row) {
    // The question is tested too, because stepping back clears it while the option rows stay in
    // place behind the hidden panel.
    if (row < 0 || row >= m_optionRecords.size() || !selectedQuestion) return;
    const QuestionOption& o = m_optionRecords.at(row);
    // An option question answers with the option's Id, the fixed sets with their code.
    ChooseAnswer(selectedQuestion->QuestionTypeId == QuestionTypeId::Option ? guidText(o.Id) : o.AnswerText);
}

// Keeps the answer in two forms: the raw value goes into the request, the readable one into
// selectedAnswer for the breadcrumb. Needs selectedQuestion to be set.
void AnalyticsForm::ChooseAnswer(const QString& answer) {
    ARequest.Answer = answer;
    selectedAnswer = AnswerLabels::FormartAnswer(selectedQuestion->QuestionTypeId, answer, &*selectedQuestion);
    RefreshBreadcrumb();
    GetResultsList(std::nullopt);
}

// The form keeps the dates as label texts, not as QDate, and the search parses them back with
// FromDateLabel. A label must therefore come from DateLabel.
void AnalyticsForm::SetDates(QDate start, QDate end) {
    m_startDate = AnswerLabels::DateLabel(start);
    m_endDate = AnswerLabels::DateLabel(end);
    Q_EMIT inputsChanged();
}

void AnalyticsForm::onStartDateClick() {
    // The picker answers later, when the form may already be destroyed; the QPointer is then null
    // and the date is dropped.
    QPointer<AnalyticsForm> self(this);
    shell().kit.DatePicker(
        QDate::currentDate(),
        [self](QDate d) {
            if (!self) return;
            self->m_startDate = AnswerLabels::DateLabel(d);
            Q_EMIT self->inputsChanged();
        },
        QStringLiteral("444A5AFF"));
}

void AnalyticsForm::onEndDateClick() {
    QPointer<AnalyticsForm> self(this);
    shell().kit.DatePicker(
        QDate::currentDate(),
        [self](QDate d) {
            if (!self) return;
            // Changes only the end label; the start keeps its value.
            self->m_endDate = AnswerLabels::DateLabel(d);
            Q_EMIT self->inputsChanged();
        },
        QStringLiteral("444A5AFF"));
}

// Moves the typed input into the request and words it for the breadcrumb. The question type in the
// request, set when the question was clicked, decides which input is read.
void AnalyticsForm::OnClickSearch() {
    const Culture& culture = Culture::current();
    switch (ARequest.QuestionTypeID) {
    case QuestionTypeId::Character:
    case QuestionTypeId::Barcode:
        ARequest.Answer = txtChar;
        selectedAnswer = ARequest.Answer;
        break;
    case QuestionTypeId::Number:
        ARequest.Answer = txtNumber;
        // Index 2 means greater, 1 less and any other equal. With index 2 and 10 typed, the
        // request gets the answer 10 with GreaterThan, while the breadcrumb shows " > 10".
        if (ddlNumberRange == 2) {
            ARequest.NumberRange = AnalyticsNumberRange::GreaterThan;
            selectedAnswer = QStringLiteral(" > ") + txtNumber;
        } else if (ddlNumberRange == 1) {
            ARequest.NumberRange = AnalyticsNumberRange::LessThan;
            selectedAnswer = QStringLiteral(" < ") + txtNumber;
        } else {
            ARequest.NumberRange = AnalyticsNumberRange::Equals;
            selectedAnswer = txtNumber;
        }
        break;
    case QuestionTypeId::Date:
        ARequest.Answer = m_startDate + QStringLiteral(" - ") + m_endDate;
        // The bounds travel apart from the answer, in the culture's "d" date format; the answer
        // holds the two labels as shown.
        ARequest.DateFrom = culture.format(AnswerLabels::FromDateLabel(m_startDate), u"d");
        ARequest.DateTo = culture.format(AnswerLabels::FromDateLabel(m_endDate), u"d");
        selectedAnswer = ARequest.Answer;
        break;
    default:
        selectedAnswer = ARequest.Answer;
        break;
    }
    // Comes after the switch because the crumbs read the selectedAnswer set there.
    RefreshBreadcrumb();
    ShowResultsPanel();
    GetResultsList(std::nullopt);
}

void AnalyticsForm::AnswerSelected() {
    // Unlike OnClickSearch, this leaves selectedAnswer and the number range alone, so the
    // breadcrumb repeats the answer last worded.
    ShowResultsPanel();
    RefreshBreadcrumb();
    switch (ARequest.QuestionTypeID) {
    case QuestionTypeId::Character:
    case QuestionTypeId::Barcode:
        ARequest.Answer = txtChar;
        break;
    case QuestionTypeId::Number:
        ARequest.Answer = txtNumber;
        break;
    case QuestionTypeId::Date:
        // Sent in the filter's own date form.
        ARequest.DateFrom = Culture::current().format(AnswerLabels::FromDateLabel(m_startDate), u"d");
        ARequest.DateTo = Culture::current().format(AnswerLabels::FromDateLabel(m_endDate), u"d");
        break;
    default:
        break;
    }
    GetResultsList(std::nullopt);
}

// ---- breadcrumb ----

void AnalyticsForm::RefreshBreadcrumb() {
    // Crumbs are cleared to a bare colon first, so levels below the current one lose the names of
    // an earlier path.
    for (QString& c : m_crumbs)
        c = QStringLiteral(":");
    const QString prefix = QStringLiteral(": ");
    const auto fill = [&](int levels) {
        if (levels > 0 && selectedEval) m_crumbs[0] = prefix + selectedEval->Name;
        if (levels > 1 && selectedSection) m_crumbs[1] = prefix + selectedSection->Name;
        if (levels > 2 && selectedSubsection) m_crumbs[2] = prefix + selectedSubsection->Name;
        if (levels > 3 && selectedQuestion) m_crumbs[3] = prefix + selectedQuestion->Summary;
    };
    if (selectedAnswer.isEmpty()) {
        // The deepest selection sets how many crumbs are filled: with a section but no subsection
        // or question it is 2, giving the checklist and the section.
        fill(selectedQuestion ? 4 : selectedSubsection ? 3 : selectedSection ? 2 : selectedEval ? 1 : 0);
    } else {
        fill(4);
        // An answer that came from a pivot row is formatted here; otherwise selectedAnswer is
        // already in its shown form.
        const QString answer =
            FromPivot && selectedQuestion
                ? AnswerLabels::FormartAnswer(selectedQuestion->QuestionTypeId, selectedAnswer, &*selectedQuestion)
                : selectedAnswer;
        // A question with the summary Size and the answer Large ends as : Size = "Large".
        m_crumbs[3] += QStringLiteral(" = \"") + answer + QLatin1Char('"');
    }
    Q_EMIT changed();
}

// ---- back and close ----

void AnalyticsForm::OnBackButton() {
    SceneManager& scenes = shell().scenes();
    // While the filter or the job detail is open, the button neither steps back nor closes
    // analytics.
    if (scenes.IsOpen(scene::Filter) || scenes.IsOpen(scene::Detail)) return;
    if (!StepBack()) closeAnalytics();
}

// Undoes one level per call, testing the panels from the deepest up, because the panels above stay
// marked as shown. False means that only the checklists are left, and OnBackButton then closes the
// screen.
bool AnalyticsForm::StepBack() {
    SceneManager& scenes = shell().scenes();
    // True here means the step is taken as handled, so the caller does not close analytics under
    // the open scene.
    if (scenes.IsOpen(scene::Filter) || scenes.IsOpen(scene::Detail)) return true;
    if (m_resultsShown) {
        // Results opened from a pivot row go back to the pivot, which BackFromPivot handles
        // entirely, so the breadcrumb refresh below is skipped.
        if (FromPivot) {
            BackFromPivot();
            return true;
        }
        selectedAnswer.clear();
        // Filtered returns to the answer choices, which still belong to the question; the other
        // modes return to the question list.
        if (analyticsType != AnalyticsType::Filtered) selectedQuestion.reset();
        // Marks a download still on its way as outdated, so it does not fill the results just
        // closed.
        ++m_resultsGeneration;
        m_resultsShown = false;
        m_results.clear();
    } else if (m_optionsShown) {
        selectedQuestion.reset();
        m_optionsShown = false;
        m_input = Input::None;
    } else if (m_questionsShown) {
        selectedSubsection.reset();
        m_questionsShown = false;
    } else if (m_subsectionsShown) {
        selectedSection.reset();
        m_subsectionsShown = false;
    } else if (m_sectionsShown) {
        m_sectionsShown = false;
        m_breadcrumbShown = false;
    } else {
        return false;
    }
    // Emits changed as well, which is how the panel flags changed above reach the view.
    RefreshBreadcrumb();
    return true;
}

void AnalyticsForm::OnClickCloseAnalytics() {
    closeAnalytics();
}

void AnalyticsForm::closeAnalytics() {
    Shell& sh = shell();
    SceneManager& scenes = sh.scenes();
    // Makes a second call harmless once the screen is closed.
    if (!scenes.IsOpen(scene::Analytics)) return;
    sh.managerForm().ShowNav();
    const QString back = sh.globals.AnalyticsReturnScene;
    scenes.OpenAlone(back.isEmpty() ? scene::Home : back);
    // Analytics is closed here only if opening the other scene has not already done so.
    if (scenes.IsOpen(scene::Analytics)) scenes.Close(scene::Analytics);
}

void AnalyticsForm::OnFilter() {
    // The manager's navigation is hidden on this screen, so the filter, menu and exit buttons
    // shown here pass their clicks on to it.
    shell().managerForm().OnFilter();
}

void AnalyticsForm::UpdateFilter() {
    ManagerForm& manager = shell().managerForm();
    manager.SetFilterButton();
    // The hiding is repeated because the filter screen shows the navigation panel when it closes.
    manager.HideNav();
    Q_EMIT changed();
    // Only results on screen depend on the filter at once; the earlier levels stay as they are.
    if (m_resultsShown) ShowResults();
}

void AnalyticsForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void AnalyticsForm::Exit() {
    shell().managerForm().Exit();
}

} // namespace kelvaro
