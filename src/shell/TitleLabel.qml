import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// A title that keeps its words whole: on one line at `size` when it fits; otherwise, with
// `lines` 2, over two lines a size smaller; and cut after the last whole word that fits, with
// "…", only when even that is too long. A reference is never cut inside.
Label {
    id: title
    property string fullText
    property int size: Theme.title
    property int smallSize: Theme.subtitle
    property int lines: 1
    readonly property bool oneLine: lines < 2 || whole.advanceWidth <= width
    // In a layout it takes the room it is given: its text, cut to that room, must not size it.
    Layout.preferredWidth: 0

    TextMetrics {
        id: whole
        font.family: title.font.family
        font.weight: title.font.weight
        font.pixelSize: title.size
        text: title.fullText
    }

    font.pixelSize: oneLine ? size : smallSize
    wrapMode: oneLine ? Text.NoWrap : Text.WordWrap
    maximumLineCount: oneLine ? 1 : lines
    elide: Text.ElideRight
    textFormat: Text.PlainText
    text: fullText
    Accessible.name: fullText

    // Cut once the room is known, after the layout has settled: the text changes the title's
    // height, which a layout may answer by moving it, and a binding would go round in a loop.
    function fit() {
        text = UiHelper.elideAtWord(fullText, font, width, maximumLineCount)
    }
    onFullTextChanged: Qt.callLater(fit)
    onWidthChanged: Qt.callLater(fit)
    onFontChanged: Qt.callLater(fit)
    onMaximumLineCountChanged: Qt.callLater(fit)
    Component.onCompleted: fit()
}
