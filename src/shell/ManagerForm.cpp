/*
 * Runs the side menu and the navigation around the scenes. A chosen entry arrives by name in
 * MenuEntryChosen, which looks up its handler; handlers that switch screens go through the
 * SceneManager, and the main five also move the highlight. The drawer, bar and title setters
 * compare with the kept state first, so QML is signalled only on a change. User resets ask first,
 * then wait for Sync in a coroutine and open registration only if it agrees.
 */
#include "ManagerForm.h"

#include "LockForm.h"
#include "SceneManager.h"
#include "Shell.h"

#include "service/PendingQueue.h"

#include "display/StringHelper.h"
#include "display/UiHelper.h"
#include "service/AlertWatch.h"
#include "service/Sync.h"
#include "storage/AppConfig.h"

#include <QHash>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

namespace kelvaro {

namespace {

Q_LOGGING_CATEGORY(lcMenu, "kelvaro.menu", QtInfoMsg)

// The side menu: the five screens first, in the order the menu highlight counts them, then the
// further entries.
QList<EntryModel::Entry> menuEntries() {
    // The starting colour of the entries; the constructor replaces it through FilterMenuColors as
    // soon as the model is built.
    const QColor plain(0, 0, 0, 0x8A);
    auto entry = [&](const char* name, const char* text, const char* icon, int section) {
        return EntryModel::Entry{QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(icon),
                                 plain, section, {}};
    };
    // The positions matter: the click handlers pass 0 to 4 to FilterMenuColors for the entries of
    // section 0. An entry put in before or among them would shift the highlight unless those
    // numbers change too. The names must match the keys in MenuEntryChosen.
    return {entry("btnDashboard", "Dashboard", "dashboard", 0),
            entry("btnJobs", "Jobs", "work", 0),
            entry("btnChecklists", "Checklists", "assignment", 0),
            entry("btnAlerts", "Alerts", "notifications", 0),
            entry("btnSites", "Sites", "location_on", 0),
            entry("btnAnalytics", "Analytics", "insights", 1),
            entry("btnStock", "Stock", "inventory_2", 1),
            entry("btnSettings", "Settings", "settings", 1),
            entry("btnAbout", "About", "info_outline", 1),
            entry("btnLockNow", "Lock now", "lock", 1),
            entry("btnUserReset", "Reset user", "person_remove", 1),
            entry("btnExit", "Exit", "exit_to_app", 1)};
}

} // namespace

ManagerForm::ManagerForm(Shell& shell, QObject* parent)
    : QObject(parent), m_shell(shell), m_menu(menuEntries()), m_firstScene(shell.config.FirstScene) {
    // With no first scene in the configuration the app starts on the selector.
    if (m_firstScene.isEmpty()) m_firstScene = scene::Selector;
    m_filterButtonColor = UiHelper::ColorFromHexString(FilterUnchangedColour);
    FilterMenuColors(0);
}

ManagerForm* ManagerForm::create(QQmlEngine* engine, QJSEngine*) {
    Shell* shell = Shell::of(engine);
    Q_ASSERT_X(shell, "ManagerForm", "the app binds its shell to the engine before loading QML");
    auto* form = &shell->managerForm();
    // The shell owns the form, so the QML engine must not delete it as its own singleton.
    QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
    return form;
}

// The globals are set up for today before the first scene opens, so a scene that reads them finds
// them ready.
void ManagerForm::StartUp() {
    m_shell.globals.StartUp(Globals::Today());
    m_shell.scenes().OpenAlone(m_firstScene);
}

void ManagerForm::setDrawerOpen(bool open) {
    // While navigation is disabled a request to open becomes a request to close. With the drawer
    // already closed that is no change, so the call ends without a signal.
    if (open && !m_navEnabled) open = false;
    if (m_drawerOpen == open) return;
    m_drawerOpen = open;
    // The number beside Alerts is refreshed before navChanged is sent, so the drawer opens with
    // the current count.
    if (open) ShowUnseenAlerts();
    Q_EMIT navChanged();
}

void ManagerForm::setMainTitle(const QString& title) {
    if (m_mainTitle == title) return;
    m_mainTitle = title;
    Q_EMIT navInfoChanged();
}

void ManagerForm::OnClickMenu() {
    setDrawerOpen(true);
}

void ManagerForm::HideNav() {
    if (!m_navShown) return;
    m_navShown = false;
    Q_EMIT navChanged();
}

void ManagerForm::ShowNav() {
    if (m_navShown) return;
    m_navShown = true;
    Q_EMIT navChanged();
}

// Disabling also closes the drawer. The field is set directly, so one navChanged covers both
// changes. Enabling does not open the drawer again.
void ManagerForm::EnableNav(bool Enable) {
    if (m_navEnabled == Enable) return;
    m_navEnabled = Enable;
    if (!Enable) m_drawerOpen = false;
    Q_EMIT navChanged();
}

QString ManagerForm::txtInitials() const {
    // Worked out from the name at each read, so SetNavInfo has no separate value to keep in step.
    return StringHelper::Initials(m_header);
}

void ManagerForm::SetNavInfo(const QString& Name, const QString& Email) {
    m_header = Name;
    m_subtitle = Email;
    Q_EMIT navInfoChanged();
}

void ManagerForm::SetupSiteNaming() {
    // Until the company's word is known the entry keeps its own label.
    const QString& word = m_shell.globals.SiteName;
    // The plural is made by adding an s: "Depot" gives "Depots".
    m_site = word.isEmpty() ? QStringLiteral("Sites") : word + QStringLiteral("s");
    m_menu.setText(QStringLiteral("btnSites"), m_site);
    Q_EMIT navInfoChanged();
}

bool ManagerForm::CheckForChanges() const {
    return m_shell.globals.CheckForChanges();
}

void ManagerForm::SetFilterButton(QObject* filterButton) {
    const QColor colour =
        UiHelper::ColorFromHexString(CheckForChanges() ? FilterChangedColour : FilterUnchangedColour);
    // Done before the check for changes below, because the button passed in may be a new one that
    // has not been coloured yet, even when the state is the same as last time.
    if (filterButton) filterButton->setProperty("color", colour);
    const int changes = m_shell.globals.ChangeCount();
    // The count is compared as well as the colour: going from 2 to 3 changes keeps the colour but
    // must still signal the new number.
    if (m_filterButtonColor == colour && m_filterChanges == changes) return;
    m_filterButtonColor = colour;
    m_filterChanges = changes;
    Q_EMIT filterButtonChanged();
}

// Colours every entry again, so just one can be highlighted. An index outside the menu, such as
// -1, leaves them all plain.
void ManagerForm::FilterMenuColors(int button) {
    const QColor selected = UiHelper::ColorFromHexString(MenuSelectedColour);
    const QColor plain = UiHelper::ColorFromHexString(MenuPlainColour);
    for (int i = 0; i < m_menu.size(); ++i)
        m_menu.setColor(i, i == button ? selected : plain);
}

void ManagerForm::MenuEntryChosen(const QString& name) {
    using Handler = void (ManagerForm::*)();
    // Built once, at the first call. It holds member pointers rather than bound objects, so the
    // table does not depend on one form instance.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("btnDashboard"), &ManagerForm::OnClickDashboard},
        {QStringLiteral("btnJobs"), &ManagerForm::OnClickJobs},
        {QStringLiteral("btnChecklists"), &ManagerForm::OnClickChecklists},
        {QStringLiteral("btnAlerts"), &ManagerForm::OnClickAlerts},
        {QStringLiteral("btnSites"), &ManagerForm::OnClickSites},
        {QStringLiteral("btnAnalytics"), &ManagerForm::OnClickAnalytics},
        {QStringLiteral("btnStock"), &ManagerForm::OnClickItems},
        {QStringLiteral("btnSettings"), &ManagerForm::OnClickSettings},
        {QStringLiteral("btnAbout"), static_cast<Handler>(&ManagerForm::About)},
        {QStringLiteral("btnLockNow"), &ManagerForm::LockNow},
        {QStringLiteral("btnUserReset"), &ManagerForm::UserReset},
        {QStringLiteral("btnExit"), &ManagerForm::Exit},
    };
    // Closed before the lookup, so the drawer is out of the way whatever the handler opens, and
    // also when the name is unknown.
    setDrawerOpen(false);
    // For a missing name value() gives a null member pointer, which must not be called; hence the
    // test that follows.
    const Handler handler = handlers.value(name);
    if (!handler) {
        qCWarning(lcMenu) << "no menu entry is named" << name;
        return;
    }
    (this->*handler)();
}

