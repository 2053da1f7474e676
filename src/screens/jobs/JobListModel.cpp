/*
 * Serves jobs to the list view, one role at a time. data() answers the id and the pending text
 * itself, takes the entry's texts, colours and flags from content(), and leaves other roles to the
 * base model. content() keeps the last row it worked out, so the many roles a view asks of one row
 * in turn cost a single fill.
 */
#include "JobListModel.h"

#include "display/Culture.h"
#include "display/UiHelper.h"

namespace kelvaro {

JobListModel::JobListModel(QObject* parent) : RecordListModel<Job>({}, parent) {
    // The day is read from the date's own fields, with no change of time zone, so a job stays
    // under the day its date states.
    setDayOf([](const Job& j) {
        const DateTimeOffset& d = j.ExpectedStartDate;
        return QDate(d.year(), d.month(), d.day());
    });
}

// The reference points at the one cached entry, which a call for another row overwrites, so it
// must not be held. The cache goes by row number alone: whatever changes the job in that row has
// to reset m_cachedRow, or the old texts stay.
const JobEntry::Content& JobListModel::content(int row) const {
    // The date header is the list's own (DateGroupRole); the entry fills everything else.
    if (row != m_cachedRow) {
        m_cached = entry.SetJobContent(at(row), {}, Culture::current(), dayToday());
        m_cachedRow = row;
    }
    return m_cached;
}

QVariant JobListModel::data(const QModelIndex& index, int role) const {
    // Guards at(): an index that is invalid, of another model or past the last row gets an empty
    // answer.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == IdRole) return at(index.row()).Id.toString(QUuid::WithoutBraces);
    // Asked anew on each call and kept out of the cache; without a pendingOf function the text is
    // empty.
    if (role == PendingRole) return pendingOf ? pendingOf(at(index.row()).Id) : QString();
    // Roles outside NameRole to PercTextRole go to the base model, so a new entry role has to lie
    // within that range and have a case below.
    if (role < NameRole || role > PercTextRole) return RecordListModel<Job>::data(index, role);
    const JobEntry::Content& c = content(index.row());
    switch (role) {
    case NameRole:
        return c.name;
    case PriorityRole:
        return UiHelper::ShownColor(c.imgPriority);
    case RefRole:
        return c.txtRef;
    case SiteNameRole:
        return c.txtSiteName;
    case ChecklistRole:
        return c.txtChecklist;
    case JobStatusRole:
        return c.txtJobStatus;
    case AdHocRole:
        return c.txtAdHoc;
    case OperatorRole:
        return c.txtOperator;
    case StartRole:
        return c.txtExpectedCompletionDate;
    case IconRole:
        return c.Icon;
    case IconNameRole:
        return c.iconName;
    case IconColorRole:
        return UiHelper::ShownColor(c.iconColor);
    case IconReviewRole:
        return c.IconReview;
    case IconJobClosedRole:
        return c.IconJobClosed;
    case PercRole:
        return c.icoPerc;
    case PercTextRole:
        return c.txtPerc;
    default:
        return {};
    }
}

QHash<int, QByteArray> JobListModel::roleNames() const {
    // Starts from the base model's names so that its own roles stay readable in the delegate.
    QHash<int, QByteArray> names = RecordListModel<Job>::roleNames();
    names.insert({{NameRole, "name"},
                  {IdRole, "jobId"},
                  {PriorityRole, "imgPriority"},
                  {RefRole, "txtRef"},
                  {SiteNameRole, "txtSiteName"},
                  {ChecklistRole, "txtChecklist"},
                  {JobStatusRole, "txtJobStatus"},
                  {AdHocRole, "txtAdHoc"},
                  {OperatorRole, "txtOperator"},
                  {StartRole, "txtExpectedCompletionDate"},
                  {IconRole, "Icon"},
                  {IconNameRole, "iconName"},
                  {IconColorRole, "iconColor"},
                  {IconReviewRole, "IconReview"},
                  {IconJobClosedRole, "IconJobClosed"},
                  {PercRole, "icoPerc"},
                  {PercTextRole, "txtPerc"},
                  {PendingRole, "txtPending"}});
    return names;
}

} // namespace kelvaro
