/*
 * Decides what one release of the back key does. BackReleased() offers the press to the widget kit
 * first, then picks a rule by the identifier of the top screen; screens without a rule of their
 * own end in HandleBackButton(). Each press is used by the first step that claims it, so the order
 * of the checks is the behaviour. A helper made by QML has its shell only from classBegin() on.
 */
#include "SceneHelper.h"

#include "CalendarForm.h"
#include "ManagerForm.h"
#include "SceneForm.h"
#include "SceneManager.h"
#include "Shell.h"

#include <QQmlEngine>

namespace kelvaro {

SceneHelper::SceneHelper(QObject* parent) : QObject(parent) {}

SceneHelper::SceneHelper(Shell& shell, QObject* parent) : QObject(parent), m_shell(&shell) {}

void SceneHelper::classBegin() {
    // Only a helper made without a shell looks one up, and not in its constructor, where QML has
    // not yet tied the object to an engine.
    if (!m_shell) m_shell = Shell::of(qmlEngine(this));
}

bool SceneHelper::ToastIsShowing() const {
    return m_shell && m_shell->kit.IsToastShowing();
}

void SceneHelper::Exit() {
    if (m_shell) m_shell->services.Quit();
}

// Checked in this order: spinner, dialog, calendar, drawer. A true result ends the press, so one
// press never closes both a dialog and the drawer or screen behind it.
bool SceneHelper::kitStep(Shell& shell) {
    // A running server operation is never cut off by the back key.
    if (shell.kit.IsSpinnerShown()) return true;
    if (shell.kit.IsDialogShown()) {
        // The press counts as used even when no dismissDialog is set, so the screen under a modal
        // dialog does not react to it.
        if (shell.dismissDialog) shell.dismissDialog();
        return true;
    }
    if (CalendarForm* calendar = CalendarForm::Front()) {
        calendar->Back();
        return true;
    }
    if (shell.managerForm().IsDrawerOpen()) {
        shell.managerForm().setDrawerOpen(false);
        return true;
    }
    return false;
}

void SceneHelper::HandleBackButton(const QString& ReturnScene) {
    if (!m_shell || kitStep(*m_shell)) return;
    SceneManager& scenes = m_shell->scenes();
    // A copy of the identifiers, so the reference to the last one stays valid while Close()
    // changes the manager's own list.
    const QStringList open = scenes.OpenScenes();
    if (open.size() > 1) {
        const QString& last = open.last();
        // These two stay open under the common rule, yet the press is still used up: it neither
        // goes to the return screen nor counts towards quitting.
        if (last != scene::Assessment && last != scene::ImagesForm) scenes.Close(last);
        return;
    }
    if (open.size() == 1 && !ReturnScene.isEmpty()) {
        scenes.OpenAlone(ReturnScene);
        return;
    }
    // With one screen open and no return screen, the first press shows the toast; a second one
    // while it is still above 0.9 opacity quits, a later one shows the toast again.
    if (ToastIsShowing()) {
        Exit();
        return;
    }
    m_shell->kit.Toast(PressBackAgain);
}

void SceneHelper::ClosePdfViewer(Shell& shell) {
    shell.scenes().Close(scene::PdfViewer);
}

void SceneHelper::BackReleased(Shell& shell) {
    if (kitStep(shell)) return;
    SceneManager& scenes = shell.scenes();
    ManagerForm& manager = shell.managerForm();
    const QString top = scenes.Top();
    SceneForm* form = scenes.Form(top);
    const auto stepBack = [form] { return form && form->StepBack(); };

    if (top == scene::Home || top == scene::Selector || top == scene::Sites) return;
    if (top == scene::Items) {
        stepBack(); // an open details panel closes; nothing else happens
        return;
    }
    if (top == scene::Jobs) {
        // Goes back to the sites only from a plain Sites, Jobs stack. Jobs opened alone stays, as
        // it does when Checklists or Detail is open beneath it.
        if (scenes.IsOpen(scene::Sites) && !scenes.IsOpen(scene::Checklists) && !scenes.IsOpen(scene::Detail))
            scenes.Close(scene::Jobs);
        return;
    }
    if (top == scene::Checklists) {
        if (scenes.IsOpen(scene::PdfViewer))
            ClosePdfViewer(shell);
        else if (stepBack())
            return;
        else if (scenes.IsOpen(scene::Jobs) || scenes.IsOpen(scene::Detail))
            scenes.Close(scene::Checklists);
        return;
    }
    if (top == scene::Alerts || top == scene::Filter) {
        stepBack();
        return;
    }
    if (top == scene::Analytics) {
        if (stepBack()) return;
        // The bar is brought back by hand because OpenAlone() closes screens without restoring
        // what they covered.
        manager.ShowNav();
        const QString back = shell.globals.AnalyticsReturnScene;
        scenes.OpenAlone(back.isEmpty() ? scene::Home : back);
        scenes.Close(scene::Analytics);
        return;
    }
    if (top == scene::Detail) {
        scenes.Close(scene::Detail);
        return;
    }
    if (top == scene::Selection) {
        scenes.Close(scene::Selection);
        return;
    }
    if (top == scene::PdfViewer) {
        ClosePdfViewer(shell);
        return;
    }
    if (top == scene::About) {
        if (stepBack()) return;
        // The screen's own way of leaving comes first; the manager closes it only when
        // LeaveOnBack() declines or there is no controller.
        if (!form || !form->LeaveOnBack()) scenes.Close(scene::About);
        return;
    }
    // The registration screen and every other screen: the common rule, no return screen.
    if (stepBack()) return;
    SceneHelper(shell).HandleBackButton(QString());
}

} // namespace kelvaro
