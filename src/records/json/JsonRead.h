#pragma once

#include "Json.h"

#include "../Guid.h"

#include <simdjson.h>

#include <QByteArrayView>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace kelvaro::json {

namespace detail {

namespace od = simdjson::ondemand;

// Deeper nesting than any record has is refused before it can exhaust the stack.
inline constexpr int MaxDepth = 512;

// Short ASCII texts recently read, by a hash of their bytes. Names, roles, countries and the like
// repeat from row to row; a repeat shares the text already made instead of allocating its own, which
// saves an allocation and the memory of the copy (the values are equal either way).
class RecentTexts {
public:
    static constexpr size_t MaxLength = 32;

    // The text of n ASCII bytes at p (1 <= n <= MaxLength); the 8 bytes at p are readable.
    QString get(const char* p, size_t n) {
        uint64_t head, tail;
        std::memcpy(&head, p, 8);
        if (n < 8) head &= ~uint64_t(0) >> (8 * (8 - n));
        if (n > 8)
            std::memcpy(&tail, p + n - 8, 8);
        else
            tail = 0;
        const uint64_t h = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
        QString& slot = m_slots[(h * 0xFF51AFD7ED558CCDu) >> (64 - SlotBits)];
        const QLatin1StringView text(p, qsizetype(n));
        if (slot.size() != qsizetype(n) || slot != text) slot = QString(text);
        return slot;
    }

private:
    static constexpr int SlotBits = 9;
    std::array<QString, size_t(1) << SlotBits> m_slots;
};

struct ReadCtx {
    const char* base = nullptr;
    size_t size = 0;
    od::document* doc = nullptr;
    int depth = 0;
    Error error;
    RecentTexts texts;
};

// Failure helpers: each sets the error and returns false.
bool failParse(ReadCtx& c, simdjson::error_code code);
bool failAt(ReadCtx& c, const char* at, QString what);
bool failType(ReadCtx& c, const char* at, const char* expected, od::json_type found);
void prependMember(Error& e, std::string_view name);
void prependIndex(Error& e, qsizetype index);
bool nameIsEscaped(const char* raw, size_t& length);
// Checks a value no member takes, so that malformed text there is refused too.
bool skipValue(od::value& v, ReadCtx& c);

template <class Src>
const char* tokenStart(Src& s) {
    if constexpr (std::is_same_v<decltype(s.raw_json_token()), std::string_view>) {
        return s.raw_json_token().data();
    } else {
        std::string_view tok;
        if (s.raw_json_token().get(tok) == simdjson::SUCCESS) return tok.data();
        return nullptr;
    }
}

// The raw text of the value about to be read (up to the next token), or empty.
template <class Src>
std::string_view tokenView(Src& s) {
    if constexpr (std::is_same_v<decltype(s.raw_json_token()), std::string_view>) {
        return s.raw_json_token();
    } else {
        std::string_view tok;
        if (s.raw_json_token().get(tok) == simdjson::SUCCESS) return tok;
        return {};
    }
}

// Scans a string's content for an escape, eight bytes at a time; notes whether it is all ASCII.
// The last word may read up to 7 bytes past the content: the closing quote and what follows it, or
// the input's padding.
inline bool hasEscape(const char* p, size_t n, bool& ascii) {
    constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
    constexpr uint64_t Backslashes = 0x5C5C5C5C5C5C5C5Cu;
    uint64_t seen = 0;
    for (size_t i = 0; i < n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (n - i < 8) w &= ~uint64_t(0) >> (8 * (8 - (n - i))); // little-endian: the bytes before the end
        seen |= w;
        const uint64_t x = w ^ Backslashes; // a zero byte where a backslash was
        if ((x - Ones) & ~x & Highs) return true;
    }
    ascii = (seen & Highs) == 0;
    return false;
}

// A string value's text. One without escapes (nearly every one) is taken in place from the input;
// only one with escapes is unescaped into the parser's string buffer, which otherwise stays untouched.
// `ascii` is set when the text is known to be ASCII. Any other type is refused as get_string()
// refuses it, leaving the value unread.
template <class Src>
simdjson::error_code stringView(Src& s, std::string_view& out, bool& ascii) {
    ascii = false;
    const std::string_view tok = tokenView(s);
    if (tok.size() >= 2 && tok.front() == '"') {
        // The token runs to the next one, so only white space follows the closing quote.
        size_t close = tok.size() - 1;
        while (close > 0 && tok[close] != '"') --close;
        if (close > 0 && !hasEscape(tok.data() + 1, close - 1, ascii)) {
            od::raw_json_string raw;
            if (auto e = s.get_raw_json_string().get(raw)) return e;
            out = tok.substr(1, close - 1);
            return simdjson::SUCCESS;
        }
        ascii = false;
    }
    return s.get_string().get(out);
}

// True when nothing but white space follows what was read.
inline bool atEnd(od::document& doc) {
    const char* at = nullptr;
    return doc.current_location().get(at) == simdjson::OUT_OF_BOUNDS;
}

// After a getter refused the value: JSON null keeps the default; another type is an error.
template <class Src>
bool nullOrTypeError(Src& s, simdjson::error_code e, ReadCtx& c, const char* expected) {
    if (e != simdjson::INCORRECT_TYPE && e != simdjson::NUMBER_ERROR) return failParse(c, e);
    od::json_type t;
    if (auto te = s.type().get(t)) return failParse(c, te);
    if (t == od::json_type::null) {
        bool isNull = false;
        if (auto ne = s.is_null().get(isNull); ne || !isNull) return failParse(c, ne ? ne : e);
        return true;
    }
    return failType(c, tokenStart(s), expected, t);
}

template <class Src, class T>
bool readValue(Src& s, T& out, ReadCtx& c);

template <class T>
struct MemberTable {
    using ReadFn = bool (*)(od::value&, T&, ReadCtx&);
    struct Entry {
        std::string_view name;
        ReadFn read;
    };
    static constexpr size_t Count = boost::mp11::mp_size<MembersOf<T>>::value;

