import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Over a screen showing rows kept on the device: says it is offline and as of when. No height
// while the rows come from the service.
Rectangle {
    id: banner
    required property QtObject form
    objectName: "pnlOffline"
    visible: banner.form.pnlOffline
    height: visible ? 36 : 0
    color: "#FFF4E5"
    Accessible.role: Accessible.StaticText
    Accessible.name: txt.text

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        MaterialIcon {
            icon: "cloud_off"
            color: "#8A5300"
            size: 20
        }
        Label {
            id: txt
            objectName: "txtOffline"
            Layout.fillWidth: true
            text: banner.form.txtOffline
            color: "#5C3700"
            font.pixelSize: Theme.body
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
    }
}
