#pragma once

#include "records/Jobs.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QUuid>

namespace kelvaro {

class Culture;

// The row of one job in the jobs list: what each of its controls shows. The list view reuses
// delegates for other jobs, so every fill says what every control shows.
struct JobEntry {
    // Material icon names by ligature.
    inline static const QString NotStartedIcon = QStringLiteral("remove_circle");
    inline static const QString InProgressIcon = QStringLiteral("info");
    inline static const QString SignedOffIcon = QStringLiteral("check_circle");

    // Settings of the entry template.
    QString criticalColor = QStringLiteral("FFFFFFFF");
    QString highColor = QStringLiteral("ED5565FF");
    QString mediumColor = QStringLiteral("F7AC59FF");
    QString defaultColor = QStringLiteral("FFFFFFFF");
    QString jobListItemNamePrefix = QStringLiteral("pnlJob-");

    struct Content {
        QString name;        // the entry object's name
        QString imgPriority; // the stripe's colour, RRGGBBAA
        QString txtRef;
        QString txtSiteName;
        QString txtChecklist;
        QString txtJobStatus;
        QString txtAdHoc;
        QString txtOperator;
        QString txtExpectedCompletionDate;
        bool pnlDateGroup = false;
        QString txtDateGroup;
        bool Icon = false;
        QString iconName;
        QString iconColor;
        bool IconReview = false;
        bool IconJobClosed = false;
        bool icoPerc = false;
        QString txtPerc;
    };

    // FirstJobs: the jobs that begin a new start day.
    Content SetJobContent(const Job& job, const QSet<QUuid>& FirstJobs, const Culture& culture,
                          QDate today) const;

    static QString StatusText(const Job& job);
    // "Start: " and the planned start in the culture's date form, then a line with the first
    // operator's name; either part may be absent.
    static QString StartText(const Job& job, const Culture& culture);
    // The first checklist's name, "" when there is none.
    static QString FirstChecklist(const Job& job);
    // The first operator's first and last name, "" when the job has none.
    static QString FirstOperatorName(const Job& job);
};

} // namespace kelvaro
