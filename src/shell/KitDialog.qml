import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// The widget kit's alert and confirmation dialog: modal, one at a time; a tap on the scrim
// dismisses it as the dismissive button would.
Popup {
    id: dialog
    objectName: "dlgKit"
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 312, 400)
    padding: 24
    bottomPadding: 8
    Material.elevation: 0

    property bool closingFromKit: false

    Overlay.modal: Rectangle { color: Theme.scrim }

    background: Surface {
        elevation: 12
        radius: 6
    }

    contentItem: ColumnLayout {
        spacing: 16
        RowLayout {
            spacing: 12
            MaterialIcon {
                objectName: "icoDialog"
                visible: Kit.dialogIcon.length > 0
                icon: Kit.dialogIcon
                color: Theme.accent
                size: 28
            }
            Label {
                objectName: "txtDialogTitle"
                Layout.fillWidth: true
                text: Kit.dialogTitle
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
            }
        }
        Label {
            objectName: "txtDialogBody"
            Layout.fillWidth: true
            text: Kit.dialogBody
            font.pixelSize: Theme.body + 1
            lineHeight: 1.2
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            KButton {
                objectName: "btnDialogDismiss"
                visible: Kit.dialogConfirmation
                contained: false
                text: Kit.dismissiveText
                onClicked: Kit.dismiss()
            }
            KButton {
                objectName: "btnDialogAffirm"
                contained: false
                text: Kit.affirmativeText
                onClicked: Kit.affirm()
            }
        }
    }

    Connections {
        target: Kit
        function onDialogChanged() {
            if (Kit.dialogShown) {
                dialog.open()
            } else if (dialog.visible) {
                dialog.closingFromKit = true
                dialog.close()
            }
        }
    }
    Component.onCompleted: if (Kit.dialogShown) open()
    onClosed: {
        // Closed by a tap on the scrim: that dismisses the dialog in front.
        if (!closingFromKit && Kit.dialogShown)
            Kit.dismiss()
        closingFromKit = false
    }
}
