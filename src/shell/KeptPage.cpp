/*
 * Builds the key that rows are kept under, tells whether an open screen shows its offline banner,
 * and stores received rows before showing them live.
 */
#include "KeptPage.h"

#include "SceneManager.h"
#include "Shell.h"

#include "service/AdapterOnlineApi.h"
#include "storage/StoreLog.h"

#include <algorithm>

namespace kelvaro {

OfflineKey KeptKey(Shell& shell, QString area, QByteArray scope) {
    const auto user = shell.api().GetUser();
    // The user's ID keeps the rows of different users apart; with no user that part is empty.
    return OfflineKey{user ? user->ID.toString(QUuid::WithoutBraces) : QString(), std::move(area), std::move(scope)};
}

bool OfflineBannerShown(Shell& shell) {
    const SceneManager& scenes = shell.scenes();
    const QStringList open = scenes.OpenScenes();
    return std::any_of(open.begin(), open.end(), [&scenes](const QString& id) {
        const SceneForm* form = scenes.Form(id);
        return form && form->pnlOffline();
    });
}

void KeepShown(SceneForm& form, const OfflineKey& key, const QByteArray& payload) {
    // A failed write is only logged, and the screen still goes live.
    if (const WriteResult kept = OfflineStore::Keep(key, payload); !kept)
        qCWarning(lcStore).noquote() << "rows not kept for reading offline:" << kept.error;
    form.ShowLive();
}

} // namespace kelvaro
