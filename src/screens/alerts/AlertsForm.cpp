/*
 * Drives a paged list of alerts with three tabs and a details panel over it. Opening the screen or
 * changing the tab writes a status into the shared request, and the page loader builds its own
 * request from that, so the status must be set before the list reloads. The open alert is held as
 * an optional: while it is set the panel shows, and stepping back clears it. The alert watch is
 * told when the list or a single alert comes into view.
 */
#include "AlertsForm.h"

#include "AlertEntry.h"

#include "display/Culture.h"
#include "service/AlertWatch.h"
#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/KeptPage.h"
#include "shell/Shell.h"

namespace kelvaro {

AlertsForm::AlertsForm(QObject* parent)
    : PagedSceneForm(parent), m_list(AlertEntry::Roles(), this),
      m_tabs({{QStringLiteral("tabAll"), QStringLiteral("All")},
              {QStringLiteral("tabCritical"), QStringLiteral("Critical")},
              {QStringLiteral("tabHigh"), QStringLiteral("High")}},
             this) {
    pageThrough(m_list, &AlertsForm::LoadAlertsPage, &AlertsForm::changed);
}

void AlertsForm::openScreen() {
    openList(scene::Alerts, FilterListType::Normal);
    shell().globals.Request.Status = TabStatus[0];
    showMainBar(txtMainTitle());
    m_list.reload();
}

void AlertsForm::Opened() {
    openScreen();
    shell().alertWatch().listOpened();
}

void AlertsForm::OpenedWith(const SceneArgument& with) {
    // Any other kind of argument gives null here and opens the plain list.
    const auto* one = std::get_if<DetailOfAlert>(&with);
    if (!one) {
        Opened();
        return;
    }
    // The list loads underneath; it counts as seen once the details are closed over it.
    openScreen();
    showDetail(one->alert);
}

void AlertsForm::SelectTab(int tab) {
    // Tabs 0 to 2 are valid; another index leaves the request and the selection as they were.
    if (tab < 0 || tab >= int(std::size(TabStatus))) return;
    shell().globals.Request.Status = TabStatus[tab];
    m_tabs.select(tab);
    Q_EMIT changed();
    UpdateFilter();
}

QCoro::Task<std::optional<Page<ChecklistException>>> AlertsForm::LoadAlertsPage(int start) {
    Sync& sync = shell().sync();
    const Request request = Sync::ChecklistExceptionsRequest(shell().globals.Request);
    return listPage(start, keptKey(QStringLiteral("Alerts")),
                    StartBannerLoad(*this, start, [&] { return sync.LoadChecklistExceptions(start, request); }));
}

void AlertsForm::ViewAlertDetails(int row) {
    if (row < 0 || row >= m_list.rowCount()) return;
    showDetail(m_list.at(row));
}

void AlertsForm::showDetail(const ChecklistException& alert) {
    // The panel keeps its own copy, so it does not depend on list rows that a reload may replace.
    m_detail = alert;
    shell().alertWatch().detailsShown(alert);
    // The panel has a bar of its own, with the back button instead of the menu and the filter.
    shell().managerForm().HideNav();
    Q_EMIT detailsChanged();
}

bool AlertsForm::StepBack() {
    if (!m_detail) return false;
    m_detail.reset();
    ManagerForm& manager = shell().managerForm();
    manager.setMainTitle(txtMainTitle());
    manager.ShowNav();
    shell().alertWatch().listOpened();
    // Sent after the alert is cleared, because the bound properties read it again when the signal
    // arrives.
    Q_EMIT detailsChanged();
    return true;
}

QColor AlertsForm::imgDetailPriority() const {
    // With no alert open the priority counts as none, which gives white.
    return AlertEntry::PriorityColour(m_detail ? m_detail->PriorityID : std::nullopt);
}

QString AlertsForm::txtDetailPriority() const {
    return m_detail ? AlertEntry::PriorityText(m_detail->PriorityID) : QString();
}

QString AlertsForm::txtLog() const {
    return m_detail ? AlertEntry::LogLine(*m_detail, Culture::current()) : QString();
}

} // namespace kelvaro
