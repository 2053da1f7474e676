import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The user chooser: every user of the company by first name, narrowed as the search is typed;
// the user tapped gets the job being re-assigned.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: selection

    SelectionForm { id: selection }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Surface {
        id: bar
        width: parent.width
        height: column.implicitHeight
        radius: 0
        elevation: 2
        z: 2
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                implicitHeight: 56
                spacing: 8
                IconButton {
                    objectName: "btnBack"
                    glyph: "arrow_back"
                    color: Theme.textPrimary
                    text: "Back to the jobs"
                    onClicked: selection.OnBackButton()
                }
                Label {
                    Layout.fillWidth: true
                    text: "Re-assign to"
                    font.pixelSize: Theme.title
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    Accessible.role: Accessible.Heading
                }
            }
            KTextField {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Layout.bottomMargin: 8
                inputName: "inpSearch"
                icon: "search"
                label: "Search by name"
                placeholder: "First or last name"
                onTextChanged: if (text !== selection.inpSearch) selection.OnSearchOperatorFilterEdit(text)
                onCleared: text = ""
            }
        }
    }

    ListView {
        id: list
        objectName: "pnlOperatorList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        model: selection.pnlOperatorList
        reuseItems: true
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.name: "Users"

        delegate: ItemDelegate {
            Accessible.onPressAction: if (enabled) clicked()
            id: entry
            required property int index
            required property var model
            objectName: "pnlOperator"
            width: list.width
            implicitHeight: 64
            text: model.text
            Accessible.name: "Re-assign to " + model.text
            onClicked: selection.OnUserSelected(index)
            contentItem: RowLayout {
                spacing: 16
                Rectangle {
                    Layout.leftMargin: 4
                    width: 40
                    height: 40
                    radius: 20
                    color: Theme.primary
                    Label {
                        anchors.centerIn: parent
                        text: entry.model.initials
                        Accessible.ignored: true
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.body
                        font.weight: Font.Medium
                    }
                }
                Label {
                    objectName: entry.model.name
                    Layout.fillWidth: true
                    text: entry.text
                    Accessible.ignored: true
                    font.pixelSize: Theme.subtitle
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
            }
        }
    }

    ColumnLayout {
        visible: list.count === 0 && !selection.busy
        anchors.centerIn: list
        spacing: 8
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; icon: "person_search"; size: 48; color: Theme.textHint }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "No users found"
            font.pixelSize: Theme.body
            color: Theme.textSecondary
        }
    }
}
