#pragma once

#include "DataSet.h"

#include <QByteArray>
#include <QDate>

#include <optional>

namespace kelvaro::demo {

// A checklist report as a PDF document: the job, its checklist's answers and, for a report bound to
// dates, the reporting period. Needs a QGuiApplication (fonts); the same inputs give the same bytes.
QByteArray checklistPdf(const DataSet& data, int job, int slot, const CompanyReport& report,
                        std::optional<QDate> from, std::optional<QDate> to);

} // namespace kelvaro::demo
