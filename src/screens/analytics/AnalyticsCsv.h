#pragma once

#include "AnalyticsResultModel.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace kelvaro {

// The result shown, as a CSV file to share: the mode's column headers, then one line a row as the
// list shows it, dates in ISO form, fields quoted as RFC 4180 says (CRLF line ends).
struct AnalyticsCsv {
    static QByteArray Text(const AnalyticsResultModel& rows, const QStringList& headers);
    // A field, quoted when it holds a comma, a double quote or a line break.
    static QString Field(const QString& value);
    // "<checklist> - <question> - <yyyy-MM-dd>.csv", fit to be a file name.
    static QString FileName(const QString& checklist, const QString& question, QDate day);
    // The report folder of the data directory.
    static QString Folder();
};

} // namespace kelvaro
