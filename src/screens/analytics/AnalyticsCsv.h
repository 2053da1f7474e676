#pragma once

#include "AnalyticsResultModel.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace kelvaro {

// The result shown, as a CSV file to share: a first line naming the criterion (the question and
// the answer asked for), the mode's columns (site, job and each date in one of their own), then
// one line a row as the list shows it, dates in ISO form, fields quoted as RFC 4180 says (CRLF
// line ends). Answers and names are typed by people in the field, so a field a spreadsheet would
// take for a formula is neutralised.
struct AnalyticsCsv {
    static QByteArray Text(const AnalyticsResultModel& rows, const QString& criterion);
    // The column headers of a mode.
    static QStringList Columns(AnalyticsType mode);
    // A field as written: one that starts like a formula (=, +, -, @, tab or carriage return) gets
    // a leading single quote and is quoted; any other is quoted when it holds a comma, a double
    // quote or a line break.
    static QString Field(const QString& value);
    // "<checklist> - <question> - <yyyy-MM-dd>.csv", fit to be a file name.
    static QString FileName(const QString& checklist, const QString& question, QDate day);
    // The report folder of the data directory.
    static QString Folder();
};

} // namespace kelvaro
