import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead

// One recent log of the dashboard: job reference and time, operator, site and checklist. The
// whole row is the "pnlDetails" button that opens the job's detail.
AbstractButton {
    Accessible.onPressAction: if (enabled) clicked()
    id: row
    required property int index
    required property var model
    property string operatorWord
    property string siteWord
    signal details(int row)

    objectName: model.name
    implicitHeight: Math.max(72, lines.implicitHeight + 20)
    enabled: model.hasJob
    Accessible.role: Accessible.Button
    Accessible.name: "Open the detail of " + model.txtJobRef
    onClicked: row.details(row.index)

    background: Ripple {
        clip: true
        pressed: row.pressed
        anchor: row
        active: row.down || row.hovered
        color: row.Material.rippleColor
    }

    contentItem: RowLayout {
        spacing: 16
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Layout.leftMargin: 16
            width: 40
            height: 40
            radius: 20
            color: Theme.accentWash
            MaterialIcon { anchors.centerIn: parent; icon: "history"; size: 22; color: Theme.accent }
        }
        ColumnLayout {
            id: lines
            Layout.fillWidth: true
            Layout.rightMargin: 16
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "txtJobRef"
                    Layout.fillWidth: true
                    text: row.model.txtJobRef
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "txtDate"
                    text: row.model.txtDate
                    font.pixelSize: Theme.caption
                    color: Theme.textSecondary
                }
            }
            Repeater {
                model: [["txtOperator", "person", row.model.txtOperator, row.operatorWord],
                        ["txtSite", "place", row.model.txtSite, row.siteWord],
                        ["txtChecklist", "assignment", row.model.txtChecklist, "Checklist"]]
                RowLayout {
                    id: line
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 6
                    MaterialIcon { icon: line.modelData[1]; size: 16; color: Theme.textHint }
                    Label {
                        objectName: line.modelData[0]
                        Layout.fillWidth: true
                        text: line.modelData[2]
                        font.pixelSize: Theme.body
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        Accessible.name: line.modelData[3] + ": " + line.modelData[2]
                    }
                }
            }
        }
    }

    // The button the log's row carries, under its name.
    Item { objectName: "pnlDetails"; anchors.fill: parent }
}
