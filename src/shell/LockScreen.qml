import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// The lock screen, in front of everything while the app is locked: the window's content behind it
// is not drawn (Main.qml) and every tap and key stops here. Only the lock's own dialogs of the widget
// kit sit above it ("Forgot PIN" asks there); the others wait for it to open.
Rectangle {
    id: lock
    objectName: "pnlLock"
    color: Theme.primary
    visible: LockForm.locked
    z: 1000

    onVisibleChanged: if (visible) lock.forceActiveFocus()
    Component.onCompleted: if (visible) lock.forceActiveFocus()

    // Nothing beneath takes a tap or a wheel turn.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9)
            LockForm.digit(event.key - Qt.Key_0)
        else if (event.key === Qt.Key_Backspace)
            LockForm.erase()
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            LockForm.enter()
        event.accepted = true
    }

    // Scrolls where large text makes the pad taller than the window; centred where it fits.
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: Math.max(24, (flick.height - implicitHeight) / 2)
            width: Math.min(flick.width - 48, 320)
            spacing: 16

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                icon: "lock"
                size: 40
                color: Theme.textOnPrimary
            }
            Text {
                Layout.fillWidth: true
                text: "Kelvarolead is locked"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.title
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            // One dot a digit typed.
            Row {
                objectName: "rowPinDots"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 16
                spacing: 12
                Repeater {
                    model: LockForm.entered
                    Rectangle {
                        width: 14
                        height: 14
                        radius: 7
                        color: Theme.textOnPrimary
                    }
                }
            }
            Text {
                objectName: "lblLockMessage"
                Layout.fillWidth: true
                text: LockForm.txtMessage
                color: Theme.textOnPrimarySecondary
                font.pixelSize: Theme.body
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            GridLayout {
                Layout.alignment: Qt.AlignHCenter
                columns: 3
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "⌫", "0", "OK"]
                    RoundButton {
                        required property string modelData
                        objectName: "btnPin" + modelData
                        // Room for a digit of the title size, whatever the text scale.
                        implicitWidth: Math.max(64, Math.ceil(Theme.title * 2.4))
                        implicitHeight: implicitWidth
                        padding: 0
                        text: modelData
                        font.pixelSize: Theme.title
                        // The Material style takes its text colour from here, not from the palette.
                        Material.foreground: Theme.textOnPrimary
                        // Flat: Material's raised disc is light, under light digits.
                        flat: true
                        Accessible.name: modelData === "⌫" ? "Erase" : modelData
                        onClicked: {
                            if (modelData === "OK")
                                LockForm.enter()
                            else if (modelData === "⌫")
                                LockForm.erase()
                            else
                                LockForm.digit(Number(modelData))
                        }
                    }
                }
            }
            KButton {
                objectName: "btnBiometrics"
                Layout.alignment: Qt.AlignHCenter
                visible: LockForm.biometricsShown && LockForm.biometricsOn
                contained: false
                ink: Theme.textOnPrimary
                text: "Use fingerprint or face"
                onClicked: LockForm.askBiometrics()
            }
            KButton {
                objectName: "btnForgotPin"
                Layout.alignment: Qt.AlignHCenter
                contained: false
                ink: Theme.textOnPrimary
                text: "Forgot PIN"
                onClicked: LockForm.forgot()
            }
        }
    }
}
