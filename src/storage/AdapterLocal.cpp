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
    if (isToken(name)) {
        const SecretStore* token = tokenStore();
        return token ? std::optional(token->value()) : std::nullopt;
    }
    const QSettings* s = settings();
    if (!s) return std::nullopt;
    const QVariant v = s->value(name);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

WriteResult writeEntry(const QString& name, const QString& text) {
    if (isToken(name)) {
        qCWarning(lcStore).noquote() << "the entry" << name << "is written only with SaveToken or DeleteToken";
        return WriteResult::failure(QStringLiteral("The sign-in token cannot be written this way"));
    }
    // QSettings keeps the first error it met: one made afresh after a failure reports this write.
    if (!settings()) return WriteResult::failure(notOpenError());
    if (settings()->status() != QSettings::NoError) renewSettings();
    QSettings& s = *settings();
    const QVariant before = s.value(name);
    s.setValue(name, text);
    // Persisted now rather than at some later point, so that a crash does not lose the entry.
    s.sync();
    if (s.status() != QSettings::NoError) {
        // Later reads of this run must not see what the file does not hold.
        if (before.isValid())
            s.setValue(name, before);
        else
            s.remove(name);
        qCWarning(lcStore).noquote() << "cannot write the entry" << name << "to" << s.fileName();
        return WriteResult::failure(QStringLiteral("Cannot write to %1").arg(s.fileName()));
    }
    return WriteResult::success();
}

QStringList entryNames(const QString& prefix) {
    const QSettings* s = settings();
    if (!s) return {};
    QStringList names;
    for (const QString& key : s->allKeys())
        if (key.startsWith(prefix) && !isToken(key)) names.append(key);
    return names;
}

WriteResult removeEntries(const QString& prefix) {
    if (!settings()) return WriteResult::failure(notOpenError());
    if (settings()->status() != QSettings::NoError) renewSettings();
    QSettings& s = *settings();
    QList<std::pair<QString, QVariant>> removed;
    for (const QString& key : s.allKeys()) {
        if (!key.startsWith(prefix) || isToken(key)) continue;
        removed.append({key, s.value(key)});
        s.remove(key);
    }
    if (removed.isEmpty()) return WriteResult::success();
    s.sync();
    if (s.status() != QSettings::NoError) {
        // As with a failed write: later reads still see what the file holds.
        for (const auto& [key, value] : removed)
            s.setValue(key, value);
        qCWarning(lcStore).noquote() << "cannot remove the entries" << prefix + QStringLiteral("*") << "from"
                                     << s.fileName();
        return WriteResult::failure(QStringLiteral("Cannot write to %1").arg(s.fileName()));
    }
    return WriteResult::success();
}

namespace {

QCoro::Task<WriteResult> notOpen() {
    co_return WriteResult::failure(notOpenError());
}

QCoro::Task<WriteResult> logged(QCoro::Task<WriteResult> write) {
    const WriteResult r = co_await std::move(write);
    if (!r.ok()) qCWarning(lcStore).noquote() << "cannot write the entry" << RecordStore::TokenKey << ":" << r.error;
    co_return r;
}

} // namespace

void logUnreadableEntry(const QString& name, const json::Error& error) {
    qCWarning(lcStore).noquote() << "entry" << name
                                 << "is not readable and counts as absent:" << error.toString();
}

} // namespace kelvaro::detail

namespace kelvaro {

QCoro::Task<WriteResult> AdapterLocal::SaveToken(AuthToken token) {
    // The store hands the write its own copies: nothing here outlives a store closed meanwhile.
    SecretStore* store = detail::tokenStore();
    if (!store) return detail::logged(detail::notOpen());
    return detail::logged(store->save(QString::fromUtf8(json::write(token, json::Members::All))));
}

QCoro::Task<WriteResult> AdapterLocal::DeleteToken() {
    SecretStore* store = detail::tokenStore();
    return detail::logged(store ? store->remove() : detail::notOpen());
}

} // namespace kelvaro
