import QtQuick
import Kelvarolead

// The date header above the first row of a day in a list grouped by day: give it the row's
// pnlDateGroup and txtDateGroup roles. `space` is the room it takes above the row's own content.
Text {
    readonly property real space: visible ? 44 : 0
    objectName: "pnlDateGroup"
    x: 16
    y: 16
    height: visible ? 22 : 0
    textFormat: Text.PlainText
    font.pixelSize: Theme.caption + 1
    font.weight: Font.Medium
    font.letterSpacing: 0.8
    font.capitalization: Font.AllUppercase
    color: Theme.textSecondary
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
