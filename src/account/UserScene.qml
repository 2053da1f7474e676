import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The new-user screen: how a manager without a log-in gets one.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: null

    Rectangle { anchors.fill: parent; color: Theme.background }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, Theme.maxContentWidth)
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 96
            height: 96
            radius: 48
            color: Theme.accentWashStrong
            MaterialIcon { anchors.centerIn: parent; icon: "person_add"; size: 48; color: Theme.accent }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "New to Kelvaro?"
            font.pixelSize: Theme.headline
            color: Theme.textPrimary
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Managers are invited by their company's Kelvaro administrator. Once you have your log-in, register this device with it."
            font.pixelSize: Theme.body
            color: Theme.textSecondary
        }
        KButton {
            objectName: "btnToRegistration"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "Register this device"
            onClicked: Scenes.OpenAlone("ExistingRegistrationScene")
        }
    }
}
