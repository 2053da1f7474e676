#pragma once

#include "records/Jobs.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace kelvaro {

class Culture;

// One row of the dashboard's recent logs.
struct DashboardLogEntry {
    QString name; // the log's ID
    QString txtJobRef;
    QString txtDate;
    QString txtOperator;
    QString txtSite;
    QString txtChecklist;
    std::optional<QUuid> jobId; // the job whose detail "pnlDetails" opens

    static DashboardLogEntry For(const Log& log, const Culture& culture);
};

} // namespace kelvaro
