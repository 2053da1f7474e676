/*
 * Keeps the panel's flags and opens the web site's legal pages through the shell.
 */
#include "TermsPanel.h"

#include "Shell.h"

namespace kelvaro {

namespace {

bool assign(bool& field, bool value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

QString WebSitePage(QString site, const QString& path) {
    // Every trailing slash goes, so a site ending in "//" still joins the path with a single one.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + path;
}

bool TermsPanel::setShown(bool shown) {
    return assign(m_shown, shown);
}

bool TermsPanel::setTermsOfService(bool on) {
    if (!assign(m_termsOfService, on)) return false;
    followTermsToggle();
    return true;
}

bool TermsPanel::setMarketing(bool on) {
    return assign(m_marketing, on);
}

bool TermsPanel::followTermsToggle() {
    return assign(m_agreeEnabled, m_termsOfService);
}

bool TermsPanel::clear() {
    // The single | runs both setters; with || a changed terms toggle would leave marketing on. For
    // the same reason setShown() stands before the || below.
    const bool changed = setTermsOfService(false) | setMarketing(false);
    return setShown(false) || changed;
}

void TermsPanel::OpenTermsOfService(Shell& shell) {
    shell.OpenURL(WebSitePage(shell.config.WebSite, QStringLiteral("/terms-conditions/")));
}

void TermsPanel::OpenPrivacyPolicy(Shell& shell) {
    shell.OpenURL(WebSitePage(shell.config.WebSite, QStringLiteral("/privacy-policy/")));
}

} // namespace kelvaro
