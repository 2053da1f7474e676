#pragma once

#include "SceneArgument.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

class Shell;

// The controller of one screen: a view-model its QML file creates and binds to. The screen's root
// item names it in its `form` property; the screen toolkit runs Opened() once the screen is in the
// open list and asks StepBack() when the back key is released on it.
class SceneForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // One of the screen's routines is running (a BusyGuard lives).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The service could not be reached: the screen shows the rows kept on the device, or says
    // that none are kept (pnlNotKept), under its offline banner.
    Q_PROPERTY(bool pnlOffline READ pnlOffline NOTIFY offlineChanged)
    Q_PROPERTY(QString txtOffline READ txtOffline NOTIFY offlineChanged)
    Q_PROPERTY(bool pnlNotKept READ pnlNotKept NOTIFY offlineChanged)
    // "2 changes waiting to send": the job actions taken offline; empty when none waits.
    Q_PROPERTY(QString txtPending READ txtPending NOTIFY pendingChanged)

public:
    explicit SceneForm(QObject* parent = nullptr);

    // The shell's services; given by the screen toolkit when the screen is made.
    Shell& shell() const {
        Q_ASSERT_X(m_shell, "SceneForm::shell", "the screen was not made by the screen toolkit");
        return *m_shell;
    }
    bool hasShell() const { return m_shell != nullptr; }
    void attach(Shell& shell);
    const QString& sceneId() const { return m_sceneId; }

    // The screen's opening steps.
    virtual void Opened() {}
    // The opening steps of a screen opened for something (a job, a site, a chooser's answer...):
    // what the opening call handed over. A screen that takes nothing runs Opened().
    virtual void OpenedWith(const SceneArgument& with) {
        Q_UNUSED(with);
        Opened();
    }
    // Steps back through the screen's own panels; false when there was nothing to step back from.
    virtual bool StepBack() { return false; }
    // Leaves the screen its own way when the back key finds no panel to step back from; false
    // when the screen toolkit's closing serves.
    virtual bool LeaveOnBack() { return false; }

    bool busy() const { return m_busy > 0; }
    void incrementBusy() {
        if (m_busy++ == 0) Q_EMIT busyChanged();
    }
    void decrementBusy() {
        if (--m_busy == 0) Q_EMIT busyChanged();
    }

    bool pnlOffline() const { return m_offline; }
    // "Offline — as of 14:32": the time the kept rows were received, in the culture's short form;
    // "Offline" when nothing is kept for what the screen asked.
    QString txtOffline() const;
    bool pnlNotKept() const { return m_offline && !m_keptAt.isValid(); }
    QString txtPending() const;
    const QDateTime& keptAt() const { return m_keptAt; }
    // Offline: the rows kept at receivedAt are shown.
    void ShowKept(const QDateTime& receivedAt);
    // Offline with nothing kept for what the screen asked (never loaded online, or unreadable).
    void ShowNotKept() { setOffline(true, {}); }
    // The rows come from the service.
    void ShowLive() { setOffline(false, {}); }
    // For an action that needs the service: false, with the user told so, while kept rows are
    // shown; the service is asked at once, so the screen reloads by itself when it is back.
    bool HasConnection();
    static QString NeedsConnectionText() { return QStringLiteral("This needs a connection to the service."); }
    // The changes waiting to be sent, on top (the bar under the offline banner).
    Q_INVOKABLE void OpenPending();

Q_SIGNALS:
    void busyChanged();
    void offlineChanged();
    void pendingChanged();

protected:
    // For a screen opened on top with a bar of its own: the main bar goes while it is open; the
    // screen toolkit gives the screen below its bar back when this one closes.
    void UseOwnBar();
    // The service is back while kept rows are shown: load them afresh.
    virtual void ReloadWhenBack() {}
    // Actions taken offline have reached the service: what the screen shows is loaded again.
    virtual void ReloadAfterPending() {}

private:
    friend class SceneManager;
    void setOffline(bool offline, const QDateTime& keptAt);

    Shell* m_shell = nullptr;
    int m_busy = 0;
    QString m_sceneId;
    bool m_offline = false;
    QDateTime m_keptAt;
};

} // namespace kelvaro
