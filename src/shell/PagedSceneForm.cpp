/*
 * Passes the bar's buttons to the one ManagerForm and drives the list model that the screen
 * registers with pageThrough. That registration must come before OnScroll, which calls through the
 * model pointer, and openList must come before About, which returns to the scene openList stored.
 */
#include "PagedSceneForm.h"

#include "ManagerForm.h"
#include "Shell.h"

namespace kelvaro {

void PagedSceneForm::OnScroll(double verticalPosition) {
    if (verticalPosition < 0) m_paged->loadMore();
}

void PagedSceneForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    // Runs before the reload, so the first page is asked for with the new filter in place.
    filterChanged();
    reloadList();
}

void PagedSceneForm::OnFilter() {
    shell().managerForm().OnFilter();
}

void PagedSceneForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void PagedSceneForm::OnClickAnalytics() {
    shell().managerForm().OnClickAnalytics();
}

void PagedSceneForm::About() {
    shell().managerForm().About(m_scene, ManagerForm::AboutOpens::Alone);
}

void PagedSceneForm::Exit() {
    shell().managerForm().Exit();
}

void PagedSceneForm::openList(const QString& scene, FilterListType kind) {
    m_scene = scene;
    Globals& g = shell().globals;
    if (!scene.isEmpty()) g.currentScene = scene;
    g.filterListType = kind;
    g.ResetAllDatesMarker(Globals::Today());
}

void PagedSceneForm::showMainBar(const QString& title) {
    ManagerForm& manager = shell().managerForm();
    manager.setMainTitle(title);
    manager.ShowNav();
    manager.SetFilterButton();
}

} // namespace kelvaro
