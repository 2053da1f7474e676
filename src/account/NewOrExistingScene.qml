import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The chooser between an existing log-in and a new user.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: chooser

    NewOrExistingForm { id: chooser }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primaryDark }
            GradientStop { position: 1; color: Theme.primary }
        }
    }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, Theme.maxContentWidth)
        spacing: 16
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            icon: "assignment_turned_in"
            size: 56
            color: "white"
        }
        Label {
            objectName: "txtProductName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: chooser.txtProductName
            color: "white"
            font.pixelSize: Theme.headline
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Do you already have a Kelvaro log-in?"
            color: Theme.textOnPrimarySecondary
            font.pixelSize: Theme.subtitle
        }
        KButton {
            objectName: "btnExistingUser"
            Layout.fillWidth: true
            text: "I have a log-in"
            onClicked: chooser.ExistingUserClicked()
        }
        KButton {
            objectName: "btnNewUser"
            Layout.fillWidth: true
            contained: false
            ink: "white"
            text: "I am new to Kelvaro"
            onClicked: chooser.NewUserClicked()
        }
    }
}
