#pragma once

// The JSON form of the records: one generic reader and writer over the described members. This is
// what callers include: the writer, and the reader declared. The reader's definition (JsonRead.h,
// with simdjson) is compiled in this library for the records' own forms (RecordForms.h); a file
// that reads a type of its own includes JsonRead.h as well.
#include "JsonTraits.h"
#include "JsonTypes.h"
#include "JsonWrite.h"

#include <QByteArray>

#include <optional>
#include <string_view>

namespace kelvaro::json {

// Reads a JSON text as T. Unknown members are ignored, missing ones keep their defaults, and
// malformed or mistyped input yields an Error with the byte offset; nothing throws.
template <class T>
Result<T> read(const QByteArray& json);
template <class T>
Result<T> read(std::string_view json);

// Checks that a text is one well-formed JSON value, touching every value (keys and strings
// unescaped, numbers parsed) without building anything.
std::optional<Error> validate(std::string_view json);

} // namespace kelvaro::json

#include "RecordForms.h"
