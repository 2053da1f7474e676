import QtQuick
import Kelvarolead

// A search field's leading icon, which turns (the spinner's icon, small and in the field) while a
// search typed there is on its way: a search shows no spinner over the screen, so the field keeps
// the focus and the keys.
Item {
    id: mark
    property string icon: "search"
    property int size: 20
    property bool busy: false
    property alias busyName: turning.objectName
    implicitWidth: size
    implicitHeight: size

    MaterialIcon {
        anchors.centerIn: parent
        visible: !mark.busy
        icon: mark.icon
        size: mark.size
    }
    MaterialIcon {
        id: turning
        anchors.centerIn: parent
        visible: mark.busy
        icon: "autorenew"
        size: mark.size
        color: Theme.accent
        Accessible.ignored: false
        Accessible.role: Accessible.Animation
        Accessible.name: "Searching"
        RotationAnimation on rotation {
            running: mark.busy
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
