/*
 * Works out what one row of the jobs list shows. SetJobContent starts from blank content and fills
 * it from the job, taking several texts from the static helpers, which keep no state and can be
 * called alone. The culture and today's date come in as arguments, so the caller decides both.
 */
#include "JobEntry.h"

#include "shell/MapsHelper.h"

#include "display/Culture.h"
#include "display/Utils.h"

#include <cmath>

namespace kelvaro {

QString JobEntry::FirstChecklist(const Job& job) {
    if (!job.ChecklistList || job.ChecklistList->isEmpty()) return QStringLiteral("");
    return job.ChecklistList->first();
}

// The operator list may be missing as well as empty; both give "", so callers need no check of
// their own.
QString JobEntry::FirstOperatorName(const Job& job) {
    if (!job.Operators || job.Operators->isEmpty()) return QStringLiteral("");
    const User& op = job.Operators->first();
    return op.FirstName + QLatin1Char(' ') + op.LastName;
}

QString JobEntry::StatusText(const Job& job) {
    // Pending hides the status: a signed-off job that is pending reads "Pending", though
    // SetJobContent still picks its icon by the status.
    if (job.Pending) return QStringLiteral("Pending");
    switch (job.JobStatus) {
    case JobStatus::OperatorNotStarted:
        return QStringLiteral("Not Started");
    case JobStatus::OperatorInProgress:
        return QStringLiteral("In Progress");
    case JobStatus::OperatorReview:
        return QStringLiteral("Review");
    case JobStatus::OperatorSignedOff:
        return QStringLiteral("Signed Off");
    case JobStatus::JobClosed:
        return QStringLiteral("Job Closed");
    default:
        return QStringLiteral("");
    }
}

QString JobEntry::StartText(const Job& job, const Culture& culture) {
    QString text;
    const DateTimeOffset& start = job.ExpectedStartDate;
    if (!start.isNoDate()) text = QStringLiteral("Start: ") + culture.date(start);
    // The line break comes even without a date: a job with only the operator Ann Lee gives "\nAnn
    // Lee", which keeps the name on the second line.
    if (job.Operators && !job.Operators->isEmpty()) text += QLatin1Char('\n') + FirstOperatorName(job);
    return text;
}

JobEntry::Content JobEntry::SetJobContent(const Job& job, const QSet<QUuid>& FirstJobs,
                                          const Culture& culture, QDate today) const {
    // A fresh Content has its flags false and its texts empty, so a case below sets only what it
    // shows and nothing is left from another job.
    Content c;
    c.name = jobListItemNamePrefix + job.Id.toString(QUuid::WithoutBraces);
    switch (job.PriorityID) {
    case JobPriorityID::Critical:
        c.imgPriority = criticalColor;
        break;
    case JobPriorityID::High:
        c.imgPriority = highColor;
        break;
    case JobPriorityID::Medium:
        c.imgPriority = mediumColor;
        break;
    default:
        c.imgPriority = defaultColor;
        break;
    }
    c.txtRef = job.Reference;
    c.txtSiteName = job.SiteName;
    c.txtChecklist = FirstChecklist(job);
    c.txtJobStatus = StatusText(job);
    // Empty here; the operator's name reaches the row through StartText.
    c.txtOperator = QStringLiteral("");
    // Only a job that begins a new day gets a header; an empty set, as JobListModel passes, gives
    // none.
    if (FirstJobs.contains(job.Id)) {
        c.pnlDateGroup = true;
        c.txtDateGroup = Utils::GetRelativeDayLabel(job.ExpectedStartDate, culture, today);
    }
    c.txtAdHoc = job.AdHoc ? QStringLiteral("+") : QStringLiteral("");

    // Statuses without an icon of their own (5 to 8) show none.
    switch (job.JobStatus) {
    case JobStatus::OperatorNotStarted:
        c.Icon = true;
        c.iconName = NotStartedIcon;
        c.iconColor = QStringLiteral("F93324FF");
        break;
    case JobStatus::OperatorInProgress:
        c.Icon = true;
        // Only this status shows a figure. For 99.96, ten times that is 999.6, cut to 999, and
        // dividing again gives 99.9.
        c.icoPerc = true;
        // At most one decimal, cut rather than rounded, so that work not finished never reads 100%.
        c.txtPerc = MapsHelper::NumberText(std::trunc(job.PercentageComplete * 10) / 10) + QLatin1Char('%');
        c.iconName = InProgressIcon;
        c.iconColor = QStringLiteral("FBC02DFF");
        break;
    case JobStatus::OperatorReview:
        // Review and closed jobs have a flag of their own instead of Icon, so iconName and
        // iconColor stay empty for them.
        c.IconReview = true;
        break;
    case JobStatus::OperatorSignedOff:
        c.Icon = true;
        c.iconName = SignedOffIcon;
        c.iconColor = QStringLiteral("3F9D2FFF");
        break;
    case JobStatus::JobClosed:
        c.IconJobClosed = true;
        break;
    default:
        break;
    }
    c.txtExpectedCompletionDate = StartText(job, culture);
    return c;
}

} // namespace kelvaro
