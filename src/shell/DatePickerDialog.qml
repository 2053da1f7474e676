import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The widget kit's date picker: one month as a grid, the chosen day in the accent colour.
Popup {
    id: picker
    objectName: "dlgDatePicker"
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 328, 360)
    padding: 0
    Material.elevation: 0

    property date chosen: Kit.datePickerDate
    property int year: chosen.getFullYear()
    property int month: chosen.getMonth()
    property bool closingFromKit: false
    readonly property color accent: Kit.datePickerAccent

    Overlay.modal: Rectangle { color: Theme.scrim }
    background: Surface {
        elevation: 12
        radius: 6
    }

    contentItem: ColumnLayout {
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 96
            color: picker.accent
            radius: 6
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 6; color: parent.color }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 2
                Label {
                    text: picker.chosen.getFullYear()
                    color: Theme.textOnPrimarySecondary
                    font.pixelSize: Theme.body
                }
                Label {
                    objectName: "txtChosenDate"
                    text: picker.chosen.toLocaleDateString(Qt.locale(), "ddd, d MMM")
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.display
                    font.weight: Font.Medium
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            IconButton {
                objectName: "btnPreviousMonth"
                glyph: "chevron_left"
                text: "Previous month"
                onClicked: if (picker.month === 0) { picker.month = 11; picker.year-- } else picker.month--
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: new Date(picker.year, picker.month, 1).toLocaleDateString(Qt.locale(), "MMMM yyyy")
                font.pixelSize: Theme.body
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            IconButton {
                objectName: "btnNextMonth"
                glyph: "chevron_right"
                text: "Next month"
                onClicked: if (picker.month === 11) { picker.month = 0; picker.year++ } else picker.month++
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            locale: grid.locale
            delegate: Label {
                required property string shortName
                text: shortName.charAt(0)
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
        }
        MonthGrid {
            id: grid
            objectName: "gridMonth"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            month: picker.month
            year: picker.year
            locale: Qt.locale()
            delegate: Item {
                id: day
                required property var model
                implicitWidth: 40
                implicitHeight: 40
                readonly property bool isChosen: day.model.day === picker.chosen.getDate()
                    && day.model.month === picker.chosen.getMonth() && day.model.year === picker.chosen.getFullYear()
                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: parent.isChosen ? picker.accent : "transparent"
                    border.color: day.model.today && !parent.isChosen ? picker.accent : "transparent"
                }
                Label {
                    anchors.centerIn: parent
                    text: day.model.day
                    font.pixelSize: Theme.body
                    opacity: day.model.month === grid.month ? 1 : 0.3
                    color: parent.isChosen ? Theme.textOnAccent : Theme.textPrimary
                }
                Accessible.role: Accessible.Button
                Accessible.name: model.date.toLocaleDateString(Qt.locale(), Locale.LongFormat)
            }
            onClicked: (date) => picker.chosen = date
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8
            KButton {
                objectName: "btnDateCancel"
                contained: false
                ink: picker.accent
                text: "Cancel"
                onClicked: Kit.cancelDatePicker()
            }
            KButton {
                objectName: "btnDateOk"
                contained: false
                ink: picker.accent
                text: "OK"
                onClicked: Kit.pickDate(picker.chosen)
            }
        }
    }

    Connections {
        target: Kit
        function onDatePickerChanged() {
            if (Kit.datePickerShown) {
                picker.chosen = Kit.datePickerDate
                picker.year = picker.chosen.getFullYear()
                picker.month = picker.chosen.getMonth()
                picker.open()
            } else if (picker.visible) {
                picker.closingFromKit = true
                picker.close()
            }
        }
    }
    Component.onCompleted: if (Kit.datePickerShown) open()
    onClosed: {
        if (!closingFromKit && Kit.datePickerShown)
            Kit.cancelDatePicker()
        closingFromKit = false
    }
}
