import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// One report opened before and kept on the device: its name, when it arrived and, for a
// date-bound report, its period; a tap opens it without the service, the bin deletes it.
ItemDelegate {
    Accessible.onPressAction: if (enabled) clicked()
    id: entry
    required property int index
    required property var model

    signal openedBy(int row)
    signal deletedBy(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding)
    Accessible.role: Accessible.Button
    Accessible.name: ["Kept report " + model.txtReportName, "received " + model.txtReceived, model.txtPeriod]
                     .filter(Boolean).join(", ")
    onClicked: entry.openedBy(entry.index)

    contentItem: RowLayout {
        spacing: 24
        MaterialIcon {
            Layout.leftMargin: 8
            icon: "offline_pin"
            color: Theme.textSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            TitleLabel {
                objectName: "Text"
                Layout.fillWidth: true
                fullText: entry.model.txtReportName
                size: Theme.subtitle
                smallSize: Theme.subtitle
                lines: 2
                color: Theme.textPrimary
                Accessible.ignored: true
            }
            Label {
                objectName: "txtReceived"
                Layout.fillWidth: true
                text: "Received " + entry.model.txtReceived
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                wrapMode: Text.WordWrap // a date is not cut
                Accessible.ignored: true
            }
            Label {
                visible: entry.model.txtPeriod.length > 0
                Layout.fillWidth: true
                text: entry.model.txtPeriod
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
        IconButton {
            objectName: "btnDeleteKeptReport"
            glyph: "delete"
            text: "Delete the kept report " + entry.model.txtReportName
            onClicked: entry.deletedBy(entry.index)
        }
    }
}
