/*
 * Turns answer codes into the text a screen shows, and builds the option lists that answers are
 * picked from or counted by. The question's type decides the path: coded types have their sets and
 * labels written here, while an option question brings its own options and is answered by an
 * option's Id text. TypeNamed leads a caller that holds only a type name to the same labels. Dates
 * go through Culture::current(), so a label should be read back under the culture that wrote it.
 */
#include "AnswerLabels.h"

#include "Culture.h"

#include "records/Guid.h"

#include <QLocale>
#include <QUuid>

#include <algorithm>

namespace kelvaro {

namespace {

// Pairs the two lists by position; numbers needs an entry for each code, as the iterator is not
// checked against the end. Ids are random, so options from two calls match by AnswerText and not
// by Id.
QuestionOptions fixedSet(std::initializer_list<std::pair<const char*, const char*>> codes,
                         std::initializer_list<int> numbers) {
    QuestionOptions set;
    auto no = numbers.begin();
    for (const auto& [code, name] : codes) {
        QuestionOption o;
        o.Id = QUuid::createUuid();
        o.Text = QString::fromLatin1(code);
        o.AnswerText = o.Text;
        o.ActionText = QString::fromLatin1(name);
        o.No = *no++;
        set.append(o);
    }
    return set;
}

// Sorts a copy, so the question keeps its own order. Options that compare equal stay in the order
// they came, and a question without options gives an empty list.
QuestionOptions sortedOptions(const Question& question) {
    QuestionOptions options = question.QuestionOptions.value_or(QuestionOptions{});
    std::stable_sort(options.begin(), options.end(), QuestionOptionNoComparer());
    return options;
}

} // namespace

QuestionOptions AnswerLabels::BooleanOptions() {
    return fixedSet({{"T", "Yes"}, {"F", "No"}}, {1, 2});
}

QuestionOptions AnswerLabels::RagOptions() {
    return fixedSet({{"R", "Red"}, {"A", "Amber"}, {"G", "Green"}}, {3, 2, 1});
}

QuestionOptions AnswerLabels::RatingOptions() {
    return fixedSet({{"1", "One"}, {"2", "Two"}, {"3", "Three"}, {"4", "Four"}, {"5", "Five"}}, {1, 2, 3, 4, 5});
}

QuestionOptions AnswerLabels::ChoiceOptions(const Question& question) {
    switch (question.QuestionTypeId) {
    case QuestionTypeId::Boolean:
        return BooleanOptions();
    case QuestionTypeId::RAG:
        return RagOptions();
    case QuestionTypeId::Rating:
        return RatingOptions();
    case QuestionTypeId::Option:
        return sortedOptions(question);
    default:
        return {};
    }
}

QuestionOptions AnswerLabels::PivotOptions(const Question& question) {
    QuestionOptions set = ChoiceOptions(question);
    // FormartAnswer finds an option by its Id text, so the counted value must be that text too;
    // the coded sets already carry their code in AnswerText.
    if (question.QuestionTypeId == QuestionTypeId::Option)
        for (QuestionOption& o : set)
            o.AnswerText = guidText(o.Id);
    return set;
}

QString AnswerLabels::FormartAnswer(QuestionTypeId type, const QString& answer, const Question* question) {
    static const QString NA = QStringLiteral("N/A");
    // Matching is exact and case-sensitive: "T" finds "Yes", while "t" runs through the table to
    // "N/A".
    const auto pick = [&](std::initializer_list<std::pair<const char*, const char*>> table) {
        for (const auto& [code, label] : table)
            if (answer == QLatin1String(code)) return QString::fromLatin1(label);
        return NA;
    };
    switch (type) {
    case QuestionTypeId::Boolean:
        return pick({{"T", "Yes"}, {"F", "No"}});
    case QuestionTypeId::RAG:
        // These labels differ from the ActionText in RagOptions: "R" is "Poor" here and "Red"
        // there.
        return pick({{"R", "Poor"}, {"A", "Fair"}, {"G", "Good"}});
    case QuestionTypeId::Rating:
        return pick({{"1", "Terrible"}, {"2", "Bad"}, {"3", "Okay"}, {"4", "Good"}, {"5", "Great"}});
    case QuestionTypeId::Option:
        if (question && question->QuestionOptions)
            for (const QuestionOption& o : *question->QuestionOptions)
                if (guidText(o.Id) == answer) return o.Text;
        return NA;
    case QuestionTypeId::Date: {
        if (answer.isEmpty() || answer == QLatin1String("N") || answer == NA) return NA;
        const QString trimmed = answer.trimmed();
        const QLocale& locale = Culture::current().locale();
        // The readings are tried in turn: the pattern DateLabel writes, the locale's own short
        // form, then ISO. The ISO try takes ten characters, so "2024-03-05T08:30" loses its time
        // and reads as 2024-03-05.
        QDate date = locale.toDate(trimmed, Culture::current().shortDatePattern());
        if (!date.isValid()) date = locale.toDate(trimmed, QLocale::ShortFormat);
        if (!date.isValid()) date = QDate::fromString(trimmed.left(10), Qt::ISODate);
        return date.isValid() ? DateLabel(date) : NA;
    }
    default:
        return answer;
    }
}

std::optional<QuestionTypeId> AnswerLabels::TypeNamed(const QString& name) {
    static const std::pair<const char*, QuestionTypeId> names[] = {
        {"Boolean", QuestionTypeId::Boolean},   {"Character", QuestionTypeId::Character},
        {"Number", QuestionTypeId::Number},     {"RAG", QuestionTypeId::RAG},
        {"Option", QuestionTypeId::Option},     {"Photo", QuestionTypeId::Photo},
        {"Barcode", QuestionTypeId::Barcode},   {"Rating", QuestionTypeId::Rating},
        {"Unit", QuestionTypeId::Unit},         {"Date", QuestionTypeId::Date},
        {"Signature", QuestionTypeId::Signature}, {"CalculatedNumber", QuestionTypeId::CalculatedNumber}};
    const QString trimmed = name.trimmed();
    for (const auto& [text, type] : names)
        if (trimmed.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return type;
    // toInt gives 0 for a text that is no number; without this flag such a text would match a type
    // whose value is 0.
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    for (const auto& entry : names)
        if (isNumber && int(entry.second) == number) return entry.second;
    return std::nullopt;
}

QString AnswerLabels::AnswerOfTypeNamed(const QString& typeName, const QString& answer) {
    const std::optional<QuestionTypeId> type = TypeNamed(typeName);
    // FormartAnswer gets no question here and could only answer "N/A" for an option, so an
    // option's text is returned before that call.
    if (!type || *type == QuestionTypeId::Option) return answer;
    return FormartAnswer(*type, answer);
}

QString AnswerLabels::DateLabel(QDate date) {
    return Culture::current().date(date);
}

QDate AnswerLabels::FromDateLabel(const QString& label) {
    return Culture::current().readShortDate(label);
}

QString AnswerLabels::DateLabel(const DateTimeOffset& date) {
    if (date.isNoDate()) return QStringLiteral("");
    return DateLabel(QDate(date.year(), date.month(), date.day()));
}

float AnswerLabels::BarFill(qint64 count, qint64 total) {
    // Keeps a zero total out of the division. 3 of 4 gives 0.75; 5 of 4 would give 1.25 and is
    // capped at 1.
    if (total <= 0 || count <= 0) return 0.0f;
    return std::min(1.0f, float(count) / float(total));
}

QString AnswerLabels::OptionIdByText(const Question& question, const QString& text) {
    if (question.QuestionOptions)
        for (const QuestionOption& o : *question.QuestionOptions)
            if (o.Text == text) return guidText(o.Id);
    return QString();
}

} // namespace kelvaro
