#pragma once

#include "Query.h"

namespace kelvaro::demo {

// The records the routes answer, computed from the company as it stands now (job actions included).

// Jobs that pass the filter, newest planned start first; `withStatus` adds the status selectors.
QList<int> jobsMatching(const DataSet& data, const Query& q, bool withStatus);

// For every site, its jobs that still exist.
QList<QList<int>> jobsBySite(const DataSet& data);

// A site with its visits, operators, status and summaries worked out from its jobs.
Site siteView(const DataSet& data, int site, const QList<int>& jobs);

// A user as a job's operator list shows one.
User operatorView(const User& u);

// One answered (or waiting) checklist of a job, as the checklists list shows it.
ChecklistException checklistRow(const DataSet& data, int job, int slot);

// The alerts of the jobs that pass the filter; priority 0 = every priority. Newest first.
QList<ChecklistException> alerts(const DataSet& data, const Query& q, int priority);

// How many alerts of each priority (index = JobPriorityID code) the filter has.
QList<int> alertCounts(const DataSet& data, const Query& q);

} // namespace kelvaro::demo
