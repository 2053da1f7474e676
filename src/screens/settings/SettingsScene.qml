import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The settings screen: the notices of new alerts. Each control stores its change at once; the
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

            Label {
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
