import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Over a screen showing rows kept on the device: says it is offline and as of when, and under it
// how many job actions wait to be sent (a tap opens them). No height while the rows come from the
// service.
Column {
    id: banner
    required property QtObject form
    objectName: "pnlOffline"
    visible: banner.form.pnlOffline
    height: visible ? implicitHeight : 0

    Rectangle {
        width: banner.width
        height: 36
        color: Theme.bannerSurface
        Accessible.role: Accessible.StaticText
        Accessible.name: txt.text

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            MaterialIcon {
                icon: "cloud_off"
                color: Theme.bannerIcon
                size: 20
            }
            Label {
                id: txt
                objectName: "txtOffline"
                Layout.fillWidth: true
                text: banner.form.txtOffline
                color: Theme.bannerText
                font.pixelSize: Theme.body
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    // The changes waiting to send.
    Rectangle {
        objectName: "btnPending"
        visible: banner.form.txtPending.length > 0
        width: banner.width
        height: visible ? 36 : 0
        color: pendingTap.pressed ? Theme.bannerPendingPressed : Theme.bannerPending
        // The touch target reaches below the drawn bar, to a finger's height.
        Item {
            objectName: "btnPendingTarget"
            width: parent.width
            height: Theme.touch
            Accessible.role: Accessible.Button
            Accessible.name: pendingText.text
            Accessible.onPressAction: banner.form.OpenPending()
            TapHandler {
                id: pendingTap
                onTapped: banner.form.OpenPending()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.bannerRule
        }
        Label {
            id: pendingText
            objectName: "txtPending"
            anchors.fill: parent
            anchors.leftMargin: 44
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            text: banner.form.txtPending
            color: Theme.bannerText
            font.pixelSize: Theme.body
            font.underline: true
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
