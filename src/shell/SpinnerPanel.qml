import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The global canvas's busy panel: the turning icon, or the bar of a download whose size is known.
Item {
    id: busy
    required property Item canvas
    required property Item spinner
    readonly property QtObject progress: Kit.progress
    readonly property bool sized: progress !== null && progress.sized
    implicitWidth: sized ? Math.min(busy.canvas.width - 48, 280) : 64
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
            running: busy.spinner.visible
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
