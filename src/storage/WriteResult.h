#pragma once

#include <QString>

#include <utility>

namespace kelvaro {

// The outcome of a write to the device: success, or a reason fit to show the user.
struct [[nodiscard]] WriteResult {
    QString error; // null on success

    static WriteResult success() { return {}; }
    static WriteResult failure(QString why) { return {std::move(why)}; }

    bool ok() const { return error.isNull(); }
    explicit operator bool() const { return ok(); }
};

} // namespace kelvaro
