#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace kelvaro {

// A notice in the system's notification area. Activating it hands `tag` back to the app.
struct SystemNotice {
    QString tag;
    QString title;
    QString text;
    bool urgent = false; // breaks through the system's do-not-disturb where the system allows it
};

// What the app hands to the operating system: addresses to open, a document to share, the look of
// the system bars, and quitting. Beside Platform (the device facts); the desktop build answers with
// Qt's desktop services, the Android build with the Android APIs, tests with FakePlatformServices.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Web pages, the app store page, map searches, "tel:", "sms:" and "mailto:" links. False when
    // the system had nothing to open it with.
    virtual bool OpenURL(const QString& url) = 0;
    // The share sheet with one attached file. False when nothing on the device takes the file.
    virtual bool Share(const QString& subject, const QString& text, const QString& title,
                       const QString& filePath) = 0;
    // The status bar drawn over the content (translucent) and the navigation bar's colour (ARGB).
    virtual void SetStatusBar(bool translucent, quint32 navigationBarArgb) = 0;
    virtual void Quit() = 0;

    // Shows a notice; false when the system has no notification service. A device without one
    // shows nothing, which is no fault of the app's.
    virtual bool Notify(const SystemNotice& notice) {
        (void)notice;
        return false;
    }
    // Keeps the window's content out of the task switcher and screenshots while the app lock is on
    // (Android's FLAG_SECURE); the desktop has no such thing.
    virtual void SetSecureWindow(bool secure) { (void)secure; }
    // Whether fingerprint or face can confirm the user on this device.
    virtual bool HasBiometrics() const { return false; }
    // Asks for fingerprint or face; `done` is called with true when the user was confirmed.
    virtual void AskBiometrics(const QString& title, std::function<void(bool confirmed)> done) {
        (void)title;
        done(false);
    }
    // Whether the system is drawn dark, for the theme "system". False where the system cannot say.
    virtual bool SystemIsDark() const { return false; }
    // The system's text size over the usual one (Android's font scale); none where the system has
    // no such setting, and the deployment settings decide.
    virtual std::optional<double> SystemFontScale() const { return std::nullopt; }
    // Called with a notice's tag when the user activates it (the app is brought to the front).
    std::function<void(const QString& tag)> noticeActivated;
};

} // namespace kelvaro
