/*
 * Small text helpers for checking input and shaping names, each working on its argument alone. The
 * two that can fail for a reason worth telling return a Checked with an error text, the validators
 * return a plain bool, and the others return a text for whatever they are given. The patterns are
 * compiled on first use and then shared by later calls.
 */
#include "StringHelper.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace kelvaro {

namespace {

// Written out rather than left to the engine's \w, whose reach differs between engines and options:
// letters, decimal digits, combining marks and connector punctuation.
#define KELVARO_WORD_CHARS "\\p{L}\\p{Nd}\\p{M}\\p{Pc}"

const QRegularExpression& emailPattern() {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9][" KELVARO_WORD_CHARS ".\\-]*[a-zA-Z0-9]@[a-zA-Z0-9][" KELVARO_WORD_CHARS
                       ".\\-]*[a-zA-Z0-9]\\.[a-zA-Z][a-zA-Z.]*[a-zA-Z]")));
    return re;
}

const QRegularExpression& passwordPattern() {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9!#@$%&? \"]*")));
    return re;
}

#undef KELVARO_WORD_CHARS

} // namespace

Checked<DateTime> StringHelper::DateFromW3cString(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Checked<DateTime>::success(DateTime());
    const QStringList parts = trimmed.split(QLatin1Char('-'));
    int values[3] = {};
    bool ok = parts.size() == 3;
    // toInt overwrites ok on each pass, so the loop must stop at the first bad part or a later
    // good one would hide it. Parts are trimmed and need no padding: "2024-3-5" gives 2024, 3 and
    // 5.
    for (qsizetype i = 0; ok && i < 3; ++i)
        values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok)
        return Checked<DateTime>::failure(
            QStringLiteral("\"%1\" is not a date of the form yyyy-MM-dd").arg(text));
    const auto date = DateTime::fromParts(values[0], values[1], values[2]);
    if (!date)
        return Checked<DateTime>::failure(QStringLiteral("\"%1\" is not a date that exists").arg(text));
    return Checked<DateTime>::success(*date);
}

bool StringHelper::ValidateEmailRegex(const QString& email) {
    return emailPattern().match(email).hasMatch();
}

bool StringHelper::ValidatePasswordRegex(const QString& password) {
    return passwordPattern().match(password).hasMatch();
}

QString StringHelper::FirstWord(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("");
    // A text that begins with a space has its first space at 0 and gives "".
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

QString StringHelper::EscapeUri(const QString& text) {
    QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(text));
    // Percent-encoding leaves a dot alone, so it is replaced afterwards: "a b.c" becomes
    // "a%20b__c".
    return escaped.replace(QLatin1Char('.'), QLatin1String("__"));
}

QString StringHelper::Initials(const QString& name) {
    QString initials;
    // Skipping empty parts means a word has at least one character, which at(0) relies on. A
    // single word gives one letter.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        initials += word.at(0).toUpper();
        if (initials.size() == 2) break;
    }
    return initials;
}

Checked<QString> StringHelper::FirstCharToUpper(const QString& input) {
    if (input.isEmpty()) return Checked<QString>::failure(QStringLiteral("ARGH!"));
    // One code point, which may be a surrogate pair.
    const qsizetype firstLength = input.front().isHighSurrogate() && input.size() > 1 ? 2 : 1;
    const char32_t first = firstLength == 2 ? QChar::surrogateToUcs4(input[0], input[1]) : input[0].unicode();
    const char32_t upper[] = {QChar::toUpper(first)};
    return Checked<QString>::success(QString::fromUcs4(upper, 1) + input.sliced(firstLength));
}

} // namespace kelvaro
