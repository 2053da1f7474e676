#pragma once

#include "DataSet.h"

#include "records/Envelope.h"

#include <QDate>
#include <QSet>

#include <optional>

namespace kelvaro::demo {

// A request's filter, read once: the app sends identifiers and dates as texts, empty = not filtered.
class Query {
public:
    Query(const DataSet& data, const Request& request);

    // A text the service could not read (a date, an identifier); the route answers 400 with it.
    const QString& error() const { return m_error; }

    // The person, team, tag, checklist, project, date, search and state filters.
    bool matchesJob(const DemoJob& job) const;
    // The status tab (`Status`) and the status list (`JobStatus`).
    bool matchesStatus(const DemoJob& job) const;
    // The site-level filters: site tags and the search on a site field.
    bool matchesSite(int site) const;
    // True when a filter names a person, team, job tag, checklist or project.
    bool narrowsJobs() const;

    bool inDates(const DateTimeOffset& when) const;
    bool searchMatches(const QString& text) const;
    bool hasSearch() const { return !m_search.isEmpty(); }

    const Request& request() const { return m_req; }
    int user() const { return m_user; }
    int team() const { return m_team; }
    std::optional<QDate> from() const { return m_from; }
    std::optional<QDate> to() const { return m_to; }

    // For the routes' own identifiers: -1 when empty, -2 (and an error) when not a known one.
    int lookup(const QString& text, const QHash<QUuid, int>& index, const char* what);
    QUuid uuid(const QString& text, const char* what);
    std::optional<QDate> date(const QString& text, const char* what);

private:
    QList<int> tagList(const std::optional<QList<QString>>& ids, const QList<Tag>& tags, const char* what);
    bool tagsMatch(const QList<int>& have, const QList<int>& wanted, int mode) const;
    bool jobSearchMatches(const DemoJob& job) const;

    const DataSet& m_data;
    Request m_req;
    QString m_error;
    int m_user = -1, m_team = -1, m_evaluation = -1, m_project = -1, m_projectGroup = -1, m_item = -1;
    QList<int> m_tags, m_siteTags;
    QSet<int> m_itemJobs; // jobs whose stock lines use the filtered item
    std::optional<QDate> m_from, m_to;
    QString m_search;
};

// The list slice a page asks for, with the envelope's paging flag.
template <class T> RequestResult<QList<T>> page(const QList<T>& all, const Request& r) {
    const qsizetype start = std::clamp<qsizetype>(r.Start, 0, all.size());
    const qsizetype count = r.Count > 0 ? qsizetype(r.Count) : all.size() - start;
    RequestResult<QList<T>> env;
    env.Success = true;
    env.Message = QStringLiteral("");
    env.Data = all.mid(start, count);
    env.CanPaginate = start + count < all.size();
    return env;
}

} // namespace kelvaro::demo
