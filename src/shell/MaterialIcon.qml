import QtQuick
import Kelvarolead

// A glyph of the app's icon font (Material Icons), named by its ligature ("check_circle").
Text {
    property string icon
    property int size: Theme.icon
    text: icon
    font.family: Icons.family
    font.pixelSize: size
    color: Theme.textSecondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
