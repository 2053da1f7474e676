import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// One report definition of the reports panel: a button captioned with the report's name; a
// date-bound report says that it asks for a period.
ItemDelegate {
    Accessible.onPressAction: if (enabled) clicked()
    id: entry
    required property int index
    required property var model

    signal chosenBy(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
    text: model.txtReportName
    Accessible.role: Accessible.Button
    Accessible.name: "Report " + model.txtReportName + (model.FilterOnDate ? ", asks for a period" : "")
    onClicked: entry.chosenBy(entry.index)

    contentItem: RowLayout {
        spacing: 24
        MaterialIcon {
            Layout.leftMargin: 8
            icon: "picture_as_pdf"
            color: Theme.reportIcon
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
                visible: entry.model.FilterOnDate
                Layout.fillWidth: true
                text: "Asks for a reporting period"
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                Accessible.ignored: true
            }
        }
        MaterialIcon {
            visible: entry.model.FilterOnDate
            icon: "date_range"
            size: 20
        }
    }
}
