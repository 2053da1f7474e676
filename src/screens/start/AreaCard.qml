import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// Qt 6.4's Loader cannot make a bound component (pragma ComponentBehavior: Bound), and its qmllint
// takes this file's ids, used inside the unbound components below, for unqualified names.
// qmllint disable unqualified

// One area of the app on the start menu: a raised card that is a button.
AbstractButton {
    Accessible.onPressAction: if (enabled) clicked()
    id: card
    property string glyph
    property string detail
    property color tint: Theme.accent
    // Tablets: side by side, the icon above the texts.
    property bool vertical: false

    topPadding: vertical ? 20 : 0
    bottomPadding: vertical ? 16 : 0
    implicitHeight: vertical ? implicitContentHeight + topPadding + bottomPadding : Math.max(96, implicitContentHeight + 32)
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: detail

    background: Surface {
        elevation: card.down ? 6 : 2
        StateLayer {
            radius: Theme.radius
            pressed: card.pressed
            hovered: card.hovered
            focused: card.visualFocus
        }
    }
    // One layout or the other, made as needed.
    contentItem: Loader {
        sourceComponent: card.vertical ? column : row
    }

    Component {
        id: column
        ColumnLayout {
            spacing: 8
            Rectangle {
                Layout.leftMargin: 20
                Layout.bottomMargin: 8
                width: 64
                height: 64
                radius: 32
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.12)
                MaterialIcon { anchors.centerIn: parent; icon: card.glyph; size: 34; color: card.tint }
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Accessible.ignored: true
                text: card.text
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Accessible.ignored: true
                text: card.detail
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.body
                color: Theme.textSecondary
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: row
        RowLayout {
            spacing: 16
            Rectangle {
                Layout.leftMargin: 16
                width: 56
                height: 56
                radius: 28
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.12)
                MaterialIcon { anchors.centerIn: parent; icon: card.glyph; size: 28; color: card.tint }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    Accessible.ignored: true
                text: card.text
                    font.pixelSize: Theme.title
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    Accessible.ignored: true
                text: card.detail
                    wrapMode: Text.WordWrap
                    // Large text gets the lines it needs to say it whole.
                    maximumLineCount: Theme.textScale > 1 ? 4 : 2
                    elide: Text.ElideRight
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                }
            }
            MaterialIcon {
                Layout.rightMargin: 12
                icon: "chevron_right"
                color: Theme.textHint
            }
        }
    }
}
