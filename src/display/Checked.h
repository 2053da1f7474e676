#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace kelvaro {

// A value, or the reason there is none. Helpers return this instead of throwing.
template <class T> struct Checked {
    std::optional<T> value;
    QString error;

    static Checked success(T v) { return {std::move(v), {}}; }
    static Checked failure(QString why) { return {std::nullopt, std::move(why)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

} // namespace kelvaro
