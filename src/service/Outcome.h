#pragma once

#include "records/Envelope.h"

#include <optional>
#include <utility>

namespace kelvaro {

// What one request or data operation hands back to the caller that started it: success, or the
// failure the user has already been told of. It belongs to that caller alone, so requests may
// overlap and none can replace another's outcome.
class Outcome {
public:
    Outcome() = default; // success
    Outcome(Result failure) : m_failure(std::move(failure)) {}
    // A failure because the network is off or the service could not be reached at all (no
    // answer), as opposed to an answer that was an error or unreadable.
    static Outcome Unreachable(Result failure) {
        Outcome o(std::move(failure));
        o.m_unreachable = true;
        return o;
    }

    // A failure the service answered with an HTTP error status.
    static Outcome Answered(Result failure, int httpStatus) {
        Outcome o(std::move(failure));
        o.m_httpStatus = httpStatus;
        return o;
    }

    bool ok() const { return !m_failure.has_value(); }
    bool failed() const { return m_failure.has_value(); }
    bool unreachable() const { return m_unreachable; }
    const std::optional<Result>& failure() const { return m_failure; }
    // The HTTP status of a failure the service answered with one; 0 otherwise.
    int httpStatus() const { return m_httpStatus; }

private:
    std::optional<Result> m_failure;
    bool m_unreachable = false;
    int m_httpStatus = 0;
};

// The outcome of a load with its answer: none for an empty body and after a failure.
template <class T> struct Loaded {
    std::optional<T> value;
    Outcome outcome;

    bool ok() const { return outcome.ok(); }
    bool failed() const { return outcome.failed(); }
    bool unreachable() const { return outcome.unreachable(); }
    // The answer, when the load succeeded and the body was not empty.
    const T* get() const { return ok() && value ? &*value : nullptr; }

    static Loaded failure(Outcome failed) { return Loaded{std::nullopt, std::move(failed)}; }
};

} // namespace kelvaro
