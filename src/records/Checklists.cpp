/*
 * Orders subsections and question options by their integer No, and questions by an outline number
 * parsed into four numeric parts and compared from left to right.
 */
#include "Checklists.h"

#include <QStringList>

#include <array>
#include <limits>

namespace kelvaro {

namespace {

// Compares instead of subtracting, because a qint64 difference can overflow or not fit the int
// result.
int compareNumbers(qint64 a, qint64 b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Up to four parts; a part that is not given is -1, so 1.2 comes before 1.2.0.
using Version = std::array<qint64, 4>;

// "," counts as "."; only two to four parts of decimal digits are a version.
std::optional<Version> parseVersion(const QString& text) {
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList parts = normalised.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    Version v{-1, -1, -1, -1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // Ten digits hold the largest qint32 and cannot overflow toLongLong; the range check below
        // then rejects values such as 9999999999.
        if (part.isEmpty() || part.size() > 10) return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        const qint64 n = part.toLongLong();
        if (n > std::numeric_limits<qint32>::max()) return std::nullopt;
        v[size_t(i)] = n;
    }
    return v;
}

} // namespace

int SubsectionNoComparer::Compare(const Subsection& a, const Subsection& b) const {
    return compareNumbers(a.No, b.No);
}

// Parts compare as numbers, so "1.10" comes after "1.9", which a text comparison would reverse.
// "1,2" becomes {1, 2, -1, -1} and sorts before "1.2.0", {1, 2, 0, -1}.
int QuestionNoComparer::Compare(const Question& a, const Question& b) const {
    const auto va = parseVersion(a.No);
    if (!va) return 0;
    const auto vb = parseVersion(b.No);
    if (!vb) return 0;
    for (size_t i = 0; i < va->size(); ++i)
        if (const int c = compareNumbers((*va)[i], (*vb)[i])) return c;
    return 0;
}

int QuestionOptionNoComparer::Compare(const QuestionOption& a, const QuestionOption& b) const {
    return compareNumbers(a.No, b.No);
}

} // namespace kelvaro
