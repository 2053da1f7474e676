pragma Singleton
import QtQuick
import QtQuick.Pdf

// The report viewer's document, one for the app's life and re-pointed at each report: Qt PDF
// (6.4) keeps a file object and its open descriptor for every PdfDocument that has drawn a
// page, so a document made per opening would use up the open-file limit in a long session.
PdfDocument {}
