#include "AdapterLocal.h"

#include "RecordStore.h"
#include "SecretStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include <QSettings>

namespace kelvaro::detail {

namespace {

bool isToken(const QString& name) {
    return name == RecordStore::TokenKey;
}

} // namespace

std::optional<QString> readEntry(const QString& name) {
    if (isToken(name)) return tokenStore().value();
    QSettings& s = settings();
    const QVariant v = s.value(name);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

WriteResult writeEntry(const QString& name, const QString& text) {
    if (isToken(name)) {
        const WriteResult r = tokenStore().write(text);
        if (!r.ok()) qCWarning(lcStore).noquote() << "cannot store the entry" << name << ":" << r.error;
        return r;
    }
    QSettings& s = settings();
    s.setValue(name, text);
    // Persisted now rather than at some later point, so that a crash does not lose the entry.
    s.sync();
    if (s.status() != QSettings::NoError) {
        qCWarning(lcStore).noquote() << "cannot write the entry" << name << "to" << s.fileName();
        return WriteResult::failure(QStringLiteral("Cannot write to %1").arg(s.fileName()));
    }
    return WriteResult::success();
}

void logUnreadableEntry(const QString& name, const json::Error& error) {
    qCWarning(lcStore).noquote() << "entry" << name
                                 << "is not readable and counts as absent:" << error.toString();
}

} // namespace kelvaro::detail
