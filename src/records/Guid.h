#pragma once

#include <QUuid>

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// GUID texts as the service writes them: 8-4-4-4-12 hexadecimal digits. Also taken: upper case,
// braces around, and the 32 digits without hyphens.
std::optional<QUuid> parseGuid(std::string_view text);

// Appends the 36-character lower-case hyphenated form.
void appendGuid(std::string& out, const QUuid& id);

// The same form as a text, as the service's filter members carry identifiers.
inline QString guidText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces);
}

} // namespace kelvaro
