import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// One report definition of the reports panel: a button captioned with the report's name; a
// date-bound report says that it asks for a period.
ItemDelegate {
    id: entry
    required property int index
    required property var model

    signal chosenBy(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    implicitHeight: 56
    text: model.txtReportName
    Accessible.role: Accessible.Button
    Accessible.name: "Report " + model.txtReportName + (model.FilterOnDate ? ", asks for a period" : "")
    onClicked: entry.chosenBy(entry.index)

    contentItem: RowLayout {
        spacing: 24
        MaterialIcon {
            Layout.leftMargin: 8
            icon: "picture_as_pdf"
            color: "#D32F2F"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "Text"
                Layout.fillWidth: true
                text: entry.model.txtReportName
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Label {
                visible: entry.model.FilterOnDate
                Layout.fillWidth: true
                text: "Asks for a reporting period"
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
            }
        }
        MaterialIcon {
            visible: entry.model.FilterOnDate
            icon: "date_range"
            size: 20
        }
    }
}
