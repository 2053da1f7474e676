import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The open picker of the filter screen: its values (paged ones page as the list is pulled), a
// search box where the picker has one, and for the multi-choice pickers the ticks, the tags' match
// type and an apply button.
Rectangle {
    id: sheet
    property FilterForm filter
    objectName: "pnl" + filter.picker
    color: Theme.background

    MouseArea { anchors.fill: parent } // taps stay on the sheet

    // One box serves every picker: each opening shows that picker's own text (empty), set here
    // rather than bound, so no text typed for one picker is left in the box for the next.
    readonly property string picker: filter.picker
    onPickerChanged: search.text = filter.pickerSearch

    Surface {
        id: head
        width: parent.width
        height: headColumn.implicitHeight
        radius: 0
        elevation: 2
        z: 2
        ColumnLayout {
            id: headColumn
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 8
                implicitHeight: 56
                spacing: 8
                IconButton {
                    objectName: "btnClosePicker"
                    glyph: "close"
                    color: Theme.textPrimary
                    text: "Close the " + sheet.filter.pickerTitle.toLowerCase() + " list"
                    onClicked: sheet.filter.ClosePicker()
                }
                Label {
                    Layout.fillWidth: true
                    text: sheet.filter.pickerTitle
                    font.pixelSize: Theme.title
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                KButton {
                    objectName: "btnApplyPicker"
                    visible: sheet.filter.pickerMulti
                    text: "Apply"
                    onClicked: sheet.filter.OnApplyPicker()
                }
            }
            KTextField {
                id: search
                visible: sheet.filter.pickerSearchable
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Layout.bottomMargin: 8
                inputName: "inpPickerSearch"
                icon: "search"
                label: "Search"
                placeholder: "Type to narrow the list"
                busy: sheet.filter.pickerSearching
                busyName: "icoPickerSearching"
                onTextChanged: if (text !== sheet.filter.pickerSearch) sheet.filter.OnSearchPicker(text)
                onCleared: text = ""
            }
            RowLayout {
                visible: sheet.filter.pickerTags
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                spacing: 12
                Label {
                    text: "Match"
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                }
                ComboBox {
                    objectName: sheet.filter.picker === "SiteTags" ? "ddlSiteTagType" : "ddlTagType"
                    Layout.fillWidth: true
                    implicitHeight: Theme.touch
                    model: ["All tags", "Any tag", "No tags"]
                    currentIndex: sheet.filter.pickerMatchType
                    Accessible.name: "Match type"
                    onActivated: (i) => sheet.filter.pickerMatchType = i
                }
            }
        }
    }

    RecyclingList {
        id: list
        objectName: "pnl" + sheet.filter.picker + "List"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        model: sheet.filter.pickerList
        topMargin: 4
        emptyIcon: "search_off"
        emptyText: "Nothing to choose"
        emptyDetail: sheet.filter.pickerSearchable ? "Try another search." : ""
        loadMoreText: "Load more"
        Accessible.name: sheet.filter.pickerTitle

        // Plain items in a flat row, as the screens' lists: the list redraws every row on each frame
        // of a scroll. The tick box is made only for the pickers that tick.
        delegate: Item {
            id: pick
            required property int index
            required property var model
            objectName: "pick" + index
            width: list.width
            height: Math.max(Theme.touch + 8, Math.max(tick.item ? tick.item.implicitHeight : 0, lines.height) + 16)
            Accessible.role: Accessible.ListItem
            Accessible.name: (sheet.filter.pickerMulti ? "" : "Choose ") + [model.text, model.detail].filter(Boolean).join(", ")
            Accessible.checkable: sheet.filter.pickerMulti
            Accessible.checked: model.on
            // A single-choice entry that is on is the current choice (the team).
            Accessible.selected: !sheet.filter.pickerMulti && model.on
            Accessible.onPressAction: sheet.filter.OnPickRow(index)

            Rectangle {
                anchors.fill: parent
                visible: tap.pressed
                color: Theme.shade
            }
            // Takes the press, so nothing beneath the sheet sees the tap.
            MouseArea {
                id: tap
                anchors.fill: parent
                onClicked: sheet.filter.OnPickRow(pick.index)
            }
            Loader {
                id: tick
                active: sheet.filter.pickerMulti
                x: 16
                sourceComponent: CheckBox {
                    Accessible.onPressAction: if (enabled) { toggle(); toggled() }
                    y: Math.ceil((pick.height - height) / 2)
                    checked: pick.model.on
                    onClicked: sheet.filter.OnPickRow(pick.index)
                    Material.accent: Theme.accent
                    Accessible.ignored: true
                }
            }
            MaterialIcon {
                objectName: "icoChosen"
                visible: !sheet.filter.pickerMulti && pick.model.on
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                icon: "check"
                color: Theme.accent
            }
            Column {
                id: lines
                x: tick.item ? tick.x + tick.item.width + 16 : 16
                y: Math.ceil((pick.height - height) / 2)
                width: pick.width - x - (pick.model.on && !sheet.filter.pickerMulti ? 56 : 16)
                spacing: 2
                Text {
                    objectName: "txtName"
                    Accessible.ignored: true
                    width: parent.width
                    text: pick.model.text
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "txtDescription"
                    Accessible.ignored: true
                    width: parent.width
                    visible: text.length > 0
                    text: pick.model.detail
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: list
        running: sheet.filter.busy || (list.model && list.model.loading === true && list.count === 0)
        visible: running
    }
}
