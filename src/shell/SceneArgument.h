#pragma once

#include "records/Checklists.h"
#include "records/Jobs.h"
#include "records/Organisation.h"
#include "records/SiteStock.h"
#include "service/FileDownload.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kelvaro {

// What a screen is opened for, handed to it by the call that opens it (SceneManager::OpenAlone,
// OpenOnTop): screens hand each other what was chosen this way, never through shared state.

// The jobs of one site, from the sites screen, with the statuses asked for: none for every status,
// {0} for the unscheduled sites' tab.
struct JobsOfSite {
    Site site;
    std::optional<QList<qint32>> statuses;
};
// The jobs list on one of the dashboard's status columns: 0 not started, 1 in progress, 2 review,
// 3 signed off, 4 closed.
struct JobsOnStatus {
    qint32 column = 0;
};
// The checklists of one job.
struct ChecklistsOfJob {
    Job job;
};
// One job's detail, as it is to be shown.
struct DetailOfJob {
    JobDetail detail;
};
// A report document of a checklist, for the viewer; the checklist's name is its title.
struct ReportOfChecklist {
    ChecklistException checklist;
    std::shared_ptr<FileDownload> document;
};
// A user to choose: the chooser hands the user tapped to `chosen`, then closes.
struct ChooseUser {
    std::function<void(const DeviceUser&)> chosen;
};

// One alert's details, from its notice.
struct DetailOfAlert {
    ChecklistException alert;
};

using SceneArgument = std::variant<std::monostate, JobsOfSite, JobsOnStatus, ChecklistsOfJob, DetailOfJob,
                                   ReportOfChecklist, ChooseUser, DetailOfAlert>;

} // namespace kelvaro
