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
    // The texts of the dialog in front, kept while it fades out: the kit has let go of them by then.
    property string shownIcon
    property string shownTitle
    property string shownBody
    property bool shownConfirmation: false
    property string shownAffirm
    property string shownDismiss
    function take() {
        shownIcon = Kit.dialogIcon
        shownTitle = Kit.dialogTitle
        shownBody = Kit.dialogBody
        shownConfirmation = Kit.dialogConfirmation
        shownAffirm = Kit.affirmativeText
        shownDismiss = Kit.dismissiveText
    }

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
                visible: dialog.shownIcon.length > 0
                icon: dialog.shownIcon
                color: Theme.accent
                size: 28
            }
            Label {
                objectName: "txtDialogTitle"
                Layout.fillWidth: true
                text: dialog.shownTitle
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
            text: dialog.shownBody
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
                visible: dialog.shownConfirmation
                contained: false
                text: dialog.shownDismiss
                onClicked: Kit.dismiss()
            }
            KButton {
                objectName: "btnDialogAffirm"
                contained: false
                text: dialog.shownAffirm
                onClicked: Kit.affirm()
            }
        }
    }

    Connections {
        target: Kit
        function onDialogChanged() {
            if (Kit.dialogShown) {
                dialog.take()
                dialog.open()
            } else if (dialog.visible) {
                dialog.closingFromKit = true
                dialog.close()
            }
        }
    }
    Component.onCompleted: if (Kit.dialogShown) {
        take()
        open()
    }
    onClosed: {
        // Closed by a tap on the scrim: that dismisses the dialog in front.
        if (!closingFromKit && Kit.dialogShown)
            Kit.dismiss()
        closingFromKit = false
    }
}
