#pragma once

#include "shell/SceneForm.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// The report viewer: the document of Globals.fileChecklistPdf, every page in one scrolling view,
// under the screen's own bar (the main bar is hidden while it is open) with the checklist's name,
// the page shown, close and share.
class PDFData : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool BtnShareIOS READ BtnShareIOS NOTIFY changed)
    Q_PROPERTY(bool BtnShareAndroid READ BtnShareAndroid NOTIFY changed)
    Q_PROPERTY(QString txtHeader READ txtHeader NOTIFY changed)
    // The saved document the view reads: the same bytes as GetPDFDataBytes().
    Q_PROPERTY(QUrl documentUrl READ documentUrl NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    // The page in the middle of the view, from 0; the view sets it as it scrolls.
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY pageChanged)
    Q_PROPERTY(QString txtPage READ txtPage NOTIFY pageChanged)

public:
    explicit PDFData(QObject* parent = nullptr);

    // Opened for a checklist's report document (ReportOfChecklist).
    void OpenedWith(const SceneArgument& with) override;

    // The document's bytes, decoded from Globals.fileChecklistPdf; empty when there is none.
    Q_INVOKABLE QByteArray GetPDFDataBytes();
    Q_INVOKABLE void onClickShare();
    Q_INVOKABLE void onClickClose();

    bool BtnShareIOS() const { return m_shareIos; }
    bool BtnShareAndroid() const { return m_shareAndroid; }
    QString txtHeader() const { return m_header; }
    QUrl documentUrl() const { return m_url; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    // "Page 2 of 5"; empty before the document is known.
    QString txtPage() const;

    QByteArray bytes;

Q_SIGNALS:
    void changed();
    void pageChanged();

private:
    bool m_shareIos = false;
    bool m_shareAndroid = false;
    QString m_header;
    std::shared_ptr<FileDownload> m_document; // the document shown; none when opened without one
    QUrl m_url;
    int m_pageCount = 0;
    int m_currentPage = 0;
};

} // namespace kelvaro
