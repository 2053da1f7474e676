import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Device registration: the log-in form, the password-reset panel and, after a log-in, the terms.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: reg

    ExistingRegistrationForm { id: reg }
    SceneHelper { id: sceneHelper; objectName: "SceneHelper" }
    ToggleActive {
        id: resetToggle
        objectToToggle: reg
        propertyName: "pnlResetPassword"
    }

    Rectangle { anchors.fill: parent; color: Theme.background }
    Rectangle {
        width: parent.width
        height: Math.min(parent.height * 0.42, 320)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primaryDark }
            GradientStop { position: 1; color: Theme.primary }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(scene.width - 32, Theme.maxContentWidth)
            x: (scene.width - width) / 2
            y: 24
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.bottomMargin: 8
                spacing: 6
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: Theme.onPrimaryWash
                    MaterialIcon { anchors.centerIn: parent; icon: "assignment_turned_in"; size: 40; color: Theme.textOnPrimary }
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Kelvarolead"
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.display
                    font.weight: Font.Medium
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Follow your team's field work: jobs, checklists, alerts and stock."
                    color: Theme.textOnPrimarySecondary
                    font.pixelSize: Theme.body
                }
            }

            // ---- the log-in form ----
            Surface {
                objectName: "form"
                visible: reg.form
                Layout.fillWidth: true
                implicitHeight: formColumn.implicitHeight + 40
                elevation: 3

                ColumnLayout {
                    id: formColumn
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Register this device"
                        font.pixelSize: Theme.title
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Sign in with the e-mail address and password of your Kelvaro account."
                        font.pixelSize: Theme.body
                        color: Theme.textSecondary
                    }
                    KTextField {
                        Layout.fillWidth: true
                        inputName: "txtEmail"
                        label: "E-mail"
                        icon: "email"
                        placeholder: "name@company.com"
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        text: reg.txtEmail
                        onTextChanged: reg.txtEmail = text
                        onCleared: reg.OnEmailClearClicked()
                        onAccepted: password.input.forceActiveFocus()
                    }
                    KTextField {
                        id: password
                        Layout.fillWidth: true
                        inputName: "txtPassword"
                        label: "Password"
                        icon: "lock"
                        // Qt reads a password field by its placeholder alone.
                        placeholder: "Your password"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        text: reg.txtPassword
                        onTextChanged: reg.txtPassword = text
                        onCleared: reg.OnPasswordClearClicked()
                        onAccepted: reg.StartSearchClick()
                    }
                    Label {
                        objectName: "message"
                        Layout.fillWidth: true
                        visible: reg.message.length > 0
                        text: reg.message
                        wrapMode: Text.WordWrap
                        color: Theme.error
                        font.pixelSize: Theme.body
                        Accessible.role: Accessible.AlertMessage
                    }
                    KButton {
                        objectName: "btnLogin"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        text: "Log in"
                        enabled: !reg.spinner
                        onClicked: reg.StartSearchClick()
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 0
                        KButton {
                            objectName: "btnForgotPassword"
                            contained: false
                            text: "Forgot password?"
                            onClicked: resetToggle.toggleActiveState()
                        }
                        KButton {
                            objectName: "btnNoLogin"
                            contained: false
                            text: "No log-in yet?"
                            onClicked: reg.OnNoLoginClick()
                        }
                    }
                }

                Rectangle {
                    objectName: "spinner"
                    anchors.fill: parent
                    radius: Theme.radius
                    visible: reg.spinner
                    color: Theme.textOnPrimarySecondary
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: parent.visible
                    }
                    MouseArea { anchors.fill: parent }
                }
            }

            // ---- password reset ----
            Surface {
                objectName: "pnlResetPassword"
                visible: reg.pnlResetPassword && !reg.pnlTermsAndConditions
                Layout.fillWidth: true
                implicitHeight: resetColumn.implicitHeight + 40
                elevation: 3
                ColumnLayout {
                    id: resetColumn
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Reset your password"
                        font.pixelSize: Theme.title
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Enter your e-mail address and we will send you a link to choose a new password."
                        font.pixelSize: Theme.body
                        color: Theme.textSecondary
                    }
                    KTextField {
                        Layout.fillWidth: true
                        inputName: "txtEmailNewPassword"
                        label: "E-mail"
                        icon: "email"
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        text: reg.txtEmailNewPassword
                        onTextChanged: reg.txtEmailNewPassword = text
                        onCleared: reg.txtEmailNewPassword = ""
                        onAccepted: reg.OnResendNewPassword()
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        KButton {
                            objectName: "btnCancelReset"
                            contained: false
                            text: "Cancel"
                            onClicked: resetToggle.toggleActiveState()
                        }
                        KButton {
                            objectName: "btnResendNewPassword"
                            text: "Send link"
                            onClicked: reg.OnResendNewPassword()
                        }
                    }
                }
            }

            // ---- terms, after a log-in ----
            Surface {
                objectName: "pnlTermsAndConditions"
                visible: reg.pnlTermsAndConditions
                Layout.fillWidth: true
                implicitHeight: termsColumn.implicitHeight + 40
                elevation: 3
                ColumnLayout {
                    id: termsColumn
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 10
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Before you start"
                        font.pixelSize: Theme.title
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Please read the terms of service and the privacy policy, and accept the terms to use Kelvarolead on this device."
                        font.pixelSize: Theme.body
                        color: Theme.textSecondary
                    }
                    Flow {
                        Layout.fillWidth: true
                        KButton {
                            objectName: "btnTermsOfService"
                            contained: false
                            text: "Terms of service"
                            onClicked: reg.OnClickTermsOfService()
                        }
                        KButton {
                            objectName: "btnPrivacyPolicy"
                            contained: false
                            text: "Privacy policy"
                            onClicked: reg.OnClickPrivacyPolicy()
                        }
                    }
                    KSwitch {
                        objectName: "tglTermsOfService"
                        Layout.fillWidth: true
                        text: "I accept the terms of service"
                        checked: reg.tglTermsOfService
                        onToggled: reg.tglTermsOfService = checked
                    }
                    KSwitch {
                        objectName: "tglMarketing"
                        Layout.fillWidth: true
                        text: "Send me news and product updates from Corvane"
                        checked: reg.tglMarketing
                        onToggled: reg.tglMarketing = checked
                    }
                    // Side by side where the labels fit, else one under the other.
                    GridLayout {
                        id: termsButtons
                        readonly property bool sideBySide: Theme.textScale <= 1
                            || cancelTerms.implicitWidth + agree.implicitWidth + 8 <= width
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        columns: sideBySide ? 3 : 1
                        columnSpacing: 8
                        Item { visible: termsButtons.sideBySide; Layout.fillWidth: true }
                        KButton {
                            id: cancelTerms
                            // One under the other, each as wide as the panel.
                            Layout.fillWidth: !termsButtons.sideBySide
                            objectName: "btnCancelTerms"
                            Layout.alignment: Qt.AlignRight
                            contained: false
                            text: "Cancel"
                            enabled: !reg.spinner
                            onClicked: reg.CancelTermsOfUse()
                        }
                        KButton {
                            id: agree
                            // One under the other, each as wide as the panel.
                            Layout.fillWidth: !termsButtons.sideBySide
                            objectName: "btnAgreeAndContinue"
                            Layout.alignment: Qt.AlignRight
                            text: "Agree and continue"
                            enabled: reg.btnAgreeAndContinue && !reg.spinner
                            onClicked: reg.OnClickAgreeAndContinue()
                        }
                    }
                }
            }
        }
    }
}
