#include "KeptPage.h"

#include "Shell.h"

#include "service/AdapterOnlineApi.h"
#include "storage/StoreLog.h"

namespace kelvaro {

OfflineKey KeptKey(Shell& shell, QString area, QByteArray scope) {
    const auto user = shell.api().GetUser();
    return OfflineKey{user ? user->ID.toString(QUuid::WithoutBraces) : QString(), std::move(area), std::move(scope)};
}

void KeepShown(SceneForm& form, const OfflineKey& key, const QByteArray& payload) {
    if (const WriteResult kept = OfflineStore::Keep(key, payload); !kept)
        qCWarning(lcStore).noquote() << "rows not kept for reading offline:" << kept.error;
    form.ShowLive();
}

} // namespace kelvaro
