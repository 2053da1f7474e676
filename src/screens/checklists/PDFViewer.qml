import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Pdf
import Kelvarolead

// The report viewer: every page of the document in one scrolling view, fitted to the width;
// pinch or double-tap to zoom. Its own bar carries the checklist's name, the page shown, close
// and share (the main bar is hidden while it is open).
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: pdf

    PDFData { id: pdf }

    PdfDocument {
        id: document
        source: pdf.documentUrl
        // Fitted at once, before the view makes its pages: a change of scale while the first
        // pages are still being drawn can leave one page showing another's picture.
        onStatusChanged: function() { if (document.status === PdfDocument.Ready) view.fit() }
    }
    // Qt PDF (6.4) lets go of the document's file object only when the source changes, and its
    // pages ask for another while a view shows them: the view goes first.
    Component.onDestruction: {
        view.document = null
        document.source = ""
    }

    Rectangle { anchors.fill: parent; color: Theme.pdfFrame }

    Surface {
        id: bar
        objectName: "pnlViewerBar"
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        color: Theme.primary
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnClose"
                glyph: "close"
                color: Theme.textOnPrimary
                text: "Close the report"
                onClicked: pdf.onClickClose()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                TitleLabel {
                    objectName: "txtHeader"
                    Layout.fillWidth: true
                    fullText: pdf.txtHeader
                    size: Theme.subtitle
                    color: Theme.textOnPrimary
                    font.weight: Font.Medium
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "txtPage"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: pdf.txtPage
                    color: Theme.textOnPrimarySecondary
                    font.pixelSize: Theme.caption
                }
            }
            IconButton {
                objectName: "BtnShareAndroid"
                visible: pdf.BtnShareAndroid
                glyph: "share"
                color: Theme.textOnPrimary
                text: "Share the report"
                onClicked: pdf.onClickShare()
            }
            IconButton {
                objectName: "BtnShareIOS"
                visible: pdf.BtnShareIOS
                glyph: "ios_share"
                color: Theme.textOnPrimary
                text: "Share the report"
                onClicked: pdf.onClickShare()
            }
        }
    }

    PdfMultiPageView {
        id: view
        objectName: "pdfView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        document: document

        // The view's own scrolling table (its one visual child in Qt 6.4), read for the page in
        // the middle: the view's currentPage follows only jumps and its scroll bar, not flicks.
        readonly property Flickable table: children.length > 0 ? children[0] : null
        readonly property real spacing: 6
        property real fitScale: 1
        property bool zoomed: renderScale > fitScale * 1.25

        function fit() {
            if (document.status !== PdfDocument.Ready || document.maxPageWidth <= 0) return
            // Room for the scroll bar and a margin either side of the page.
            fitScale = (width - 28) / document.maxPageWidth
            renderScale = fitScale
        }
        // The top of a page in the table's content, at the scale shown.
        function pageTop(page) {
            let top = 0
            for (let i = 0; i < page; ++i)
                top += document.pagePointSize(i).height * renderScale + spacing
            return top
        }
        function pageAt(y) {
            let bottom = 0
            for (let i = 0; i < document.pageCount; ++i) {
                bottom += document.pagePointSize(i).height * renderScale + spacing
                if (y < bottom) return i
            }
            return Math.max(0, document.pageCount - 1)
        }
        // A new scale that keeps the spot of the page at `point` (in the view) under it. The view
        // makes its pages afresh for a new scale and starts again at the first one, so the place
        // is worked out from the pages' sizes, which the scale multiplies (their gaps stay).
        function zoomAt(point, scale) {
            if (!table || document.status !== PdfDocument.Ready) {
                renderScale = scale
                return
            }
            const at = view.mapToItem(table, point.x, point.y)
            const x = table.contentX - table.originX + at.x
            const y = table.contentY - table.originY + at.y
            const page = pageAt(y)
            const across = (x - table.contentWidth / 2) / renderScale
            const down = (y - pageTop(page)) / renderScale
            renderScale = scale
            table.forceLayout()
            table.contentX = table.originX + table.contentWidth / 2 + across * scale - at.x
            table.contentY = table.originY + pageTop(page) + down * scale - at.y
            table.returnToBounds()
        }
        function followScroll() {
            if (table) pdf.currentPage = pageAt(table.contentY - table.originY + table.height / 2)
        }
        onWidthChanged: if (!zoomed) Qt.callLater(fit)
        onRenderScaleChanged: Qt.callLater(followScroll)
        Connections {
            target: view.table
            function onContentYChanged() { view.followScroll() }
        }
    }

    // Double tap: twice the fitted size about the tapped spot, and back. A passive tap handler
    // above the view, so flicking and pinching still reach the pages.
    Item {
        id: tapLayer
        anchors.fill: view
        TapHandler {
            onDoubleTapped: (eventPoint) => view.zoomAt(tapLayer.mapToItem(view, eventPoint.position),
                                                        view.zoomed ? view.fitScale : view.fitScale * 2)
        }
    }
}
