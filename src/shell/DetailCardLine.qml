import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// One line of a detail card: an icon, an optional caption above, and the text.
RowLayout {
    id: line
    property string glyph
    property string caption
    property string text
    property bool shown: text.length > 0
    property color tint: Theme.textPrimary
    visible: shown
    Layout.fillWidth: true
    spacing: 16
    MaterialIcon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: line.caption.length > 0 ? 10 : 0
        icon: line.glyph
        size: 20
        color: Theme.textHint
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            visible: line.caption.length > 0
            text: line.caption
            font.pixelSize: Theme.caption
            color: Theme.textSecondary
        }
        Label {
            objectName: "Text"
            Layout.fillWidth: true
            text: line.text
            textFormat: Text.PlainText
            font.pixelSize: Theme.body + 1
            color: line.tint
            wrapMode: Text.Wrap
            Accessible.name: (line.caption.length > 0 ? line.caption + ": " : "") + line.text
        }
    }
}
