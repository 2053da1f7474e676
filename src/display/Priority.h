#pragma once

#include "records/Checklists.h"

#include <QString>

#include <optional>

namespace kelvaro {

// An alert's priority as the screens and the notices name it; empty for none or an unknown code.
inline QString PriorityName(std::optional<qint32> priorityId) {
    if (!priorityId) return QStringLiteral("");
    switch (JobPriorityID(*priorityId)) {
    case JobPriorityID::Critical:
        return QStringLiteral("Critical");
    case JobPriorityID::High:
        return QStringLiteral("High");
    case JobPriorityID::Medium:
        return QStringLiteral("Medium");
    case JobPriorityID::Low:
        return QStringLiteral("Low");
    default:
        return QStringLiteral("");
    }
}

} // namespace kelvaro
