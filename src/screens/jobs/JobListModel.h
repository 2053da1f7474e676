#pragma once

#include "JobEntry.h"

#include "service/JobChange.h"
#include "shell/ListModelBase.h"

#include <functional>

namespace kelvaro {

// The jobs list as the recycling list view shows it: the jobs it holds page by page, grouped
// under the day of their planned start, each row's roles the texts, colours and flags of its
// JobEntry.
class JobListModel : public RecordListModel<Job> {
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
        IconRole,
        IconNameRole,
        IconColorRole,
        IconReviewRole,
        IconJobClosedRole,
        PercRole,
        PercTextRole,
        PendingRole, // what the job's action waiting to send will make of it; empty when none waits
    };

    explicit JobListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    JobEntry entry; // the entry template's settings
    // The change an action waiting to be sent will make to a job ("" when none waits).
    std::function<QString(const QUuid&)> pendingOf;
    // The waiting actions changed: every row's mark is read again.
    void pendingChanged() {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {PendingRole});
    }

    // What a job action changed: a job gone leaves the list; a changed job takes what `merge`
    // takes from it (by default all of it).
    using Merge = std::function<void(Job& held, const Job& now)>;
    void apply(const JobChange& change, const Merge& merge = {}) {
        const auto same = [id = change.id](const Job& j) { return j.Id == id; };
        if (!change.job) {
            removeRowsIf(same);
            return;
        }
        const Job& now = *change.job;
        updateRowsIf(same, [&](Job& held) {
            if (merge)
                merge(held, now);
            else
                held = now;
        });
    }

protected:
    void rowsChanging() override { m_cachedRow = -1; }

private:
    const JobEntry::Content& content(int row) const;

    mutable int m_cachedRow = -1;
    mutable JobEntry::Content m_cached;
};

} // namespace kelvaro
