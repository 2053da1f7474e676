import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The tab strip of a list screen over a TabsModel: the tabs share the width, or scroll sideways
// when their texts need more; the chosen one is marked by its "Image" bar.
Rectangle {
    id: strip
    property alias model: tabs.model
    property int selectedIndex: 0
    // After each tab's text in its accessible name: "Critical alerts".
    property string accessibleSuffix: ""
    // The room beside a tab's text; a strip of many tabs takes less to fit a phone.
    property int tabPadding: 32
    signal activated(int index)

    height: 48
    color: Theme.surface
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }

    onSelectedIndexChanged: tabs.positionViewAtIndex(selectedIndex, ListView.Contain)

    ListView {
        id: tabs
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        delegate: AbstractButton {
            Accessible.onPressAction: if (enabled) clicked()
            id: tab
            required property int index
            required property var model
            objectName: model.name
            text: model.text
            width: Math.max(tabs.width / Math.max(1, tabs.count), label.implicitWidth + strip.tabPadding)
            height: tabs.height
            checkable: false
            Accessible.role: Accessible.PageTab
            Accessible.name: text + strip.accessibleSuffix
            Accessible.selected: index === strip.selectedIndex
            onClicked: strip.activated(index)
            background: Ripple {
                clip: true
                pressed: tab.pressed
                anchor: tab
                active: tab.down || tab.hovered
                color: tab.Material.rippleColor
            }
            contentItem: Label {
                id: label
                Accessible.ignored: true
                text: tab.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.body
                font.weight: Font.Medium
                color: tab.index === strip.selectedIndex ? Theme.textPrimary : Theme.textSecondary
            }
            Rectangle {
                objectName: "Image"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 16
                height: 3
                radius: 1.5
                color: Theme.shown(tab.model.Image)
            }
        }
    }
}
