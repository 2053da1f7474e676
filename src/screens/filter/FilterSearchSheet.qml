import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The filter's search: the field searched, chosen from the list, and the text.
Rectangle {
    id: sheet
    property FilterForm filter
    objectName: "pnlSearch"
    color: Theme.scrim

    MouseArea { anchors.fill: parent; onClicked: sheet.filter.OnClickCloseSearch() }

    Surface {
        width: Math.min(parent.width - 32, 480)
        anchors.centerIn: parent
        height: column.implicitHeight + 32
        elevation: 8
        radius: 12
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
            Label {
                text: "Search"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Repeater {
                model: sheet.filter.pnlSearchTypeList
                delegate: ItemDelegate {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: field
                    required property int index
                    required property var model
                    objectName: model.id
                    Layout.fillWidth: true
                    implicitHeight: Theme.touch
                    text: model.text
                    Accessible.name: "Search by " + text.toLowerCase()
                    Accessible.checked: model.on
                    onClicked: sheet.filter.OnSearchFieldChosen(index)
                    contentItem: RowLayout {
                        spacing: 12
                        MaterialIcon {
                            objectName: field.model.on ? "iconSelected" : "iconNotSelected"
                            icon: field.model.on ? "radio_button_checked" : "radio_button_unchecked"
                            color: field.model.on ? Theme.accent : Theme.textSecondary
                            size: 22
                        }
                        Label {
                            Layout.fillWidth: true
                            text: field.text
                            font.pixelSize: Theme.subtitle
                            color: Theme.textPrimary
                        }
                    }
                }
            }
            KTextField {
                id: input
                Layout.fillWidth: true
                inputName: "inpSearch"
                icon: "search"
                label: "Search text"
                placeholder: sheet.filter.searchHint
                text: sheet.filter.inpSearch
                onAccepted: sheet.filter.OnApplySearch(text)
                onCleared: text = ""
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                KButton {
                    contained: false
                    text: "Cancel"
                    onClicked: sheet.filter.OnClickCloseSearch()
                }
                KButton {
                    objectName: "btnApplySearch"
                    text: "Search"
                    onClicked: sheet.filter.OnApplySearch(input.text)
                }
            }
        }
    }
}
