/*
 * Reads and writes one user's queue of actions as a single JSON file. Load returns the whole list
 * and Save replaces it, so a change means loading, editing and saving the full list. An empty list
 * is stored as no file at all, which Load reads back as empty.
 */
#include "PendingActions.h"

#include "AdapterFs.h"
#include "DeviceForm.h"
#include "RecordStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include "records/Guid.h"
#include "records/json/JsonRead.h"

#include <QDateTime>
#include <QFile>

namespace kelvaro::pending {

QString PathOf(const QUuid& user) {
    const QString data = RecordStore::DataPath();
    if (data.isEmpty() || user.isNull()) return {};
    return data + QStringLiteral("/Pending/") + guidText(user) + QStringLiteral(".json");
}

QList<PendingAction> Load(const QUuid& user) {
    const QString path = PathOf(user);
    if (path.isEmpty()) return {};
    const auto bytes = AdapterFs::ReadBytes(path);
    if (!bytes) return {};
    auto read = json::read<QList<PendingAction>>(*bytes);
    if (read.ok()) return std::move(read).value();
    // Kept aside for a look, so a later save cannot overwrite what may still be read by hand.
    const QString aside =
        path + QLatin1Char('.') + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".unreadable");
    // The time in the new name keeps it apart from files set aside earlier.
    if (QFile::rename(path, aside))
        qCWarning(lcStore).noquote() << "the pending actions" << path << "do not read, set aside as" << aside << ":"
                                     << read.error().toString();
    else
        qCWarning(lcStore).noquote() << "the pending actions" << path << "do not read and cannot be set aside:"
                                     << read.error().toString();
    return {};
}

WriteResult Save(const QUuid& user, QList<PendingAction> actions) {
    const QString path = PathOf(user);
    if (path.isEmpty()) return WriteResult::failure(detail::notOpenError());
    if (actions.isEmpty()) {
        AdapterFs::Delete(path);
        // What counts is that no file is left, so saving an empty queue that was never written
        // succeeds.
        if (QFile::exists(path)) return WriteResult::failure(QStringLiteral("Cannot delete %1").arg(path));
        return WriteResult::success();
    }
    // Operators are swapped for their device form before the JSON is made, so the file holds that
    // form; a job without operators is passed over.
    for (PendingAction& a : actions)
        if (a.Job.Operators)
            for (User& u : *a.Job.Operators)
                u = detail::deviceForm(u);
    return AdapterFs::WriteBytes(path, json::write(actions, json::Members::NonDefault));
}

} // namespace kelvaro::pending
