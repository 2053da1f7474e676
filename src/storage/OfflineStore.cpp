/*
 * Stores each answer as one file: a text header line, then the payload bytes, under a name hashed
 * from the key. Keep writes the file and then trims the folder to the cap; Find works out the same
 * hash, reads the file back and checks the header against it, removing a file that fails. The
 * folder lies under RecordStore's data path, so while the store is not open Keep and RemoveAll
 * fail and Find returns nothing.
 */
#include "OfflineStore.h"

#include "AdapterFs.h"
#include "RecordStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace kelvaro {

namespace {

std::atomic<qint64> capBytes{OfflineStore::DefaultCapBytes};

const QByteArray Magic = QByteArrayLiteral("kelvaro-kept 1 ");
const QString Suffix = QStringLiteral(".kept");

// The key as one hash: the parts are length-prefixed, so no two keys run together.
QByteArray keyHash(const OfflineKey& key) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : {key.user.toUtf8(), key.area.toUtf8(), key.scope}) {
        // Without the lengths, user "ab" with area "c" and user "a" with area "bc" would both feed
        // "abc"; with them the input starts "2:ab1:c" against "1:a2:bc".
        hash.addData(QByteArray::number(part.size()) + ':');
        hash.addData(part);
    }
    return hash.result().toHex();
}

QString pathOf(const QByteArray& hash) {
    const QString folder = OfflineStore::FolderPath();
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + QString::fromLatin1(hash) + Suffix;
}

// The first line: magic, the time received (ms since the epoch, UTC) and the key's hash.
struct Header {
    qint64 receivedMs = 0;
    QByteArray hash;
    qsizetype payloadAt = 0;
};

std::optional<Header> readHeader(const QByteArray& bytes) {
    // The first newline ends the header, so the payload may hold newlines of its own. Between the
    // magic and that newline there must be just two fields, the time and the hash.
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0 || !bytes.startsWith(Magic)) return std::nullopt;
    const QList<QByteArray> parts = bytes.mid(Magic.size(), end - Magic.size()).split(' ');
    if (parts.size() != 2) return std::nullopt;
    bool ok = false;
    Header h{parts[0].toLongLong(&ok), parts[1], end + 1};
    if (!ok) return std::nullopt;
    return h;
}

} // namespace

QString OfflineStore::FolderPath() {
    const QString data = RecordStore::DataPath();
    return data.isEmpty() ? QString() : data + QStringLiteral("/Offline");
}

qint64 OfflineStore::CapBytes() {
    return capBytes.load();
}

void OfflineStore::SetCapBytes(qint64 bytes) {
    capBytes.store(bytes > 0 ? bytes : DefaultCapBytes);
}

WriteResult OfflineStore::Keep(const OfflineKey& key, const QByteArray& payload, const QDateTime& receivedAt) {
    const QByteArray hash = keyHash(key);
    const QString path = pathOf(hash);
    if (path.isEmpty()) return WriteResult::failure(detail::notOpenError());
    QByteArray bytes = Magic + QByteArray::number(receivedAt.toMSecsSinceEpoch()) + ' ' + hash + '\n';
    bytes += payload;
    // Trimming waits for a successful write, so a failed one costs no older answer. A failure to
    // trim is logged and does not make Keep fail.
    if (WriteResult written = AdapterFs::WriteBytes(path, bytes); !written) return written;
    dropOldest(path);
    return WriteResult::success();
}

std::optional<OfflineKept> OfflineStore::Find(const OfflineKey& key) {
    const QByteArray hash = keyHash(key);
    const QString path = pathOf(hash);
    if (path.isEmpty()) return std::nullopt;
    const auto bytes = AdapterFs::ReadBytes(path);
    if (!bytes) return std::nullopt;
    const auto header = readHeader(*bytes);
    // The hash in the header ties the content to its name: a file renamed to another key's path
    // has a well-formed header but fails here.
    if (!header || header->hash != hash) {
        drop(key, QStringLiteral("it is no kept answer of its name"));
        return std::nullopt;
    }
    return OfflineKept{bytes->mid(header->payloadAt), QDateTime::fromMSecsSinceEpoch(header->receivedMs, Qt::UTC)};
}

void OfflineStore::drop(const OfflineKey& key, const QString& why) {
    const QString path = pathOf(keyHash(key));
    if (path.isEmpty()) return;
    if (QFile::remove(path) || !QFileInfo::exists(path))
        qCWarning(lcStore).noquote() << "the kept answer" << path << "is dropped and counts as absent:" << why;
    else
        qCWarning(lcStore).noquote() << "the kept answer" << path << "counts as absent but cannot be dropped:" << why;
}

WriteResult OfflineStore::RemoveAll() {
    const QString folder = FolderPath();
    if (folder.isEmpty()) return WriteResult::failure(detail::notOpenError());
    QStringList kept;
    // One stubborn file does not stop the loop: the rest are still deleted, the log names each one
    // left and the returned error names the first.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(file.absoluteFilePath()) && file.exists()) kept += file.absoluteFilePath();
    if (kept.isEmpty()) return WriteResult::success();
    qCWarning(lcStore).noquote() << "cannot delete" << kept.join(QStringLiteral(", "));
    return WriteResult::failure(QStringLiteral("Cannot delete %1").arg(kept.first()));
}

// Oldest first by the time received, as each file's first line says; the answer just kept stays
// even when it alone is over the cap, since it is what the screen shows.
void OfflineStore::dropOldest(const QString& keep) {
    struct Entry {
        qint64 receivedMs;
        QString path;
        qint64 size;
    };
    const QFileInfoList files = QDir(FolderPath()).entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    // Each list load keeps its page: the headers are read only when something must go.
    if (total <= CapBytes()) return;
    QList<Entry> entries;
    for (const QFileInfo& file : files) {
        qint64 receivedMs = 0; // an unreadable file goes first
        QFile f(file.absoluteFilePath());
        // 256 bytes hold a whole header: 15 of magic, 13 of a present-day time, a space, 64 of
        // hash and the newline make 94.
        if (f.open(QIODevice::ReadOnly))
            if (const auto header = readHeader(f.readLine(256))) receivedMs = header->receivedMs;
        entries.append({receivedMs, file.absoluteFilePath(), file.size()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.receivedMs != b.receivedMs ? a.receivedMs < b.receivedMs : a.path < b.path;
    });
    // With a cap of 100 and files of 50, 40 and 30, oldest first, the total is 120: dropping the
    // 50 leaves 70 and the loop ends. A file that cannot be removed stays in the total, so the
    // next oldest is tried as well.
    for (const Entry& e : entries) {
        if (total <= CapBytes()) break;
        if (e.path == keep) continue;
        if (QFile::remove(e.path))
            total -= e.size;
        else
            qCWarning(lcStore).noquote() << "cannot drop the kept answer" << e.path;
    }
}

} // namespace kelvaro
