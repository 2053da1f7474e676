#pragma once

#include "records/Records.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kelvaro {

// How answer codes read wherever an answer is shown (analytics, alerts), the fixed answer sets of
// the coded question types, and the date labels analytics shows and reads back.
struct AnswerLabels {
    // The fixed sets, each option with a new random Id: Boolean T/F, RAG R/A/G, Rating 1 to 5.
    static QuestionOptions BooleanOptions();
    static QuestionOptions RagOptions();
    static QuestionOptions RatingOptions();
    // The answer set a pivot of this question counts: the fixed set of its type, or an option
    // question's own options by number (each AnswerText its Id text); empty for other types.
    static QuestionOptions PivotOptions(const Question& question);
    // The options a filtered answer is picked from, in the order shown.
    static QuestionOptions ChoiceOptions(const Question& question);

    // The label of an answer to a question of this type; `question` gives an option question's
    // options. A date answer that does not read as a date is "N/A".
    static QString FormartAnswer(QuestionTypeId type, const QString& answer, const Question* question = nullptr);
    // The type a question type name stands for ("Boolean", "RAG" …, or its number); none for a
    // name no type has.
    static std::optional<QuestionTypeId> TypeNamed(const QString& name);
    // The label of an answer whose question comes only as its type's name, as an alert's does:
    // the coded types read as their labels; an option's answer, which carries the option's own
    // text, and the answer to a type not known stay as given.
    static QString AnswerOfTypeNamed(const QString& typeName, const QString& answer);

    // A date in the culture's one date form, and a label read back.
    static QString DateLabel(QDate date);
    static QDate FromDateLabel(const QString& label);
    // The calendar date of a service date in its own offset, as a label; "" for no date.
    static QString DateLabel(const DateTimeOffset& date);

    // The part of the bar a pivot row fills: count over total, capped at 1, 0 for no total.
    static float BarFill(qint64 count, qint64 total);

    // The Id text of the first option whose Text is `text`; null when none has it.
    static QString OptionIdByText(const Question& question, const QString& text);
};

} // namespace kelvaro
