#pragma once

#include "service/WidgetKit.h"

#include <QString>

namespace kelvaro {

// What the screens share beyond their controller base.
struct ScreenSupport {
    // The alert of the parts not built yet.
    inline static const QString ComingSoon =
        QStringLiteral("We're busy working on this part of KELVARO, this will be available shortly.");

    static void AlertComingSoon(WidgetKit& kit) { kit.Alert(ComingSoon, QString(), DialogIcon::None); }
};

} // namespace kelvaro
