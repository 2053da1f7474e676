import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Stands in for a screen this build does not have yet, so navigation to it still works.
Item {
    id: placeholder
    anchors.fill: parent
    property string sceneId
    property QtObject form: null

    readonly property var areas: ({
        "HomeScene": ["Dashboard", "dashboard"],
        "JobsScene": ["Jobs", "work"],
        "ChecklistsScene": ["Checklists", "assignment"],
        "AlertsScene": ["Alerts", "notifications"],
        "SitesScene": [ManagerForm.txtSite, "location_on"],
        "AnalyticsScene": ["Analytics", "insights"],
        "ItemsScene": ["Stock", "inventory_2"]
    })
    readonly property var area: areas[sceneId] !== undefined ? areas[sceneId] : [sceneId, "construction"]

    Rectangle { anchors.fill: parent; color: Theme.background }

    ToolBar {
        id: ownBar
        visible: !ManagerForm.navShown
        width: parent.width
        implicitHeight: 56
        background: Rectangle { color: Theme.primary }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnMenu"
                glyph: "menu"
                color: Theme.textOnPrimary
                text: "Open the menu"
                enabled: ManagerForm.navEnabled
                onClicked: ManagerForm.OnClickMenu()
            }
            Label {
                Layout.fillWidth: true
                text: placeholder.area[0]
                color: Theme.textOnPrimary
                font.pixelSize: Theme.title
                font.weight: Font.Medium
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: ownBar.visible ? 28 : 0
        width: Math.min(parent.width - 48, Theme.maxContentWidth)
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 96
            height: 96
            radius: 48
            color: Theme.accentWashStrong
            MaterialIcon { anchors.centerIn: parent; icon: placeholder.area[1]; size: 48; color: Theme.accent }
        }
        Label {
            objectName: "txtPlaceholderTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.area[0]
            font.pixelSize: Theme.headline
            color: Theme.textPrimary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "This part of Kelvarolead comes with a later release."
            font.pixelSize: Theme.body
            color: Theme.textSecondary
        }
        KButton {
            objectName: "btnStartMenu"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            contained: false
            text: "Start menu"
            onClicked: Scenes.OpenOnTop("SelectorScene")
        }
    }
}
