/*
 * Keeps a screen controller's offline state and ties it to the shell's connectivity and pending
 * queue. attach() has to run before any method that goes through shell(), which asserts that a
 * shell was given. From then on the screen reloads when the service comes back or the queued
 * actions have been sent.
 */
#include "SceneForm.h"

#include "ManagerForm.h"
#include "SceneManager.h"
#include "Shell.h"

#include "display/Culture.h"
#include "service/Connectivity.h"
#include "service/PendingQueue.h"

namespace kelvaro {

SceneForm::SceneForm(QObject* parent) : QObject(parent) {}

void SceneForm::attach(Shell& shell) {
    m_shell = &shell;
    connect(&shell.connectivity(), &Connectivity::back, this, [this] {
        if (!pnlOffline()) return;
        if (!busy()) {
            ReloadWhenBack();
            return;
        }
        // A routine of the screen is on its way (maybe the load that found the service again):
        // once it ends, reload only if it did not bring the rows back itself.
        connect(
            this, &SceneForm::busyChanged, this,
            [this] {
                if (!busy() && pnlOffline()) ReloadWhenBack();
            },
            Qt::SingleShotConnection);
    });
    connect(&shell.pending(), &PendingQueue::drained, this, [this] { ReloadAfterPending(); });
    connect(&shell.pending(), &PendingQueue::changed, this, &SceneForm::pendingChanged);
}

QString SceneForm::txtOffline() const {
    if (!m_offline) return {};
    if (!m_keptAt.isValid()) return QStringLiteral("Offline");
    // The time is turned to the device's zone first: rows received at 12:32 UTC read 14:32 where
    // the clock is two hours ahead.
    return QStringLiteral("Offline \u2014 as of ") + Culture::current().minuteTime(m_keptAt.toLocalTime().time());
}

void SceneForm::ShowKept(const QDateTime& receivedAt) {
    setOffline(true, receivedAt);
}

void SceneForm::setOffline(bool offline, const QDateTime& keptAt) {
    // The time is compared too, so newer kept rows refresh the banner while the screen stays
    // offline.
    if (offline == m_offline && keptAt == m_keptAt) return;
    m_offline = offline;
    m_keptAt = keptAt;
    Q_EMIT offlineChanged();
}

bool SceneForm::HasConnection() {
    if (!pnlOffline()) return true;
    shell().kit.Toast(NeedsConnectionText());
    shell().connectivity().probeNow();
    return false;
}

QString SceneForm::txtPending() const {
    // Empty before attach(), since a binding may read this while the screen is still being made.
    return m_shell ? m_shell->pending().txtWaiting() : QString();
}

void SceneForm::OpenPending() {
    shell().scenes().OpenOnTop(scene::Pending);
}

void SceneForm::UseOwnBar() {
    shell().managerForm().HideNav();
}

} // namespace kelvaro