void ManagerForm::OnFilter() {
    m_shell.scenes().OpenOnTop(scene::Filter);
}

void ManagerForm::OnClickDashboard() {
    FilterMenuColors(0);
    m_shell.scenes().OpenAlone(scene::Home);
}

void ManagerForm::OnClickJobs() {
    FilterMenuColors(1);
    m_shell.scenes().OpenAlone(scene::Jobs);
}

// Opens the same screen as OnClickJobs, but hands it the wanted status column as the scene's
// argument.
void ManagerForm::OpenJobsOnStatus(int column) {
    FilterMenuColors(1);
    m_shell.scenes().OpenAlone(scene::Jobs, JobsOnStatus{column});
}

void ManagerForm::OnClickChecklists() {
    FilterMenuColors(2);
    m_shell.scenes().OpenAlone(scene::Checklists);
}

void ManagerForm::OnClickAlerts() {
    FilterMenuColors(3);
    m_shell.scenes().OpenAlone(scene::Alerts);
}

void ManagerForm::OnClickSites() {
    FilterMenuColors(4);
    m_shell.scenes().OpenAlone(scene::Sites);
}

void ManagerForm::OnClickStartAnalytics() {
    EnableNav(true);
    m_shell.scenes().OpenAlone(scene::Analytics);
}

