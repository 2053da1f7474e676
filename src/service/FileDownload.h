#pragma once

#include "storage/WriteResult.h"

#include <QByteArray>
#include <QString>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

// A report document as the reporting service answers it: the bytes in Base64.
struct FileDownload {
    QString FileName; // replaced by the report name + ".pdf" once received
    QString Data;     // Base64, standard alphabet
    QString MimeType; // not used
    // Not part of the answer: where a document kept on the device lies; empty for a download.
    QString StoredPath;

    friend bool operator==(const FileDownload&, const FileDownload&) = default;

    // A report name made fit to be a file name in the data directory: path separators and the
    // other characters a file name cannot hold become "_", so the name can never leave the folder.
    static QString SafeFileName(const QString& name);

    // The document's file: StoredPath when set, else the data directory joined with FileName.
    QString DocumentPath() const;
    // The file to share: the document's file, else the same name under "Saved PDF"; none when
    // neither exists.
    std::optional<QString> SharedPath() const;

    // Data decoded; none when it is missing or not valid Base64.
    std::optional<QByteArray> Bytes() const;
    // Writes the decoded bytes to DocumentPath(), replacing an older file. Data that does not
    // decode, or decodes to something that is no PDF (empty included), is refused and nothing is
    // written, so an older good file of the same name stays.
    WriteResult Save() const;
    // The bytes look like a PDF document: they start with its signature.
    static bool LooksLikePdf(const QByteArray& bytes);
};
BOOST_DESCRIBE_STRUCT(FileDownload, (), (FileName, Data, MimeType))

} // namespace kelvaro
