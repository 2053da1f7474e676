#pragma once

#include "JobListModel.h"
#include "JobOptions.h"

#include "records/Jobs.h"
#include "records/Organisation.h"
#include "storage/PendingActions.h"
#include "shell/ListModelBase.h"
#include "shell/PagedSceneForm.h"
#include "shell/TabsModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The jobs screen: the jobs of the current filter page by page under date headers, status tabs,
// a job's options panel with map, details and the three job actions. Normal mode from the menu
// and the dashboard; site mode (the jobs of Globals.site) on top of the sites screen.
class JobsForm : public kelvaro::PagedSceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtMainTitle READ txtMainTitle NOTIFY changed)
    Q_PROPERTY(bool btnMenu READ btnMenu NOTIFY changed)
    Q_PROPERTY(bool btnBack READ btnBack NOTIFY changed)
    Q_PROPERTY(bool btnFilter READ btnFilter NOTIFY changed)
    Q_PROPERTY(bool pnlNoJobs READ pnlNoJobs NOTIFY changed)
    Q_PROPERTY(QObject* pnlScroll READ pnlScroll CONSTANT)
    Q_PROPERTY(QObject* pnlFilterMenu READ pnlFilterMenu CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(bool pnlOptions READ pnlOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString txtJobName READ txtJobName NOTIFY optionsChanged)
    Q_PROPERTY(QString txtChecklist READ txtChecklist NOTIFY optionsChanged)
    Q_PROPERTY(QObject* optionButtons READ optionButtons CONSTANT)
    Q_PROPERTY(bool pnlReassign READ pnlReassign NOTIFY reassignChanged)
    Q_PROPERTY(QString txtReassign READ txtReassign NOTIFY reassignChanged)
    Q_PROPERTY(QString inpNotes READ inpNotes WRITE setInpNotes NOTIFY reassignChanged)

public:
    // Status of each tab, in tab order; the Closed tab asks for 9.
    static constexpr int TabStatus[6] = {0, 1, 2, 3, 4, 9};

    explicit JobsForm(QObject* parent = nullptr);

    // Opened alone (the menu), on a dashboard status column (JobsOnStatus) or on top for the jobs
    // of a site (JobsOfSite).
    void OpenedWith(const SceneArgument& with) override;

    QString txtMainTitle() const { return m_title; }
    bool btnMenu() const { return !FromSiteScene; }
    bool btnBack() const { return FromSiteScene; }
    bool btnFilter() const { return !FromSiteScene; }
    bool pnlNoJobs() const { return m_list.nothingFound(); }
    JobListModel* pnlScroll() { return &m_list; }
    RecordListModel<StatusTab>* pnlFilterMenu() { return &m_tabs; }
    int selectedTab() const { return m_tabs.selected(); }
    bool pnlOptions() const { return m_optionsShown; }
    QString txtJobName() const { return m_optionsJob ? m_optionsJob->Reference : QString(); }
    QString txtChecklist() const {
        return m_optionsJob ? JobEntry::FirstChecklist(*m_optionsJob) : QString();
    }
    RecordListModel<OptionButton>* optionButtons() { return &m_buttons; }
    bool pnlReassign() const { return m_reassignShown; }
    QString txtReassign() const { return m_reassignText; }
    QString inpNotes() const { return m_notes; }
    void setInpNotes(const QString& notes);

    // ---- state ----
    std::optional<User> usr; // the stored user: its roles enable the actions
    std::optional<Job> jobToReassign;
    bool FromSiteScene = false;
    int JobStatus = 0; // the selected tab's status, 0 for all
    const QList<Job>& jobList() const { return m_list.rows(); }

    // ---- tabs ----
    Q_INVOKABLE void OnClickAll() { SelectStatus(0); }
    Q_INVOKABLE void OnClickOperatorNotStarted() { SelectStatus(1); }
    Q_INVOKABLE void OnClickOperatorInProgress() { SelectStatus(2); }
    Q_INVOKABLE void OnClickOperatorReview() { SelectStatus(3); }
    Q_INVOKABLE void OnClickOperatorSignedOff() { SelectStatus(4); }
    Q_INVOKABLE void OnClickJobClosed() { SelectStatus(5); }
    Q_INVOKABLE void SelectStatus(int tab);

    Q_INVOKABLE void RefreshJobs();
    Q_INVOKABLE void OnBackButton();
    Q_INVOKABLE void OnClickChecklist();
    Q_INVOKABLE void OnClickChat();

    // ---- entries ----
    Q_INVOKABLE void OnOptions(int row);
    // The row tap: a job not yet started is refused, any other opens its checklists.
    Q_INVOKABLE void OnJobSelected(int row);

    // ---- options panel ----
    Q_INVOKABLE void CloseOptions();
    Q_INVOKABLE void OnOptionClicked(int button);
    Q_INVOKABLE void OnClickMap() { OnOptionClicked(JobOptions::Map); }
    Q_INVOKABLE void OnClickDetails() { OnOptionClicked(JobOptions::Details); }
    Q_INVOKABLE void OnClickReassign() { OnOptionClicked(JobOptions::Reassign); }
    Q_INVOKABLE void OnClickSendJobBack() { OnOptionClicked(JobOptions::SendJobBack); }
    Q_INVOKABLE void OnClickDelete() { OnOptionClicked(JobOptions::Delete); }

    // ---- re-assign ----
    // The user chooser's answer: asks to confirm with notes.
    void OnReassignJobToUser(const DeviceUser& user);
    // "btnReassign" of the re-assign panel.
    Q_INVOKABLE void OnClickReassignConfirm();
    Q_INVOKABLE void CloseReassign();

    // The list's page loader: the next page of jobs from start; in site mode the site's jobs.
    QCoro::Task<std::optional<Page<Job>>> LoadJobsPage(int start);
    // The routines the handlers start, for callers that wait for them.
    QCoro::Task<> ShowMap(Job job);
    QCoro::Task<> ShowDetails(Job job);
    // Offline: the action waits on the device to be sent, and true; online false, nothing done.
    bool queueAction(PendingKind kind, const Job& job, const DeviceUser* to = nullptr);
    QCoro::Task<> DeleteJob(Job job);
    QCoro::Task<> SendJobBack(Job job);
    QCoro::Task<> ReassignJob();


Q_SIGNALS:
    void changed();
    void optionsChanged();
    void reassignChanged();

private:
    void hideOptions();
    void hideReassign();

    JobListModel m_list;
    TabsModel m_tabs;
    RecordListModel<OptionButton> m_buttons;
    QString m_title = QStringLiteral("JOBS");
    bool m_optionsShown = false;
    std::optional<Job> m_optionsJob;
    bool m_reassignShown = false;
    QString m_reassignText;
    QString m_notes;
    std::optional<DeviceUser> m_reassignUser;
    std::optional<JobsOfSite> m_site; // the site whose jobs are listed, when opened for one
};

} // namespace kelvaro
