/*
 * Maps a document to a file in the data directory and writes it only after it decodes and passes a
 * signature check. Save() writes where DocumentPath() points, and SharedPath() looks there first.
 */
#include "FileDownload.h"

#include "storage/AdapterFs.h"

namespace kelvaro {

QString FileDownload::SafeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        // Separators of every platform, the characters FAT and NTFS refuse, and control codes.
        static const QString refused = QStringLiteral("/\\:*?\"<>|");
        // Each refused character gives one "_", so the length stays: "a/b:c" becomes "a_b_c".
        safe += (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c)) ? QLatin1Char('_') : c;
    }
    // "." and ".." name folders, not files.
    if (safe == QLatin1String(".") || safe == QLatin1String("..")) safe.fill(QLatin1Char('_'));
    return safe;
}

QString FileDownload::DocumentPath() const {
    // A stored path is used as it is, without passing through SafeFileName().
    if (!StoredPath.isEmpty()) return StoredPath;
    return AdapterFs::DataPath() + QLatin1Char('/') + SafeFileName(FileName);
}

std::optional<QString> FileDownload::SharedPath() const {
    const QString main = DocumentPath();
    if (AdapterFs::Exists(main)) return main;
    const QString saved = AdapterFs::DataPath() + QStringLiteral("/Saved PDF/") + SafeFileName(FileName);
    if (AdapterFs::Exists(saved)) return saved;
    return std::nullopt;
}

std::optional<QByteArray> FileDownload::Bytes() const {
    // Only a null string counts as missing; an empty one decodes to no bytes, which Save() then
    // refuses as no PDF.
    if (Data.isNull()) return std::nullopt;
    // Without this flag Qt skips invalid characters and damaged data would still decode.
    auto decoded = QByteArray::fromBase64Encoding(Data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return std::move(decoded.decoded);
}

bool FileDownload::LooksLikePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-");
}

WriteResult FileDownload::Save() const {
    const auto bytes = Bytes();
    if (!bytes) return WriteResult::failure(QStringLiteral("The document is not valid Base64."));
    if (!LooksLikePdf(*bytes)) return WriteResult::failure(QStringLiteral("The document is not a PDF."));
    return AdapterFs::WriteBytes(DocumentPath(), *bytes);
}

} // namespace kelvaro
