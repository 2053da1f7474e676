#pragma once

#include "ListModelBase.h"

#include "service/Sync.h"

#include <optional>

namespace kelvaro {

// A page as a list model takes it from what a Sync paged download handed back: none after a
// failure (the user has been told) and for an empty answer, which holds no page either: the rows
// and the paging stay as they were, so the next pull asks for the same page again.
template <class T> std::optional<Page<T>> PageFrom(const Sync::Page<T>& got) {
    if (got.failed() || !got.value) return std::nullopt;
    return Page<T>{got.value->Data.value_or(QList<T>{}), got.value->CanPaginate};
}

} // namespace kelvaro
