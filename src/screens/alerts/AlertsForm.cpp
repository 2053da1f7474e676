#include "AlertsForm.h"

#include "AlertEntry.h"

#include "display/Culture.h"
#include "service/Sync.h"
#include "shell/BusyGuard.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/KeptPage.h"
#include "shell/Shell.h"

namespace kelvaro {

AlertsForm::AlertsForm(QObject* parent)
    : SceneForm(parent), m_list(AlertEntry::Roles(), this),
      m_tabs({{QStringLiteral("tabAll"), QStringLiteral("All")},
              {QStringLiteral("tabCritical"), QStringLiteral("Critical")},
              {QStringLiteral("tabHigh"), QStringLiteral("High")}},
             this) {
    m_list.setLoader([this](int start) { return LoadAlertsPage(start); });
    connect(&m_list, &ListModelBase::nothingFoundChanged, this, &AlertsForm::changed);
}

void AlertsForm::Opened() {
    // The list owns the alerts shown; the download asks from the length of Sync's list, which is
    // kept equal to it.
    Shell& sh = shell();
    m_list.mirrorTo(&sh.sync().checklistExceptions);
    Globals& g = sh.globals;
    g.currentScene = scene::Alerts;
    g.filterListType = FilterListType::Normal;
    g.Request.Status = TabStatus[0];
    g.ResetAllDatesMarker(Globals::Today());

    ManagerForm& manager = sh.managerForm();
    manager.setMainTitle(txtMainTitle());
    manager.ShowNav();
    manager.SetFilterButton();
    m_list.reload();
}

void AlertsForm::SelectTab(int tab) {
    if (tab < 0 || tab >= int(std::size(TabStatus))) return;
    shell().globals.Request.Status = TabStatus[tab];
    m_tabs.select(tab);
    Q_EMIT changed();
    UpdateFilter();
}

void AlertsForm::UpdateFilter() {
    shell().managerForm().SetFilterButton();
    m_list.reload();
}

QCoro::Task<std::optional<Page<ChecklistException>>> AlertsForm::LoadAlertsPage(int start) {
    BusyGuard guard(this);
    // The first page of each tab and filter is kept for reading offline.
    const OfflineKey key = KeptKey(shell(), QStringLiteral("Alerts"), shell().globals.Request);
    const Sync::Page<ChecklistException> page =
        co_await StartBannerLoad(*this, start, [this] { return shell().sync().LoadChecklistExceptions(); });
    if (start != 0 || !guard) co_return PageFrom(page);
    co_return KeptPageFrom(*this, key, page);
}

void AlertsForm::OnScroll(double verticalPosition) {
    if (verticalPosition < 0) m_list.loadMore(); // unless a page is loading or there is none
}

void AlertsForm::ViewAlertDetails(int row) {
    if (row < 0 || row >= m_list.rowCount()) return;
    m_detail = m_list.at(row);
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
    Q_EMIT detailsChanged();
    return true;
}

QColor AlertsForm::imgDetailPriority() const {
    return AlertEntry::PriorityColour(m_detail ? m_detail->PriorityID : std::nullopt);
}

QString AlertsForm::txtDetailPriority() const {
    return m_detail ? AlertEntry::PriorityText(m_detail->PriorityID) : QString();
}

QString AlertsForm::txtLog() const {
    return m_detail ? AlertEntry::LogLine(*m_detail, Culture::current()) : QString();
}

void AlertsForm::OnFilter() {
    shell().managerForm().OnFilter();
}

void AlertsForm::OnClickMenu() {
    shell().managerForm().OnClickMenu();
}

void AlertsForm::OnClickAnalytics() {
    shell().managerForm().OnClickAnalytics();
}

void AlertsForm::About() {
    // Opened alone, the about screen returns here when it closes.
    shell().managerForm().About(scene::Alerts, ManagerForm::AboutOpens::Alone);
}

void AlertsForm::Exit() {
    shell().managerForm().Exit();
}

void AlertsForm::ReloadWhenBack() {
    m_list.reload();
}

} // namespace kelvaro
