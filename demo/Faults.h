#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kelvaro::demo {

// What a route does instead of answering normally.
enum class FaultKind {
    Http500,     // HTTP 500 with an error body
    InvalidJson, // 200 with a body cut short, so it is no JSON
    EmptyBody,   // 200 with no body at all
    SlowBody,    // the right answer, dribbled out over DemoSettings::slowBodyMs
    Drop,        // the connection is closed without an answer
    Unsized,     // as SlowBody, without a Content-Length: its end is the connection closing
    // A document answer (a FileDownload) whose Data is:
    BadBase64, // no Base64
    EmptyData, // the empty text
    NotPdf,    // Base64 of bytes that are no PDF
    BrokenPdf, // Base64 of a PDF signature followed by bytes no reader can open
    Stall,     // the answer's head and its first tenth, then nothing more while the connection stays open
};

struct Fault {
    QString route; // "Jobs/GetJobs", or "Jobs" for every action of a route; matched without case
    FaultKind kind = FaultKind::Http500;

    // path: what follows "api/".
    bool matches(const QString& path) const;
};

// Reads "ROUTE=KIND", KIND one of 500, invalid-json, empty, slow, drop, unsized, bad-base64,
// empty-data, not-pdf, broken-pdf, stall.
std::optional<Fault> parseFault(const QString& text, QString* error = nullptr);
QString faultKindName(FaultKind kind);

} // namespace kelvaro::demo
