import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Kelvarolead

// A round, 48 dp touch target holding one Material icon.
AbstractButton {
    id: button
    property string glyph
    property color color: Theme.textSecondary
    property int size: 24

    implicitWidth: Theme.touch
    implicitHeight: Theme.touch
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: MaterialIcon {
        icon: button.glyph
        size: button.size
        color: button.enabled ? button.color : Theme.textHint
    }
    background: Ripple {
        implicitWidth: Theme.touch
        implicitHeight: Theme.touch
        clip: true
        clipRadius: width / 2
        pressed: button.pressed
        anchor: button
        active: button.enabled && (button.down || button.visualFocus || button.hovered)
        color: button.Material.rippleColor
    }
}
