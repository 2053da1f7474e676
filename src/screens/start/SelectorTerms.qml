import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The start menu's terms panel: accept the latest terms of service (and, if wished, marketing
// content) before going on.
Rectangle {
    id: panel
    objectName: "pnlTermsAndMarketing"
    required property SelectorForm selector
    color: Theme.scrim
    MouseArea { anchors.fill: parent }

    Surface {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, Theme.maxContentWidth)
        height: terms.implicitHeight + 40
        elevation: 12
        ColumnLayout {
            id: terms
            anchors.fill: parent
            anchors.margins: 20
            spacing: 10
            MaterialIcon { icon: "gavel"; size: 32; color: Theme.accent }
            Label {
                text: "Updated terms of service"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "To keep using Kelvarolead, please read and accept the latest terms of service."
                font.pixelSize: Theme.body
                color: Theme.textSecondary
            }
            Flow {
                Layout.fillWidth: true
                KButton {
                    objectName: "btnTermsOfService"
                    contained: false
                    text: "Terms of service"
                    onClicked: panel.selector.OnClickTermsOfService()
                }
                KButton {
                    objectName: "btnPrivacyPolicy"
                    contained: false
                    text: "Privacy policy"
                    onClicked: panel.selector.OnClickPrivacyPolicy()
                }
            }
            KSwitch {
                objectName: "tglTermsOfService"
                Layout.fillWidth: true
                text: "I accept the terms of service"
                checked: panel.selector.tglTermsOfService
                onToggled: panel.selector.tglTermsOfService = checked
            }
            KSwitch {
                objectName: "tglMarketing"
                Layout.fillWidth: true
                text: "Send me news and product updates from Corvane"
                checked: panel.selector.tglMarketing
                onToggled: panel.selector.tglMarketing = checked
            }
            KButton {
                objectName: "btnAgreeAndContinue"
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 6
                text: "Agree and continue"
                enabled: panel.selector.btnAgreeAndContinue
                onClicked: panel.selector.OnClickAgreeAndContinue()
            }
        }
    }
}
