/*
 * Builds CSV text from the analytics rows and gives the name and folder for its file. The text
 * grows line by line, from the criterion through the headers of the current mode to the rows, and
 * each field passes through the same quoting step. The order of a row's fields must match the
 * order of the headers, since nothing else ties the two together. Nothing is written to disk here.
 */
#include "AnalyticsCsv.h"

#include "service/FileDownload.h"
#include "storage/AdapterFs.h"

namespace kelvaro {

namespace {

QString csvIsoDay(const DateTimeOffset& d) {
    // The no-date marker becomes an empty field instead of a day that was never set.
    if (d.isNoDate()) return QString();
    return QDate(d.year(), d.month(), d.day()).toString(Qt::ISODate);
}

// What a spreadsheet reads as the start of a formula (or, tab and CR, hides one behind).
bool startsLikeAFormula(const QString& value) {
    static const QString leads = QStringLiteral("=+-@\t\r");
    return !value.isEmpty() && leads.contains(value.front());
}

} // namespace

QStringList AnalyticsCsv::Columns(AnalyticsType mode) {
    switch (mode) {
    case AnalyticsType::Table:
        return {QStringLiteral("Site"), QStringLiteral("Job"), QStringLiteral("Start"),
                QStringLiteral("Last updated"), QStringLiteral("Answer")};
    case AnalyticsType::Filtered:
        return {QStringLiteral("Site"), QStringLiteral("Job"), QStringLiteral("Start"),
                QStringLiteral("Last updated")};
    case AnalyticsType::Pivot:
        return {QStringLiteral("Answer"), QStringLiteral("Job Count")};
    }
    // Reached only by a mode value outside the three cases, which then has no headers.
    return {};
}

QString AnalyticsCsv::Field(const QString& value) {
    static const QString special = QStringLiteral(",\"\r\n");
    const bool formula = startsLikeAFormula(value);
    bool quote = formula;
    for (const QChar c : value)
        quote = quote || special.contains(c);
    if (!quote) return value;
    // The single quote goes in front first, then inner double quotes are doubled, then the outer
    // pair is added: =1+1 becomes "'=1+1" and 5" pipe becomes "5"" pipe".
    QString doubled = formula ? QLatin1Char('\'') + value : value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray AnalyticsCsv::Text(const AnalyticsResultModel& rows, const QString& criterion) {
    QString out;
    const auto line = [&out](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i) out += QLatin1Char(',');
            out += Field(fields[i]);
        }
        out += QStringLiteral("\r\n");
    };
    const auto mode = AnalyticsType(rows.mode());
    line({QStringLiteral("Criterion"), criterion});
    line(Columns(mode));
    for (int i = 0; i < rows.count(); ++i) {
        const AnalyticsResult& r = rows.at(i);
        if (mode == AnalyticsType::Pivot) {
            line({rows.answerText(i), QString::number(r.Count)});
            continue;
        }
        // A row without a job still gets its three job fields, left empty, so that in Table mode
        // the answer stays under the fifth header.
        QStringList fields{r.SiteName, r.Job ? r.Job->Reference : QString(),
                           r.Job ? csvIsoDay(r.Job->ExpectedStartDate) : QString(),
                           r.Job ? csvIsoDay(r.Job->LastUpdated) : QString()};
        if (mode == AnalyticsType::Table) fields.append(rows.answerText(i));
        line(fields);
    }
    return out.toUtf8();
}

QString AnalyticsCsv::FileName(const QString& checklist, const QString& question, QDate day) {
    // The whole name goes through SafeFileName, so characters typed into the checklist or question
    // text are covered too.
    return FileDownload::SafeFileName(checklist + QStringLiteral(" - ") + question + QStringLiteral(" - ") +
                                      day.toString(Qt::ISODate) + QStringLiteral(".csv"));
}

QString AnalyticsCsv::Folder() {
    return AdapterFs::DataPath() + QStringLiteral("/Reports");
}

} // namespace kelvaro