    template <class D>
    static bool readMember(od::value& v, T& obj, ReadCtx& c) {
        return readValue(v, obj.*D::pointer, c);
    }

    static constexpr std::array<Entry, Count> entries = [] {
        std::array<Entry, Count> a{};
        size_t i = 0;
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto D) {
            a[i++] = Entry{std::string_view(D.name), &readMember<decltype(D)>};
        });
        return a;
    }();

    // The member for a key. The service writes members in declaration order, so the one after the
    // last match is tried first, on the key's raw text (a name has no escapes, so an unescaped key
    // equals it exactly when its raw text does).
    static size_t find(std::string_view key, size_t hint) {
        if (hint < Count && entries[hint].name == key) return hint;
        for (size_t i = 0; i < Count; ++i)
            if (entries[i].name == key) return i;
        return Count;
    }
    static bool isHint(od::raw_json_string key, size_t hint) {
        return hint < Count && key.unsafe_is_equal(entries[hint].name);
    }
};

template <class Src, class T>
bool readObject(Src& s, T& out, ReadCtx& c) {
    od::object obj;
    if (auto e = s.get_object().get(obj)) return nullOrTypeError(s, e, c, "an object");
    if (++c.depth > MaxDepth) return failAt(c, tokenStart(s), QStringLiteral("nesting too deep"));
    using Table = MemberTable<T>;
    size_t hint = 0;
    for (auto fieldResult : obj) {
        od::field f;
        if (auto e = std::move(fieldResult).get(f)) return failParse(c, e);
        size_t idx = hint;
        if (!Table::isHint(f.key(), hint)) {
            const char* raw = f.key().raw();
            size_t len = 0;
            std::string_view key;
            if (!nameIsEscaped(raw, len)) {
                key = std::string_view(raw, len);
            } else if (auto e = f.unescaped_key().get(key)) {
                return failParse(c, e);
            }
            idx = Table::find(key, hint);
        }
        if (idx == Table::Count) {
            if (!skipValue(f.value(), c)) return false;
            continue;
        }
        if (!Table::entries[idx].read(f.value(), out, c)) {
            prependMember(c.error, Table::entries[idx].name);
            return false;
        }
        hint = idx + 1;
    }
    --c.depth;
    return true;
}

template <class Src, class L>
bool readArray(Src& s, L& out, ReadCtx& c) {
    od::array arr;
    if (auto e = s.get_array().get(arr)) return nullOrTypeError(s, e, c, "an array");
    if (++c.depth > MaxDepth) return failAt(c, tokenStart(s), QStringLiteral("nesting too deep"));
    out.clear();
    qsizetype index = 0;
    for (auto elementResult : arr) {
        od::value v;
        // simdjson's get() is for an rvalue result only, trivially copyable or not.
        if (auto e = std::move(elementResult).get(v)) return failParse(c, e); // NOLINT(performance-move-const-arg)
        auto& item = out.emplaceBack();
        if (!readValue(v, item, c)) {
            prependIndex(c.error, index);
            return false;
        }
        ++index;
    }
    --c.depth;
    return true;
}

template <class Src, class I>
bool readInteger(Src& s, I& out, ReadCtx& c) {
    int64_t v;
    auto e = s.get_int64().get(v);
    if (e) {
        // 3.0 is a whole number too; anything else is refused.
        double d;
        od::json_type t;
        if (s.type().get(t) != simdjson::SUCCESS || t != od::json_type::number ||
            s.get_double().get(d) != simdjson::SUCCESS)
            return nullOrTypeError(s, e, c, "a number");
        if (std::trunc(d) != d || d < -9.2e18 || d > 9.2e18)
            return failAt(c, tokenStart(s), QStringLiteral("expected a whole number"));
        v = int64_t(d);
    }
    if (v < int64_t(std::numeric_limits<I>::min()) || v > int64_t(std::numeric_limits<I>::max()))
        return failAt(c, tokenStart(s), QStringLiteral("number out of range"));
    out = I(v);
    return true;
}

