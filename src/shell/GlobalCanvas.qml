import QtQuick
import Kelvarolead

// The global canvas with the busy spinner: while it shows, nothing under it takes a tap, a
// scroll or a key, and its icon turns 1.5 degrees per frame at the kept frame rate; a download of
// known size shows its progress there instead.
Item {
    id: canvas
    objectName: "CanvasGlobal"
    anchors.fill: parent
    z: 900

    Rectangle {
        id: pnlSpinner
        objectName: "pnlSpinner"
        anchors.fill: parent
        visible: Kit.spinnerShown
        color: "#33000000"
        focus: visible
        onVisibleChanged: if (visible) forceActiveFocus()
        Keys.onPressed: (event) => event.accepted = true
        Accessible.role: Accessible.Animation
        Accessible.name: "Working"

        MouseArea {
            enabled: pnlSpinner.visible
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onWheel: (wheel) => wheel.accepted = true
        }
        // Made (and its file read) the first time the spinner shows: its progress bar is Material's,
        // whose plugin the first screens need not load. A download whose size the service gave
        // shows a bar of what has come instead of the turning icon.
        Loader {
            anchors.centerIn: parent
            active: pnlSpinner.visible || item !== null
            Component.onCompleted: setSource("SpinnerPanel.qml", {"canvas": canvas, "spinner": pnlSpinner})
        }
    }
}
