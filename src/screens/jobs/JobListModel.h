#pragma once

#include "JobEntry.h"

#include "shell/ListModelBase.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace kelvaro {

// The jobs list as the recycling list view shows it: one row per job of a list held elsewhere
// (Sync.jobs), each row's roles the texts, colours and flags of its JobEntry. Redraw() compares
// the list with the rows shown and tells the view only what changed, so an appended page or a
// removed job keeps the view where it is.
class JobListModel : public ListModelBase {
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IdRole,
        PriorityRole,
        RefRole,
        SiteNameRole,
        ChecklistRole,
        JobStatusRole,
        AdHocRole,
        OperatorRole,
        StartRole,
        DateGroupRole,
        DateGroupTextRole,
        IconRole,
        IconNameRole,
        IconColorRole,
        IconReviewRole,
        IconJobClosedRole,
        PercRole,
        PercTextRole,
    };

    explicit JobListModel(QObject* parent = nullptr);

    // The list shown; it must outlive the model or be replaced before it goes.
    void setSource(const QList<Job>* jobs);
    const QList<Job>* source() const { return m_jobs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Builds the date headers again and brings the rows in line with the list.
    void Redraw();

    // The jobs that begin a new start day, in list order: each job whose calendar day of
    // ExpectedStartDate differs from the previous job's (the first job compared with a day a
    // hundred years before today).
    static QList<QUuid> BuildFirstJobs(const QList<Job>& jobs, QDate today);
    const QList<QUuid>& FirstJobs() const { return m_firstJobs; }

    JobEntry entry; // the entry template's settings
    QDate today;    // for the relative day labels; the device's today when null

private:
    const JobEntry::Content& content(int row) const;

    const QList<Job>* m_jobs = nullptr;
    QList<QUuid> m_ids; // the rows shown
    QList<QUuid> m_firstJobs;
    QSet<QUuid> m_firstJobSet;
    mutable int m_cachedRow = -1;
    mutable JobEntry::Content m_cached;
};

} // namespace kelvaro
