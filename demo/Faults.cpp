#include "Faults.h"

namespace kelvaro::demo {

bool Fault::matches(const QString& path) const {
    if (route == QLatin1String("*")) return true;
    if (!path.startsWith(route, Qt::CaseInsensitive)) return false;
    return path.size() == route.size() || path[route.size()] == QLatin1Char('/');
}

std::optional<Fault> parseFault(const QString& text, QString* error) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString route = text.left(eq).trimmed();
    const QString kind = text.mid(eq + 1).trimmed().toLower();
    if (eq <= 0 || route.isEmpty()) {
        if (error) *error = QStringLiteral("a fault is ROUTE=KIND, e.g. Jobs/GetJobs=500");
        return std::nullopt;
    }
    Fault f;
    f.route = route;
    while (f.route.endsWith(QLatin1Char('/')))
        f.route.chop(1);
    if (kind == QLatin1String("500") || kind == QLatin1String("http500") || kind == QLatin1String("error"))
        f.kind = FaultKind::Http500;
    else if (kind == QLatin1String("invalid-json") || kind == QLatin1String("invalid"))
        f.kind = FaultKind::InvalidJson;
    else if (kind == QLatin1String("empty") || kind == QLatin1String("empty-body"))
        f.kind = FaultKind::EmptyBody;
    else if (kind == QLatin1String("slow") || kind == QLatin1String("slow-body"))
        f.kind = FaultKind::SlowBody;
    else if (kind == QLatin1String("drop") || kind == QLatin1String("dropped"))
        f.kind = FaultKind::Drop;
    else {
        if (error)
            *error =
                QStringLiteral("unknown fault kind '%1' (500, invalid-json, empty, slow, drop)").arg(kind);
        return std::nullopt;
    }
    return f;
}

QString faultKindName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Http500:
        return QStringLiteral("500");
    case FaultKind::InvalidJson:
        return QStringLiteral("invalid-json");
    case FaultKind::EmptyBody:
        return QStringLiteral("empty");
    case FaultKind::SlowBody:
        return QStringLiteral("slow");
    case FaultKind::Drop:
        return QStringLiteral("drop");
    }
    return QString();
}

} // namespace kelvaro::demo
