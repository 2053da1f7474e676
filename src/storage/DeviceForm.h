#pragma once

#include "records/Organisation.h"

#include <type_traits>

namespace kelvaro::detail {

// A record as it may be written to the device: a user's password never is.
template <class T> T deviceForm(T record) {
    if constexpr (std::is_same_v<T, User>) record.Password = QString();
    return record;
}

} // namespace kelvaro::detail
