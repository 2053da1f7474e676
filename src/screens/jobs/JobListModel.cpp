#include "JobListModel.h"

#include "display/Culture.h"

namespace kelvaro {

namespace {

QDate dayOf(const DateTimeOffset& d) {
    return QDate(d.year(), d.month(), d.day());
}

} // namespace

JobListModel::JobListModel(QObject* parent) : ListModelBase(parent) {}

void JobListModel::setSource(const QList<Job>* jobs) {
    beginResetModel();
    m_jobs = jobs;
    m_ids.clear();
    if (m_jobs)
        for (const Job& j : *m_jobs)
            m_ids.append(j.Id);
    m_firstJobs =
        m_jobs ? BuildFirstJobs(*m_jobs, today.isValid() ? today : QDate::currentDate()) : QList<QUuid>{};
    m_firstJobSet = QSet<QUuid>(m_firstJobs.cbegin(), m_firstJobs.cend());
    m_cachedRow = -1;
    endResetModel();
    Q_EMIT countChanged();
}

int JobListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

QList<QUuid> JobListModel::BuildFirstJobs(const QList<Job>& jobs, QDate today) {
    QList<QUuid> first;
    QDate previous = today.addYears(-100);
    for (const Job& j : jobs) {
        const QDate day = dayOf(j.ExpectedStartDate);
        if (day != previous) first.append(j.Id);
        previous = day;
    }
    return first;
}

const JobEntry::Content& JobListModel::content(int row) const {
    if (row != m_cachedRow) {
        m_cached = entry.SetJobContent(m_jobs->at(row), m_firstJobSet, Culture::current(),
                                       today.isValid() ? today : QDate::currentDate());
        m_cachedRow = row;
    }
    return m_cached;
}

QVariant JobListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (!m_jobs || index.row() >= m_jobs->size()) return {};
    if (role == IdRole) return m_jobs->at(index.row()).Id.toString(QUuid::WithoutBraces);
    const JobEntry::Content& c = content(index.row());
    switch (role) {
    case NameRole:
        return c.name;
    case PriorityRole:
        return c.imgPriority;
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
    case DateGroupRole:
        return c.pnlDateGroup;
    case DateGroupTextRole:
        return c.txtDateGroup;
    case IconRole:
        return c.Icon;
    case IconNameRole:
        return c.iconName;
    case IconColorRole:
        return c.iconColor;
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
    return {{NameRole, "name"},
            {IdRole, "jobId"},
            {PriorityRole, "imgPriority"},
            {RefRole, "txtRef"},
            {SiteNameRole, "txtSiteName"},
            {ChecklistRole, "txtChecklist"},
            {JobStatusRole, "txtJobStatus"},
            {AdHocRole, "txtAdHoc"},
            {OperatorRole, "txtOperator"},
            {StartRole, "txtExpectedCompletionDate"},
            {DateGroupRole, "pnlDateGroup"},
            {DateGroupTextRole, "txtDateGroup"},
            {IconRole, "Icon"},
            {IconNameRole, "iconName"},
            {IconColorRole, "iconColor"},
            {IconReviewRole, "IconReview"},
            {IconJobClosedRole, "IconJobClosed"},
            {PercRole, "icoPerc"},
            {PercTextRole, "txtPerc"}};
}

void JobListModel::Redraw() {
    const QDate day = today.isValid() ? today : QDate::currentDate();
    QList<QUuid> ids;
    if (m_jobs) {
        ids.reserve(m_jobs->size());
        for (const Job& j : *m_jobs)
            ids.append(j.Id);
    }
    m_firstJobs = m_jobs ? BuildFirstJobs(*m_jobs, day) : QList<QUuid>{};
    m_firstJobSet = QSet<QUuid>(m_firstJobs.cbegin(), m_firstJobs.cend());
    m_cachedRow = -1;
    const qsizetype before = m_ids.size();

    if (ids.size() >= m_ids.size() && std::equal(m_ids.cbegin(), m_ids.cend(), ids.cbegin())) {
        // The same rows, perhaps with a page appended.
        if (ids.size() > m_ids.size()) {
            beginInsertRows({}, int(m_ids.size()), int(ids.size() - 1));
            m_ids = ids;
            endInsertRows();
        }
    } else {
        // Rows removed, the others in their order: remove them one run at a time, from the end.
        QList<qsizetype> removed;
        qsizetype j = 0;
        for (qsizetype i = 0; i < m_ids.size(); ++i) {
            if (j < ids.size() && m_ids[i] == ids[j])
                ++j;
            else
                removed.append(i);
        }
        if (j == ids.size()) {
            for (qsizetype k = removed.size() - 1; k >= 0;) {
                qsizetype first = removed[k];
                const qsizetype last = first;
                while (k > 0 && removed[k - 1] == first - 1)
                    first = removed[--k];
                --k;
                beginRemoveRows({}, int(first), int(last));
                m_ids.remove(first, last - first + 1);
                endRemoveRows();
            }
        } else {
            beginResetModel();
            m_ids = ids;
            endResetModel();
            Q_EMIT countChanged();
            return;
        }
    }
    // Texts of the rows kept may have changed (a status, an operator, a header).
    const qsizetype kept = std::min(before, m_ids.size());
    if (kept > 0) Q_EMIT dataChanged(index(0), index(int(kept - 1)));
    if (before != m_ids.size()) Q_EMIT countChanged();
}

} // namespace kelvaro
