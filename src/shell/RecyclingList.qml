import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// Qt 6.4's ListView cannot reuse the delegates of a bound component (pragma ComponentBehavior:
// Bound), and its qmllint takes this file's ids, used inside the unbound components below, for
// unqualified names.
// qmllint disable unqualified

// The recycling list: a ListView that reuses its delegates over a list model of the shell
// (ListModelBase). The view asks the model for the next page when its last row comes into view;
// pulling the list past its end, or the "Load more" footer of the desktop, asks again (after a page
// that failed, say). The "nothing found" panel shows when the list is empty and no page is loading.
ListView {
    id: list
    property string emptyName: "pnlNothingFound"
    property string emptyIcon: "search_off"
    property string emptyText: "Nothing found"
    property string emptyDetail: ""
    property string loadMoreText: "Load more"
    // Phones page by scrolling alone.
    property bool loadMoreButton: Qt.platform.os !== "android" && Qt.platform.os !== "ios"

    readonly property bool paged: model && model.atEnd !== undefined
    // When the "nothing found" panel shows; a screen that knows better binds its own.
    property bool emptyShown: paged ? model.nothingFound : count === 0
    // Offline with nothing kept on the device for this list (its screen's pnlNotKept): the panel
    // says so in place of "nothing found".
    property bool notKept: false

    reuseItems: true
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    // One pull asks once, even when its page fails before the list has settled back.
    property bool pulled: false
    onVerticalOvershootChanged: {
        if (verticalOvershoot <= 0) {
            pulled = false
        } else if (verticalOvershoot > 32 && !pulled && paged) {
            pulled = true
            model.loadMore()
        }
    }

    footer: Item {
        width: list.width
        height: list.paged && list.loadMoreButton && !list.model.atEnd && list.count > 0 ? 64 : 0
        visible: height > 0
        KButton {
            objectName: "btnLoadMore"
            anchors.centerIn: parent
            contained: false
            enabled: list.paged && !list.model.loading
            text: list.loadMoreText
            onClicked: list.model.loadMore()
        }
    }

    ColumnLayout {
        objectName: list.notKept ? "pnlNotKept" : list.emptyName
        parent: list
        visible: list.notKept || list.emptyShown
        anchors.centerIn: parent
        width: Math.min(list.width - 48, 320)
        spacing: 8
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 88
            height: 88
            radius: 44
            color: Theme.accentWash
            MaterialIcon { anchors.centerIn: parent; icon: list.notKept ? "cloud_off" : list.emptyIcon; size: 44; color: Theme.accent }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: list.notKept ? "Not kept on this device" : list.emptyText
            font.pixelSize: Theme.title
            color: Theme.textPrimary
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: list.notKept ? "" : list.emptyDetail
            font.pixelSize: Theme.body
            color: Theme.textSecondary
        }
    }
}
