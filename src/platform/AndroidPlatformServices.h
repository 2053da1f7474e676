#pragma once

#include "PlatformServices.h"

namespace kelvaro {

// The Android side, through Qt for Android's JNI helpers. Files are shared as content URIs of the
// app's FileProvider (authority: the package name + ".fileprovider", declared in the manifest).
// Compiled only for Android.
class AndroidPlatformServices : public PlatformServices {
public:
    bool OpenURL(const QString& url) override;
    bool Share(const QString& subject, const QString& text, const QString& title,
               const QString& filePath) override;
    void SetStatusBar(bool translucent, quint32 navigationBarArgb) override;
    void Quit() override;
    // A notice on the "Alerts" channel; a tap opens the app with the notice's tag.
    bool Notify(const SystemNotice& notice) override;
    // FLAG_SECURE on the activity's window while the app lock is on.
    void SetSecureWindow(bool secure) override;
    // Fingerprint or face through the platform's BiometricPrompt (LockBiometrics.java).
    bool HasBiometrics() const override;
    void AskBiometrics(const QString& title, std::function<void(bool confirmed)> done) override;
    // The configuration's uiMode night flag.
    bool SystemIsDark() const override;
    // The configuration's fontScale, which the user sets in the system's display settings.
    std::optional<double> SystemFontScale() const override;

private:
    bool m_listening = false;
};

} // namespace kelvaro
