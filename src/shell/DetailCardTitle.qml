import QtQuick
import QtQuick.Controls
import Kelvarolead

// The title of a detail card.
Label {
    font.pixelSize: Theme.subtitle
    font.weight: Font.Medium
    color: Theme.textPrimary
    bottomPadding: 4
    Accessible.role: Accessible.Heading
}
