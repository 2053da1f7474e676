import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its delegates, which Qt 6.4's qmllint takes for unqualified
// names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The changes waiting to send: each job action taken offline in the order taken, what it will
// change and why it waits; each can be cancelled, and one held for the user tapped to decide.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: pending

    PendingForm { id: pending }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Surface {
        id: bar
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnBack"
                glyph: "arrow_back"
                color: Theme.textPrimary
                text: "Back"
                onClicked: pending.OnBackButton()
            }
            Label {
                objectName: "txtWaiting"
                Layout.fillWidth: true
                text: pending.txtWaiting
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
        }
    }

    ListView {
        id: list
        objectName: "pnlPending"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        model: pending.pnlPending
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.name: "Changes waiting to send"

        delegate: ItemDelegate {
            Accessible.onPressAction: if (enabled) clicked()
            id: entry
            required property int index
            required property var model
            objectName: "pnlChange"
            width: list.width
            implicitHeight: Math.max(64, lines.implicitHeight + 20)
            Accessible.name: [model.label, model.detail].filter(Boolean).join(", ")
            // A held change: its question again, or sent again.
            onClicked: pending.OnRetry(index)
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    id: lines
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "txtChange"
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        text: entry.model.label
                        font.pixelSize: Theme.subtitle
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "txtWhy"
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        text: entry.model.detail
                        font.pixelSize: Theme.body
                        color: entry.model.section === 1 ? Theme.failed : Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
                KButton {
                    objectName: "btnCancel"
                    text: "Cancel"
                    contained: false
                    Accessible.name: "Cancel " + entry.model.label
                    onClicked: pending.OnCancel(entry.index)
                }
            }
        }
    }
}
