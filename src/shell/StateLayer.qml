import QtQuick

// Touch feedback of a control: a tint over it while hovered, stronger while pressed (Material's
// state layer). Plain items, so it costs nothing to load and looks the same on every renderer.
Rectangle {
    property Item control: parent
    property color tint: Theme.ripple
    property bool hovered: false
    property bool pressed: false
    property bool focused: false

    anchors.fill: parent
    color: tint
    opacity: pressed ? 0.14 : focused ? 0.12 : hovered ? 0.06 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 120 } }
}
