/*
 * Keeps the list of open screens, bottom first, and makes and unmakes them through the host, or
 * through bare controllers when no host is set. OpenAlone() empties the list before opening, while
 * OpenOnTop() first notes on the screen below how the main bar, title and current scene stood.
 * Closing the front screen through remove() puts that note back. After a screen is added or
 * removed this way, restack() tells the host which one is in front and which are hidden.
 */
#include "SceneManager.h"

#include "ManagerForm.h"
#include "SceneForm.h"
#include "Shell.h"

#include <QJSEngine>
#include <QLoggingCategory>

#include <utility>

namespace kelvaro {

// Info is the lowest level on by default, so the debug traces of opening and closing appear only
// once this category is enabled for debug.
Q_LOGGING_CATEGORY(lcScenes, "kelvaro.scenes", QtInfoMsg)

bool scene::IsKnown(const QString& id) {
    // A new screen's identifier has to be added here as well, or both ways of opening refuse it.
    static const QStringList known = {Registration,  User,       NewOrExisting, Selector,  Home,
                                      Jobs,          Checklists, Alerts,        Sites,     Analytics,
                                      Items,         Filter,     Selection,     Detail,    PdfViewer,
                                      ChecklistList, About,      Assessment,    ImagesForm, Settings,
                                      Pending};
    return known.contains(id);
}

// A name no screen has opens nothing and keeps the screens shown, so a typing mistake in the
// code is seen in the log instead of as an empty window.
bool SceneManager::refuseUnknown(const QString& id) const {
    if (scene::IsKnown(id)) return false;
    qCCritical(lcScenes).noquote() << "no screen is named" << id << "- nothing opened";
    return true;
}

SceneInstance FormSceneHost::Create(const QString& id) {
    const auto factory = factories.constFind(id);
    // An empty instance is still listed as an open screen; open() then skips the opening steps for
    // want of a controller.
    if (factory == factories.constEnd()) return {};
    return {nullptr, (*factory)()};
}

void FormSceneHost::Destroy(const SceneInstance& scene) {
    // Deleted later, not at once, because a screen may close itself from one of its own methods,
    // which must be able to return. The pointer is null if the form is already gone.
    if (scene.form) scene.form->deleteLater();
}

SceneManager::SceneManager(Shell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

SceneManager::~SceneManager() {
    CloseAllNow();
}

void SceneManager::OpenAlone(const QString& id) {
    OpenAlone(id, SceneArgument());
}

void SceneManager::OpenOnTop(const QString& id) {
    OpenOnTop(id, SceneArgument());
}

void SceneManager::OpenAlone(const QString& id, SceneArgument with) {
    qCDebug(lcScenes) << "open alone" << id;
    if (refuseUnknown(id)) return;
    // The identifier is checked before this, so a refused one leaves the list whole. closeAt() is
    // used instead of remove(), so no bar or title is restored for screens that are about to go
    // too.
    while (!m_open.isEmpty())
        closeAt(m_open.size() - 1);
    open(id, with);
}

void SceneManager::OpenOnTop(const QString& id, SceneArgument with) {
    qCDebug(lcScenes) << "open on top" << id;
    if (refuseUnknown(id)) return;
    // An identifier is open once at most: with Sites, Jobs open, asking for Jobs again drops the
    // old Jobs and makes a new one over Sites. Walking down from the end keeps the indexes still
    // to be visited right after a removal.
    for (qsizetype i = m_open.size() - 1; i >= 0; --i)
        if (m_open[i].id == id) remove(i);
    if (!m_open.isEmpty()) {
        ManagerForm& manager = m_shell.managerForm();
        // Noted after the removal above, which may have restored this screen's bar, and before
        // open(), whose opening steps may hide the bar or change the title.
        m_open.last().covered = Covered{manager.navShown(), manager.txtMainTitle(), m_shell.globals.currentScene};
    }
    open(id, with);
}

void SceneManager::Close(const QString& id) {
    for (qsizetype i = m_open.size() - 1; i >= 0; --i)
        if (m_open[i].id == id) {
            qCDebug(lcScenes) << "close" << id;
            remove(i);
            Q_EMIT scenesChanged();
            return;
        }
}

void SceneManager::remove(qsizetype index) {
    // Worked out before closeAt() shortens the list. With Sites, Jobs, Detail open, closing Jobs
    // leaves the bar alone; closing Detail later restores the note Sites took when Jobs covered
    // it.
    const bool front = index == m_open.size() - 1;
    closeAt(index);
    restack();
    // A screen closed under another changes nothing shown: the one in front still decides.
    if (!front || m_open.isEmpty()) return;
    Open& revealed = m_open.last();
    if (!revealed.covered) return;
    // Taken out as it is used, so the note serves one reveal and a fresh one is made when the
    // screen is covered again.
    const Covered was = *std::exchange(revealed.covered, std::nullopt);
    ManagerForm& manager = m_shell.managerForm();
    manager.setMainTitle(was.mainTitle);
    was.mainBar ? manager.ShowNav() : manager.HideNav();
    m_shell.globals.currentScene = was.currentScene;
}

void SceneManager::restack() {
    SceneHost& host = m_host ? *m_host : m_bare;
    bool covered = false;
    // Walks from the front down, since a screen is hidden by those above it. If the top of three
    // does not cover the window but the second does, only the third is told it is covered.
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        host.SetInFront(m_open[i].instance, i == m_open.size() - 1, covered);
        covered = covered || host.Covers(m_open[i].instance);
    }
}

bool SceneManager::IsOpen(const QString& id) const {
    for (const Open& o : m_open)
        if (o.id == id) return true;
    return false;
}

QStringList SceneManager::OpenScenes() const {
    QStringList ids;
    for (const Open& o : m_open)
        ids.append(o.id);
    return ids;
}

QString SceneManager::Top() const {
    return m_open.isEmpty() ? QString() : m_open.last().id;
}

SceneForm* SceneManager::Form(const QString& id) const {
    for (const Open& o : m_open)
        if (o.id == id) return o.instance.form;
    // Null both for a screen that is not open and for one without a controller; IsOpen() tells the
    // two apart.
    return nullptr;
}

QObject* SceneManager::Item(const QString& id) const {
    for (const Open& o : m_open)
        if (o.id == id) return o.instance.item;
    return nullptr;
}

void SceneManager::open(const QString& id, const SceneArgument& with) {
    SceneHost& host = m_host ? *m_host : m_bare;
    const SceneInstance instance = host.Create(id);
    // In the list before its opening steps run, so a screen that opens another one at once (the
    // launch checks) is replaced like any other.
    m_open.append({id, instance, std::nullopt});
    restack();
    Q_EMIT scenesChanged();
    if (SceneForm* form = instance.form) {
        // A host may already have attached the shell while making the form; a second attach()
        // would double its connections and so its reloads.
        if (!form->hasShell()) form->attach(m_shell);
        form->m_sceneId = id;
        form->OpenedWith(with);
    }
    // Sent after the opening steps, so when those open another screen, that screen's signal comes
    // first.
    Q_EMIT sceneOpened(id);
}

void SceneManager::closeAt(qsizetype index) {
    // Off the list before the host destroys it, so anything that runs during Destroy() no longer
    // finds the screen open.
    const Open closing = m_open.takeAt(index);
    SceneHost& host = m_host ? *m_host : m_bare;
    host.Destroy(closing.instance);
}

void SceneManager::CloseAllNow() {
    while (!m_open.isEmpty()) {
        const Open closing = m_open.takeLast();
        // Deletes at once, without the host or any signal, as the manager's destructor needs. The
        // pointers are guarded: if the form goes with its item, the second one reads null and
        // nothing is deleted twice.
        delete closing.instance.item.data();
        delete closing.instance.form.data();
    }
}

} // namespace kelvaro
