#pragma once

#include "DeviceForm.h"
#include "ReflectionHelper.h"
#include "WriteResult.h"

#include "records/Organisation.h"
#include "records/json/Json.h"

#include <QCoroTask>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace kelvaro {

namespace detail {

// The text of entry `name`; nothing when there is no such entry.
std::optional<QString> readEntry(const QString& name);
WriteResult writeEntry(const QString& name, const QString& text);
QStringList entryNames(const QString& prefix);
WriteResult removeEntries(const QString& prefix);
void logUnreadableEntry(const QString& name, const json::Error& error);

} // namespace detail

// The persistent key-value store: one record per entry, as its JSON text with every member written.
// An entry holding the empty text counts as absent. The entry "AuthToken" is a secret and lives in
// the OS keychain (see RecordStore), which answers asynchronously: it is read like the others (from
// memory) but written only through the awaited SaveToken and DeleteToken. The other entries are in
// the local settings file.
class AdapterLocal {
public:
    template <class T> static std::optional<T> Load() { return LoadKey<T>(ReflectionHelper::TypeName<T>()); }

    // When absent and NewIfNull is true: a new T (not stored).
    template <class T> static std::optional<T> Load(bool NewIfNull) {
        auto value = Load<T>();
        if (!value && NewIfNull) value.emplace();
        return value;
    }

    // A missing or empty entry is absent (false for a boolean); so is one whose text does not read
    // as T, which is logged instead of taking the app down.
    template <class T> static auto LoadKey(const QString& name) {
        using Out = std::conditional_t<std::is_same_v<T, bool>, bool, std::optional<T>>;
        const auto text = detail::readEntry(name);
        if (!text || text->isEmpty()) return Out{};
        auto read = json::read<T>(text->toUtf8());
        if (!read.ok()) {
            detail::logUnreadableEntry(name, read.error());
            return Out{};
        }
        return Out{std::move(read).value()};
    }

    template <class T> static WriteResult Save(const T& obj) {
        static_assert(!std::is_same_v<T, AuthToken>, "the token is saved with the awaited SaveToken");
        return SaveKey(ReflectionHelper::TypeName<T>(), obj);
    }

    // Replaces entry `name` with the JSON text of a record or a plain boolean. The token's entry
    // is refused here (a failure): it goes through SaveToken.
    template <class T> static WriteResult SaveKey(const QString& name, const T& obj) {
        return detail::writeEntry(
            name, QString::fromUtf8(json::write(detail::deviceForm(obj), json::Members::All)));
    }

    // Leaves the entry in place, holding the empty text.
    template <class T> static WriteResult Delete() {
        static_assert(!std::is_same_v<T, AuthToken>, "the token is deleted with the awaited DeleteToken");
        return detail::writeEntry(ReflectionHelper::TypeName<T>(), QStringLiteral(""));
    }

    // The "AuthToken" entry, in the keychain: held in memory once the keychain has it.
    [[nodiscard]] static QCoro::Task<WriteResult> SaveToken(AuthToken token);
    // Empties the "AuthToken" entry. After a failure the token is still there (the keychain may
    // hold it, and the next launch would read it back).
    [[nodiscard]] static QCoro::Task<WriteResult> DeleteToken();

    // The raw text of an entry, nothing when it was never written.
    static std::optional<QString> Entry(const QString& name) { return detail::readEntry(name); }

    // Entries whose names begin with this belong to the signed-in user (saved filters, say) and go
    // with the user-data wipe, unlike "User" or "Device".
    static constexpr QLatin1StringView UserEntryPrefix{"UserData."};
    // The names of the entries beginning with `prefix`.
    static QStringList EntryNames(const QString& prefix) { return detail::entryNames(prefix); }
    // Removes the entries beginning with `prefix` altogether; on failure none is removed.
    static WriteResult RemoveEntries(const QString& prefix) { return detail::removeEntries(prefix); }
};

} // namespace kelvaro
