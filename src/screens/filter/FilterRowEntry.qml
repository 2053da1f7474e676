import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// One row of the filter screen: a heading over the section's value, blue once the section differs
// from its default, with its reset button; switches, dates, the date type and the team and search
// rows are rows of the same card.
ItemDelegate {
    Accessible.onPressAction: if (enabled) clicked()
    id: entry
    required property int index
    required property var model
    // FilterRow::Kind
    readonly property bool isSwitch: model.kind === 2
    readonly property bool isDateType: model.kind === 4
    signal chosen(string name)
    signal reset(string name)
    signal toggled(string name, bool on)
    signal dateType(bool expectedStart)

    objectName: model.name
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(64, body.implicitHeight + 16)
    hoverEnabled: true
    Accessible.name: model.heading + ": " + model.text + (model.extra.length > 0 ? " " + model.extra : "")
    onClicked: {
        if (isSwitch) toggled(model.name, !model.on)
        else if (!isDateType) chosen(model.name)
    }

    background: Rectangle {
        color: entry.down ? Theme.pressOverlay : (entry.hovered ? Theme.hoverOverlay : Theme.surface)
        Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 16; height: 1; color: Theme.divider }
    }

    contentItem: RowLayout {
        id: body
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            spacing: 2
            Label {
                text: entry.model.heading
                font.pixelSize: Theme.caption
                font.weight: Font.Medium
                color: Theme.textSecondary
                Accessible.ignored: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    objectName: "txt" + entry.model.name.substring(10)
                    Layout.fillWidth: true
                    visible: !entry.isDateType
                    text: entry.model.text
                    color: Theme.shown(entry.model.colour)
                    font.pixelSize: Theme.subtitle
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Label {
                    visible: entry.model.extra.length > 0 && !entry.isDateType
                    text: entry.model.extra
                    Accessible.ignored: true
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                }
                // The date type: two buttons, the chosen one filled.
                RowLayout {
                    visible: entry.isDateType
                    spacing: 8
                    Repeater {
                        model: [["btnExpectedStart", "Expected start", true], ["btnLastUpdate", "Last update", false]]
                        delegate: Button {
                            id: typeButton
                            required property var modelData
                            readonly property bool picked: entry.model.on === modelData[2]
                            objectName: modelData[0]
                            text: modelData[1]
                            flat: true
                            implicitHeight: Theme.touch
                            Accessible.name: "Dates apply to " + text.toLowerCase()
                            Accessible.checked: picked
                            onClicked: entry.dateType(modelData[2])
                            background: Rectangle {
                                implicitHeight: 36
                                y: (parent.height - height) / 2
                                height: 36
                                radius: 18
                                color: typeButton.picked ? Theme.filterOrange : Theme.surface
                                border.color: typeButton.picked ? Theme.filterOrange : Theme.divider
                            }
                            contentItem: Label {
                                text: typeButton.text
                                Accessible.ignored: true
                                leftPadding: 8
                                rightPadding: 8
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: Theme.body
                                font.weight: Font.Medium
                                color: typeButton.picked ? Theme.textOnFilterOrange : Theme.textDark
                            }
                        }
                    }
                }
            }
        }
        UiSwitch {
            objectName: "tgl" + entry.model.name.substring(10)
            visible: entry.isSwitch
            Layout.preferredWidth: 88
            leftText: "Off"
            rightText: "On"
            value: entry.model.on ? 1 : 0
            Accessible.name: entry.model.heading
            // A tap turns it the other way; dragging it is not needed on a row.
            MouseArea {
                anchors.fill: parent
                onClicked: entry.toggled(entry.model.name, !entry.model.on)
            }
        }
        MaterialIcon {
            visible: entry.model.kind === 3 && !entry.model.reset
            icon: "event"
            size: 20
            color: Theme.textSecondary
        }
        IconButton {
            objectName: "btnReset" + entry.model.name.substring(10)
            visible: entry.model.reset
            glyph: "close"
            size: 20
            text: "Reset " + entry.model.heading.toLowerCase()
            onClicked: entry.reset(entry.model.name)
        }
        MaterialIcon {
            visible: !entry.isSwitch && !entry.isDateType && entry.model.kind !== 3 && !entry.model.reset
            icon: "chevron_right"
            size: 24
            color: Theme.textHint
        }
    }
}
