#pragma once

#include "Api.h"
#include "Query.h"
#include "Random.h"

#include "records/Guid.h"

namespace kelvaro::demo {

// Decodes the body as a Request and reads its filter; nullopt with `failure` set when either fails.
inline std::optional<Query> queryOf(Call& c, Reply& failure) {
    auto request = c.decode<Request>(failure);
    if (!request) return std::nullopt;
    Query q(c.data, *request);
    if (!q.error().isEmpty()) {
        failure = Reply::error(400, q.error());
        return std::nullopt;
    }
    return q;
}

// A body the route does not read still has to be JSON (an object); false with `failure` set.
bool bodyIsJson(Call& c, Reply& failure);

// The record a path segment names; -1 with `failure` set when it is not a GUID or not known.
inline int pathRecord(const QString& text, const QHash<QUuid, int>& index, const char* what, Reply& failure) {
    const auto id = parseGuid(text.toStdString());
    if (!id) {
        failure =
            Reply::error(400, QStringLiteral("'%1' is not a %2 identifier.").arg(text, QLatin1String(what)));
        return -1;
    }
    const auto it = index.constFind(*id);
    if (it == index.cend()) {
        failure =
            Reply::error(404, QStringLiteral("No %1 has the identifier %2.").arg(QLatin1String(what), text));
        return -1;
    }
    return *it;
}

inline Reply okFlag() {
    return Reply::of(true);
}

} // namespace kelvaro::demo
