#pragma once

#include "SceneForm.h"
#include "ServicePage.h"

#include "records/json/Json.h"
#include "storage/OfflineStore.h"

#include <optional>

namespace kelvaro {

class Shell;

// The key of what a screen of the current user shows for a filter or request, in one area.
template <class F> OfflineKey KeptKey(Shell& shell, QString area, const F& filter);
OfflineKey KeptKey(Shell& shell, QString area, QByteArray scope);

template <class F> OfflineKey KeptKey(Shell& shell, QString area, const F& filter) {
    return KeptKey(shell, std::move(area), json::write(filter, json::Members::All));
}

// Keeps what was received (logged when it cannot be kept) and shows it live.
void KeepShown(SceneForm& form, const OfflineKey& key, const QByteArray& payload);

// The first page of a list as a list model takes it, kept for reading without the service: an
// answer is kept under key and shown live; when the service could not be reached the rows kept
// under key are shown as the whole list, with the screen's offline banner. Any other failure, and
// every later page, is as PageFrom says. Take the key before the request is sent: the filter may
// change while it is on its way.
template <class T>
std::optional<Page<T>> KeptPageFrom(SceneForm& form, const OfflineKey& key, const Sync::Page<T>& got) {
    if (got.ok()) {
        if (got.value) KeepShown(form, key, json::write(got.value->Data.value_or(QList<T>{}), json::Members::NonDefault));
        return PageFrom(got);
    }
    if (got.unreachable())
        if (auto kept = OfflineStore::FindRecord<QList<T>>(key)) {
            form.ShowKept(kept->second);
            return Page<T>{std::move(kept->first), false};
        }
    // Nothing kept for this filter: the list stays empty, as it always did, and no banner claims
    // rows it does not show.
    form.ShowLive();
    return std::nullopt;
}

} // namespace kelvaro
