import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvarolead

// The app's button: contained (raised, accent filled) or a flat text button; 48 dp high.
Button {
    Accessible.onPressAction: if (enabled) clicked()
    id: button
    property bool contained: true
    property color fill: Theme.accent
    property color ink: contained ? Theme.textOnAccent : Theme.accent

    // Large text takes a second line rather than cutting the label.
    implicitHeight: Math.max(Theme.touch, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    font.pixelSize: Theme.body
    font.weight: Font.Medium
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 1.1
    Accessible.name: text

    contentItem: Text {
        Accessible.ignored: true
        text: button.text
        font: button.font
        color: !button.enabled ? Theme.textHint : button.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    background: Item {
        implicitWidth: 88
        implicitHeight: 40
        Elevation {
            anchors.fill: face
            radius: face.radius
            elevation: button.contained && button.enabled ? (button.down ? 6 : 2) : 0
        }
        Rectangle {
            id: face
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            radius: 4
            color: !button.contained ? "transparent" : button.enabled ? button.fill : Theme.divider
            StateLayer {
                radius: 4
                tint: button.contained ? Theme.textOnAccent : button.ink
                pressed: button.pressed
                hovered: button.enabled && button.hovered
                focused: button.visualFocus
            }
        }
    }
}
