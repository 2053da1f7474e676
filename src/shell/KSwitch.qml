import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// A labelled switch over the whole row, so the row is the touch target.
SwitchDelegate {
    // A delegate takes no keyboard focus by default; a settings switch must be reached with Tab.
    focusPolicy: Qt.StrongFocus
    Accessible.onPressAction: if (enabled) { toggle(); toggled() }
    id: control
    implicitHeight: Math.max(Theme.touch, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 0
    rightPadding: 0
    font.pixelSize: Theme.body
    Accessible.name: text
    Accessible.role: Accessible.CheckBox

    contentItem: Text {
        Accessible.ignored: true
        text: control.text
        font: control.font
        color: control.enabled ? Theme.textPrimary : Theme.textHint
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        rightPadding: control.indicator.width + 12
    }
    indicator: Item {
        implicitWidth: 40
        implicitHeight: 24
        x: control.width - width - control.rightPadding
        y: (control.height - height) / 2
        Rectangle {
            width: 36
            height: 14
            radius: 7
            anchors.centerIn: parent
            color: control.checked ? Theme.switchTrackOn : Theme.switchTrackOff
        }
        Elevation {
            anchors.fill: knob
            radius: knob.radius
            elevation: 1
        }
        Rectangle {
            id: knob
            width: 20
            height: 20
            radius: 10
            y: 2
            x: control.checked ? parent.width - width : 0
            color: control.checked ? Theme.accent : Theme.switchThumbOff
            border.color: control.checked ? "transparent" : Theme.divider
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
}
