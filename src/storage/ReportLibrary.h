#pragma once

#include "WriteResult.h"

#include "records/DateTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <boost/describe.hpp>

namespace kelvaro {

// One report document kept on the device: what it is a report of and when it arrived.
struct KeptReport {
    QUuid ChecklistID;
    QUuid JobID;
    QString ChecklistName;
    QUuid ReportID;
    QString ReportName;
    QString ReportingDateFrom; // the period of a date-bound report as it was asked for; empty otherwise
    QString ReportingDateTo;
    DateTimeOffset Received;

    // Not stored: the name of its files, read from the entry's file name.
    QString Key;

    friend bool operator==(const KeptReport&, const KeptReport&) = default;
};
BOOST_DESCRIBE_STRUCT(KeptReport, (),
                      (ChecklistID, JobID, ChecklistName, ReportID, ReportName, ReportingDateFrom, ReportingDateTo,
                       Received))

// The report documents opened on this device, so they open again without the service: under the
// data directory's "ReportLibrary", one folder per user and in it KEY.pdf with its entry KEY.json.
// Every name is a hash (of the user's ID; of the checklist, report and period), never a text of
// the service, so no report or checklist name can reach a path. Files are replaced atomically;
// the document is written before its entry, so an entry never names half a document.
class ReportLibrary {
public:
    // Empty while the record store is not open.
    static QString Root();
    static QString UserFolder(const QUuid& user);
    // The same checklist, report and period give the same key, so opening one again replaces it.
    static QString KeyOf(const KeptReport& entry);
    // A key the library could have made: 32 lower-case hexadecimal digits.
    static bool IsKey(const QString& key);

    // Keeps the document with its entry (entry.Key is set from what it is of).
    static WriteResult Keep(const QUuid& user, KeptReport entry, const QByteArray& document);
    // The user's documents of one checklist, newest first. An entry that does not read, or whose
    // document is gone, is logged and removed with its files; the others stay.
    static QList<KeptReport> Of(const QUuid& user, const QUuid& checklist);
    // The document's file; empty for a key the library could not have made.
    static QString DocumentPath(const QUuid& user, const QString& key);
    // Removes the document and its entry.
    static WriteResult Remove(const QUuid& user, const QString& key);
    // Start-up: in every user's folder, documents received more than `days` days before `now`
    // go, and so does whatever is not an entry with its document (unreadable entries, documents
    // without an entry, temporary files a killed write left). The number of documents removed.
    static int RemoveOlderThan(int days, const QDateTime& now = QDateTime::currentDateTime());
    // The user-data wipe's part: the library's folders, once the wipe has removed their files.
    static WriteResult RemoveFolders();

    // The user whose library is shown: the stored User's ID; null when none is stored.
    static QUuid CurrentUser();
};

} // namespace kelvaro
