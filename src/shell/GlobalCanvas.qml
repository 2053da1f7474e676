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
        color: Theme.statusScrim
        // Keys meant for the screen under it stop here, but a field the user is typing in keeps the
        // focus and its keys; whatever had the focus has it again when the spinner goes.
        property Item focusBefore: null
        onVisibleChanged: {
            const focused = canvas.Window.activeFocusItem
            if (visible) {
                if (Kit.isTextEntry(focused)) return
                focusBefore = focused
                forceActiveFocus()
            } else {
                if (activeFocus && focusBefore && focusBefore.visible && focusBefore.enabled)
                    focusBefore.forceActiveFocus()
                focusBefore = null
            }
        }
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
