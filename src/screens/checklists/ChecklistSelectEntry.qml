import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// One template of the template selector: its name alone (the no-description part), or its name
// over its description; the chosen one carries a check mark.
ItemDelegate {
    Accessible.onPressAction: if (enabled) clicked()
    id: entry
    required property int index
    required property var model
    property bool chosen: false

    signal chosenBy(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    implicitHeight: Math.max(Theme.touch + 8, content.implicitHeight + 20)
    text: model.txtName
    Accessible.role: Accessible.Button
    Accessible.name: ["Checklist " + model.txtName, model.txtDescription, chosen ? "chosen" : ""].filter(Boolean).join(", ")
    onClicked: entry.chosenBy(entry.index)

    contentItem: RowLayout {
        id: content
        spacing: 16
        // The one-line part, for a template without a description.
        Label {
            objectName: "pnlNoDescription"
            visible: !entry.model.pnlDescription
            Layout.fillWidth: true
            text: UiHelper.elideAtWord(entry.model.txtName, font, width)
            textFormat: Text.PlainText
            font.pixelSize: Theme.subtitle
            font.weight: entry.chosen ? Font.Medium : Font.Normal
            color: entry.chosen ? Theme.accent : Theme.textPrimary
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        // The two-line part: name over description.
        ColumnLayout {
            objectName: "pnlDescription"
            visible: entry.model.pnlDescription
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "txtName"
                Layout.fillWidth: true
                text: UiHelper.elideAtWord(entry.model.txtName, font, width)
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: entry.chosen ? Font.Medium : Font.Normal
                color: entry.chosen ? Theme.accent : Theme.textPrimary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Label {
                objectName: "txtDescription"
                Layout.fillWidth: true
                text: entry.model.txtDescription
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        MaterialIcon {
            visible: entry.chosen
            icon: "check"
            color: Theme.accent
        }
    }
}
