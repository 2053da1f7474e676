import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Qt 6.4's Loader cannot make a bound component (pragma ComponentBehavior: Bound), and its qmllint
// takes this file's ids, used inside the unbound components below, for unqualified names.
// qmllint disable unqualified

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
        // Made the first time the spinner shows. A download whose size the service gave shows a
        // bar of what has come instead of the turning icon.
        Loader {
            anchors.centerIn: parent
            active: pnlSpinner.visible || item !== null
            sourceComponent: Item {
                id: busy
                readonly property QtObject progress: Kit.progress
                readonly property bool sized: progress !== null && progress.sized
                implicitWidth: sized ? Math.min(canvas.width - 48, 280) : 64
                implicitHeight: sized ? download.implicitHeight + 32 : 64

                Surface {
                    visible: !busy.sized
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
                Surface {
                    objectName: "pnlDownload"
                    visible: busy.sized
                    anchors.fill: parent
                    elevation: 6
                    ColumnLayout {
                        id: download
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 8
                        Label {
                            text: "Downloading"
                            font.pixelSize: Theme.subtitle
                            color: Theme.textPrimary
                        }
                        ProgressBar {
                            objectName: "barDownload"
                            Layout.fillWidth: true
                            from: 0
                            to: 1
                            value: busy.sized ? busy.progress.fraction : 0
                        }
                        Label {
                            objectName: "txtDownloaded"
                            text: busy.sized ? busy.progress.text : ""
                            font.pixelSize: Theme.caption
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
