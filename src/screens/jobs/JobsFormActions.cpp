// The jobs screen's entries and options panel: checklists, map, details and the three job actions.
#include "JobsForm.h"

#include "shell/BusyGuard.h"
#include "shell/MapsHelper.h"

#include "service/Connectivity.h"
#include "service/PendingQueue.h"
#include "service/Sync.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

void JobsForm::OnJobSelected(int row) {
    if (row < 0 || row >= jobList().size()) return;
    const Job job = jobList().at(row);
    if (job.JobStatus == JobStatus::OperatorNotStarted) {
        shell().kit.Alert(QStringLiteral("This job has not been started by the operator."),
                          QStringLiteral("Oops!"), DialogIcon::NotificationsNone);
        return;
    }
    // The checklists screen gets its own copy of the job, independent of later changes to the
    // list.
    shell().scenes().OpenOnTop(scene::Checklists, ChecklistsOfJob{job});
}

void JobsForm::OnOptions(int row) {
    if (row < 0 || row >= jobList().size()) return;
    // The panel works on a copy, so a reload of the list does not change which job its buttons act
    // on. The buttons are worked out once, here, and keep the status the job had at this moment.
    m_optionsJob = jobList().at(row);
    m_buttons.setRows(JobOptions::For(*m_optionsJob, usr));
    m_optionsShown = true;
    Q_EMIT optionsChanged();
}

// The job stays in m_optionsJob after hiding, so m_optionsShown is what stops a late click. The
// signal goes out only on a real change, which lets the actions call this freely.
void JobsForm::hideOptions() {
    if (!m_optionsShown) return;
    m_optionsShown = false;
    Q_EMIT optionsChanged();
}

void JobsForm::CloseOptions() {
    hideOptions();
}

void JobsForm::OnOptionClicked(int button) {
    if (!m_optionsShown || !m_optionsJob || button < 0 || button >= m_buttons.rowCount()) return;
    // The enabled flag set by JobOptions::For is checked again here, because OnClickDelete and its
    // siblings can be called without going through the drawn button.
    if (!m_buttons.at(button).enabled) return;
    // Offline, the three job actions wait on the device to be sent; the map and details need the service.
    const bool waits = pnlOffline() && (button == JobOptions::Reassign || button == JobOptions::SendJobBack ||
                                        button == JobOptions::Delete);
    // The test for waiting comes first, so an offline re-assign, send back or delete never reaches
    // the connection check and can be queued later by queueAction.
    if (!waits && !HasConnection()) return;
    const Job job = *m_optionsJob;
    WidgetKit& kit = shell().kit;
    // The dialogs and the chooser answer later, when this form may be gone. Their callbacks
    // therefore hold a QPointer, and the two confirmations also hold their own copy of the job.
    QPointer<JobsForm> self(this);
    switch (button) {
    case JobOptions::Map:
        ShowMap(job);
        break;
    case JobOptions::Details:
        ShowDetails(job);
        break;
    case JobOptions::Reassign:
        // Remembered until the chooser answers; OnReassignJobToUser does nothing without it.
        jobToReassign = job;
        // The chooser hands the user back here; a jobs screen gone meanwhile takes nothing.
        shell().scenes().OpenOnTop(scene::Selection, ChooseUser{[self](const DeviceUser& user) {
                                       if (self) self->OnReassignJobToUser(user);
                                   }});
        break;
    case JobOptions::SendJobBack: {
        // A missing or blank name becomes "its operator" in the question.
        const QString op = JobEntry::FirstOperatorName(job).trimmed();
        kit.Confirm(
            QStringLiteral("Are you sure you wish to send the job ") + job.Reference + QStringLiteral(" back to ") +
                (op.isEmpty() ? QStringLiteral("its operator") : op) + QLatin1Char('?'),
            [self, job] {
                if (self) self->SendJobBack(job);
            },
            QStringLiteral("Send"), QStringLiteral("Send job back to operator"), DialogIcon::None,
            QStringLiteral("Cancel"));
        break;
    }
    case JobOptions::Delete:
        kit.Confirm(
            QStringLiteral("Are you sure you wish to delete this job?"),
            [self, job] {
                if (self) self->DeleteJob(job);
            },
            QStringLiteral("Delete"), QStringLiteral("Delete Job - ") + job.Reference, DialogIcon::None,
            QStringLiteral("Cancel"));
        break;
    default:
        break;
    }
}

