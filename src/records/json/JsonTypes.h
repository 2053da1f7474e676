#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace kelvaro::json {

// What went wrong while reading a JSON text, and where.
struct Error {
    QString what;      // "expected a number, found a string"
    QString path;      // member path from the root, e.g. "Data[3].Job.Operators[0].Email"; empty at the root
    qint64 offset = 0; // byte offset in the input

    QString toString() const;
};

// The outcome of a read: the value, or the error. Reading never throws.
template <class T>
class Result {
public:
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_v(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &std::get<0>(m_v); }
    const T* operator->() const { return &std::get<0>(m_v); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, Error> m_v;
};

// Which members the writer emits.
enum class Members {
    All,        // every member; unset texts, lists and records as null (request bodies, headers, entries)
    NonDefault, // members equal to the record's constructor default left out (files)
};

} // namespace kelvaro::json
