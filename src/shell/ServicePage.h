#pragma once

#include "ListModelBase.h"

#include "service/Sync.h"

#include <optional>

namespace kelvaro {

// A page as a list model takes it from what a Sync paged download handed back: none after a
// failure (the user has been told), a last page with nothing on it for an empty answer.
template <class T> std::optional<Page<T>> PageFrom(const Sync::Page<T>& got) {
    if (got.failed()) return std::nullopt;
    if (!got.value) return Page<T>{};
    return Page<T>{got.value->Data.value_or(QList<T>{}), got.value->CanPaginate};
}

} // namespace kelvaro
