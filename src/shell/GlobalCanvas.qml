import QtQuick
import QtQuick.Controls
import Kelvarolead

// The global canvas with the busy spinner: while it shows, nothing under it takes a tap, a
// scroll or a key, and its icon turns 1.5 degrees per frame at the kept frame rate.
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
        // Made the first time the spinner shows.
        Loader {
            anchors.centerIn: parent
            active: pnlSpinner.visible || item !== null
            sourceComponent: Surface {
                width: 64
                height: 64
                radius: 32
                elevation: 6
                MaterialIcon {
                    id: icoSpinner
                    objectName: "icoSpinner"
                    anchors.centerIn: parent
                    icon: "autorenew"
                    size: 36
                    color: Theme.accent
                }
                FrameAnimation {
                    running: pnlSpinner.visible
                    onTriggered: {
                        FrameRate.Frame()
                        // One step per kept frame, so the speed follows the frame rate.
                        icoSpinner.rotation = (icoSpinner.rotation + 1.5 * frameTime * FrameRate.applied) % 360
                    }
                }
            }
        }
    }
}
