import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvarolead

// A round, 48 dp touch target holding one Material icon.
AbstractButton {
    Accessible.onPressAction: if (enabled) clicked()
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
    background: Item {
        implicitWidth: Theme.touch
        implicitHeight: Theme.touch
        StateLayer {
            radius: width / 2
            tint: button.color
            pressed: button.pressed
            hovered: button.enabled && button.hovered
            focused: button.visualFocus
        }
    }
}
