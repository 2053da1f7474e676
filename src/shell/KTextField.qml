import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// A labelled input field with a leading icon and a clear button.
ColumnLayout {
    id: field
    property alias text: input.text
    property alias label: caption.text
    property alias placeholder: input.placeholderText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    property string icon
    // A search on the field's behalf is on its way: the icon turns (see SearchMark).
    property bool busy: false
    property alias busyName: mark.busyName
    property bool clearable: true
    property string inputName
    // What a reader calls the field: its label, else its placeholder.
    property string spokenName: label.length > 0 ? label : placeholder
    signal cleared
    signal accepted
    spacing: 0

    Label {
        id: caption
        Accessible.ignored: true
        font.pixelSize: Theme.caption
        color: input.activeFocus ? Theme.accent : Theme.textSecondary
    }
    RowLayout {
        spacing: 4
        SearchMark {
            id: mark
            visible: field.icon.length > 0
            icon: field.icon
            busy: field.busy
            Layout.alignment: Qt.AlignVCenter
        }
        TextField {
            id: input
            objectName: field.inputName
            Layout.fillWidth: true
            // The field takes a finger's room, whatever its line needs.
            Layout.minimumHeight: Theme.touch
            font.pixelSize: Theme.subtitle
            selectByMouse: true
            Material.accent: Theme.accent
            Accessible.name: field.spokenName
            // A password field reads no name, only this.
            Accessible.description: field.spokenName
            onAccepted: field.accepted()
        }
        IconButton {
            objectName: field.inputName + "Clear"
            visible: field.clearable && input.text.length > 0
            glyph: "close"
            size: 20
            text: "Clear " + field.spokenName
            onClicked: field.cleared()
        }
    }
}
