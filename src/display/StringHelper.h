#pragma once

#include "Checked.h"

#include "records/DateTime.h"

#include <QString>

namespace kelvaro {

struct StringHelper {
    // "yyyy-MM-dd" (parts split on "-", read as integers) to that date; the empty text gives the
    // "no date" value. A part that is not an integer or a day that does not exist is an error.
    static Checked<DateTime> DateFromW3cString(const QString& text);

    // Local part and domain each begin and end with an ASCII letter or digit; a final top-level
    // part of at least two letters. Word characters in between are any Unicode letter, decimal
    // digit, combining mark or connector punctuation.
    static bool ValidateEmailRegex(const QString& email);
    // Only ASCII letters and digits, ! # @ $ % & ?, the space and the double quote; "" passes.
    static bool ValidatePasswordRegex(const QString& password);

    // The text up to the first space ("" for a null or empty text).
    static QString FirstWord(const QString& text);
    // Percent-encoded as URI data (unreserved characters kept), then each "." written as "__".
    static QString EscapeUri(const QString& text);
    // The first letters of the first two words, upper-cased, as a round badge shows a name:
    // "ada  lovelace" gives "AL", "" gives "".
    static QString Initials(const QString& name);
    // The first character upper-cased, the rest unchanged; an empty input is the error "ARGH!".
    static Checked<QString> FirstCharToUpper(const QString& input);
};

} // namespace kelvaro
