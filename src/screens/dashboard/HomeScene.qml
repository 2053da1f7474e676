import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The dashboard: the jobs per operator status as five bars, the alert counts per priority, the
// lists and tools to go on to, and the most recent job logs.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: home

    HomeForm { id: home }

    readonly property bool wide: width >= 760

    Rectangle { anchors.fill: parent; color: Theme.background }

    OfflineBanner {
        id: offline
        form: home
        anchors.top: parent.top
        width: parent.width
        z: 2
    }

    Flickable {
        id: page
        anchors.top: offline.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: grid.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        GridLayout {
            id: grid
            width: Math.min(scene.width - 24, 1040)
            x: (scene.width - width) / 2
            y: 12
            columns: scene.wide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12

            // ---- jobs by status ----
            Surface {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                implicitHeight: statusColumn.implicitHeight + 16
                ColumnLayout {
                    id: statusColumn
                    anchors.fill: parent
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 0
                    DashboardSectionTitle { text: "Jobs by status"; icon: "work" }
                    Repeater {
                        model: home.statusBars
                        delegate: AbstractButton {
                            Accessible.onPressAction: if (enabled) clicked()
                            id: bar
                            required property int index
                            required property var model
                            objectName: model.name
                            Layout.fillWidth: true
                            implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
                            Accessible.role: Accessible.Button
                            Accessible.name: model.title + " jobs: " + model.txtTotal
                            onClicked: home.OnSelectJobFilter(bar.model.column)
                            background: Ripple {
                                clip: true
                                pressed: bar.pressed
                                anchor: bar
                                active: bar.down || bar.hovered
                                color: bar.Material.rippleColor
                            }
                            contentItem: ColumnLayout {
                                spacing: 6
                                RowLayout {
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    Rectangle {
                                        width: 10
                                        height: 10
                                        radius: 5
                                        color: Theme.shown(bar.model.color)
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: bar.model.title
                                        font.pixelSize: Theme.body
                                        color: Theme.textPrimary
                                    }
                                    Label {
                                        objectName: "txtTotal"
                                        text: bar.model.txtTotal
                                        font.pixelSize: Theme.subtitle
                                        font.weight: Font.Medium
                                        color: Theme.textPrimary
                                    }
                                }
                                // The linear progress indicator, filled to count / total.
                                Item {
                                    objectName: "Linear Progress Indicator"
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    implicitHeight: 6
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 3
                                        color: Theme.shade
                                    }
                                    Rectangle {
                                        objectName: "Bar"
                                        property real progress: bar.model.progress
                                        height: parent.height
                                        width: parent.width * progress
                                        radius: 3
                                        color: Theme.shown(bar.model.color)
                                        Behavior on progress {
                                            NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 12

                // ---- alerts per priority ----
                Surface {
                    Layout.fillWidth: true
                    implicitHeight: alertsColumn.implicitHeight + 16
                    ColumnLayout {
                        id: alertsColumn
                        anchors.fill: parent
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.rightMargin: 16
                            DashboardSectionTitle { text: "Alerts"; icon: "notifications" }
                            Item { Layout.fillWidth: true }
                            // The new alerts not yet seen, while notices are on.
                            Rectangle {
                                objectName: "txtUnseenAlerts"
                                visible: home.txtUnseenAlerts !== ""
                                implicitWidth: unseenAlerts.implicitWidth + 16
                                implicitHeight: 24
                                radius: 12
                                color: Theme.accent
                                Accessible.role: Accessible.StaticText
                                Accessible.name: home.txtUnseenAlerts
                                Label {
                                    id: unseenAlerts
                                    anchors.centerIn: parent
                                    text: home.txtUnseenAlerts
                                    color: Theme.textOnAccent
                                    font.pixelSize: Theme.caption
                                    font.weight: Font.Medium
                                }
                            }
                        }
                        GridLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            columns: scene.width < 400 ? 2 : 4
                            columnSpacing: 8
                            rowSpacing: 8
                            Repeater {
                                model: home.alertTiles
                                delegate: AbstractButton {
                                    Accessible.onPressAction: if (enabled) clicked()
                                    id: tile
                                    required property string name
                                    required property string label
                                    required property string detail
                                    required property color entryColor
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 64
                                    implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
                                    Accessible.role: Accessible.Button
                                    Accessible.name: label + " alerts: " + detail
                                    onClicked: home.OnEntryChosen(name)
                                    background: Rectangle {
                                        radius: 6
                                        color: Theme.shown(tile.entryColor)
                                        opacity: 0.12
                                    }
                                    contentItem: ColumnLayout {
                                        spacing: 0
                                        Label {
                                            objectName: tile.name
                                            Layout.alignment: Qt.AlignHCenter
                                            text: tile.detail
                                            font.pixelSize: Theme.headline
                                            font.weight: Font.Medium
                                            color: Theme.shown(tile.entryColor)
                                        }
                                        Label {
                                            Layout.alignment: Qt.AlignHCenter
                                            text: tile.label
                                            font.pixelSize: Theme.caption
                                            color: Theme.textSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // ---- where to go on ----
                Surface {
                    Layout.fillWidth: true
                    implicitHeight: goColumn.implicitHeight + 16
                    ColumnLayout {
                        id: goColumn
                        anchors.fill: parent
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 4
                        DashboardSectionTitle { text: "Go to"; icon: "apps" }
                        GridLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            columns: Theme.textScale > 1.5 ? 2 : scene.width < 400 ? 3 : 4
                            columnSpacing: 0
                            rowSpacing: 0
                            Repeater {
                                model: home.shortcuts
                                delegate: AbstractButton {
                                    Accessible.onPressAction: if (enabled) clicked()
                                    id: action
                                    required property string name
                                    required property string label
                                    required property string glyph
                                    objectName: name
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 72
                                    implicitHeight: Math.max(76, implicitContentHeight + topPadding + bottomPadding)
                                    Accessible.role: Accessible.Button
                                    Accessible.name: label
                                    onClicked: home.OnEntryChosen(name)
                                    background: Ripple {
                                        clip: true
                                        clipRadius: 6
                                        pressed: action.pressed
                                        anchor: action
                                        active: action.down || action.hovered
                                        color: action.Material.rippleColor
                                    }
                                    contentItem: ColumnLayout {
                                        spacing: 4
                                        MaterialIcon {
                                            Layout.alignment: Qt.AlignHCenter
                                            icon: action.glyph
                                            color: Theme.accent
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            horizontalAlignment: Text.AlignHCenter
                                            text: action.label
                                            font.pixelSize: Theme.caption
                                            color: Theme.textPrimary
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // ---- the most recent logs ----
            Surface {
                Layout.fillWidth: true
                Layout.columnSpan: scene.wide ? 2 : 1
                implicitHeight: logColumn.implicitHeight + 16
                ColumnLayout {
                    id: logColumn
                    anchors.fill: parent
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 0
                    DashboardSectionTitle { text: "Recent activity"; icon: "history" }
                    // What the icons of the rows stand for, in the company's own words.
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.bottomMargin: 4
                        spacing: 16
                        Repeater {
                            model: [["txtOperator", "person", home.txtOperator], ["txtSite", "place", home.txtSite],
                                    ["txtChecklistWord", "assignment", "Checklists"]]
                            Row {
                                id: line
                                required property var modelData
                                visible: line.modelData[2].length > 0
                                spacing: 4
                                MaterialIcon { icon: line.modelData[1]; size: 14; color: Theme.textHint }
                                Label {
                                    objectName: line.modelData[0]
                                    text: line.modelData[2]
                                    font.pixelSize: Theme.caption
                                    color: Theme.textSecondary
                                }
                            }
                        }
                    }
                    Column {
                        objectName: "pnlLogList"
                        Layout.fillWidth: true
                        Repeater {
                            model: home.pnlLogList
                            delegate: DashboardLogEntry {
                                width: logColumn.width
                                operatorWord: home.txtOperator
                                siteWord: home.txtSite
                                onDetails: (row) => home.OnLogSelected(row)
                            }
                        }
                    }
                    ColumnLayout {
                        objectName: home.pnlNotKept ? "pnlNotKept" : "pnlNoLogs"
                        visible: home.pnlNoLogs || home.pnlNotKept
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        Layout.bottomMargin: 16
                        spacing: 6
                        MaterialIcon {
                            Layout.alignment: Qt.AlignHCenter
                            icon: home.pnlNotKept ? "cloud_off" : "event_busy"
                            size: 40
                            color: Theme.textHint
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: home.pnlNotKept ? "Not kept on this device" : "No activity in this period"
                            font.pixelSize: Theme.body
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            // ---- the account ----
            RowLayout {
                Layout.fillWidth: true
                Layout.columnSpan: scene.wide ? 2 : 1
                spacing: 8
                Item { Layout.fillWidth: true }
                KButton {
                    objectName: "btnUserReset"
                    contained: false
                    text: "Reset user"
                    onClicked: home.UserReset()
                }
                KButton {
                    objectName: "btnExit"
                    contained: false
                    text: "Exit"
                    onClicked: home.Exit()
                }
            }
        }
    }
}
