#pragma once

#include "WriteResult.h"

#include "records/json/Json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace kelvaro {

// What a kept answer is filed under: whose it is, which list or screen, and the filter it answered.
// Two keys differing in any part never see each other's rows.
struct OfflineKey {
    QString user;     // the user's identifier
    QString area;     // "Jobs", "Alerts", "Dashboard" ...
    QByteArray scope; // the filter or request the answer was for, as its JSON
};

// An answer kept for reading without the service: its bytes and when they were received.
struct OfflineKept {
    QByteArray payload;
    QDateTime receivedAt; // UTC
};

// Answers kept on the device so that a screen stays readable when the service cannot be reached.
// One file a key under the data directory's "Offline" folder (so the user-data wipe takes them),
// named by a hash of the key: the key's texts never become a path. Each write replaces its file
// atomically; after a write the oldest answers are dropped until the folder holds at most
// CapBytes(). A file that does not read back (a damaged header, or rows that are no longer the
// record asked for) is logged, removed and absent.
class OfflineStore {
public:
    static constexpr qint64 DefaultCapBytes = qint64(8) * 1024 * 1024;

    static QString FolderPath();
    static qint64 CapBytes();
    // Tests shrink it; 0 or less restores the default.
    static void SetCapBytes(qint64 bytes);

    static WriteResult Keep(const OfflineKey& key, const QByteArray& payload,
                            const QDateTime& receivedAt = QDateTime::currentDateTimeUtc());
    static std::optional<OfflineKept> Find(const OfflineKey& key);
    // Every kept answer of every user.
    static WriteResult RemoveAll();

    // A record or list of records, kept as JSON.
    template <class T>
    static WriteResult KeepRecord(const OfflineKey& key, const T& value,
                                  const QDateTime& receivedAt = QDateTime::currentDateTimeUtc()) {
        return Keep(key, json::write(value, json::Members::NonDefault), receivedAt);
    }
    template <class T> static std::optional<std::pair<T, QDateTime>> FindRecord(const OfflineKey& key) {
        auto kept = Find(key);
        if (!kept) return std::nullopt;
        auto read = json::read<T>(kept->payload);
        if (!read.ok()) {
            drop(key, read.error().toString());
            return std::nullopt;
        }
        return std::pair<T, QDateTime>{std::move(read).value(), kept->receivedAt};
    }

private:
    // A kept answer that does not read: logged and removed, so it is absent from now on.
    static void drop(const OfflineKey& key, const QString& why);
    static void dropOldest(const QString& keep);
};

} // namespace kelvaro
