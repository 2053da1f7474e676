import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// The side menu: a header with the user's name and e-mail, then the entries of the root
// controller, each a text ("Text") and an icon ("Icon") in the entry's colour.
Drawer {
    id: drawer
    objectName: "navDrawer"
    parent: Overlay.overlay
    width: Math.min(parent ? parent.width * 0.84 : 300, 320)
    height: parent ? parent.height : 640
    interactive: ManagerForm.navEnabled
    closePolicy: Popup.CloseOnPressOutside
    Material.elevation: 0
    Overlay.modal: Rectangle { objectName: "Background"; color: Theme.scrim }

    background: Item {
        Elevation {
            anchors.fill: sheet
            elevation: 8
        }
        Rectangle {
            id: sheet
            anchors.fill: parent
            color: Theme.surface
        }
    }

    // The entries are made when the drawer first moves, not at start-up.
    contentItem: Loader {
        active: drawer.position > 0 || item !== null
        sourceComponent: entries
    }

    Component {
        id: entries
        ColumnLayout {
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(168, header.implicitHeight + 32)
                color: Theme.primary
                ColumnLayout {
                    id: header
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 4
                    Rectangle {
                        implicitWidth: Math.max(56, initials.implicitWidth + 16)
                        implicitHeight: implicitWidth
                        radius: width / 2
                        color: Theme.accent
                        Label {
                            id: initials
                            anchors.centerIn: parent
                            text: ManagerForm.txtInitials
                            color: Theme.textOnAccent
                            font.pixelSize: Theme.title
                            font.weight: Font.Medium
                        }
                    }
                    Item { Layout.fillHeight: true }
                    Label {
                        objectName: "txtHeader"
                        Layout.fillWidth: true
                        text: ManagerForm.txtHeader
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.subtitle
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "txtSubtitle"
                        Layout.fillWidth: true
                        text: ManagerForm.txtSubtitle
                        color: Theme.textOnPrimarySecondary
                        font.pixelSize: Theme.body
                        elide: Text.ElideRight
                    }
                }
            }
            ListView {
                id: menu
                objectName: "pnlNavMenu"
                Layout.fillWidth: true
                Layout.fillHeight: true
                topMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: ManagerForm.pnlNavMenu
                section.property: "section"
                section.delegate: Rectangle {
                    required property string section
                    width: ListView.view.width
                    height: section === "1" ? 17 : 0
                    color: "transparent"
                    Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Theme.divider; visible: parent.height > 0 }
                }
                delegate: ItemDelegate {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: entry
                    required property string name
                    required property string label
                    required property string glyph
                    required property color entryColor
                    required property string detail
                    objectName: name
                    width: ListView.view.width
                    height: Theme.touch
                    leftPadding: 16
                    rightPadding: 16
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: detail === "" ? label : label + ", " + detail + " new"
                    contentItem: RowLayout {
                        spacing: 32
                        MaterialIcon {
                            objectName: "Icon"
                            icon: entry.glyph
                            color: Theme.shown(entry.entryColor)
                        }
                        Label {
                            objectName: "Text"
                            Layout.fillWidth: true
                            Accessible.ignored: true
                            text: entry.label
                            color: Theme.shown(entry.entryColor)
                            font.pixelSize: Theme.body
                            font.weight: Font.Medium
                        }
                        // The count of new alerts not yet seen, when there are any.
                        Rectangle {
                            objectName: "txtUnseen"
                            visible: entry.detail !== ""
                            implicitWidth: Math.max(24, unseenCount.implicitWidth + 12)
                            implicitHeight: Math.max(24, unseenCount.implicitHeight + 2)
                            radius: 12
                            color: Theme.accent
                            Label {
                                id: unseenCount
                                Accessible.ignored: true
                                anchors.centerIn: parent
                                text: entry.detail
                                color: Theme.textOnAccent
                                font.pixelSize: Theme.caption
                                font.weight: Font.Medium
                            }
                        }
                    }
                    onClicked: ManagerForm.MenuEntryChosen(name)
                }
            }
        }
    }

    onOpened: ManagerForm.drawerOpen = true
    onClosed: ManagerForm.drawerOpen = false
    Connections {
        target: ManagerForm
        function onNavChanged() {
            if (ManagerForm.drawerOpen && !drawer.opened)
            drawer.open()
            else if (!ManagerForm.drawerOpen && drawer.visible)
            drawer.close()
        }
    }
}
