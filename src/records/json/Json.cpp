/*
 * Implements the parts of the JSON code that do not depend on a record type: error texts, parser
 * choice, well-formedness checks and string output. A failure fills the error in the shared
 * ReadCtx and returns false; the record readers then return at once, adding member names and
 * indexes on the way out, so the path grows from the innermost value outwards. Validation iterates
 * a document, walks its value and last checks that nothing follows, because simdjson parses lazily
 * and reports many errors only when a value is read.
 */
#include "JsonRead.h"

namespace kelvaro::json {

// Gives, for example, expected a number, found a text at Rows[2].Count (byte 57); an empty path
// drops the middle part.
QString Error::toString() const {
    QString s = what;
    if (!path.isEmpty()) s += QStringLiteral(" at ") + path;
    s += QStringLiteral(" (byte %1)").arg(offset);
    return s;
}

namespace detail {

namespace {

const char* typeName(od::json_type t) {
    switch (t) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a text";
    case od::json_type::boolean:
        return "true or false";
    case od::json_type::null:
        return "null";
    }
    return "something else";
}

qint64 offsetOf(const ReadCtx& c, const char* at) {
    if (!at || at < c.base || at > c.base + c.size) return qint64(c.size);
    return qint64(at - c.base);
}

} // namespace

bool failParse(ReadCtx& c, simdjson::error_code code) {
    const char* at = nullptr;
    if (c.doc) {
        const char* loc = nullptr;
        // This lookup fails once the tokens are used up; the pointer then stays null, which the
        // message reports as an early end and offsetOf as the text's size.
        if (c.doc->current_location().get(loc) == simdjson::SUCCESS) at = loc;
    }
    // Past the last token means the text ended early.
    const bool ended = !at || code == simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
    // Invalid UTF-8 is kept out of the early-end wording, since the fault there is in the bytes
    // themselves.
    c.error.what = ended && code != simdjson::UTF8_ERROR
                       ? QStringLiteral("malformed JSON: %1 (the text ends early)")
                             .arg(QString::fromUtf8(simdjson::error_message(code)))
                       : QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(simdjson::error_message(code)));
    c.error.offset = offsetOf(c, at);
    c.error.path.clear();
    return false;
}

bool failAt(ReadCtx& c, const char* at, QString what) {
    c.error.what = std::move(what);
    c.error.offset = offsetOf(c, at);
    c.error.path.clear();
    return false;
}

bool failType(ReadCtx& c, const char* at, const char* expected, od::json_type found) {
    return failAt(c, at, QStringLiteral("expected %1, found %2").arg(QLatin1String(expected),
                                                                       QLatin1String(typeName(found))));
}

// Joins without a dot before an index: Rows before [2].Count gives Rows[2].Count, while Site
// before Name gives Site.Name.
void prependMember(Error& e, std::string_view name) {
    const QString n = QString::fromLatin1(name.data(), qsizetype(name.size()));
    if (e.path.isEmpty() || e.path.startsWith(QLatin1Char('[')))
        e.path.prepend(n);
    else
        e.path.prepend(n + QLatin1Char('.'));
}

void prependIndex(Error& e, qsizetype index) {
    if (e.path.isEmpty() || e.path.startsWith(QLatin1Char('[')))
        e.path.prepend(QStringLiteral("[%1]").arg(index));
    else
        e.path.prepend(QStringLiteral("[%1].").arg(index));
}

// The pointer starts just past the key's opening quote and the scan has no length limit, so a
// closing quote must follow. The length is set only when false is returned.
bool nameIsEscaped(const char* raw, size_t& length) {
    const char* p = raw;
    while (*p != '"') {
        if (*p == '\\') return true;
        ++p;
    }
    length = size_t(p - raw);
    return false;
}

bool decodeBase64(std::string_view text, QByteArray& out) {
    // The view shares the input's bytes without copying, and decoding stops at the first invalid
    // character, leaving the output unchanged.
    auto r = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), qsizetype(text.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return false;
    out = std::move(r.decoded);
    if (out.isNull()) out = QByteArray(""); // an empty text is an empty value, not an unset one
    return true;
}

// The reference points either to the thread's parser or into local, so local must outlive the
// document. The shared parser serves one document at a time: a second iterate on the same thread
// reuses its buffers. The limit is 4 << 20 = 4194304 bytes, and a text of exactly that size gets
// its own parser.
od::parser& parserFor(size_t size, std::optional<od::parser>& local) {
    constexpr size_t KeepBelow = 4 << 20;
    if (size < KeepBelow) {
        thread_local od::parser shared;
        return shared;
    }
    return local.emplace();
}

Error iterateError(simdjson::error_code code) {
    Error e;
    e.what = QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(simdjson::error_message(code)));
    return e;
}

Error trailingContent(ReadCtx& c) {
    const char* at = nullptr;
    if (c.doc->current_location().get(at) != simdjson::SUCCESS) at = nullptr;
    failAt(c, at, QStringLiteral("malformed JSON: unexpected content after the value"));
    return c.error;
}

