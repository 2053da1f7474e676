import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The heading of a dashboard card: a small icon and an overline title.
RowLayout {
    property alias text: title.text
    property alias icon: glyph.icon
    Layout.leftMargin: 16
    Layout.topMargin: 4
    Layout.bottomMargin: 4
    implicitHeight: 40
    spacing: 8
    MaterialIcon { id: glyph; size: 18; color: Theme.textSecondary }
    Label {
        id: title
        font.pixelSize: Theme.caption + 1
        font.weight: Font.Medium
        font.letterSpacing: 0.8
        font.capitalization: Font.AllUppercase
        color: Theme.textSecondary
        Accessible.role: Accessible.Heading
    }
}
