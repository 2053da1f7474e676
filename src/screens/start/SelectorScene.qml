import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The start menu: the three areas of the app, the terms panel when the latest terms are not yet
// accepted, and the user reset.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: selector

    SelectorForm { id: selector }

    Rectangle { anchors.fill: parent; color: Theme.background }
    Rectangle {
        id: band
        width: parent.width
        // Behind the greeting, however many lines large text gives it.
        height: Math.max(200, areas.y + 48)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primaryDark }
            GradientStop { position: 1; color: Theme.primary }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(scene.width - 32, 720)
            x: (scene.width - width) / 2
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    text: "Kelvarolead"
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.title
                    font.weight: Font.Medium
                }
                IconButton {
                    objectName: "btnUserReset"
                    glyph: "person_remove"
                    color: Theme.textOnPrimary
                    text: "Reset user"
                    onClicked: selector.UserReset()
                }
                IconButton {
                    objectName: "btnExit"
                    glyph: "exit_to_app"
                    color: Theme.textOnPrimary
                    text: "Exit"
                    onClicked: selector.Exit()
                }
            }
            Label {
                objectName: "txtGreeting"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.topMargin: 12
                text: selector.txtGreeting
                color: Theme.textOnPrimary
                font.pixelSize: Theme.headline
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.bottomMargin: 8
                text: "Where would you like to start?"
                wrapMode: Text.WordWrap
                color: Theme.textOnPrimarySecondary
                font.pixelSize: Theme.subtitle
            }

            GridLayout {
                id: areas
                Layout.fillWidth: true
                columns: scene.width >= 720 ? 3 : 1
                columnSpacing: 16
                rowSpacing: 12
                AreaCard {
                    objectName: "btnJobs"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    vertical: areas.columns > 1
                    text: "Jobs"
                    glyph: "work"
                    detail: "Dashboard, jobs, checklists and alerts of your teams"
                    onClicked: selector.OnClickJobs()
                }
                AreaCard {
                    objectName: "btnAnalytics"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    vertical: areas.columns > 1
                    text: "Analytics"
                    glyph: "insights"
                    tint: Theme.analyticsTint
                    detail: "Answers to checklist questions, as tables and pivots"
                    onClicked: selector.OnClickAnalytics()
                }
                AreaCard {
                    objectName: "btnItems"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    vertical: areas.columns > 1
                    text: "Stock"
                    glyph: "inventory_2"
                    tint: Theme.stockTint
                    detail: "Items, holdings per site and stock transactions"
                    onClicked: selector.OnClickItems()
                }
            }
        }
    }

    // ---- the terms panel, made (and its file read) only when it shows ----
    Loader {
        anchors.fill: parent
        z: 10
        active: selector.pnlTermsAndMarketing
        Component.onCompleted: setSource("SelectorTerms.qml", {"selector": selector})
    }
}
