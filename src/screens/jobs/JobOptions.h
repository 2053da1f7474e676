#pragma once

#include "records/Jobs.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvaro {

// One button of a job's options panel: enabled by the manager's roles and the job's status, its
// text and icon coloured accordingly.
struct OptionButton {
    QString name; // "btnMap" ...
    QString text;
    QString icon; // Material icon name
    bool enabled = false;
    QString color; // of its "Text" and "Icon", RRGGBBAA
};

struct JobOptions {
    enum Button { Map, Details, Reassign, SendJobBack, Delete };

    inline static const QString EnabledColour = QStringLiteral("323232FF");
    inline static const QString DisabledColour = QStringLiteral("32323232");
    inline static const QString DeleteEnabledColour = QStringLiteral("FF0000C8");
    inline static const QString DeleteDisabledColour = QStringLiteral("FF000032");

    // The five buttons, in the order of Button, for this job and the stored user (none: no roles).
    static QList<OptionButton> For(const Job& job, const std::optional<User>& usr);
};

} // namespace kelvaro
