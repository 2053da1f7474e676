import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks, which Qt 6.4's qmllint takes for
// unqualified names unless the components are bound, and 6.4's Loader cannot use bound ones.
// qmllint disable unqualified

// The filter screen, on top of a list screen: the rows its list kind offers, in one card, with
// apply and reset in the bar. A panel given to topPanel or bottomPanel is shown above or below the
// rows and scrolls with them; below them, the saved filters, folded into one row until it is tapped.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: filter
    property Component topPanel: null
    property Component bottomPanel: savedFiltersCard
    property bool savedFiltersOpen: false

    FilterForm { id: filter }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Surface {
        id: bar
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        color: Theme.primary
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4
            IconButton {
                objectName: "btnBack"
                glyph: "arrow_back"
                color: Theme.textOnPrimary
                text: "Back without filtering"
                onClicked: filter.OnBackButton()
            }
            Label {
                Layout.fillWidth: true
                // The bar's buttons keep their labels; the title gives up the room.
                Layout.preferredWidth: 0
                text: "Filter"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            KButton {
                objectName: "btnResetFilters"
                contained: false
                ink: Theme.textOnPrimary
                text: "Reset"
                enabled: filter.ready
                onClicked: filter.OnResetFilters()
            }
            KButton {
                objectName: "btnApply"
                fill: Theme.filterOrange
                text: "Apply"
                enabled: filter.ready
                onClicked: filter.OnFilter()
            }
        }
    }

    Flickable {
        id: page
        objectName: "pnlFilterScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: content
            width: Math.min(page.width - 24, 640)
            x: (page.width - width) / 2
            y: 12
            spacing: 12

            Loader {
                objectName: "pnlTopPanel"
                Layout.fillWidth: true
                active: scene.topPanel !== null
                visible: active
                sourceComponent: scene.topPanel
            }

            Label {
                objectName: "txtDateError"
                Layout.fillWidth: true
                visible: filter.txtDateError.length > 0
                text: filter.txtDateError
                color: Theme.error
                font.pixelSize: Theme.body
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.AlertMessage
            }

            Surface {
                objectName: "pnlContent"
                Layout.fillWidth: true
                implicitHeight: rows.contentHeight
                visible: filter.ready
                elevation: 1
                clip: true
                ListView {
                    id: rows
                    anchors.fill: parent
                    interactive: false
                    model: filter.pnlRows
                    Accessible.name: "Filter sections"
                    delegate: FilterRowEntry {
                        onChosen: (name) => filter.OnClickRow(name)
                        onReset: (name) => filter.OnResetRow(name)
                        onToggled: (name, on) => name === "pnlContentOverdue" ? filter.OnClickOverdue(on)
                                                                               : filter.OnClickPending(on)
                        onDateType: (expected) => filter.OnDateSelectorClick(expected)
                    }
                }
            }

            Loader {
                objectName: "pnlBottomPanel"
                Layout.fillWidth: true
                active: scene.bottomPanel !== null
                visible: active
                sourceComponent: scene.bottomPanel
            }
        }
    }

    Component {
        id: savedFiltersCard
        Surface {
            objectName: "pnlSavedFiltersCard"
            implicitHeight: savedColumn.implicitHeight
            visible: filter.ready
            elevation: 1
            clip: true
            ColumnLayout {
                id: savedColumn
                width: parent.width
                spacing: 0
                ItemDelegate {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: savedRow
                    objectName: "btnSavedFilters"
                    Layout.fillWidth: true
                    implicitHeight: 56
                    hoverEnabled: true
                    Accessible.name: scene.savedFiltersOpen ? "Hide the saved filters" : "Show the saved filters"
                    onClicked: scene.savedFiltersOpen = !scene.savedFiltersOpen
                    background: Rectangle {
                        color: savedRow.down ? Theme.pressOverlay : (savedRow.hovered ? Theme.hoverOverlay : Theme.surface)
                        Rectangle {
                            anchors.bottom: parent.bottom
                            x: 16
                            width: parent.width - 16
                            height: 1
                            color: Theme.divider
                            visible: scene.savedFiltersOpen
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        MaterialIcon {
                            Layout.leftMargin: 4
                            icon: "bookmarks"
                            size: 22
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Saved filters"
                            font.pixelSize: Theme.subtitle
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        Label {
                            objectName: "txtSavedFiltersCount"
                            visible: filter.savedFilters.names.length > 0
                            text: filter.savedFilters.names.length
                            font.pixelSize: Theme.body
                            color: Theme.textSecondary
                        }
                        MaterialIcon {
                            icon: scene.savedFiltersOpen ? "expand_less" : "expand_more"
                            color: Theme.textHint
                        }
                    }
                }
                SavedFiltersPanel {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 12
                    visible: scene.savedFiltersOpen
                    titled: false
                    form: filter.savedFilters
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: page
        running: !filter.ready
        visible: running
    }

    FilterPickerSheet {
        anchors.fill: parent
        z: 5
        filter: filter
        visible: filter.picker.length > 0
    }

    FilterSearchSheet {
        anchors.fill: parent
        z: 6
        filter: filter
        visible: filter.pnlSearch
    }
}
