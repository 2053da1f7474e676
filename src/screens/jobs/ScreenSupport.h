#pragma once

#include <QString>

namespace kelvaro {

class Shell;

// What the screens of the jobs area share.
struct ScreenSupport {
    // The alert of the parts not built yet.
    inline static const QString ComingSoon =
        QStringLiteral("We're busy working on this part of KELVARO, this will be available shortly.");

    // The about screen (aboutScene) opened alone; closing it opens returnScene alone.
    static void OpenAboutAlone(Shell& shell, const QString& returnScene,
                               const QString& aboutScene = QStringLiteral("AboutScene"));
};

} // namespace kelvaro
