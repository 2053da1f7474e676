#pragma once

#include "records/Checklists.h"

#include <QString>

namespace kelvaro {

class Culture;

// The row of one filled-in checklist in the checklists list: what each of its controls shows. The
// list view reuses delegates for other rows, so every control is said for every row.
struct ChecklistEntry {
    // Material icon names by ligature, and their colours.
    inline static const QString NotStartedIcon = QStringLiteral("remove_circle");
    inline static const QString InProgressIcon = QStringLiteral("info");
    inline static const QString CompletedIcon = QStringLiteral("check_circle");
    inline static const QString NotStartedColour = QStringLiteral("F93324FF");
    inline static const QString InProgressColour = QStringLiteral("FBC02DFF");
    inline static const QString CompletedColour = QStringLiteral("3F9D2FFF");

    // Order number and checklist name, trimmed.
    static QString RefText(const ChecklistException& row);
    static QString StatusText(const ChecklistException& row);
    // When the operator started it, "dd/MM/yy H:mm:ss"; "" when it has not been started.
    static QString StartedText(const ChecklistException& row, const Culture& culture);

    // The progress icon: shown for the three statuses, with the percentage badge of work in progress.
    struct Progress {
        bool Icon = false;
        QString iconName;
        QString iconColor;
        bool icoPerc = false;
        QString txtPerc;
    };
    static Progress ProgressOf(const ChecklistException& row);
};

} // namespace kelvaro
