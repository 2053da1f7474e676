#pragma once

// What the download routines share: copying filter members, the defaults of members still unset,
// and the copy modes of an answer into its field.
#include "records/Envelope.h"
#include "records/Guid.h"
#include "records/Requests.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace kelvaro::sync {

constexpr int JobsPage = 40;
constexpr int ChecklistsPage = 40;
constexpr int AlertsPage = 40;
constexpr int SitesPage = 20;
constexpr int StockPage = 20;
constexpr int FilterListPage = 50;
constexpr int Everything = 10000;
constexpr int EverythingLarge = 100000;

// Copies the named members of the filter into the request.
template <class... M> void copyFrom(Request& to, const Request& from, M... members) {
    ((to.*members = from.*members), ...);
}

// Text members still unset become the empty text.
template <class... M> void emptyTexts(Request& r, M... members) {
    auto fill = [](QString& s) {
        if (s.isNull()) s = QStringLiteral("");
    };
    (fill(r.*members), ...);
}

// TagID and SiteTagID still unset become a list of one empty text: no tag chosen.
inline void noTags(Request& r) {
    for (auto* tags : {&r.TagID, &r.SiteTagID})
        if (!*tags) *tags = QList<QString>{QStringLiteral("")};
}

// DateFrom and DateTo still unset become `value`: today, or the empty text.
inline void dates(Request& r, const QString& value) {
    if (r.DateFrom.isNull()) r.DateFrom = value;
    if (r.DateTo.isNull()) r.DateTo = value;
}

inline void jobStatusAll(Request& r) {
    if (!r.JobStatus) r.JobStatus = QList<qint32>{0};
}

// The lookup lists (projects, groups, items) ask for the whole list sorted by the first column.
inline void lookupList(Request& r, const Request& filter) {
    r.UserID = filter.UserID;
    r.Search = QStringLiteral("");
    r.SortColumn = 0;
    r.Ascending = true;
    r.Start = 0;
    r.Count = Everything;
}

// Append: the records received, in order, after those held.
template <class X> void append(QList<X>& to, const std::optional<QList<X>>& got) {
    if (got) to.append(*got);
}

// Append new: as append, passing over a record whose ID the list already holds.
template <class X> void appendNew(QList<X>& to, const QList<X>& got) {
    for (const X& x : got) {
        bool held = false;
        for (const X& y : to)
            if (y.ID == x.ID) {
                held = true;
                break;
            }
        if (!held) to.append(x);
    }
}

} // namespace kelvaro::sync
