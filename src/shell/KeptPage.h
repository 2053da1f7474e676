#pragma once

#include "SceneForm.h"
#include "Shell.h"
#include "ServicePage.h"

#include "records/json/Json.h"
#include "service/AdapterOnlineApi.h"
#include "storage/OfflineStore.h"

#include <optional>
#include <utility>

namespace kelvaro {

// The key of what a screen of the current user shows for a filter or request, in one area.
template <class F> OfflineKey KeptKey(Shell& shell, QString area, const F& filter);
OfflineKey KeptKey(Shell& shell, QString area, QByteArray scope);

template <class F> OfflineKey KeptKey(Shell& shell, QString area, const F& filter) {
    return KeptKey(shell, std::move(area), json::write(filter, json::Members::All));
}

// Keeps what was received (logged when it cannot be kept) and shows it live.
void KeepShown(SceneForm& form, const OfflineKey& key, const QByteArray& payload);

// Starts a load whose failure without an answer raises no alert when `told`: an offline banner
// says it. Only the requests the call itself makes are affected.
template <class Start> auto StartOfflineTold(Shell& shell, bool told, Start download) -> decltype(download()) {
    const AdapterOnlineApi::OfflineBannerHold hold(shell.api(), told);
    return download();
}

// Starts a load of a screen with an offline banner, e.g. a kept list's page from `start`: the
// failure without an answer of a first page (start 0: the load that shows the banner, KeptPageFrom)
// raises no alert, since the banner says it, and neither does any load's while the banner shows.
template <class Start> auto StartBannerLoad(SceneForm& form, int start, Start download) -> decltype(download()) {
    return StartOfflineTold(form.shell(), start == 0 || form.pnlOffline(), std::move(download));
}

// Some open screen shows its offline banner: a screen opened over it (the filter) says nothing more
// of a service that cannot be reached.
bool OfflineBannerShown(Shell& shell);

// The first page of a list as a list model takes it, kept for reading without the service: an
// answer is kept under key and shown live (an empty body too, as nothing found, though it keeps
// nothing); when the service could not be reached the rows kept under key are shown as the whole
// list, or the screen says none are kept, under its offline banner. Any other failure, and every
// later page, is as PageFrom says. Take the key before the request is sent: the filter may change
// while it is on its way.
template <class T>
std::optional<Page<T>> KeptPageFrom(SceneForm& form, const OfflineKey& key, const Sync::Page<T>& got) {
    if (got.ok()) {
        if (!got.value) {
            // The answer held nothing: the list found nothing, and the next pull asks again.
            form.ShowLive();
            return Page<T>{{}, true};
        }
        KeepShown(form, key, json::write(got.value->Data.value_or(QList<T>{}), json::Members::NonDefault));
        return PageFrom(got);
    }
    if (got.unreachable()) {
        if (auto kept = OfflineStore::FindRecord<QList<T>>(key)) {
            form.ShowKept(kept->second);
            return Page<T>{std::move(kept->first), false};
        }
        // Never loaded online (or no longer readable): said under the banner, and the service's
        // return loads it.
        form.ShowNotKept();
        return std::nullopt;
    }
    // An answer that is an error: no reason to show kept rows, and no banner claims any.
    form.ShowLive();
    return std::nullopt;
}

} // namespace kelvaro
