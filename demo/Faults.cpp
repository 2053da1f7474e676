/*
 * Turns a ROUTE=KIND text into a Fault, tells whether a request path falls under its route, and
 * names a kind. Parsing and naming read one shared table, so a kind added there is understood,
 * listed in the error text and named at once.
 */
#include "Faults.h"

namespace kelvaro::demo {

bool Fault::matches(const QString& path) const {
    if (route == QLatin1String("*")) return true;
    if (!path.startsWith(route, Qt::CaseInsensitive)) return false;
    // A longer path must go on with a slash: "Jobs" covers Jobs/GetJobs but not JobsArchive. The
    // index is in range, since a path that starts with the route and differs from it in size is
    // longer.
    return path.size() == route.size() || path[route.size()] == QLatin1Char('/');
}

namespace {

// Each kind with its name first and the other names it is known by.
struct KindNames {
    FaultKind kind;
    QStringList names;
};

const QList<KindNames>& kindNames() {
    static const QList<KindNames> table = {
        {FaultKind::Http500, {QStringLiteral("500"), QStringLiteral("http500"), QStringLiteral("error")}},
        {FaultKind::InvalidJson, {QStringLiteral("invalid-json"), QStringLiteral("invalid")}},
        {FaultKind::EmptyBody, {QStringLiteral("empty"), QStringLiteral("empty-body")}},
        {FaultKind::SlowBody, {QStringLiteral("slow"), QStringLiteral("slow-body")}},
        {FaultKind::Drop, {QStringLiteral("drop"), QStringLiteral("dropped")}},
        {FaultKind::Unsized, {QStringLiteral("unsized")}},
        {FaultKind::BadBase64, {QStringLiteral("bad-base64")}},
        {FaultKind::EmptyData, {QStringLiteral("empty-data")}},
        {FaultKind::NotPdf, {QStringLiteral("not-pdf")}},
        {FaultKind::BrokenPdf, {QStringLiteral("broken-pdf")}},
        {FaultKind::Stall, {QStringLiteral("stall"), QStringLiteral("stalled")}},
    };
    return table;
}

} // namespace

std::optional<Fault> parseFault(const QString& text, QString* error) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // Without a '=' eq is -1 and left() gives the whole text; the test of eq below rejects that
    // case.
    const QString route = text.left(eq).trimmed();
    const QString kind = text.mid(eq + 1).trimmed().toLower();
    if (eq <= 0 || route.isEmpty()) {
        if (error) *error = QStringLiteral("a fault is ROUTE=KIND, e.g. Jobs/GetJobs=500");
        return std::nullopt;
    }
    Fault f;
    f.route = route;
    // A closing slash would defeat matches(), which looks for the slash after the route.
    while (f.route.endsWith(QLatin1Char('/')))
        f.route.chop(1);
    QStringList known;
    for (const KindNames& k : kindNames()) {
        // The kind was lowered above, so a name in the table has to be lower case to be found.
        if (k.names.contains(kind)) {
            f.kind = k.kind;
            return f;
        }
        known.append(k.names.first());
    }
    if (error)
        *error = QStringLiteral("unknown fault kind '%1' (%2)").arg(kind, known.join(QStringLiteral(", ")));
    return std::nullopt;
}

QString faultKindName(FaultKind kind) {
    for (const KindNames& k : kindNames())
        if (k.kind == kind) return k.names.first();
    return QString();
}

} // namespace kelvaro::demo