// Unlike the other two start methods, this one also shows the navigation bar, which
// OnClickAnalytics and OnClickItems may have hidden.
void ManagerForm::OnClickStartJobs() {
    ShowNav();
    EnableNav(true);
    m_shell.scenes().OpenAlone(scene::Home);
}

void ManagerForm::OnClickStartItems() {
    EnableNav(true);
    m_shell.scenes().OpenAlone(scene::Items);
}

// Analytics and Items exclude each other: the other area is closed first. If this one is already
// open nothing more happens; otherwise the bar is hidden before the scene opens. The highlight
// stays on the last main screen. OnClickItems mirrors this.
void ManagerForm::OnClickAnalytics() {
    SceneManager& scenes = m_shell.scenes();
    if (scenes.IsOpen(scene::Items)) scenes.Close(scene::Items);
    if (scenes.IsOpen(scene::Analytics)) return;
    HideNav();
    scenes.OpenAlone(scene::Analytics);
}

void ManagerForm::OnClickItems() {
    SceneManager& scenes = m_shell.scenes();
    if (scenes.IsOpen(scene::Analytics)) scenes.Close(scene::Analytics);
    if (scenes.IsOpen(scene::Items)) return;
    HideNav();
    scenes.OpenAlone(scene::Items);
}

// The way back from Analytics or Items. The first of the two found open is closed, the bar is
// shown again and the remembered return scene opens, or Home if none was set. With neither open
// the call does nothing.
void ManagerForm::OnClickWorkflow() {
    SceneManager& scenes = m_shell.scenes();
    for (const QString& area : {scene::Analytics, scene::Items}) {
        if (!scenes.IsOpen(area)) continue;
        scenes.Close(area);
        ShowNav();
        const QString& back = m_shell.globals.AnalyticsReturnScene;
        scenes.OpenAlone(back.isEmpty() ? scene::Home : back);
        return;
    }
}

void ManagerForm::CloseOpenScenes() {
    // Replaced by an empty request before the scenes close, so what the last one asked for does
    // not carry over.
    m_shell.globals.Request = Request();
    SceneManager& scenes = m_shell.scenes();
    for (const QString& id : {scene::Home, scene::Jobs, scene::Checklists, scene::Sites, scene::Alerts})
        if (scenes.IsOpen(id)) scenes.Close(id);
}

void ManagerForm::About() {
    // Remembers the scene that is current now, before About is laid over it, as the place to
    // return to.
    About(m_shell.globals.currentScene, AboutOpens::OnTop);
}

