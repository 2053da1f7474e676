import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The settings screen: the app's appearance and the notices of new alerts. Each control stores its change at once; the
// controls follow what was stored (a change that could not be stored springs back).
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: settings

    SettingsForm {
        id: settings
    }

    // One priority's tick; its state is the form's property named as the tick.
    component PriorityTick: CheckDelegate {
        focusPolicy: Qt.StrongFocus
        Accessible.onPressAction: if (enabled) { toggle(); toggled() }
        id: tick
        required property SettingsForm owner
        required property int code
        Layout.fillWidth: true
        implicitHeight: Theme.touch
        leftPadding: 0
        enabled: tick.owner.tglNotices
        font.pixelSize: Theme.body
        Accessible.name: tick.text
        checked: tick.owner[tick.objectName]
        onToggled: {
            tick.owner.SetPriority(tick.code, tick.checked)
            tick.checked = Qt.binding(() => tick.owner[tick.objectName])
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // The screen's own bar: the main one is hidden while it is open.
    Surface {
        id: bar
        objectName: "pnlSettingsBar"
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnCloseSettings"
                glyph: "close"
                text: "Close settings"
                color: Theme.textPrimary
                onClicked: settings.CloseClick()
            }
            Label {
                Layout.fillWidth: true
                text: "Settings"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
    }

    Flickable {
        objectName: "pnlSettings"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(scene.width - 32, Theme.maxContentWidth)
            spacing: 4

            // Appearance: the device's look, whoever is signed in; applied at once.
            Label {
                text: "Appearance"
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Repeater {
                model: [{ name: "optThemeSystem", label: "As the system", choice: 0 },
                        { name: "optThemeLight", label: "Light", choice: 1 },
                        { name: "optThemeDark", label: "Dark", choice: 2 }]
                delegate: RadioDelegate {
                    id: look
                    focusPolicy: Qt.StrongFocus
                    required property var modelData
                    objectName: look.modelData.name
                    Layout.fillWidth: true
                    implicitHeight: Theme.touch
                    leftPadding: 0
                    text: look.modelData.label
                    Accessible.name: look.modelData.label
                    font.pixelSize: Theme.body
                    checked: Appearance.choice === look.modelData.choice
                    onToggled: {
                        Appearance.SetChoice(look.modelData.choice)
                        look.checked = Qt.binding(() => Appearance.choice === look.modelData.choice)
                    }
                }
            }

            Label {
                Layout.topMargin: 16
                text: "Notices of new alerts"
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                text: settings.txtChecks
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
            }
            KSwitch {
                id: notices
                objectName: "tglNotices"
                Layout.fillWidth: true
                text: "Notify me of new alerts"
                checked: settings.tglNotices
                onToggled: {
                    settings.SetNotices(checked)
                    checked = Qt.binding(() => settings.tglNotices)
                }
            }

            Label {
                Layout.topMargin: 12
                text: "Priorities that notify"
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
            }
            PriorityTick { owner: settings; objectName: "tglCritical"; text: "Critical"; code: 1 }
            PriorityTick { owner: settings; objectName: "tglHigh"; text: "High"; code: 2 }
            PriorityTick { owner: settings; objectName: "tglMedium"; text: "Medium"; code: 3 }
            PriorityTick { owner: settings; objectName: "tglLow"; text: "Low"; code: 4 }

            KSwitch {
                id: quiet
                objectName: "tglQuietHours"
                Layout.topMargin: 12
                Layout.fillWidth: true
                enabled: settings.tglNotices
                text: "Quiet hours: only Critical alerts notify"
                checked: settings.tglQuietHours
                onToggled: {
                    settings.SetQuietHours(checked)
                    checked = Qt.binding(() => settings.tglQuietHours)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                enabled: settings.tglNotices && settings.tglQuietHours
                opacity: enabled ? 1 : 0.5
                QuietTime {
                    label: "From"
                    inputName: "inpQuietFrom"
                    stored: settings.txtQuietFrom
                    onTyped: time => settings.SetQuietFrom(time)
                }
                QuietTime {
                    label: "To"
                    inputName: "inpQuietTo"
                    stored: settings.txtQuietTo
                    onTyped: time => settings.SetQuietTo(time)
                }
            }

            // The app lock: a PIN typed twice turns it on; off forgets the PIN.
            Label {
                Layout.topMargin: 24
                text: "App lock"
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            KSwitch {
                id: lockSwitch
                objectName: "tglAppLock"
                Layout.fillWidth: true
                text: "Lock the app"
                property bool choosing: false
                checked: LockForm.lockOn || choosing
                onToggled: {
                    if (checked) {
                        choosing = true
                    } else {
                        choosing = false
                        LockForm.turnOff()
                    }
                    checked = Qt.binding(() => LockForm.lockOn || lockSwitch.choosing)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: lockSwitch.choosing && !LockForm.lockOn
                KTextField {
                    id: pinFirst
                    objectName: "inpPin"
                    Layout.fillWidth: true
                    label: "PIN (4 to 8 digits)"
                    // Qt reads a password field by its placeholder alone.
                    placeholder: "4 to 8 digits"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhDigitsOnly
                }
                KTextField {
                    id: pinSecond
                    objectName: "inpPinAgain"
                    Layout.fillWidth: true
                    label: "The PIN again"
                    placeholder: "The same digits"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhDigitsOnly
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: LockForm.txtPinError
                    color: Theme.error
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.caption
                }
                KButton {
                    objectName: "btnSetPin"
                    text: "Set PIN"
                    onClicked: {
                        LockForm.setPin(pinFirst.text, pinSecond.text)
                        pinFirst.text = ""
                        pinSecond.text = ""
                    }
                }
            }
            Label {
                Layout.topMargin: 8
                text: "Lock after"
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
            }
            ComboBox {
                objectName: "cmbLockAfter"
                Accessible.name: "Lock after"
                Layout.fillWidth: true
                enabled: LockForm.lockOn
                model: ["Immediately", "1 minute", "5 minutes", "15 minutes"]
                currentIndex: LockForm.afterIndex
                onActivated: index => LockForm.setAfterIndex(index)
            }
            KSwitch {
                objectName: "tglBiometrics"
                Layout.fillWidth: true
                visible: LockForm.biometricsShown
                enabled: LockForm.lockOn
                text: "Unlock with fingerprint or face"
                checked: LockForm.biometricsOn
                onToggled: {
                    LockForm.setBiometrics(checked)
                    checked = Qt.binding(() => LockForm.biometricsOn)
                }
            }
        }
    }

    // A time of day typed as 22:00: stored as soon as it reads as a time; red while it does not.
    component QuietTime: KTextField {
        id: time
        property string stored
        signal typed(string time)
        function isTime(t) { return /^\s*([01]?\d|2[0-3]):[0-5]\d\s*$/.test(t) }
        Layout.fillWidth: true
        clearable: false
        placeholder: "22:00"
        inputMethodHints: Qt.ImhPreferNumbers
        text: stored
        input.color: isTime(input.text) ? Theme.textPrimary : Theme.error
        Connections {
            target: time.input
            // The field's own text: an alias of it is not yet up to date when the edit is told.
            function onTextEdited() {
                if (time.isTime(time.input.text)) time.typed(time.input.text)
            }
            function onEditingFinished() {
                time.text = time.stored
            }
        }
    }
}
