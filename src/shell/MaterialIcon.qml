import QtQuick
import Kelvarolead

// A glyph of the Material Icons font, named by its ligature ("check_circle").
Text {
    property string icon
    property int size: 24
    text: icon
    font.family: "Material Icons"
    font.pixelSize: size
    color: Theme.textSecondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
