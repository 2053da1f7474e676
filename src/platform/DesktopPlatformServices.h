#pragma once

#include "PlatformServices.h"

namespace kelvaro {

// The desktop side: addresses go to QDesktopServices; a shared file is handed to the system's
// default handler for its type; a desktop window has no system bars to colour.
class DesktopPlatformServices : public PlatformServices {
public:
    bool OpenURL(const QString& url) override;
    bool Share(const QString& subject, const QString& text, const QString& title,
               const QString& filePath) override;
    void SetStatusBar(bool translucent, quint32 navigationBarArgb) override;
    void Quit() override;
};

} // namespace kelvaro