// An array over external data has capacity 0, so it fails here and the caller copies it.
bool hasPadding(const QByteArray& bytes) {
    return !bytes.isNull() && bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
}

namespace {

// Recurses through a value and reads each scalar with its getter, so that a bad token is noticed.
// Depth is not restored on failure because the whole read ends there.
template <class Src>
bool walk(Src& s, ReadCtx& c) {
    od::json_type t;
    if (auto e = s.type().get(t)) return failParse(c, e);
    switch (t) {
    case od::json_type::object: {
        od::object obj;
        if (auto e = s.get_object().get(obj)) return failParse(c, e);
        // Depth is counted in the same context as the record readers, so a skipped value starts
        // from its enclosing level; 512 levels pass and the 513th is refused.
        if (++c.depth > MaxDepth) return failAt(c, tokenStart(s), QStringLiteral("nesting too deep"));
        for (auto fr : obj) {
            od::field f;
            if (auto e = std::move(fr).get(f)) return failParse(c, e);
            std::string_view key;
            if (auto e = f.unescaped_key().get(key)) return failParse(c, e);
            if (!walk(f.value(), c)) return false;
        }
        --c.depth;
        return true;
    }
    case od::json_type::array: {
        od::array arr;
        if (auto e = s.get_array().get(arr)) return failParse(c, e);
        if (++c.depth > MaxDepth) return failAt(c, tokenStart(s), QStringLiteral("nesting too deep"));
        for (auto er : arr) {
            od::value v;
            // simdjson's get() is for an rvalue result only.
            if (auto e = std::move(er).get(v)) return failParse(c, e); // NOLINT(performance-move-const-arg)
            if (!walk(v, c)) return false;
        }
        --c.depth;
        return true;
    }
    case od::json_type::number: {
        double d;
        if (auto e = s.get_double().get(d)) return failParse(c, e);
        return true;
    }
    case od::json_type::string: {
        std::string_view sv;
        if (auto e = s.get_string().get(sv)) return failParse(c, e);
        return true;
    }
    case od::json_type::boolean: {
        bool b;
        if (auto e = s.get_bool().get(b)) return failParse(c, e);
        return true;
    }
    case od::json_type::null: {
        bool n = false;
        if (auto e = s.is_null().get(n)) return failParse(c, e);
        // The type is judged from the token's first letter, so a misspelt null reaches this point.
        if (!n) return failAt(c, tokenStart(s), QStringLiteral("malformed JSON: invalid literal"));
        return true;
    }
    }
    return failAt(c, tokenStart(s), QStringLiteral("malformed JSON: unknown value"));
}

} // namespace

bool skipValue(od::value& v, ReadCtx& c) { return walk(v, c); }

} // namespace detail

std::optional<Error> validate(simdjson::padded_string_view json) {
    std::optional<detail::od::parser> local;
    auto& parser = detail::parserFor(json.size(), local);
    detail::od::document doc;
    if (auto e = parser.iterate(json).get(doc)) return detail::iterateError(e);
    detail::ReadCtx c{json.data(), json.size(), &doc, 0, {}};
    if (!detail::walk(doc, c)) return c.error;
    if (!detail::atEnd(doc)) return detail::trailingContent(c);
    return std::nullopt;
}

// simdjson may read past the end of the text, so it gets a padded copy; the returned error owns
// its strings and outlives that copy.
std::optional<Error> validate(std::string_view json) {
    const simdjson::padded_string copy(json.data(), json.size());
    return validate(simdjson::padded_string_view(copy));
}

namespace detail {

void appendEscaped(std::string& out, const QString& s) {
    static constexpr char hex[] = "0123456789abcdef";
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* end = p + s.size();
    out.reserve(out.size() + size_t(s.size()) + 2);
    out += '"';
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                out += char(u);
                continue;
            }
            out += '\\';
            switch (u) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '\b': out += 'b'; break;
            case '\f': out += 'f'; break;
            case '\n': out += 'n'; break;
            case '\r': out += 'r'; break;
            case '\t': out += 't'; break;
            default:
                // 0x1f is written as u001f after the backslash: the high digit is 1, the low digit
                // f.
                out += "u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            }
        } else if (u < 0x800) {
            // U+00E9 becomes the bytes C3 A9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            char32_t cp = 0xFFFD; // a lone surrogate has no UTF-8 form
            // A high half takes the low half after it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. An unpaired half is replaced on its own, and the next unit is handled
            // separately.
            if (u < 0xDC00 && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
                cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            if (cp >= 0x10000) {
                out += char(0xF0 | (cp >> 18));
                out += char(0x80 | ((cp >> 12) & 0x3F));
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
            } else {
                out += "\xEF\xBF\xBD";
            }
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    out += '"';
}

// Needs no escaping, as the Base64 alphabet has neither quotes nor backslashes.
void appendBase64(std::string& out, const QByteArray& bytes) {
    const QByteArray b64 = bytes.toBase64();
    out += '"';
    out.append(b64.constData(), size_t(b64.size()));
    out += '"';
}

} // namespace detail

} // namespace kelvaro::json
