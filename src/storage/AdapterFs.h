#pragma once

#include "DeviceForm.h"
#include "ReflectionHelper.h"
#include "WriteResult.h"

#include "records/ListRecord.h"
#include "records/json/Json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace kelvaro {

namespace detail {

QStringList dirOf(const QString& typName);
QList<QUuid> idsOf(const QString& typName);
void logUnreadableFile(const QString& path, const json::Error& error);

} // namespace detail

// Records as JSON files in the data directory (members with default values left out): one file per
// record, {TypeName}-{GUID}.json, or one per type, {TypeName}.json, for list records. Every write
// replaces the file atomically: a crash mid-write leaves the old file, never half of a new one.
class AdapterFs {
public:
    static QString DataPath();

    template <class T> static QString BuildPathFromType(const QUuid& Id) {
        return BuildPathFromType(ReflectionHelper::TypeName<T>(), Id);
    }
    static QString BuildPathFromType(const QString& typName, const QUuid& Id);
    template <class T> static QString BuildPathFromType() {
        return BuildPathFromType(ReflectionHelper::TypeName<T>());
    }
    static QString BuildPathFromType(const QString& typName);

    // The GUID member "Id", else "ID", else the all-zero GUID.
    template <class T> static QUuid GetId(const T& obj) {
        constexpr int byId = ReflectionHelper::IndexOf<T>("Id");
        constexpr int index = byId >= 0 ? byId : ReflectionHelper::IndexOf<T>("ID");
        if constexpr (index < 0) {
            return QUuid();
        } else {
            using D = boost::mp11::mp_at_c<ReflectionHelper::Members<T>, index>;
            static_assert(std::is_same_v<ReflectionHelper::MemberType<T, D>, QUuid>,
                          "a stored record's Id or ID member must be a GUID");
            return obj.*D::pointer;
        }
    }

    // Full paths of {TypeName}-*.json in the data directory, in the order the listing gives them.
    template <class T> static QStringList Dir() { return detail::dirOf(ReflectionHelper::TypeName<T>()); }

    // The GUIDs in the names of Dir<T>(), in that order; a name that holds no GUID is passed over.
    template <class T> static QList<QUuid> LoadIds() {
        return detail::idsOf(ReflectionHelper::TypeName<T>());
    }

    template <class T> static WriteResult Save(const T& obj, const QString& path) {
        return WriteBytes(path, json::write(detail::deviceForm(obj), json::Members::NonDefault));
    }

    template <class T> static WriteResult Save(const T& obj) {
        if constexpr (IsListRecord<T>)
            return Save(obj, BuildPathFromType<T>());
        else
            return Save(obj, BuildPathFromType<T>(GetId(obj)));
    }

    // Absent when the file is missing, and when its text does not read as T (logged).
    template <class T> static std::optional<T> Load(const QString& FilePath) {
        const auto bytes = ReadBytes(FilePath);
        if (!bytes) return std::nullopt;
        auto read = json::read<T>(*bytes);
        if (!read.ok()) {
            detail::logUnreadableFile(FilePath, read.error());
            return std::nullopt;
        }
        return std::move(read).value();
    }
    // A text literal is a path, not the NewIfNull flag.
    template <class T> static std::optional<T> Load(const char* FilePath) {
        return Load<T>(QString::fromUtf8(FilePath));
    }

    template <class T> static std::optional<T> Load(const QUuid& Id) {
        return Load<T>(BuildPathFromType<T>(Id));
    }

    // The record of the first GUID that LoadIds<T>() gives.
    template <class T> static std::optional<T> Load() {
        const QList<QUuid> ids = LoadIds<T>();
        if (ids.isEmpty()) return std::nullopt;
        return Load<T>(ids.first());
    }

    // The one-file-per-type form; when absent and NewIfNull is true, a new T (not stored).
    template <class T> static std::optional<T> Load(bool NewIfNull) {
        auto value = Load<T>(BuildPathFromType<T>());
        if (!value && NewIfNull) value.emplace();
        return value;
    }

    static bool Exists(const QString& path);
    // The whole file; nothing when it is missing or cannot be read.
    static std::optional<QByteArray> ReadBytes(const QString& path);
    // Replaces the whole file atomically, creating its folder when missing.
    static WriteResult WriteBytes(const QString& path, const QByteArray& bytes);
    // Removing a file that does not exist does nothing.
    static void Delete(const QString& path);
    // Deletes every file under the data directory, in all subdirectories; the directories stay. A
    // failure names what could not be deleted.
    static WriteResult DeleteAllFiles();
};

} // namespace kelvaro
