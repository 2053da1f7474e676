#pragma once

#include "records/Checklists.h"
#include "shell/ListModelBase.h"

namespace kelvaro {

// The checklists list as the recycling list view shows it: the rows page by page, grouped under the
// day their job was expected to start, each row's roles the texts and icon of its ChecklistEntry.
class ChecklistListModel : public RecordListModel<ChecklistException> {
public:
    explicit ChecklistListModel(QObject* parent = nullptr);

    // The day a row is grouped under; none for a job without an expected start.
    static QDate DayOf(const ChecklistException& row);
};

} // namespace kelvaro
