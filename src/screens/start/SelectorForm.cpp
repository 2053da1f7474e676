/*
 * Runs the start menu. Opened acts on the launch check, and only Continue goes on to fill the
 * drawer, load the token and schedule the downloads for after the first frame. OpeningDownloads
 * fetches the settings beside NamingAndUser, which can bring up the terms panel, and loading ends
 * when both are done. The form may be destroyed while a coroutine is suspended, so each one holds
 * a QPointer to it and checks that before touching members again.
 */
#include "SelectorForm.h"

#include "account/ExistingRegistrationForm.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include "service/Sync.h"
#include "storage/AdapterLocal.h"
#include "storage/LaunchChecks.h"

#include <QPointer>

namespace kelvaro {

namespace {

// Only the first letter of the whole part is raised: "MARY ANN" becomes "Mary ann". An empty part
// is returned as it is, since it has no character to index.
QString nameCase(const QString& part) {
    QString text = part.toLower();
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace

SelectorForm::SelectorForm(QObject* parent) : SceneForm(parent) {}

// The blank stays when a part is empty: "ANNA" with no last name gives "Anna ", which is why
// txtGreeting trims the result.
QString SelectorForm::DrawerName(const QString& firstName, const QString& lastName) {
    return nameCase(firstName) + QLatin1Char(' ') + nameCase(lastName);
}

void SelectorForm::Opened() {
    Shell& shell = this->shell();
    const LaunchCheck check = RunLaunchChecks();
    switch (check.outcome) {
    case LaunchOutcome::WipeAndRegister:
        // Registration opens once the wipe is done and no dialog is shown.
        shell.managerForm().RemoveUserData();
        return;
    case LaunchOutcome::Register:
        shell.scenes().OpenAlone(scene::Registration);
        return;
    case LaunchOutcome::Continue:
        break;
    }
    // usr is dereferenced just below, so Continue has to come with a user.
    usr = check.user;

    shell.services.SetStatusBar(true, NavigationBarColour);
    ManagerForm& manager = shell.managerForm();
    manager.SetNavInfo(DrawerName(usr->FirstName, usr->LastName), usr->Email);
    manager.EnableNav(false);
    manager.HideNav();
    token = AdapterLocal::Load<AuthToken>();
    Q_EMIT stateChanged();

    // One missing word is enough to run the whole naming routine, user download included. With
    // both known, the user from the launch check stays in use.
    const bool namingAndUser = shell.globals.SiteName.isEmpty() || shell.globals.OperatorName.isEmpty();
    m_loading = true;
    // The menu shows first; its requests start right after.
    QPointer<SelectorForm> self(this);
    shell.AfterFirstFrame([self, namingAndUser] {
        if (self) self->OpeningDownloads(namingAndUser);
    });
}

QCoro::Task<> SelectorForm::OpeningDownloads(bool namingAndUser) {
    QPointer<SelectorForm> self(this);
    Sync& sync = shell().sync();
    m_loading = true;
    Q_EMIT stateChanged();
    // The settings download runs beside the naming routine: each request keeps its own outcome.
    QCoro::Task<Outcome> settings = sync.DownloadSettings();
    // A QCoro task starts when it is called, so the settings request is already under way while
    // this one is awaited.
    if (namingAndUser) co_await NamingAndUser();
    // The task is a local of this coroutine, so it can be awaited before self is checked; members
    // are touched only after that check.
    const Outcome settingsDone = co_await std::move(settings);
    Q_UNUSED(settingsDone); // a failure has been told, and the stored settings stay
    if (!self) co_return;
    m_loading = false;
    Q_EMIT stateChanged();
}

QCoro::Task<> SelectorForm::NamingAndUser() {
    QPointer<SelectorForm> self(this);
    Sync& sync = shell().sync();
    co_await sync.LoadSiteName();
    if (!self) co_return;
    co_await sync.DownloadUser(true);
    if (!self) co_return;
    // The outcome of the download is not examined: what the store holds afterwards counts, and
    // with nothing stored usr keeps its earlier value.
    const auto stored = AdapterLocal::Load<User>();
    if (stored) usr = stored;
    if (stored && !stored->CorvaneAcceptedDate) setTerms(true);
    Q_EMIT stateChanged();
}

QString SelectorForm::txtGreeting() const {
    if (!usr) return QStringLiteral("Welcome");
    const QString first = DrawerName(usr->FirstName, QString()).trimmed();
    return first.isEmpty() ? QStringLiteral("Welcome") : QStringLiteral("Hello, ") + first;
}

void SelectorForm::setTerms(bool shown) {
    // The signal depends on the panel's answer, here and in the two setters below, so a call the
    // panel answers with false does not make the bindings read again.
    if (m_terms.setShown(shown)) Q_EMIT stateChanged();
}

void SelectorForm::setTermsOfService(bool on) {
    if (m_terms.setTermsOfService(on)) Q_EMIT stateChanged();
}

void SelectorForm::setMarketing(bool on) {
    if (m_terms.setMarketing(on)) Q_EMIT stateChanged();
}

void SelectorForm::OnClickJobs() {
    shell().globals.filterListType = FilterListType::Normal;
    shell().managerForm().OnClickStartJobs();
}

void SelectorForm::OnClickAnalytics() {
    shell().globals.filterListType = FilterListType::Normal;
    shell().managerForm().OnClickStartAnalytics();
}

void SelectorForm::OnClickItems() {
    // Stock starts with the Holding filter instead of Normal, the same one ItemsForm::Opened opens
    // its list with.
    shell().globals.filterListType = FilterListType::Holding;
    shell().managerForm().OnClickStartItems();
}

void SelectorForm::OnClickAgreeTermsAndAgreements() {
    if (m_terms.followTermsToggle()) Q_EMIT stateChanged();
}

void SelectorForm::OnClickAgreeAndContinue() {
    // Dropping the returned QCoro task does not cancel it; the consent request runs on by itself.
    AgreeAndContinue();
}

QCoro::Task<> SelectorForm::AgreeAndContinue() {
    if (!m_terms.agreeEnabled()) co_return;
    QPointer<SelectorForm> self(this);
    const Outcome agreed = co_await shell().sync().UpdateTermsAndMarketingConsent(m_terms.marketing());
    // A consent the service did not take keeps the panel, so the manager can try again.
    if (self && agreed.ok()) setTerms(false);
}

void SelectorForm::OnClickTermsOfService() {
    TermsPanel::OpenTermsOfService(shell());
}

void SelectorForm::OnClickPrivacyPolicy() {
    TermsPanel::OpenPrivacyPolicy(shell());
}

void SelectorForm::MenuVisible() {
    shell().managerForm().MenuVisible();
}

void SelectorForm::UserReset() {
    shell().managerForm().ConfirmUserReset();
}

void SelectorForm::Exit() {
    shell().services.Quit();
}

} // namespace kelvaro