QCoro::Task<> JobsForm::ShowMap(Job job) {
    BusyGuard guard(this);
    co_await MapsHelper::OpenSiteMap(shell(), job.SiteID);
}

QCoro::Task<> JobsForm::ShowDetails(Job job) {
    BusyGuard guard(this);
    Shell& sh = shell();
    // The panel closes before the download starts, so it is gone even when the download fails.
    hideOptions();
    Loaded<JobDetail> detail = co_await sh.sync().LoadJobDetails(job.Id);
    // A failed download opens nothing.
    if (!guard || !detail.get()) co_return;
    sh.scenes().OpenOnTop(scene::Detail, DetailOfJob{*detail.value});
}

// True means the action was taken over here, even if the queue could not keep it and the user was
// told so. The callers must stop on true, or an offline action would also be tried online.
bool JobsForm::queueAction(PendingKind kind, const Job& job, const DeviceUser* to) {
    if (!pnlOffline()) return false;
    PendingAction action;
    action.Kind = qint32(kind);
    action.Job = job;
    // Only a re-assign names a user. The trim covers a missing half of the name: "Ann" with no
    // last name is kept as "Ann", without the trailing space.
    if (to) {
        action.UserId = to->ID;
        action.UserName = (to->FirstName + QLatin1Char(' ') + to->LastName).trimmed();
    }
    hideReassign();
    hideOptions();
    if (const WriteResult kept = shell().pending().add(std::move(action)); !kept)
        shell().kit.Alert(kept.error, QStringLiteral("Not kept"), DialogIcon::None);
    // Maybe the service is back already: then it goes at once.
    shell().connectivity().probeNow();
    return true;
}

QCoro::Task<> JobsForm::DeleteJob(Job job) {
    // Asked before the busy guard is made, so a queued action ends without one.
    if (queueAction(PendingKind::Delete, job)) co_return;
    BusyGuard guard(this);
    const Loaded<Sync::JobChange> deleted = co_await shell().sync().DeleteJobFromApp(job.Id);
    // The form's members are touched only after this check, since the form can go away during the
    // wait.
    if (!guard) co_return;
    hideOptions(); // a failure has been told; the options close either way
    // No merge is passed: a change without a job removes the row, and one with a job replaces the
    // whole row.
    if (const Sync::JobChange* change = deleted.get()) m_list.apply(*change);
}

// Only the status is taken from the answer, so the other fields of the held row stay as they are.
// On the signed-off tab the same id is applied without a job, which is how JobListModel::apply is
// told to remove a row.
QCoro::Task<> JobsForm::SendJobBack(Job job) {
    if (queueAction(PendingKind::SendBack, job)) co_return;
    BusyGuard guard(this);
    Shell& sh = shell();
    const Loaded<Sync::JobChange> sent = co_await sh.sync().SendJobBackToOperator(job);
    if (!guard) co_return;
    hideOptions();
    const Sync::JobChange* change = sent.get();
    if (!change) co_return; // not sent: the job stays as it was
    // A job sent back is in review, no longer signed off: the signed-off tab no longer lists it.
    if (JobStatus == int(JobStatus::OperatorSignedOff))
        m_list.apply(Sync::JobChange{change->id, std::nullopt});
    else
        m_list.apply(*change, [](Job& held, const Job& now) { held.JobStatus = now.JobStatus; });
}

void JobsForm::OnReassignJobToUser(const DeviceUser& user) {
    if (!jobToReassign) return;
    m_reassignUser = user;
    m_reassignText = QStringLiteral("Are you sure you want to re-assign ") + jobToReassign->Reference +
                     QStringLiteral(" to ") + user.FirstName + QLatin1Char(' ') + user.LastName +
                     QLatin1Char('?');
    m_reassignShown = true;
    Q_EMIT reassignChanged();
}

