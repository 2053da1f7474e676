/*
 * Turns downloaded analytics rows into the texts, bar fill and tap flag a list view asks for by
 * role. show() replaces the mode, question, job total and rows together, because the row texts are
 * worked out from all four on each request and not stored. data() is the view's way in and hands
 * the derived roles to answerText, share, fill and tappable.
 */
#include "AnalyticsResultModel.h"

#include "display/AnswerLabels.h"

#include <cmath>

namespace kelvaro {

AnalyticsResultModel::AnalyticsResultModel(QObject* parent) : RecordListModel<AnalyticsResult>({}, parent) {}

void AnalyticsResultModel::show(AnalyticsType mode, const Question& question, QList<AnalyticsResult> rows) {
    // Compared before m_mode is overwritten, so that shapeChanged goes out only when the mode
    // differs.
    const bool shape = mode != m_mode;
    m_mode = mode;
    m_question = question;
    m_total = 0;
    // Negative counts add nothing, as in share(). Counts 3, 1 and 0 total 4, which share() shows
    // as 75%, 25% and 0%; the other modes leave the total at 0.
    if (mode == AnalyticsType::Pivot)
        for (const AnalyticsResult& r : std::as_const(rows))
            m_total += std::max(0, r.Count);
    // Follows the summing because rows is moved from here, and follows the fields because a view
    // may call data() as soon as the rows change.
    setRows(std::move(rows));
    if (shape) Q_EMIT shapeChanged();
}

QString AnalyticsResultModel::answerText(int row) const {
    const AnalyticsResult& r = at(row);
    // An option question's pivot rows carry the option's text already.
    if (m_mode == AnalyticsType::Pivot && m_question.QuestionTypeId == QuestionTypeId::Option) return r.Answer;
    return AnswerLabels::FormartAnswer(m_question.QuestionTypeId, r.Answer, &m_question);
}

float AnalyticsResultModel::fill(int row) const {
    return AnswerLabels::BarFill(at(row).Count, m_total);
}

QString AnalyticsResultModel::share(int row) const {
    if (m_total <= 0) return QStringLiteral("0%");
    // 1 of 300 shows as 0.3%, 1 of 8 (12.5) as 13%. Cutting instead of rounding below 10 keeps
    // 9.96 from reading 10.0%.
    const double percent = 100.0 * std::max(0, at(row).Count) / double(m_total);
    // Whole per cents, with one decimal below 10 % so that small shares do not read as 0 %.
    if (percent > 0 && percent < 10) return QString::number(std::floor(percent * 10) / 10, 'f', 1) + u'%';
    return QString::number(qRound(percent)) + u'%';
}

bool AnalyticsResultModel::tappable(int row) const {
    const AnalyticsResult& r = at(row);
    // Table and filtered taps open the row's job, so a row without one does nothing.
    if (m_mode != AnalyticsType::Pivot) return r.Job.has_value();
    // An option row whose text matches no option has nothing to list.
    if (m_question.QuestionTypeId == QuestionTypeId::Option)
        return !AnswerLabels::OptionIdByText(m_question, r.Answer).isNull();
    return true;
}

QVariant AnalyticsResultModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int row = index.row();
    const AnalyticsResult& r = at(row);
    switch (role) {
    case SiteRole:
        return r.SiteName;
    case JobRole:
        return r.Job ? r.Job->Reference : QString();
    case AnswerRole:
        return answerText(row);
    case ExpectedStartRole:
        return r.Job ? AnswerLabels::DateLabel(r.Job->ExpectedStartDate) : QString();
    case LastUpdatedRole:
        return r.Job ? AnswerLabels::DateLabel(r.Job->LastUpdated) : QString();
    case CountRole:
        return QString::number(r.Count);
    case ShareRole:
        return share(row);
    case FillRole:
        return fill(row);
    case TappableRole:
        return tappable(row);
    default:
        return RecordListModel<AnalyticsResult>::data(index, role);
    }
}

QHash<int, QByteArray> AnalyticsResultModel::roleNames() const {
    return {{SiteRole, "txtSite"},
            {JobRole, "txtJob"},
            {AnswerRole, "txtAnswer"},
            {ExpectedStartRole, "txtExpectedStartDate"},
            {LastUpdatedRole, "txtLastUpdatedDate"},
            {CountRole, "txtCount"},
            {ShareRole, "txtShare"},
            {FillRole, "imgProgress"},
            {TappableRole, "tappable"}};
}

} // namespace kelvaro
