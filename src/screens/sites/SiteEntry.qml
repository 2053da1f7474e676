import QtQuick
import Kelvarolead

// One site of the sites list: a round badge, the site's reference and name, its last visit, and
// the location button where the site has a position. A tap opens the site's jobs.
// Plain items in a flat row, as the jobs list draws them, for smooth scrolling.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)
    signal map(string siteId)

    objectName: model.name
    width: ListView.view ? ListView.view.width : 360
    height: card.height

    Rectangle {
        id: card
        objectName: "pnlDescription"
        width: entry.width
        height: Math.max(76, lines.y + lines.height + 14)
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
        Accessible.name: [entry.model.txtSiteName,
                          entry.model.txtSiteNumber.length > 0 ? "reference " + entry.model.txtSiteNumber : "",
                          entry.model.txtLastVisit].filter(Boolean).join(", ")
        Accessible.description: "Opens the site's jobs"
        Accessible.onPressAction: entry.tapped(entry.index)

        Rectangle {
            x: 16
            y: 16
            width: 40
            height: 40
            radius: 20
            color: Theme.accentWash
            Text {
                anchors.centerIn: parent
                text: "store"
                font.family: Icons.family
                font.pixelSize: Theme.iconSmall
                color: Theme.accent
                Accessible.ignored: true
            }
        }

        Column {
            id: lines
            x: 72
            y: 14
            width: card.width - x - (pnlMap.visible ? 56 : 16)
            spacing: 2
            Text {
                objectName: "txtSiteNumber"
                width: parent.width
                text: entry.model.txtSiteNumber
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                font.weight: Font.Medium
                font.letterSpacing: 0.4
                color: Theme.textSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtSiteName"
                width: parent.width
                text: UiHelper.elideAtWord(entry.model.txtSiteName, font, width)
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "txtLastVisit"
                width: parent.width
                text: entry.model.txtLastVisit
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption
                color: Theme.shown(entry.model.lastVisitColor)
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }

        // The site on a map; a site without a position has none.
        Item {
            id: pnlMap
            objectName: "pnlMap"
            visible: entry.model.pnlMap
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            Item {
                objectName: "btnLocation"
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: "Show " + entry.model.txtSiteName + " on the map"
                Accessible.onPressAction: entry.map(entry.model.siteId)
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    radius: 20
                    color: Theme.shade
                    visible: mapArea.pressed
                }
                Text {
                    anchors.centerIn: parent
                    text: "place"
                    font.family: Icons.family
                    font.pixelSize: Theme.icon
                    color: Theme.accent
                    Accessible.ignored: true
                }
                // Takes the press, so the row's own tap does not fire as well.
                MouseArea {
                    id: mapArea
                    anchors.fill: parent
                    onClicked: entry.map(entry.model.siteId)
                }
            }
        }
    }
}