void ManagerForm::About(QString returnScene, AboutOpens opens, QString aboutScene) {
    m_aboutReturnScene = std::move(returnScene);
    if (opens == AboutOpens::OnTop)
        m_shell.scenes().OpenOnTop(aboutScene);
    else
        m_shell.scenes().OpenAlone(aboutScene);
}

void ManagerForm::OnClickSettings() {
    m_shell.scenes().OpenOnTop(scene::Settings);
}

void ManagerForm::ShowUnseenAlerts() {
    const int unseen = m_shell.alertWatch().unseenShown();
    // An empty detail stands for none, so no 0 is shown; 3 unseen alerts give "3".
    m_menu.setDetail(QStringLiteral("btnAlerts"), unseen > 0 ? QString::number(unseen) : QString());
}

void ManagerForm::LockNow() {
    // Locking needs a PIN to open again, so with the lock off the user is pointed to the settings
    // instead.
    if (m_shell.lockForm().lockOn())
        m_shell.lockForm().lockNow();
    else
        m_shell.kit.Toast(QStringLiteral("Turn on \"Lock the app\" in the settings first."));
}

void ManagerForm::Exit() {
    m_shell.services.Quit();
}

// Counts the queue when the question is asked. With 0 waiting it is the first sentence alone; 1
// and, say, 4 add "1 change" or "4 changes" that will be lost.
QString ManagerForm::UserResetText() {
    QString text = QStringLiteral("This will require you to register the device again.");
    const int waiting = m_shell.pending().count();
    if (waiting == 0) return text;
    return text + (waiting == 1 ? QStringLiteral(" 1 change waiting to send will be lost.")
                                : QStringLiteral(" %1 changes waiting to send will be lost.").arg(waiting));
}

// Asks before the reset that clears the token on the service first. ConfirmUserReset asks the same
// question but goes to RemoveUserData instead.
void ManagerForm::UserReset() {
    m_shell.kit.Confirm(
        UserResetText(), [this] { UserResetProcess(); },
        QStringLiteral("YES"), QStringLiteral("Are you sure you wish to reset the User?"),
        DialogIcon::InfoOutline, QStringLiteral("NO"));
}

void ManagerForm::UserResetProcess() {
    ClearAuthTokenServerAndRemoveUserData();
}

QCoro::Task<> ManagerForm::ClearAuthTokenServerAndRemoveUserData() {
    QPointer<ManagerForm> self(this);
    // A reference kept in the coroutine, so the shell can be used after the wait without reading a
    // member.
    Shell& shell = m_shell;
    // Nothing local goes unless the service accepted the clearing.
    const bool removed = co_await shell.sync().ClearAuthTokenServerAndRemoveUserData();
    if (!self || !removed) co_return;
    FilterMenuColors(0);
    shell.scenes().OpenAlone(scene::Registration);
}

// Passes on Sync's answer. It touches no member after the wait, so it needs no guarded pointer.
QCoro::Task<bool> ManagerForm::ClearAuthTokenServer() {
    co_return co_await m_shell.sync().ClearAuthTokenServer();
}

QCoro::Task<> ManagerForm::RemoveUserData() {
    QPointer<ManagerForm> self(this);
    Shell& shell = m_shell;
    const bool mayRegister = co_await shell.sync().RemoveUserData();
    // Registration opens only if Sync allows it; on a refusal the current screen stays where it
    // is.
    if (!self || !mayRegister) co_return;
    shell.scenes().OpenAlone(scene::Registration);
}

// Opening waits until no dialog is shown, so the scene does not change under a message still being
// read. The name is taken by value because the caller's string may be gone by the time the wait
// ends.
QCoro::Task<> ManagerForm::LoadSceneAfterDismissingAlert(QString sceneName) {
    QPointer<ManagerForm> self(this);
    co_await m_shell.kit.WhenNoDialogShown();
    if (!self) co_return;
    m_shell.scenes().OpenAlone(sceneName);
}

void ManagerForm::ConfirmUserReset() {
    m_shell.kit.Confirm(
        UserResetText(), [this] { RemoveUserData(); },
        QStringLiteral("YES"), QStringLiteral("Are you sure you wish to reset the User?"),
        DialogIcon::InfoOutline, QStringLiteral("NO"));
}

} // namespace kelvaro
