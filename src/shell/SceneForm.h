#pragma once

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

public:
    explicit SceneForm(QObject* parent = nullptr);

    // The shell's services; given by the screen toolkit when the screen is made.
    Shell& shell() const {
        Q_ASSERT_X(m_shell, "SceneForm::shell", "the screen was not made by the screen toolkit");
        return *m_shell;
    }
    bool hasShell() const { return m_shell != nullptr; }
    void attach(Shell& shell) { m_shell = &shell; }
    const QString& sceneId() const { return m_sceneId; }

    // The screen's opening steps.
    virtual void Opened() {}
    // Steps back through the screen's own panels; false when there was nothing to step back from.
    virtual bool StepBack() { return false; }

    bool busy() const { return m_busy > 0; }
    void incrementBusy() {
        if (m_busy++ == 0) Q_EMIT busyChanged();
    }
    void decrementBusy() {
        if (--m_busy == 0) Q_EMIT busyChanged();
    }

Q_SIGNALS:
    void busyChanged();

protected:
    // For a screen with a bar of its own while it is open: the main bar goes now, and once this
    // screen is no longer open it is shown again, or left as it was before.
    enum class MainBarAfter { Shown, AsBefore };
    void UseOwnBar(MainBarAfter after);

private:
    friend class SceneManager;
    Shell* m_shell = nullptr;
    int m_busy = 0;
    QString m_sceneId;
};

} // namespace kelvaro
