import QtQuick
import QtQuick.Controls
import Kelvarolead

// The recycling list: a ListView that reuses its delegates over a list model of the shell.
// Pulling it past its end asks the model for the next page (the ScrollLoad rule); an empty list
// shows the "nothing found" panel.
ListView {
    id: list
    property string emptyText: "Nothing found"
    property string emptyIcon: "search_off"

    reuseItems: true
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    onVerticalOvershootChanged: {
        if (verticalOvershoot > 32 && model && model.PulledPastEnd)
            model.PulledPastEnd()
    }

    Column {
        objectName: "pnlNothingFound"
        anchors.centerIn: parent
        visible: list.count === 0
        spacing: 8
        MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; icon: list.emptyIcon; size: 48; color: Theme.textHint }
        Label { anchors.horizontalCenter: parent.horizontalCenter; text: list.emptyText; color: Theme.textSecondary; font.pixelSize: Theme.body }
    }
}