template <class Src>
bool readText(Src& s, std::string_view& sv, bool& isNull, ReadCtx& c, const char* expected) {
    isNull = false;
    bool ascii;
    if (auto e = stringView(s, sv, ascii)) {
        isNull = true;
        return nullOrTypeError(s, e, c, expected);
    }
    return true;
}

bool decodeBase64(std::string_view text, QByteArray& out);

template <class Src, class T>
bool readValue(Src& s, T& out, ReadCtx& c) {
    if constexpr (std::is_same_v<T, bool>) {
        bool v;
        if (auto e = s.get_bool().get(v)) return nullOrTypeError(s, e, c, "true or false");
        out = v;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v = std::underlying_type_t<T>(out);
        if (!readInteger(s, v, c)) return false;
        out = T(v);
        return true;
    } else if constexpr (Integer<T>) {
        return readInteger(s, out, c);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v;
        if (auto e = s.get_double().get(v)) return nullOrTypeError(s, e, c, "a number");
        out = T(v);
        return true;
    } else if constexpr (std::is_same_v<T, QString>) {
        std::string_view sv;
        bool ascii;
        if (auto e = stringView(s, sv, ascii)) {
            out = QString();
            return nullOrTypeError(s, e, c, "a text");
        }
        // Widening ASCII is cheaper than decoding UTF-8; both give a non-null text, empty included.
        if (!ascii)
            out = QString::fromUtf8(sv.data(), qsizetype(sv.size()));
        else if (sv.empty() || sv.size() > RecentTexts::MaxLength)
            out = QString::fromLatin1(sv.data(), qsizetype(sv.size()));
        else
            out = c.texts.get(sv.data(), sv.size());
        return true;
    } else if constexpr (std::is_same_v<T, QUuid>) {
        std::string_view sv;
        bool isNull;
        if (!readText(s, sv, isNull, c, "a GUID text")) return false;
        if (isNull) return true;
        const auto id = parseGuid(sv);
        if (!id) return failAt(c, tokenStart(s), QStringLiteral("invalid GUID text"));
        out = *id;
        return true;
    } else if constexpr (DateTimeLike<T>) {
        std::string_view sv;
        bool isNull;
        if (!readText(s, sv, isNull, c, "a date-time text")) return false;
        if (isNull) return true;
        const auto dt = T::fromIsoText(sv);
        if (!dt) return failAt(c, tokenStart(s), QStringLiteral("invalid date-time text"));
        out = *dt;
        return true;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        std::string_view sv;
        bool isNull;
        if (!readText(s, sv, isNull, c, "a Base64 text")) return false;
        if (isNull) {
            out = QByteArray();
            return true;
        }
        if (!decodeBase64(sv, out)) return failAt(c, tokenStart(s), QStringLiteral("invalid Base64 text"));
        return true;
    } else if constexpr (IsOptional<T>::value) {
        bool isNull = false;
        if (auto e = s.is_null().get(isNull)) return failParse(c, e);
        if (isNull) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return readValue(s, *out, c);
    } else if constexpr (Sequence<T>) {
        return readArray(s, out, c);
    } else if constexpr (Described<T>) {
        return readObject(s, out, c);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// Parses with a parser kept per thread for small texts; a large one gets its own parser, so that its
// buffers are given back when the read ends.
od::parser& parserFor(size_t size, std::optional<od::parser>& local);
Error iterateError(simdjson::error_code code);
Error trailingContent(ReadCtx& c);

// True when the buffer can be read in place: simdjson needs readable padding after the text.
bool hasPadding(const QByteArray& bytes);

} // namespace detail

// Reads a JSON text that is followed by simdjson's padding, in place (the other forms of read
// are declared in Json.h).
template <class T>
Result<T> read(simdjson::padded_string_view json) {
    std::optional<detail::od::parser> local;
    auto& parser = detail::parserFor(json.size(), local);
    detail::od::document doc;
    if (auto e = parser.iterate(json).get(doc)) return detail::iterateError(e);
    detail::ReadCtx c{json.data(), json.size(), &doc, 0, {}};
    T out{};
    if (!detail::readValue(doc, out, c)) return std::move(c.error);
    if (!detail::atEnd(doc)) return detail::trailingContent(c);
    return out;
}

template <class T>
Result<T> read(const QByteArray& json) {
    if (detail::hasPadding(json))
        return read<T>(simdjson::padded_string_view(json.constData(), size_t(json.size()),
                                                    size_t(json.capacity())));
    const simdjson::padded_string copy(json.constData(), size_t(json.size()));
    return read<T>(simdjson::padded_string_view(copy));
}

template <class T>
Result<T> read(std::string_view json) {
    const simdjson::padded_string copy(json.data(), json.size());
    return read<T>(simdjson::padded_string_view(copy));
}

std::optional<Error> validate(simdjson::padded_string_view json);

} // namespace kelvaro::json
