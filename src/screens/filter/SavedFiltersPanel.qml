import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The saved filters of the filter screen: a name and save for the filter being edited, the names
// saved (tap one to take it, the cross removes it), and one message line.
ColumnLayout {
    id: panel
    required property SavedFiltersForm form
    // False under a row of its own that already says what it is.
    property bool titled: true
    objectName: "pnlSavedFilters"
    spacing: 4
    enabled: form.attached

    Label {
        visible: panel.titled
        text: "Saved filters"
        font.pixelSize: Theme.caption
        font.weight: Font.Medium
        color: Theme.textSecondary
        Accessible.role: Accessible.Heading
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        KTextField {
            id: name
            Layout.fillWidth: true
            inputName: "inpFilterName"
            icon: "bookmark_border"
            label: "Name"
            placeholder: "Save this filter as"
            text: panel.form.inpFilterName
            onTextChanged: if (text !== panel.form.inpFilterName) panel.form.inpFilterName = text
            onCleared: text = ""
            onAccepted: panel.form.OnSaveClick()
        }
        KButton {
            objectName: "btnSaveFilter"
            text: "Save"
            enabled: panel.form.inpFilterName.trim().length > 0
            onClicked: panel.form.OnSaveClick()
        }
    }
    Repeater {
        model: panel.form.names
        delegate: RowLayout {
            id: row
            required property string modelData
            objectName: "itmSavedFilter"
            Layout.fillWidth: true
            spacing: 0
            ItemDelegate {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "btnApplyFilter"
                Layout.fillWidth: true
                implicitHeight: Theme.touch
                text: row.modelData
                font.pixelSize: Theme.subtitle
                Accessible.name: "Use the saved filter " + row.modelData
                onClicked: panel.form.OnApplyClick(row.modelData)
            }
            IconButton {
                objectName: "btnRemoveFilter"
                glyph: "close"
                text: "Remove the saved filter " + row.modelData
                onClicked: panel.form.OnRemoveClick(row.modelData)
            }
        }
    }
    Label {
        objectName: "txtSavedFiltersMessage"
        Layout.fillWidth: true
        visible: text.length > 0
        text: panel.form.txtMessage
        wrapMode: Text.Wrap
        font.pixelSize: Theme.caption
        color: Theme.textSecondary
    }
}
