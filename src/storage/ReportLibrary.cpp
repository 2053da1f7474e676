/*
 * Keeps report documents per user as pairs of files, a JSON entry and a PDF with the same hashed
 * key as their name. Order holds a pair together: Keep writes the document before the entry, and
 * removal deletes the entry before the document, so an interruption can leave a stray document.
 * Reading an entry whose document is missing drops that entry, and RemoveOlderThan sweeps up stray
 * documents along with expired reports.
 */
#include "ReportLibrary.h"

#include "AdapterFs.h"
#include "AdapterLocal.h"
#include "StoreLog.h"
#include "StoreState.h"

// A kept report's entry is the library's own record.
#include "records/json/JsonRead.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kelvaro {

namespace {

const QString Folder = QStringLiteral("ReportLibrary");
const QString EntrySuffix = QStringLiteral(".json");
const QString DocumentSuffix = QStringLiteral(".pdf");

QString hashKey(const QString& text) {
    // The first 32 hex digits are 128 bits of the hash, in lower case as toHex() writes them.
    // IsKey tests for this same shape, so the two must change together.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString entryPath(const QString& folder, const QString& key) {
    return folder + QLatin1Char('/') + key + EntrySuffix;
}

QString documentPath(const QString& folder, const QString& key) {
    return folder + QLatin1Char('/') + key + DocumentSuffix;
}

// Removing a file that is not there is no failure.
bool removeFile(const QString& path) {
    return QFile::remove(path) || !QFileInfo::exists(path);
}

WriteResult removePair(const QString& folder, const QString& key) {
    // The entry first: a document left without one is removed at the next start-up.
    const QString entry = entryPath(folder, key);
    const QString document = documentPath(folder, key);
    // If the entry cannot go, the document is left too and the report stays whole. Once the entry
    // is gone the report is no longer listed, so a document left behind is logged and not returned
    // as a failure.
    if (!removeFile(entry)) return WriteResult::failure(QStringLiteral("Cannot delete %1").arg(entry));
    if (!removeFile(document)) qCWarning(lcStore).noquote() << "cannot delete" << document;
    return WriteResult::success();
}

// The entry of `key` in `folder`, with its key; none when it does not read or its document is
// gone, in which case both files are removed and the loss is logged.
std::optional<KeptReport> readEntry(const QString& folder, const QString& key) {
    const QString path = entryPath(folder, key);
    std::optional<KeptReport> entry = AdapterFs::Load<KeptReport>(path);
    const char* why = nullptr;
    if (!entry)
        why = "its entry cannot be read";
    else if (!AdapterFs::Exists(documentPath(folder, key)))
        why = "its document is missing";
    if (why) {
        qCWarning(lcStore).noquote() << "a kept report is dropped:" << why << "(" << path << ")";
        const WriteResult removed = removePair(folder, key);
        if (!removed) qCWarning(lcStore).noquote() << removed.error;
        return std::nullopt;
    }
    // The file name decides the key, whatever Key the JSON held, so later calls with it reach the
    // files this entry was read from.
    entry->Key = key;
    return entry;
}

QStringList entryKeys(const QString& folder) {
    QStringList keys;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*") + EntrySuffix}, QDir::Files | QDir::Hidden,
                                                     QDir::Name);
    for (const QString& name : names) {
        const QString key = name.chopped(EntrySuffix.size());
        if (ReportLibrary::IsKey(key)) keys += key;
    }
    return keys;
}

} // namespace

QString ReportLibrary::Root() {
    const QString data = AdapterFs::DataPath();
    return data.isEmpty() ? QString() : data + QLatin1Char('/') + Folder;
}

QString ReportLibrary::UserFolder(const QUuid& user) {
    const QString root = Root();
    if (root.isEmpty() || user.isNull()) return {};
    return root + QLatin1Char('/') + hashKey(QStringLiteral("user ") + user.toString(QUuid::WithoutBraces));
}

QString ReportLibrary::KeyOf(const KeptReport& entry) {
    // The same checklist, job, report and dates give the same key, so keeping such a report again
    // replaces the earlier pair. The separator keeps the two dates apart: "1" and "12" would
    // otherwise join to the same text as "11" and "2".
    const QChar sep(u'\n');
    return hashKey(entry.ChecklistID.toString(QUuid::WithoutBraces) + sep + entry.JobID.toString(QUuid::WithoutBraces) +
                   sep + entry.ReportID.toString(QUuid::WithoutBraces) + sep + entry.ReportingDateFrom + sep +
                   entry.ReportingDateTo);
}

