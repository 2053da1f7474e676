/*
 * Logs an existing user in on this device: it checks the e-mail and password, registers the
 * device, shows the terms and, once they are agreed to, syncs and opens the selector scene. The
 * setters store a value and signal the view when it changed. The spinner flag is also the lock
 * between the two long steps, since Register and AgreeAndContinue both refuse to start while it is
 * set. The form can be destroyed during a wait, so the coroutines touch its members afterwards
 * only once a QPointer shows it is still there. Cancelling the terms deletes the log-in that
 * registration stored.
 */
#include "ExistingRegistrationForm.h"

#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include "display/StringHelper.h"
#include "records/Organisation.h"
#include "service/Sync.h"
#include "storage/AdapterLocal.h"
#include "storage/AppConfig.h"

#include <QPointer>

namespace kelvaro {

ExistingRegistrationForm::ExistingRegistrationForm(QObject* parent) : SceneForm(parent) {}

// Navigation is hidden and disabled while the user is not yet through. AgreeAndContinue undoes
// both before it leaves for the selector.
void ExistingRegistrationForm::Opened() {
    ManagerForm& manager = shell().managerForm();
    manager.HideNav();
    manager.EnableNav(false);
    manager.SetNavInfo(QStringLiteral("Welcome"), QStringLiteral("Kelvarolead"));
    shell().globals.AnalyticsReturnScene = scene::Home;
}

QString ExistingRegistrationForm::GetStartedURL() const {
    return shell().config.GetStartedURL;
}

void ExistingRegistrationForm::setTxtEmail(const QString& text) {
    // An unchanged value sends no signal, so a text field bound in both directions settles instead
    // of notifying in a loop.
    if (m_email == text) return;
    m_email = text;
    Q_EMIT fieldsChanged();
}

void ExistingRegistrationForm::setTxtPassword(const QString& text) {
    if (m_pw == text) return;
    m_pw = text;
    Q_EMIT fieldsChanged();
}

void ExistingRegistrationForm::setTxtEmailNewPassword(const QString& text) {
    if (m_emailNewPassword == text) return;
    m_emailNewPassword = text;
    Q_EMIT fieldsChanged();
}

void ExistingRegistrationForm::setSpinner(bool shown) {
    if (m_spinner == shown) return;
    m_spinner = shown;
    Q_EMIT stateChanged();
}

void ExistingRegistrationForm::setMessage(const QString& text) {
    if (m_message == text) return;
    m_message = text;
    Q_EMIT stateChanged();
}

void ExistingRegistrationForm::setResetShown(bool shown) {
    if (m_reset == shown) return;
    m_reset = shown;
    Q_EMIT stateChanged();
}

void ExistingRegistrationForm::setTerms(bool shown) {
    // The panel object holds the terms state, and its bool result decides whether the view is
    // told. The two consent setters below work the same way.
    if (m_terms.setShown(shown)) Q_EMIT stateChanged();
}

void ExistingRegistrationForm::setTermsOfService(bool on) {
    if (m_terms.setTermsOfService(on)) Q_EMIT stateChanged();
}

void ExistingRegistrationForm::setMarketing(bool on) {
    if (m_terms.setMarketing(on)) Q_EMIT stateChanged();
}

void ExistingRegistrationForm::StartSearchClick() {
    // The returned task is dropped on purpose: a QCoro task starts at once and keeps running
    // without its handle. The other click handlers rely on this too.
    Register();
}

QCoro::Task<> ExistingRegistrationForm::Register() {
    if (m_spinner) co_return; // one registration at a time
    setSpinner(true);
    setMessage(QStringLiteral(""));
    // Works on copies, so typing during the wait cannot alter what is sent. Tabs are removed from
    // the copies, "a\tb" becoming "ab", while the visible fields keep their text.
    QString email = m_email;
    QString pw = m_pw;
    email.remove(QLatin1Char('\t'));
    pw.remove(QLatin1Char('\t'));
    if (!StringHelper::ValidateEmailRegex(email)) {
        // Each early exit has to clear the spinner, or the guard at the top would turn away every
        // later attempt.
        setSpinner(false);
        setMessage(EmailRequired);
        co_return;
    }
    if (!StringHelper::ValidatePasswordRegex(pw)) {
        setSpinner(false);
        setMessage(PasswordRequired);
        co_return;
    }

    // Taken before the wait, because QPointer becomes null when the form is destroyed and a plain
    // this would dangle.
    QPointer<ExistingRegistrationForm> self(this);
    const Registration outcome = co_await shell().sync().RegisterDevice(email, pw);
    if (!self) co_return;
    setSpinner(false);
    switch (outcome.outcome) {
    case Registration::Outcome::Registered:
        // Registration alone does not leave the screen. The terms come up first, and the selector
        // opens after agreement.
        setTerms(true);
        break;
    case Registration::Outcome::Refused:
        setMessage(outcome.message);
        break;
    case Registration::Outcome::Failed:
        // Request failures were shown by the transport; what is left is a store that refused a write.
        if (!outcome.message.isEmpty()) setMessage(outcome.message);
        break;
    }
}

void ExistingRegistrationForm::OnEmailClearClicked() {
    setTxtEmail(QStringLiteral(""));
}

void ExistingRegistrationForm::OnPasswordClearClicked() {
    setTxtPassword(QStringLiteral(""));
}

void ExistingRegistrationForm::OnClickAgreeTermsOfService() {
    if (m_terms.followTermsToggle()) Q_EMIT stateChanged();
}

void ExistingRegistrationForm::OnClickAgreeAndContinue() {
    AgreeAndContinue();
}

QCoro::Task<> ExistingRegistrationForm::AgreeAndContinue() {
    // A second click during the calls below ends here, because the spinner is already set.
    if (!m_terms.agreeEnabled() || m_spinner) co_return;
    QPointer<ExistingRegistrationForm> self(this);
    Shell& shell = this->shell();
    setSpinner(true);
    // The consent is sent before the registration sync starts, and the form is checked again after
    // each of the two waits.
    co_await shell.sync().UpdateTermsAndMarketingConsent(m_terms.marketing());
    if (!self) co_return;
    co_await shell.sync().regSync();
    if (!self) co_return;
    setSpinner(false);
    // Whether or not the sync succeeded: a failed one leaves "regsync" set, which the start menu
    // acts on.
    shell.managerForm().ShowNav();
    shell.managerForm().EnableNav(true);
    shell.scenes().OpenAlone(scene::Selector);
}

void ExistingRegistrationForm::CancelTermsOfUse() {
    // Runs at once up to its first wait, so the User and Device entries have been dealt with when
    // the panel is reset below. The token may still be on its way out at that point.
    ForgetLogIn();
    setTermsOfService(false);
    setMarketing(false);
    setTerms(false);
}

// Deletes the stored user, device and token, and tries all three even if one fails. It uses
// nothing of the form after the wait, so it needs no QPointer and can still report a failure when
// the screen is gone.
QCoro::Task<> ExistingRegistrationForm::ForgetLogIn() {
    WidgetKit& kit = shell().kit; // persistent: it outlives this screen
    WriteResult forgotten = AdapterLocal::Delete<User>();
    const WriteResult device = AdapterLocal::Delete<Device>();
    // Keeps the first failure. If the user is deleted but the device and the token both fail, the
    // alert shows the device's error.
    if (forgotten) forgotten = device;
    const WriteResult token = co_await AdapterLocal::DeleteToken();
    if (forgotten) forgotten = token;
    // Left in place, the log-in would be taken up again by the next launch.
    if (!forgotten)
        kit.Alert(QStringLiteral("This device could not forget the log-in (%1). Kelvarolead may still be "
                                 "registered the next time it starts.")
                      .arg(forgotten.error),
                  QStringLiteral("Log-in not forgotten"), DialogIcon::InfoOutline);
}

void ExistingRegistrationForm::OnClickTermsOfService() {
    TermsPanel::OpenTermsOfService(shell());
}

void ExistingRegistrationForm::OnClickPrivacyPolicy() {
    TermsPanel::OpenPrivacyPolicy(shell());
}

void ExistingRegistrationForm::OnNoLoginClick() {
    shell().OpenURL(GetStartedURL());
}

void ExistingRegistrationForm::OnResendNewPassword() {
    ResendNewPassword();
}

QCoro::Task<> ExistingRegistrationForm::ResendNewPassword() {
    WidgetKit& kit = shell().kit;
    if (m_emailNewPassword.isEmpty()) {
        kit.Alert(QStringLiteral("Please enter your email address."), QStringLiteral("No email"),
                  DialogIcon::None);
        co_return;
    }
    QPointer<ExistingRegistrationForm> self(this);
    // Sync and the kit are fetched before the wait, so the result can be announced even if the
    // form has closed meanwhile. Hiding the reset panel is the one step that needs the form.
    Sync& sync = shell().sync();
    co_await sync.SendNewPasswordLink(m_emailNewPassword);
    // The outcome is a flag on the Sync object and not a return value, so read it straight after
    // the wait.
    if (sync.ResetPassordComplete) {
        if (self) setResetShown(false);
        kit.Alert(QStringLiteral(
                      "We have sent you an email with further instructions to complete the reset process."),
                  QStringLiteral("Password reset submitted"), DialogIcon::None);
    } else {
        kit.Alert(
            QStringLiteral("There was a problem resetting your password, please make sure your email address "
                           "is correct and try again."),
            QStringLiteral("Sorry, password reset failed"), DialogIcon::None);
    }
}

void ExistingRegistrationForm::CancelClick() {
    SceneHelper(shell()).HandleBackButton(QString());
}

} // namespace kelvaro
