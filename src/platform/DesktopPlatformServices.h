#pragma once

#include "PlatformServices.h"

#include <memory>

namespace kelvaro {

// The desktop side: addresses go to QDesktopServices; a shared file is handed to the system's
// default handler for its type; a desktop window has no system bars to colour; notices go to the
// freedesktop notification service on the session bus.
class DesktopNotices;

class DesktopPlatformServices : public PlatformServices {
public:
    DesktopPlatformServices();
    ~DesktopPlatformServices() override;
    DesktopPlatformServices(const DesktopPlatformServices&) = delete;
    DesktopPlatformServices& operator=(const DesktopPlatformServices&) = delete;

    bool OpenURL(const QString& url) override;
    bool Share(const QString& subject, const QString& text, const QString& title,
               const QString& filePath) override;
    void SetStatusBar(bool translucent, quint32 navigationBarArgb) override;
    void Quit() override;
    bool Notify(const SystemNotice& notice) override;
    // Qt 6.4 has no colour-scheme hint on the desktop: the platform palette's window lightness says it.
    bool SystemIsDark() const override;

private:
    std::unique_ptr<DesktopNotices> m_notices; // made at the first notice
};

} // namespace kelvaro