bool ReportLibrary::IsKey(const QString& key) {
    // Keys come in from callers and become file names; this shape has no slash or dot, so the path
    // stays inside the user's folder.
    return key.size() == 32 && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

WriteResult ReportLibrary::Keep(const QUuid& user, KeptReport entry, const QByteArray& document) {
    const QString folder = UserFolder(user);
    if (folder.isEmpty())
        return WriteResult::failure(user.isNull() ? QStringLiteral("No user to keep the report for")
                                                  : detail::notOpenError());
    entry.Key = KeyOf(entry);
    // readEntry drops an entry that has no document, so the document has to be there first. If
    // saving a new entry then fails, its document is not listed and the next RemoveOlderThan takes
    // it.
    if (WriteResult written = AdapterFs::WriteBytes(documentPath(folder, entry.Key), document); !written)
        return written;
    return AdapterFs::Save(entry, entryPath(folder, entry.Key));
}

QList<KeptReport> ReportLibrary::Of(const QUuid& user, const QUuid& checklist) {
    const QString folder = UserFolder(user);
    if (folder.isEmpty()) return {};
    QList<KeptReport> kept;
    // Each of the user's entries is read to learn its checklist, so damaged ones of other
    // checklists are dropped on the way too.
    for (const QString& key : entryKeys(folder))
        if (std::optional<KeptReport> entry = readEntry(folder, key); entry && entry->ChecklistID == checklist)
            kept += std::move(*entry);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const KeptReport& a, const KeptReport& b) { return a.Received > b.Received; });
    return kept;
}

QString ReportLibrary::DocumentPath(const QUuid& user, const QString& key) {
    const QString folder = UserFolder(user);
    if (folder.isEmpty() || !IsKey(key)) return {};
    return documentPath(folder, key);
}

WriteResult ReportLibrary::Remove(const QUuid& user, const QString& key) {
    const QString folder = UserFolder(user);
    if (folder.isEmpty()) return WriteResult::failure(detail::notOpenError());
    if (!IsKey(key)) return WriteResult::failure(QStringLiteral("No such kept report"));
    return removePair(folder, key);
}

int ReportLibrary::RemoveOlderThan(int days, const QDateTime& now) {
    const QString root = Root();
    if (root.isEmpty()) return 0;
    // With 30 days and now at noon on 31 March, the limit is noon on 1 March; a report received at
    // exactly that time is kept.
    const QDateTime oldest = now.addDays(-days);
    int removed = 0;
    const QStringList users = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& user : users) {
        const QString folder = root + QLatin1Char('/') + user;
        QStringList live;
        for (const QString& key : entryKeys(folder)) {
            const std::optional<KeptReport> entry = readEntry(folder, key);
            if (!entry) continue;
            if (entry->Received.toQDateTime() >= oldest) {
                // Both names must be listed, or the sweep below would delete half of a live
                // report.
                live << key + EntrySuffix << key + DocumentSuffix;
                continue;
            }
            if (const WriteResult gone = removePair(folder, key); !gone)
                qCWarning(lcStore).noquote() << "an expired kept report stays:" << gone.error;
            else
                ++removed;
        }
        // Whatever else lies there is no kept report: a document whose entry was never written,
        // a temporary file of a write that was cut short.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // A document whose entry is still to be written looks just like a stray one here, so this
        // must not run between the two writes of Keep.
        for (const QString& name : files)
            if (!live.contains(name) && !removeFile(folder + QLatin1Char('/') + name))
                qCWarning(lcStore).noquote() << "cannot delete" << folder + QLatin1Char('/') + name;
    }
    if (removed > 0) qCInfo(lcStore).noquote() << removed << "kept reports older than" << days << "days removed";
    return removed;
}

WriteResult ReportLibrary::RemoveFolders() {
    const QString root = Root();
    if (root.isEmpty()) return WriteResult::failure(detail::notOpenError());
    if (!QFileInfo::exists(root) || QDir(root).removeRecursively()) return WriteResult::success();
    qCWarning(lcStore).noquote() << "cannot delete" << root;
    return WriteResult::failure(QStringLiteral("Cannot delete %1").arg(root));
}

QUuid ReportLibrary::CurrentUser() {
    const std::optional<User> user = AdapterLocal::Load<User>();
    // The id is null when no user is stored; UserFolder gives an empty path for it, so Keep fails
    // and Of finds nothing.
    return user ? user->ID : QUuid();
}

} // namespace kelvaro
