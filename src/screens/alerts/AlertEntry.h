#pragma once

#include "records/Checklists.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace kelvaro {

class Culture;

// One row of the alerts list: what each control of the row shows for its alert. The list view
// reuses rows for other alerts, so every role is read from the row's own record.
struct AlertEntry {
    // The priority bar by JobPriorityID, RRGGBBAA; white for none and for codes it does not know.
    inline static const QString CriticalColour = QStringLiteral("FF0000FF");
    inline static const QString HighColour = QStringLiteral("F9A51BFF");
    inline static const QString MediumColour = QStringLiteral("70B6C1FF");
    inline static const QString LowColour = QStringLiteral("5A5A5AFF");
    inline static const QString NoPriorityColour = QStringLiteral("FFFFFFFF");

    static QColor PriorityColour(std::optional<qint32> priorityId);
    // "Critical", "High", "Medium", "Low", or "" for none: for the row's accessible name.
    static QString PriorityText(std::optional<qint32> priorityId);
    // The answer as analytics labels it ("No" for "F", "Poor" for "R"), by the alert's question type.
    static QString AnswerText(const ChecklistException& alert);
    // The log date as rows and details show it: the culture's date and time.
    static QString LogDate(const ChecklistException& alert, const Culture& culture);
    // The details' log line: the log type, " - ", the log date.
    static QString LogLine(const ChecklistException& alert, const Culture& culture);

    using Getter = std::function<QVariant(const ChecklistException&)>;
    // The row's roles: imgPriority (a colour), txtPriority, txtSiteName, txtChecklistName,
    // txtQuestion, txtAnswer, txtLogDate, txtOperator.
    static QList<std::pair<QByteArray, Getter>> Roles();
};

} // namespace kelvaro
