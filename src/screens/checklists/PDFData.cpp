#include "PDFData.h"

#include "OpenReport.h"

#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "shell/Shell.h"
#include "storage/AdapterFs.h"

#include <algorithm>

namespace kelvaro {

PDFData::PDFData(QObject* parent) : SceneForm(parent) {}

void PDFData::OpenedWith(const SceneArgument& with) {
    m_shareIos = false;
    m_shareAndroid = true;
    UseOwnBar();
    if (const auto* report = std::get_if<ReportOfChecklist>(&with)) {
        m_header = report->checklist.ChecklistName;
        m_document = report->document;
    }
    if (const auto& doc = m_document) {
        const QString path = doc->DocumentPath();
        // Each opening its own address: Qt Quick keeps drawn pages by address for a while, and a
        // later document of the same name would show the earlier one's pages.
        static quint64 openings = 0;
        m_url = QUrl::fromLocalFile(path);
        m_url.setQuery(QStringLiteral("opening=%1").arg(++openings));
        m_pageCount = PdfPageCount(path);
    }
    Q_EMIT changed();
    Q_EMIT pageChanged();
}

QByteArray PDFData::GetPDFDataBytes() {
    // A kept document has no answer to decode: its file is the document.
    if (const auto& doc = m_document)
        bytes = doc->StoredPath.isEmpty() ? doc->Bytes().value_or(QByteArray())
                                          : AdapterFs::ReadBytes(doc->StoredPath).value_or(QByteArray());
    return bytes;
}

void PDFData::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, m_pageCount - 1));
    if (page == m_currentPage) return;
    m_currentPage = page;
    Q_EMIT pageChanged();
}

QString PDFData::txtPage() const {
    if (m_pageCount <= 0) return QString();
    return QStringLiteral("Page %1 of %2").arg(m_currentPage + 1).arg(m_pageCount);
}

void PDFData::onClickShare() {
    Shell& shell = this->shell();
    const auto& doc = m_document;
    const std::optional<QString> path = doc ? doc->SharedPath() : std::nullopt;
    if (!path) {
        Sync::AlertDocumentProblem(shell.kit);
        return;
    }
    const QString& name = doc->FileName;
    if (!shell.Share(name, name, name, *path))
        qCWarning(lcReportViewer).noquote() << "the system took no share of" << *path;
}

void PDFData::onClickClose() {
    SceneHelper::ClosePdfViewer(shell());
}

} // namespace kelvaro
