import QtQuick
import Kelvarolead

// One stock line of the stock list: the classification letter in a badge, the line's title,
// its item (or site) and, for a transaction, its date and sites; the quantity with its unit on
// the right. A tap opens the line's details.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    height: card.height

    Rectangle {
        id: card
        objectName: "pnlDescription"
        width: entry.width
        height: Math.max(72, lines.y + lines.height + 14)
        color: tap.pressed ? Theme.surfacePressed : Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            x: lines.x
            width: parent.width - x
            height: 1
            color: Theme.divider
        }

        TapHandler {
            id: tap
            onTapped: entry.tapped(entry.index)
        }
        Accessible.role: Accessible.Button
        Accessible.name: [entry.model.txtTitle,
                          entry.model.txtClassification.length > 0 ? "classification " + entry.model.txtClassification : "",
                          entry.model.txtSubtitle, entry.model.txtDetail, entry.model.txtDate,
                          entry.model.txtQty.length > 0 ? ["quantity", entry.model.txtQty, entry.model.txtUnit].filter(Boolean).join(" ") : ""]
                         .filter(Boolean).join(", ")
        Accessible.description: "Opens the item's details"
        Accessible.onPressAction: entry.tapped(entry.index)

        Rectangle {
            objectName: "pnlClassification"
            x: 16
            y: 16
            width: 40
            height: 40
            radius: 20
            color: Theme.accentWash
            Text {
                objectName: "txtClassification"
                anchors.centerIn: parent
                text: entry.model.txtClassification.length > 0 ? entry.model.txtClassification : "–"
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.accent
                Accessible.ignored: true
            }
        }

        Column {
            id: lines
            x: 72
            y: 14
            width: card.width - x - quantity.width - 24
            spacing: 2
            Text {
                objectName: "txtTitle"
                width: parent.width
                text: UiHelper.elideAtWord(entry.model.txtTitle, font, width)
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtSubtitle"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtSubtitle
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtDetail"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtDetail
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtDate"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtDate
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }

        Column {
            id: quantity
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 14
            width: Math.min(Math.max(qty.implicitWidth, unit.implicitWidth), card.width * 0.3)
            Text {
                id: qty
                objectName: "txtQty"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: entry.model.txtQty
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                elide: Text.ElideLeft
                Accessible.ignored: true
            }
            Text {
                id: unit
                objectName: "txtUnit"
                visible: text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: entry.model.txtUnit
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
