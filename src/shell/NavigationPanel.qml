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
    // Two lines of a long title at large text make the bar taller.
    implicitHeight: Math.max(56, mainTitle.implicitHeight + 8)
    Material.elevation: 0
    Material.foreground: Theme.textOnPrimary

    background: Rectangle {
        color: Theme.primary
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 4
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.statusScrim }
                GradientStop { position: 1; color: Theme.statusScrimClear }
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
            color: Theme.textOnPrimary
            text: "Open the menu"
            enabled: ManagerForm.navEnabled
            onClicked: ManagerForm.OnClickMenu()
        }
        TitleLabel {
            id: mainTitle
            objectName: "txtMainTitle"
            Layout.fillWidth: true
            fullText: ManagerForm.txtMainTitle.length > 0 ? ManagerForm.txtMainTitle : "Kelvarolead"
            lines: 2
            color: Theme.textOnPrimary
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
                visible: !Qt.colorEqual(ManagerForm.filterButtonColor, Theme.textOnPrimary)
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
