import QtQuick
import Kelvarolead

// One filled-in checklist of the checklists list: the date header above the first row of a day,
// then a card with the progress icon (and the percentage of work in progress), the order number and
// checklist name with the status, the site, the job reference, when it was started and by whom.
// A tap opens the reports of the checklist. Plain items only, as JobEntry, for fast scrolling.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    height: card.y + card.height

    DateGroupHeader {
        id: header
        visible: entry.model.pnlDateGroup
        text: entry.model.txtDateGroup
    }

    Rectangle {
        id: card
        objectName: "pnlBtn"
        y: header.space
        width: entry.width
        height: Math.max(88, lines.y + lines.height + 14)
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
        Accessible.name: [entry.model.txtRef, entry.model.txtStatus, entry.model.txtPerc, entry.model.txtSiteName,
                          entry.model.txtJobRef.length > 0 ? "job " + entry.model.txtJobRef : "",
                          entry.model.txtDateStarted.length > 0 ? "started " + entry.model.txtDateStarted : "",
                          entry.model.txtOperator].filter(Boolean).join(", ")
        Accessible.description: "Opens the checklist's reports"
        Accessible.onPressAction: entry.tapped(entry.index)

        Text {
            objectName: "Icon"
            visible: entry.model.Icon
            x: 14
            y: 14
            width: 36
            horizontalAlignment: Text.AlignHCenter
            text: entry.model.iconName
            font.family: Icons.family
            font.pixelSize: Theme.iconLarge
            color: Theme.shown(entry.model.iconColor)
            Accessible.ignored: true
        }
        Rectangle {
            id: badge
            objectName: "icoPerc"
            visible: entry.model.icoPerc
            x: Math.max(6, 32 - width / 2)
            y: 52
            width: Math.max(34, perc.implicitWidth + 10)
            height: Math.max(18, perc.implicitHeight + 2)
            radius: 9
            color: Theme.badgeSurface
            border.color: Theme.badgeBorder
            Text {
                id: perc
                objectName: "txtPerc"
                anchors.centerIn: parent
                text: entry.model.txtPerc
                textFormat: Text.PlainText
                font.pixelSize: Theme.overline
                font.weight: Font.Medium
                color: Theme.badgeText
                Accessible.ignored: true
            }
        }

        Column {
            id: lines
            // Clear of the percentage badge, which large text widens.
            x: badge.visible ? Math.max(64, badge.x + badge.width + 6) : 64
            y: 14
            width: card.width - x - 16
            spacing: 2
            Item {
                width: parent.width
                height: ref.height
                Text {
                    id: ref
                    objectName: "txtRef"
                    width: Math.min(implicitWidth, parent.width - status.width - 12)
                    // Cut between words in the room it has, not by its own width.
                    text: UiHelper.elideAtWord(entry.model.txtRef, font, parent.width - status.width - 12)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    id: status
                    objectName: "txtStatus"
                    anchors.right: parent.right
                    anchors.baseline: ref.baseline
                    text: entry.model.txtStatus
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.caption
                    font.weight: Font.Medium
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 0.4
                    color: Theme.textSecondary
                    Accessible.ignored: true
                }
            }
            Text {
                objectName: "txtSiteName"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtSiteName
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtJobRef"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtJobRef
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtDateStarted"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtDateStarted
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtOperator"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtOperator
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