void JobsForm::setInpNotes(const QString& notes) {
    // Unchanged text ends here, so a field bound in both directions does not keep triggering
    // itself.
    if (m_notes == notes) return;
    m_notes = notes;
    Q_EMIT reassignChanged();
}

void JobsForm::hideReassign() {
    if (!m_reassignShown) return;
    m_reassignShown = false;
    Q_EMIT reassignChanged();
}

void JobsForm::CloseReassign() {
    hideReassign();
}

void JobsForm::OnClickReassignConfirm() {
    // The chosen user and the job can outlast the panel, so their being set is not enough: the
    // panel must also be showing. ReassignJob then reads both without checking.
    if (!m_reassignShown || !jobToReassign || !m_reassignUser) return;
    ReassignJob();
}

// Changes the listed row first and sends afterwards, undoing the row if sending fails. Offline the
// edited job goes to the queue instead and the row is left alone.
QCoro::Task<> JobsForm::ReassignJob() {
    BusyGuard guard(this);
    Shell& sh = shell();
    // Copied because the members can be changed by another choice while the call below waits.
    const DeviceUser user = *m_reassignUser;
    Job job = *jobToReassign;
    const auto sameJob = [id = job.Id](const Job& j) { return j.Id == id; };
    // The list may have been reloaded since the options were opened, so the row held now is
    // preferred. A job no longer listed is sent from the remembered copy.
    for (const Job& held : m_list.rows())
        if (sameJob(held)) {
            job = held;
            break;
        }

    // The notes travel in the job's comments; without a download date the operator's app fetches
    // the job again.
    const QString commentsBefore = job.Comments;
    // The old comments and date must be read before the lines below overwrite them; they are what
    // a failed send puts back.
    const std::optional<DateTimeOffset> downloadedBefore = job.DownloadedToAppDate;
    // The notes are appended after an empty line: comments "A" with notes "B" become "A", a blank
    // line, then "B".
    job.Comments += QStringLiteral("\n\n") + m_notes;
    job.DownloadedToAppDate.reset();
    // Emptied only once the notes are in job.Comments, which carries them from here on, both to
    // the queue and to the service.
    setInpNotes(QStringLiteral(""));
    if (queueAction(PendingKind::Reassign, job, &user)) {
        jobToReassign.reset();
        co_return;
    }
    const QString commentsSent = job.Comments;
    // The row takes the same two changes as the job being sent, so both agree while the answer is
    // awaited.
    m_list.updateRowsIf(sameJob, [&commentsSent](Job& j) {
        j.Comments = commentsSent;
        j.DownloadedToAppDate.reset();
    });

    const Loaded<Sync::JobChange> sent = co_await sh.sync().ReassignJobToUser(job, user.ID);
    if (!guard) co_return;
    hideReassign();
    hideOptions();
    const Sync::JobChange* change = sent.get();
    if (!change) {
        // Not re-assigned: the job is as it was, so trying again does not add the notes twice.
        m_list.updateRowsIf([&](const Job& j) { return sameJob(j) && j.Comments == commentsSent; },
                            [&](Job& j) {
                                // Only a row still carrying the comments just sent is put back. If
                                // a reload replaced it during the wait, its newer values stay.
                                j.Comments = commentsBefore;
                                j.DownloadedToAppDate = downloadedBefore;
                            });
        co_return;
    }
    sh.kit.Alert(QStringLiteral("Awesome, the job has now been re-assigned"),
                 QStringLiteral("Successfully re-assigned!"), DialogIcon::None);
    // The service names the new operator by its ID alone; the chooser knew the name.
    m_list.apply(*change, [&user](Job& held, const Job& now) {
        // Just the operators come from the answer, so the row keeps the comments and the cleared
        // date set before sending. The list is optional and may be empty, hence both tests before
        // its first element is touched.
        held.Operators = now.Operators;
        if (held.Operators && !held.Operators->isEmpty()) {
            (*held.Operators)[0].FirstName = user.FirstName;
            (*held.Operators)[0].LastName = user.LastName;
        }
    });
    // Forgotten once re-assigned or queued; a failed attempt leaves it set.
    jobToReassign.reset();
}

} // namespace kelvaro
