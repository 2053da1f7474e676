/*
 * Turns values into JSON text by appending to one std::string. Writer::value picks a form from the
 * static type and calls itself for optionals and list elements, while object walks a record's
 * described members and hands each back to value. The Members mode is fixed when the Writer is
 * built, so it applies at every depth. A type without a form fails to compile.
 */
#pragma once

#include "JsonTraits.h"
#include "JsonTypes.h"

#include "../Guid.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kelvaro::json {

namespace detail {

void appendEscaped(std::string& out, const QString& s);
void appendBase64(std::string& out, const QByteArray& bytes);

template <class T>
void appendNumber(std::string& out, T v) {
    // A double in shortest form needs at most 24 characters and a 64-bit integer 20, so 32 is
    // enough for both.
    char buf[32];
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) { // JSON has no NaN or infinity
            out += "null";
            return;
        }
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

class Writer {
public:
    Writer(std::string& out, Members members) : m_out(out), m_members(members) {}

    template <class T>
    void value(const T& v) {
        // The first matching branch wins, so order matters: bool is also arithmetic and has to be
        // caught before the number branch.
        if constexpr (std::is_same_v<T, bool>) {
            m_out += v ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            appendNumber(m_out, std::underlying_type_t<T>(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
            appendNumber(m_out, v);
        } else if constexpr (std::is_same_v<T, QString>) {
            // Null and empty texts differ: a null QString becomes null, while an empty one that is
            // not null goes through appendEscaped.
            if (v.isNull())
                m_out += "null";
            else
                appendEscaped(m_out, v);
        } else if constexpr (std::is_same_v<T, QUuid>) {
            m_out += '"';
            appendGuid(m_out, v);
            m_out += '"';
        } else if constexpr (DateTimeLike<T>) {
            m_out += '"';
            v.appendIsoText(m_out);
            m_out += '"';
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            if (v.isNull())
                m_out += "null";
            else
                appendBase64(m_out, v);
        } else if constexpr (IsOptional<T>::value) {
            if (v)
                value(*v);
            else
                m_out += "null";
        } else if constexpr (Sequence<T>) {
            m_out += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) m_out += ',';
                first = false;
                value(e);
            }
            m_out += ']';
        } else if constexpr (Described<T>) {
            object(v);
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this type");
        }
    }

private:
    template <class T>
    void object(const T& obj) {
        m_out += '{';
        bool first = true;
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto D) {
            const auto& member = obj.*D.pointer;
            // The return leaves only the lambda, so the walk goes on with the next member. With
            // members A, B and C where only B differs from its default, A is skipped with first
            // still true, B is written without a comma and C is skipped, giving an object with B
            // alone. A record equal to its defaults becomes {} when it is a list element.
            if (m_members == Members::NonDefault && member == defaultOf<T>().*D.pointer) return;
            if (!first) m_out += ',';
            first = false;
            m_out += '"';
            m_out += D.name;
            m_out += "\":";
            value(member);
        });
        m_out += '}';
    }

    std::string& m_out;
    Members m_members;
};

} // namespace detail

// The JSON text of a value on one line, no indentation.
template <class T>
QByteArray write(const T& value, Members members = Members::All) {
    std::string out;
    out.reserve(256);
    detail::Writer(out, members).value(value);
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Appends to a caller's buffer (for large documents built piece by piece).
template <class T>
void writeTo(std::string& out, const T& value, Members members = Members::All) {
    detail::Writer(out, members).value(value);
}

} // namespace kelvaro::json
