#include "AnalyticsCsv.h"

#include "service/FileDownload.h"
#include "storage/AdapterFs.h"

namespace kelvaro {

namespace {

QString isoDay(const DateTimeOffset& d) {
    if (d.isNoDate()) return QString();
    return QDate(d.year(), d.month(), d.day()).toString(Qt::ISODate);
}

} // namespace

QString AnalyticsCsv::Field(const QString& value) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (const QChar c : value)
        quote = quote || special.contains(c);
    if (!quote) return value;
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray AnalyticsCsv::Text(const AnalyticsResultModel& rows, const QStringList& headers) {
    QString out;
    const auto line = [&out](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i) out += QLatin1Char(',');
            out += Field(fields[i]);
        }
        out += QStringLiteral("\r\n");
    };
    QStringList shownHeaders;
    for (const QString& h : headers)
        if (!h.isEmpty()) shownHeaders.append(h);
    line(shownHeaders);
    const auto mode = AnalyticsType(rows.mode());
    const QString slash = QStringLiteral(" / ");
    for (int i = 0; i < rows.count(); ++i) {
        const AnalyticsResult& r = rows.at(i);
        if (mode == AnalyticsType::Pivot) {
            line({rows.answerText(i), QString::number(r.Count)});
            continue;
        }
        const QString siteJob = r.SiteName + slash + (r.Job ? r.Job->Reference : QString());
        const QString dates =
            r.Job ? isoDay(r.Job->ExpectedStartDate) + slash + isoDay(r.Job->LastUpdated) : QString();
        if (mode == AnalyticsType::Table)
            line({siteJob, dates, rows.answerText(i)});
        else
            line({siteJob, dates});
    }
    return out.toUtf8();
}

QString AnalyticsCsv::FileName(const QString& checklist, const QString& question, QDate day) {
    return FileDownload::SafeFileName(checklist + QStringLiteral(" - ") + question + QStringLiteral(" - ") +
                                      day.toString(Qt::ISODate) + QStringLiteral(".csv"));
}

QString AnalyticsCsv::Folder() {
    return AdapterFs::DataPath() + QStringLiteral("/Reports");
}

} // namespace kelvaro
