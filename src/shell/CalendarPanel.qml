import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The month calendar of a date field: titles and arrows, the weekday headings from Sunday, the day
// grid with the neighbouring months' days, the month chooser over it, and today and clear.
ColumnLayout {
    id: panel
    required property CalendarForm form
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 4
        IconButton {
            objectName: "btnPrevMonth"
            glyph: "chevron_left"
            text: "Previous month"
            onClicked: panel.form.PrevMonthClick()
        }
        AbstractButton {
            Accessible.onPressAction: if (enabled) clicked()
            objectName: "btnMonth"
            Layout.fillWidth: true
            implicitHeight: Theme.touch
            Accessible.role: Accessible.Button
            Accessible.name: "Choose the month"
            onClicked: panel.form.MonthClick()
            contentItem: Row {
                spacing: 6
                Label {
                    objectName: "txtMonth"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.form.txtMonth
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Label {
                    objectName: "txtYear"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.form.txtYear
                    font.pixelSize: Theme.subtitle
                    color: Theme.textSecondary
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: panel.form.pnlMonths ? "arrow_drop_up" : "arrow_drop_down"
                    size: 20
                }
            }
        }
        IconButton {
            objectName: "btnNextMonth"
            glyph: "chevron_right"
            text: "Next month"
            onClicked: panel.form.NextMonthClick()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        implicitHeight: days.implicitHeight

        ColumnLayout {
            id: days
            width: parent.width
            spacing: 0
            visible: !panel.form.pnlMonths
            Row {
                Layout.fillWidth: true
                Repeater {
                    model: panel.form.headings
                    Label {
                        objectName: "itmDayOfWeekHeading"
                        required property string modelData
                        width: days.width / 7
                        height: 32
                        text: modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.caption
                        color: Theme.textSecondary
                    }
                }
            }
            Grid {
                objectName: "pnlDays"
                columns: 7
                Layout.fillWidth: true
                Repeater {
                    model: panel.form.pnlDays
                    delegate: AbstractButton {
                        Accessible.onPressAction: if (enabled) clicked()
                        id: cell
                        required property string name
                        required property int day
                        required property bool inMonth
                        required property color textColor
                        required property bool txtMessage
                        required property bool txtSelected
                        objectName: name
                        width: days.width / 7
                        height: 40
                        Accessible.role: Accessible.Button
                        Accessible.name: name
                        onClicked: panel.form.DateClick(name)
                        contentItem: Item {
                            Rectangle {
                                objectName: "txtSelected"
                                visible: cell.txtSelected
                                anchors.centerIn: parent
                                width: 34
                                height: 34
                                radius: 17
                                color: Theme.accent
                            }
                            Text {
                                objectName: "Text"
                                anchors.centerIn: parent
                                text: cell.day
                                color: Theme.shown(cell.textColor)
                                font.pixelSize: Theme.body
                                font.weight: cell.txtMessage ? Font.Bold : Font.Normal
                            }
                            Rectangle {
                                objectName: "txtMessage"
                                visible: cell.txtMessage
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 4
                                width: 5
                                height: 5
                                radius: 2.5
                                color: cell.txtSelected ? Theme.textOnAccent : Theme.accent
                            }
                        }
                        background: StateLayer {
                            radius: height / 2
                            tint: Theme.accent
                            pressed: cell.pressed
                        }
                    }
                }
            }
        }

        GridLayout {
            objectName: "pnlMonths"
            anchors.fill: parent
            visible: panel.form.pnlMonths
            columns: 3
            Repeater {
                model: panel.form.monthNames
                delegate: KButton {
                    required property string modelData
                    required property int index
                    objectName: "btn" + (index + 1)
                    Layout.fillWidth: true
                    contained: false
                    text: modelData
                    onClicked: panel.form.MonthItemClick(index)
                }
            }
        }
    }

    RowLayout {
        Layout.alignment: Qt.AlignRight
        Layout.margins: 8
        KButton {
            objectName: "btnClear"
            contained: false
            text: "Clear"
            onClicked: panel.form.ClearClick()
        }
        KButton {
            objectName: "btnToday"
            contained: false
            text: "Today"
            onClicked: panel.form.TodayClick()
        }
    }
}
