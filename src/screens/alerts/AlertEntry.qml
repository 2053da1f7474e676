import QtQuick
import Kelvarolead

// One alert of the alerts list: a card with the priority bar, the question and when it was logged,
// the answer beside the bar, the site, the checklist and the operator. A tap opens its details.
// Plain items in a flat row, as the jobs list's: the list redraws them on every frame of a scroll.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)

    objectName: "pnlAlert-" + index
    width: ListView.view ? ListView.view.width : 360
    height: card.height

    Rectangle {
        id: card
        objectName: "pnlBtn"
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
        Accessible.name: [(entry.model.txtPriority.length > 0 ? entry.model.txtPriority + " alert: " : "Alert: ")
                          + entry.model.txtQuestion, entry.model.txtLogDate,
                          entry.model.txtAnswer.length > 0 ? "answer " + entry.model.txtAnswer : "",
                          entry.model.txtSiteName, entry.model.txtChecklistName, entry.model.txtOperator]
                         .filter(Boolean).join(", ")
        Accessible.description: "Opens the alert"
        Accessible.onPressAction: entry.tapped(entry.index)

        Rectangle {
            objectName: "imgPriority"
            width: 6
            height: parent.height
            color: Theme.shown(entry.model.imgPriority)
        }

        Column {
            id: lines
            x: 22
            y: 14
            width: card.width - x - 44
            spacing: 3
            Item {
                id: topLine
                // Large text leaves the question too little room beside the date: the date goes under it.
                readonly property bool dateBelow: width - date.implicitWidth - 12 < width / 2
                width: parent.width
                height: dateBelow ? date.y + date.height : question.height
                Text {
                    id: question
                    objectName: "txtQuestion"
                    width: parent.width - (topLine.dateBelow ? 0 : date.width + 12)
                    text: UiHelper.elideAtWord(entry.model.txtQuestion, font, width)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    id: date
                    objectName: "txtLogDate"
                    x: topLine.dateBelow ? 0 : parent.width - width
                    y: topLine.dateBelow ? question.height : question.baselineOffset - baselineOffset
                    text: entry.model.txtLogDate
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.caption
                    color: Theme.textSecondary
                    Accessible.ignored: true
                }
            }
            Row {
                width: parent.width
                spacing: 6
                Text {
                    id: answerCaption
                    anchors.baseline: answer.baseline
                    text: "Answer"
                    font.pixelSize: Theme.caption
                    font.weight: Font.Medium
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 0.4
                    color: Theme.textSecondary
                    Accessible.ignored: true
                }
                Text {
                    id: answer
                    objectName: "txtAnswer"
                    width: parent.width - answerCaption.width - parent.spacing
                    text: entry.model.txtAnswer
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.body
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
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
                objectName: "txtChecklistName"
                visible: text.length > 0
                width: parent.width
                text: entry.model.txtChecklistName
                textFormat: Text.PlainText
                font.pixelSize: Theme.body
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

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "chevron_right"
            font.family: Icons.family
            font.pixelSize: Theme.icon
            color: Theme.textHint
            Accessible.ignored: true
        }
    }
}
