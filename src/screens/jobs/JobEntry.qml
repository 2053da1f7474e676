import QtQuick
import Kelvarolead

// One job of the jobs list: the date header above the first job of a start day, then a card with
// the priority stripe, reference, site, first checklist, status and its icon, the start text and
// the first operator. A tap opens the job's checklists; "more" opens its options.
// Built from few, plain items in a flat list row: the list redraws every one of them on each frame
// of a scroll, and square fills and plain texts are what draws fastest.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)
    signal more(int row)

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

        // The row tap: the job's checklists.
        TapHandler {
            id: tap
            onTapped: entry.tapped(entry.index)
        }
        Accessible.role: Accessible.Button
        // One sentence for the row: its texts in reading order.
        Accessible.name: [entry.model.txtRef, entry.model.txtAdHoc.length > 0 ? "ad hoc job" : "",
                          entry.model.txtJobStatus, entry.model.txtSiteName, entry.model.txtChecklist,
                          entry.model.txtExpectedCompletionDate, entry.model.txtOperator,
                          entry.model.txtPending.length > 0 ? "waiting to send " + entry.model.txtPending : ""]
                         .filter(Boolean).join(", ").replace(/\n/g, ", ")
        Accessible.description: "Opens the job's checklists"
        Accessible.onPressAction: entry.tapped(entry.index)

        Rectangle {
            objectName: "imgPriority"
            readonly property color stripe: Theme.shown(entry.model.imgPriority)
            // A stripe the colour of the card is not drawn.
            visible: !Qt.colorEqual(stripe, card.color)
            width: 4
            height: parent.height
            color: stripe
        }

        // The status icon, with the percentage badge of work in progress.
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
        Text {
            objectName: "IconReview"
            visible: entry.model.IconReview
            x: 14
            y: 15
            width: 36
            horizontalAlignment: Text.AlignHCenter
            text: "rate_review"
            font.family: Icons.family
            font.pixelSize: Theme.iconMedium
            color: Theme.reviewIcon
            Accessible.ignored: true
        }
        Text {
            objectName: "IconJobClosed"
            visible: entry.model.IconJobClosed
            x: 14
            y: 15
            width: 36
            horizontalAlignment: Text.AlignHCenter
            text: "lock"
            font.family: Icons.family
            font.pixelSize: Theme.iconMedium
            color: Theme.closedIcon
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
            width: card.width - x - 48
            spacing: 2
            Item {
                id: topLine
                // The reference is never cut for the status: with large text the status goes under it.
                readonly property bool statusBelow:
                    ref.implicitWidth + adHoc.width + status.implicitWidth + 12 > width
                width: parent.width
                height: statusBelow ? status.y + status.height : ref.height
                Text {
                    id: ref
                    objectName: "txtRef"
                    width: Math.min(implicitWidth,
                                    parent.width - adHoc.width - 6 - (topLine.statusBelow ? 0 : status.width + 6))
                    text: entry.model.txtRef
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    id: adHoc
                    objectName: "txtAdHoc"
                    visible: text.length > 0
                    x: ref.width + 6
                    text: entry.model.txtAdHoc
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Bold
                    color: Theme.accent
                    Accessible.ignored: true
                }
                Text {
                    id: status
                    objectName: "txtJobStatus"
                    x: topLine.statusBelow ? 0 : parent.width - width
                    y: topLine.statusBelow ? ref.height : ref.baselineOffset - baselineOffset
                    text: entry.model.txtJobStatus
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
                objectName: "txtChecklist"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtChecklist
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtExpectedCompletionDate"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtExpectedCompletionDate
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                lineHeight: 1.15
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 2
                Accessible.ignored: true
            }
            Text {
                objectName: "txtOperator"
                visible: text.length > 0
                text: entry.model.txtOperator
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
            // A job action taken offline: waiting to be sent, and what it will change.
            Rectangle {
                objectName: "pnlPending"
                visible: entry.model.txtPending.length > 0
                width: Math.min(parent.width, pendingText.implicitWidth + 16)
                height: visible ? Math.max(22, pendingText.implicitHeight + 4) : 0
                radius: 11
                color: Theme.bannerPending
                Text {
                    id: pendingText
                    objectName: "txtPending"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    text: "Waiting to send \u00b7 " + entry.model.txtPending
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.caption
                    font.weight: Font.Medium
                    color: Theme.bannerText
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }

        // "more": the job's options.
        Item {
            objectName: "btnMore"
            anchors.right: parent.right
            y: 4
            width: 48
            height: 48
            Accessible.role: Accessible.Button
            Accessible.name: "Options of " + entry.model.txtRef
            Accessible.onPressAction: entry.more(entry.index)
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: Theme.shade
                visible: moreArea.pressed
            }
            Text {
                anchors.centerIn: parent
                text: "more_vert"
                font.family: Icons.family
                font.pixelSize: Theme.icon
                color: Theme.textSecondary
                Accessible.ignored: true
            }
            // Takes the press, so the row's own tap does not fire as well.
            MouseArea {
                id: moreArea
                anchors.fill: parent
                onClicked: entry.more(entry.index)
            }
        }
    }
}
