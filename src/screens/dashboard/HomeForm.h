#pragma once

#include "DashboardLogEntry.h"

#include "shell/EntryModel.h"
#include "shell/ListModelBase.h"
#include "shell/SceneForm.h"

#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// One of the five job status bars: the count and how much of the total it is.
struct StatusBar {
    QString name; // "biOperatorNotStarted" ...
    QString title;
    QString label;  // the count's label in the service's summary
    QString color;  // the bar's colour, RRGGBBAA
    int column = 0; // the jobs list's status column it opens
    QString txtTotal = QStringLiteral("0");
    double progress = 0; // 0 to 1
};

// The dashboard: for the current filter, the jobs per operator status as five bars, the alert
// counts per priority and the most recent job logs; from here the jobs list by status, the other
// lists, a log's job detail, the filter, analytics and the start menu.
class HomeForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtMainTitle READ txtMainTitle NOTIFY changed)
    Q_PROPERTY(QString txtSite READ txtSite NOTIFY changed)
    Q_PROPERTY(QString txtOperator READ txtOperator NOTIFY changed)
    Q_PROPERTY(QObject* pnlLogList READ pnlLogList CONSTANT)
    Q_PROPERTY(bool pnlNoLogs READ pnlNoLogs NOTIFY changed)
    Q_PROPERTY(QObject* statusBars READ statusBars CONSTANT)
    Q_PROPERTY(QString txtCriticalCount READ txtCriticalCount NOTIFY changed)
    Q_PROPERTY(QString txtHighCount READ txtHighCount NOTIFY changed)
    Q_PROPERTY(QString txtMediumCount READ txtMediumCount NOTIFY changed)
    Q_PROPERTY(QString txtLowCount READ txtLowCount NOTIFY changed)
    Q_PROPERTY(QObject* alertTiles READ alertTiles CONSTANT)
    Q_PROPERTY(QString txtUnseenAlerts READ txtUnseenAlerts NOTIFY unseenChanged)
    Q_PROPERTY(QObject* shortcuts READ shortcuts CONSTANT)

public:
    explicit HomeForm(QObject* parent = nullptr);

    QString aboutScene = QStringLiteral("AboutScene");

    void Opened() override;

    // The five bars for the service's summary counts: each count (0 when absent, the last of a
    // label) against their total; all "0" and empty when the total is 0.
    static QList<StatusBar> Bars(const QList<DashboardListItem>& items);

    QString txtMainTitle() const { return m_title; }
    QString txtSite() const { return m_site; }
    QString txtOperator() const { return m_operator; }
    RecordListModel<DashboardLogEntry>* pnlLogList() { return &m_logs; }
    bool pnlNoLogs() const { return m_noLogs; }
    RecordListModel<StatusBar>* statusBars() { return &m_bars; }
    QString txtCriticalCount() const { return m_critical; }
    QString txtHighCount() const { return m_high; }
    QString txtMediumCount() const { return m_medium; }
    QString txtLowCount() const { return m_low; }
    // The alert count per priority, each a tile in its priority's colour that opens the alerts.
    EntryModel* alertTiles() { return &m_tiles; }
    // "3 new" on the alerts card: the new alerts not yet seen; empty while there are none or
    // notices are off.
    QString txtUnseenAlerts() const;
    // Where to go on from here: the lists, analytics, the start menu, chat and about.
    EntryModel* shortcuts() { return &m_shortcuts; }

    Q_INVOKABLE void OnClickMenu();
    Q_INVOKABLE void MenuVisible() { OnClickMenu(); }
    Q_INVOKABLE void OnFilter();
    Q_INVOKABLE void UpdateFilter();
    Q_INVOKABLE void SetupDashboard();
    // 0 not started, 1 in progress, 2 review, 3 signed off, 4 closed.
    Q_INVOKABLE void OnSelectJobFilter(int column);
    // 0 jobs, 1 checklists, 2 alerts, 3 sites.
    Q_INVOKABLE void OnItemSelect(int column);
    Q_INVOKABLE void OnClickAnalytics();
    Q_INVOKABLE void OnClickOpenSelector();
    Q_INVOKABLE void OnClickChat();
    Q_INVOKABLE void About();
    Q_INVOKABLE void UserReset();
    Q_INVOKABLE void Exit();
    // A tap on the alert tile or the shortcut of that name; an unknown name is logged.
    Q_INVOKABLE void OnEntryChosen(const QString& name);
    // "pnlDetails" of a log row: that log's job detail.
    Q_INVOKABLE void OnLogSelected(int row);

    // The routines the handlers start, for callers that wait for them.
    QCoro::Task<> Open();
    QCoro::Task<> LoadDashboard();
    QCoro::Task<> OpenJobDetail(QUuid jobId);


Q_SIGNALS:
    void changed();
    void unseenChanged();

protected:
    void ReloadWhenBack() override;
    void ReloadAfterPending() override { ReloadWhenBack(); }

private:
    void fillLogs(const std::optional<QList<Log>>& logs);
    void fillBars(const QList<DashboardListItem>& items);
    void fillAlertCounts(const QList<DashboardListItem>& items);
    void siteNamingChanged();

    RecordListModel<DashboardLogEntry> m_logs;
    RecordListModel<StatusBar> m_bars;
    EntryModel m_tiles;
    EntryModel m_shortcuts;
    QString m_title;
    QString m_site, m_operator;
    bool m_noLogs = false;
    QString m_critical = QStringLiteral("0");
    QString m_high = QStringLiteral("0");
    QString m_medium = QStringLiteral("0");
    QString m_low = QStringLiteral("0");
};

} // namespace kelvaro
