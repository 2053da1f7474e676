import QtQuick
import Kelvarolead

// A Material surface (card, sheet, dialog): rounded, white, lifted by its elevation.
Item {
    id: surface
    property int elevation: 1
    property real radius: Theme.radius
    property color color: Theme.surface
    default property alias content: body.data

    Elevation {
        anchors.fill: parent
        radius: surface.radius
        elevation: surface.elevation
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: surface.radius
        color: surface.color
    }
}
