/*
 * Turns one checklist alert into the texts and the colour that a list row and the details panel
 * show. The functions are static and keep no state: they take the alert or its priority and build
 * the value anew at each call. The role table pairs role names with getters, and these use the
 * same functions as the details, so both read alike.
 */
#include "AlertEntry.h"

#include "display/AnswerLabels.h"
#include "display/Culture.h"
#include "display/Priority.h"
#include "display/UiHelper.h"
#include "records/Jobs.h"

namespace kelvaro {

namespace {

// No path returns null, so the caller dereferences without a test. A missing priority and an
// unlisted code both end at the white string.
const QString* priorityColourText(std::optional<qint32> priorityId) {
    if (!priorityId) return &AlertEntry::NoPriorityColour;
    switch (JobPriorityID(*priorityId)) {
    case JobPriorityID::Critical:
        return &AlertEntry::CriticalColour;
    case JobPriorityID::High:
        return &AlertEntry::HighColour;
    case JobPriorityID::Medium:
        return &AlertEntry::MediumColour;
    case JobPriorityID::Low:
        return &AlertEntry::LowColour;
    default:
        return &AlertEntry::NoPriorityColour;
    }
}

} // namespace

QColor AlertEntry::PriorityColour(std::optional<qint32> priorityId) {
    return UiHelper::ColorFromHexString(*priorityColourText(priorityId));
}

QString AlertEntry::PriorityText(std::optional<qint32> priorityId) {
    return PriorityName(priorityId);
}

QString AlertEntry::AnswerText(const ChecklistException& alert) {
    return AnswerLabels::AnswerOfTypeNamed(alert.QuestionType, alert.Answer);
}

QString AlertEntry::LogDate(const ChecklistException& alert, const Culture& culture) {
    return culture.dateTime(alert.LogDate);
}

QString AlertEntry::LogLine(const ChecklistException& alert, const Culture& culture) {
    return alert.LogType + QStringLiteral(" - ") + LogDate(alert, culture);
}

QList<std::pair<QByteArray, AlertEntry::Getter>> AlertEntry::Roles() {
    // The culture is fetched when the date is read, not when the table is built, so the getter
    // holds on to no culture.
    return {{"imgPriority", [](const ChecklistException& a) { return PriorityColour(a.PriorityID); }},
            {"txtPriority", [](const ChecklistException& a) { return PriorityText(a.PriorityID); }},
            {"txtSiteName", [](const ChecklistException& a) { return a.SiteName; }},
            {"txtChecklistName", [](const ChecklistException& a) { return a.ChecklistName; }},
            {"txtQuestion", [](const ChecklistException& a) { return a.Question; }},
            {"txtAnswer", [](const ChecklistException& a) { return AnswerText(a); }},
            {"txtLogDate", [](const ChecklistException& a) { return LogDate(a, Culture::current()); }},
            {"txtOperator", [](const ChecklistException& a) { return a.Operator; }}};
}

} // namespace kelvaro
