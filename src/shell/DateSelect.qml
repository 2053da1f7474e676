import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// A date field: its date in its format, or the placeholder when there is none; pressed, it opens
// its month calendar on that date. `form.Date` is the date (invalid: no date); `form.picked` tells
// of each choice.
AbstractButton {
    Accessible.onPressAction: if (enabled) clicked()
    id: field
    property alias form: select
    property alias calendar: calendar
    property string placeholder: "No date"
    property string label
    objectName: "dateSelect"
    implicitWidth: 200
    implicitHeight: Theme.touch
    Accessible.role: Accessible.Button
    Accessible.name: (label.length > 0 ? label + ": " : "") + (select.placeholderShown ? placeholder : select.text)

    DateSelectForm {
        id: select
        calendarForm: calendar
    }
    CalendarForm { id: calendar }

    onClicked: select.ButtonClick()

    contentItem: RowLayout {
        spacing: 8
        MaterialIcon {
            icon: "event"
            size: 20
        }
        Label {
            objectName: "TextComponent"
            Layout.fillWidth: true
            visible: !select.placeholderShown
            text: select.text
            font.pixelSize: Theme.subtitle
            color: Theme.textPrimary
        }
        Label {
            objectName: "PlaceholderComponent"
            Layout.fillWidth: true
            visible: select.placeholderShown
            text: field.placeholder
            font.pixelSize: Theme.subtitle
            color: Theme.textHint
        }
    }
    background: Rectangle {
        color: "transparent"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
        StateLayer { pressed: field.pressed; tint: Theme.accent }
    }

    Popup {
        id: popup
        objectName: "dlgCalendar"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 328, 360)
        modal: true
        dim: true
        padding: 0
        closePolicy: Popup.CloseOnPressOutside
        Overlay.modal: Rectangle { color: Theme.scrim }
        background: Surface { elevation: 12; radius: 6 }
        contentItem: CalendarPanel { form: calendar }
        // Closed by a tap beside it: no date chosen, as with the back key.
        onClosed: calendar.Back()
    }
    Connections {
        target: calendar
        function onShownChanged() {
            if (calendar.shown) popup.open()
            else popup.close()
        }
    }
}
