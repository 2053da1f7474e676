#pragma once

#include "AlertEntry.h"

#include "records/Checklists.h"
#include "shell/ListModelBase.h"
#include "shell/PagedSceneForm.h"
#include "shell/TabsModel.h"

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The alerts screen: the checklist answers that raised an alert under the current filter, page by
// page, with tabs for all, critical and high alerts (Request.Status 0, 1, 2), and one alert's
// details in a panel over the list, which keeps its rows and position underneath. What it shows
// counts as seen for the watch of new alerts: the list, or the one alert whose details show.
class AlertsForm : public kelvaro::PagedSceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtMainTitle READ txtMainTitle CONSTANT)
    Q_PROPERTY(bool btnMenu READ btnMenu NOTIFY detailsChanged)
    Q_PROPERTY(bool btnBack READ btnBack NOTIFY detailsChanged)
    Q_PROPERTY(bool btnFilter READ btnFilter NOTIFY detailsChanged)
    Q_PROPERTY(bool pnlNoAlerts READ pnlNoAlerts NOTIFY changed)
    Q_PROPERTY(QObject* pnlScroll READ pnlScroll CONSTANT)
    Q_PROPERTY(QObject* pnlFilterMenu READ pnlFilterMenu CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(bool pnlDetails READ pnlDetails NOTIFY detailsChanged)
    Q_PROPERTY(QColor imgDetailPriority READ imgDetailPriority NOTIFY detailsChanged)
    Q_PROPERTY(QString txtDetailPriority READ txtDetailPriority NOTIFY detailsChanged)
    Q_PROPERTY(QString txtJobRef READ txtJobRef NOTIFY detailsChanged)
    Q_PROPERTY(QString txtOrder READ txtOrder NOTIFY detailsChanged)
    Q_PROPERTY(QString txtSite READ txtSite NOTIFY detailsChanged)
    Q_PROPERTY(QString txtOperator READ txtOperator NOTIFY detailsChanged)
    Q_PROPERTY(QString txtChecklist READ txtChecklist NOTIFY detailsChanged)
    Q_PROPERTY(QString txtSection READ txtSection NOTIFY detailsChanged)
    Q_PROPERTY(QString txtQuestion READ txtQuestion NOTIFY detailsChanged)
    Q_PROPERTY(QString txtQuestionText READ txtQuestionText NOTIFY detailsChanged)
    Q_PROPERTY(QString txtAnswer READ txtAnswer NOTIFY detailsChanged)
    Q_PROPERTY(QString txtComments READ txtComments NOTIFY detailsChanged)
    Q_PROPERTY(QString txtLog READ txtLog NOTIFY detailsChanged)

public:
    // Request.Status of each tab: all, critical, high.
    static constexpr int TabStatus[3] = {0, 1, 2};

    explicit AlertsForm(QObject* parent = nullptr);

    void Opened() override;
    // Opened on one alert (its notice was activated): its details over the list.
    void OpenedWith(const SceneArgument& with) override;
    // Closes the details panel; false when it was not shown.
    bool StepBack() override;

    QString txtMainTitle() const { return QStringLiteral("ALERTS"); }
    bool btnMenu() const { return !m_detail; }
    bool btnBack() const { return m_detail.has_value(); }
    bool btnFilter() const { return !m_detail; }
    bool pnlNoAlerts() const { return m_list.nothingFound(); }
    RecordListModel<ChecklistException>* pnlScroll() { return &m_list; }
    TabsModel* pnlFilterMenu() { return &m_tabs; }
    int selectedTab() const { return m_tabs.selected(); }
    const QList<ChecklistException>& alerts() const { return m_list.rows(); }

    bool pnlDetails() const { return m_detail.has_value(); }
    QColor imgDetailPriority() const;
    QString txtDetailPriority() const;
    QString txtJobRef() const { return detailText(&ChecklistException::JobReference); }
    QString txtOrder() const { return detailText(&ChecklistException::JobOrderNumber); }
    QString txtSite() const { return detailText(&ChecklistException::SiteName); }
    QString txtOperator() const { return detailText(&ChecklistException::Operator); }
    QString txtChecklist() const { return detailText(&ChecklistException::ChecklistName); }
    QString txtSection() const { return detailText(&ChecklistException::SectionName); }
    QString txtQuestion() const { return detailText(&ChecklistException::Question); }
    QString txtQuestionText() const { return detailText(&ChecklistException::QuestionText); }
    QString txtAnswer() const { return m_detail ? AlertEntry::AnswerText(*m_detail) : QString(); }
    QString txtComments() const { return detailText(&ChecklistException::AnswerComment); }
    QString txtLog() const;

    // ---- tabs ----
    Q_INVOKABLE void OnClickAll() { SelectTab(0); }
    Q_INVOKABLE void OnClickCritical() { SelectTab(1); }
    Q_INVOKABLE void OnClickHigh() { SelectTab(2); }
    Q_INVOKABLE void SelectTab(int tab);

    Q_INVOKABLE void ViewAlertDetails(int row);
    Q_INVOKABLE void OnBackButton() { StepBack(); }

    // The list's page loader: the next page of alerts for the filter and the tab.
    QCoro::Task<std::optional<Page<ChecklistException>>> LoadAlertsPage(int start);

Q_SIGNALS:
    void changed();
    void detailsChanged();

private:
    void openScreen();
    void showDetail(const ChecklistException& alert);
    QString detailText(QString ChecklistException::*member) const {
        return m_detail ? (*m_detail).*member : QString();
    }

    RecordListModel<ChecklistException> m_list;
    TabsModel m_tabs;
    std::optional<ChecklistException> m_detail; // the alert whose details show
};

} // namespace kelvaro
