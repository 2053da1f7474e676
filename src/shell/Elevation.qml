import QtQuick
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// A soft shadow under a surface, drawn with plain rectangles so it looks the same on every
// renderer. Place it as the first child of the surface's parent, filling the surface.
Item {
    id: shadow
    property real radius: 0
    property int elevation: 2

    readonly property int layers: 4
    readonly property real spread: 0.6 + elevation * 0.5

    Repeater {
        model: shadow.elevation > 0 ? shadow.layers : 0
        Rectangle {
            required property int index
            readonly property real grow: (index + 1) * shadow.spread
            x: -grow
            y: -grow + shadow.elevation * 0.6
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: shadow.radius + grow
            color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.07 - index * 0.014)
        }
    }
}
