/*
 * Maps records to JSON files in the store's data directory, and lists, reads, writes and deletes
 * them. A record with an identifier is kept under its type name, a dash and the GUID; one without,
 * under the type name alone. While the store is not open the data path is empty, and so are built
 * paths and listings, while writes and the full deletion answer with the not-open error. File
 * errors are logged rather than thrown.
 */
#include "AdapterFs.h"

#include "RecordStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include "records/Guid.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kelvaro {

namespace detail {

QStringList dirOf(const QString& typName) {
    const QString dataPath = AdapterFs::DataPath();
    if (dataPath.isEmpty()) return {};
    // The dash is part of the pattern: for the type "Job" neither "Job.json" nor "Jobs-…" matches.
    // The order of the result is unspecified.
    const QStringList names = QDir(dataPath).entryList(
        {typName + QStringLiteral("-*.json")},
        QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::Unsorted);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths += dataPath + QLatin1Char('/') + name;
    return paths;
}

QList<QUuid> idsOf(const QString& typName) {
    QList<QUuid> ids;
    for (const QString& path : dirOf(typName)) {
        const QString name = QFileInfo(path).fileName();
        // sizeof counts the literal's closing zero, so 6 - 1 = 5 characters are cut.
        const QString stem = name.left(name.size() - qsizetype(sizeof(".json") - 1));
        // The GUID has dashes of its own, so the cut is at the first dash, which means a type name
        // must not contain one.
        const QByteArray idText = stem.mid(stem.indexOf(QLatin1Char('-')) + 1).toLatin1();
        if (const auto id = parseGuid(std::string_view(idText.constData(), size_t(idText.size()))))
            ids += *id;
        else
            qCWarning(lcStore).noquote() << "passing over" << path << ": its name holds no GUID";
    }
    return ids;
}

void logUnreadableFile(const QString& path, const json::Error& error) {
    qCWarning(lcStore).noquote() << path << "is not readable and counts as absent:" << error.toString();
}

} // namespace detail

QString AdapterFs::DataPath() {
    return RecordStore::DataPath();
}

// Empty while the store is not open: nothing is read from or written to such a path.
QString AdapterFs::BuildPathFromType(const QString& typName, const QUuid& Id) {
    if (DataPath().isEmpty()) return {};
    return DataPath() + QLatin1Char('/') + typName + QLatin1Char('-') + Id.toString(QUuid::WithoutBraces) +
           QStringLiteral(".json");
}

QString AdapterFs::BuildPathFromType(const QString& typName) {
    if (DataPath().isEmpty()) return {};
    return DataPath() + QLatin1Char('/') + typName + QStringLiteral(".json");
}

bool AdapterFs::Exists(const QString& path) {
    return QFileInfo(path).isFile();
}

std::optional<QByteArray> AdapterFs::ReadBytes(const QString& path) {
    QFile file(path);
    // A missing file gives nullopt without a log line, one that cannot be opened gives nullopt
    // with a warning, and an empty file gives an empty array.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << "cannot read" << path << ":" << file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

WriteResult AdapterFs::WriteBytes(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return WriteResult::failure(detail::notOpenError());
    RecordStore::MakePrivatePath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit(). If an earlier step in
    // the chain fails, commit() is not reached and the old contents stay. The directory is made
    // first because the temporary file needs it.
    QSaveFile file(path);
    // The user's alone whatever the umask (a file replaced keeps its mode otherwise).
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcStore).noquote() << "cannot write" << path << ":" << file.errorString();
        return WriteResult::failure(QStringLiteral("Cannot write %1").arg(path));
    }
    return WriteResult::success();
}

// Deleting a file that is not there is silent; a failed removal is only logged, so the caller does
// not learn of it.
void AdapterFs::Delete(const QString& path) {
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        qCWarning(lcStore).noquote() << "cannot delete" << path;
}

WriteResult AdapterFs::DeleteAllFiles() {
    const QString dataPath = DataPath();
    if (dataPath.isEmpty()) return WriteResult::failure(detail::notOpenError());
    // Subdirectories are searched too, but only files are removed; the directories themselves
    // stay.
    QDirIterator it(dataPath, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // A file that cannot be removed does not stop the walk: the others still go, and the result
    // reports failure at the end.
    QStringList kept;
    while (it.hasNext()) {
        const QString path = it.next();
        // A file already gone is no failure; one that is still there is.
        if (!QFile::remove(path) && QFileInfo::exists(path)) {
            qCWarning(lcStore).noquote() << "cannot delete" << path;
            kept.append(path);
        }
    }
    if (kept.isEmpty()) return WriteResult::success();
    QString why = QStringLiteral("Cannot delete %1").arg(kept.first());
    // With three files left the message names the first and adds "(3 files in all)"; with one left
    // nothing is added.
    if (kept.size() > 1) why += QStringLiteral(" (%1 files in all)").arg(kept.size());
    return WriteResult::failure(why);
}

} // namespace kelvaro
