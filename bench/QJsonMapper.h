/*
 * Fills records from a parsed QJsonDocument by recursion over their static type. decodeWithQJson
 * parses the text and hands the root to fromQJson, which picks one branch per type at compile time
 * and calls itself for optionals, list elements and described members. Just a parse error fails
 * the decode; a value of the wrong kind turns into Qt's default, such as 0 or an empty text.
 */
#pragma once

// The baseline a plain Qt app would write: QJsonDocument, then each member looked up by name and
// converted into the same records. Texts become GUIDs and dates through the same helpers as ours, so
// the comparison is about the JSON layer alone.
#include "records/Guid.h"
#include "records/json/JsonTraits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace kelvaro::bench {

template <class T>
void fromQJson(const QJsonValue& v, T& out);

template <class T>
void fromQJson(const QJsonValue& v, T& out) {
    using namespace kelvaro::json::detail;
    // Null clears optionals and strings; other types keep the value they had, so a member's
    // default survives.
    if (v.isNull() || v.isUndefined()) {
        if constexpr (IsOptional<T>::value || std::is_same_v<T, QString>) out = T{};
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        out = v.toBool();
    } else if constexpr (std::is_enum_v<T>) {
        out = T(v.toInt());
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = T(v.toDouble());
    } else if constexpr (std::is_same_v<T, QString>) {
        out = v.toString();
    } else if constexpr (std::is_same_v<T, QUuid>) {
        const QByteArray t = v.toString().toLatin1();
        // A text that doesn't parse leaves the target as it was and reports nothing.
        if (auto id = parseGuid(std::string_view(t.constData(), size_t(t.size())))) out = *id;
    } else if constexpr (DateTimeLike<T>) {
        const QByteArray t = v.toString().toLatin1();
        if (auto d = T::fromIsoText(std::string_view(t.constData(), size_t(t.size())))) out = *d;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        out = QByteArray::fromBase64(v.toString().toLatin1());
    } else if constexpr (IsOptional<T>::value) {
        out.emplace();
        fromQJson(v, *out);
    } else if constexpr (Sequence<T>) {
        const QJsonArray a = v.toArray();
        out.clear();
        out.reserve(a.size());
        for (const QJsonValue& e : a) fromQJson(e, out.emplaceBack());
    } else if constexpr (Described<T>) {
        const QJsonObject o = v.toObject();
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto D) {
            const auto it = o.constFind(QLatin1String(D.name));
            // Names the object lacks are skipped, leaving those members untouched.
            if (it != o.constEnd()) fromQJson(it.value(), out.*D.pointer);
        });
    }
}

template <class T>
bool decodeWithQJson(const QByteArray& text, T& out) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError) return false;
    fromQJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), out);
    return true;
}

} // namespace kelvaro::bench
