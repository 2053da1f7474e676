import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// The navigation panel of the main screens: the menu button, the screen's title and the filter
// button, coloured by whether the filter differs from its defaults.
ToolBar {
    id: panel
    objectName: "pnlNavigation"
    implicitHeight: 56
    Material.elevation: 0
    Material.foreground: "white"

    background: Rectangle {
        color: Theme.primary
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 4
            gradient: Gradient {
                GradientStop { position: 0; color: "#33000000" }
                GradientStop { position: 1; color: "#00000000" }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 8
        IconButton {
            objectName: "btnMenu"
            glyph: "menu"
            color: "white"
            text: "Open the menu"
            enabled: ManagerForm.navEnabled
            onClicked: ManagerForm.OnClickMenu()
        }
        TitleLabel {
            objectName: "txtMainTitle"
            Layout.fillWidth: true
            fullText: ManagerForm.txtMainTitle.length > 0 ? ManagerForm.txtMainTitle : "Kelvarolead"
            lines: 2
            color: "white"
            font.weight: Font.Medium
            Accessible.role: Accessible.Heading
        }
        IconButton {
            objectName: "btnFilter"
            glyph: "filter_list"
            color: ManagerForm.filterButtonColor
            text: "Filter"
            Accessible.name: ManagerForm.filterChanges > 0 ? "Filter, " + ManagerForm.filterChanges + " applied" : "Filter"
            onClicked: ManagerForm.OnFilter()
            Rectangle {
                objectName: "FilterIndicator"
                visible: !Qt.colorEqual(ManagerForm.filterButtonColor, "white")
                width: 8
                height: 8
                radius: 4
                color: ManagerForm.filterButtonColor
                x: parent.width - 14
                y: 10
            }
        }
    }
}
