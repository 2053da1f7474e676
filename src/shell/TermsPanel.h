#pragma once

#include <QString>

namespace kelvaro {

class Shell;

// A page of the platform's web site: the configured site without its trailing "/" plus `path`.
QString WebSitePage(QString site, const QString& path);

// The terms-and-marketing panel that registration and the start menu both show: whether it shows,
// its two toggles, and the agree button, usable exactly while the terms toggle is on. Setters say
// whether anything changed, so the screen knows when to tell its view.
class TermsPanel {
public:
    bool shown() const { return m_shown; }
    bool termsOfService() const { return m_termsOfService; }
    bool marketing() const { return m_marketing; }
    bool agreeEnabled() const { return m_agreeEnabled; }

    bool setShown(bool shown);
    bool setTermsOfService(bool on);
    bool setMarketing(bool on);
    // The terms toggle changed: the agree button follows it.
    bool followTermsToggle();
    // Toggles off and the panel hidden, as before it was first shown.
    bool clear();

    static void OpenTermsOfService(Shell& shell);
    static void OpenPrivacyPolicy(Shell& shell);

private:
    bool m_shown = false;
    bool m_termsOfService = false;
    bool m_marketing = false;
    bool m_agreeEnabled = false;
};

} // namespace kelvaro
