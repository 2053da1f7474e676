/*
 * Passes the app's requests to the desktop through Qt: addresses and files go to QDesktopServices,
 * and the dark-theme answer is read off the palette. Notices depend on KELVARO_DBUS_NOTICES: with
 * it, the first one creates a DesktopNotices whose activations are forwarded to noticeActivated;
 * without it, each notice is answered with false.
 */
#include "DesktopPlatformServices.h"

#ifdef KELVARO_DBUS_NOTICES
#include "DesktopNotices.h"
#else
namespace kelvaro {
// The unique_ptr member needs a complete type where the destructor is compiled, so this build
// defines an empty one.
class DesktopNotices {}; // no session bus to notify on
} // namespace kelvaro
#endif

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QUrl>

namespace kelvaro {

namespace {
Q_LOGGING_CATEGORY(lcPlatform, "kelvaro.platform", QtInfoMsg)
}

DesktopPlatformServices::DesktopPlatformServices() = default;
DesktopPlatformServices::~DesktopPlatformServices() = default;

#ifdef KELVARO_DBUS_NOTICES
bool DesktopPlatformServices::Notify(const SystemNotice& notice) {
    if (!m_notices) {
        m_notices = std::make_unique<DesktopNotices>();
        // noticeActivated is read at activation, so a handler set after the first notice still
        // gets its tag.
        m_notices->activated = [this](const QString& tag) {
            if (noticeActivated) noticeActivated(tag);
        };
    }
    return m_notices->Notify(notice);
}
#else
bool DesktopPlatformServices::Notify(const SystemNotice&) {
    return false;
}
#endif

bool DesktopPlatformServices::SystemIsDark() const {
    // The palette belongs to a GUI application; with none running, or only a core one, the answer
    // is "not dark".
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    // Lightness runs from 0 to 255: a window of grey 32 counts as dark, one of grey 240 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool DesktopPlatformServices::OpenURL(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    // A bare host name parses as a valid relative URL, so the scheme has to be checked as well.
    if (!address.isValid() || address.scheme().isEmpty()) {
        qCWarning(lcPlatform) << "not an address:" << url;
        return false;
    }
    return QDesktopServices::openUrl(address);
}

// Only the file reaches its handler; the subject is just logged, and the text and title are
// dropped.
bool DesktopPlatformServices::Share(const QString& subject, const QString&, const QString&,
                                    const QString& filePath) {
    const QFileInfo file(filePath);
    if (!file.isFile()) {
        qCWarning(lcPlatform) << "nothing to share:" << filePath;
        return false;
    }
    qCDebug(lcPlatform) << "sharing" << subject << "as" << file.absoluteFilePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void DesktopPlatformServices::SetStatusBar(bool, quint32) {}

void DesktopPlatformServices::Quit() {
    // Queued, so the handler that asked returns before the event loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
}

} // namespace kelvaro
