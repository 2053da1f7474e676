import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The sites screen, under the navigation panel: all sites or those without jobs, page by page.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: sites

    SitesForm { id: sites }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // The two tabs.
    Rectangle {
        id: tabBar
        objectName: "pnlTabs"
        width: parent.width
        // Room for a label on two lines once the text is larger than usual.
        height: Theme.textScale > 1 ? Math.max(48, 2 * tabFont.height + 12) : 48
        color: Theme.surface
        z: 2
        FontMetrics { id: tabFont; font.pixelSize: Theme.body; font.weight: Font.Medium }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
        Row {
            anchors.fill: parent
            Repeater {
                model: [sites.txtSite1, sites.txtSite2]
                delegate: AbstractButton {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: tab
                    required property int index
                    required property string modelData
                    objectName: index === 0 ? "tabAll" : "tabNoJobs"
                    text: modelData
                    width: tabBar.width / 2
                    height: tabBar.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.selected: index === sites.selectedTab
                    onClicked: index === 0 ? sites.OnClickAll() : sites.OnClickNoJobs()
                    background: Ripple {
                        clip: true
                        pressed: tab.pressed
                        anchor: tab
                        active: tab.down || tab.hovered
                        color: tab.Material.rippleColor
                    }
                    contentItem: Label {
                        text: tab.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: Theme.body
                        font.weight: Font.Medium
                        color: tab.index === sites.selectedTab ? Theme.textPrimary : Theme.textSecondary
                    }
                    Rectangle {
                        objectName: "Image"
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 16
                        height: 3
                        radius: 1.5
                        color: Theme.shown(sites.tabColours[tab.index])
                    }
                }
            }
        }
    }

    OfflineBanner {

        id: offline

        form: sites

        anchors.top: tabBar.bottom

        width: parent.width

        z: 2

    }


    RecyclingList {
        id: list
        objectName: "pnlScroll"
        anchors.top: offline.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 840)
        anchors.horizontalCenter: parent.horizontalCenter
        model: sites.pnlScroll
        notKept: sites.pnlNotKept
        cacheBuffer: 400
        topMargin: 4
        bottomMargin: 12
        Accessible.name: sites.txtHeader
        emptyName: "pnlNoSites"
        emptyIcon: "location_off"
        emptyText: "Nothing found"
        emptyDetail: "Try the other tab or widen the filter."
        loadMoreText: "Load more"

        delegate: SiteEntry {
            onTapped: (row) => sites.OnSiteSelected(row)
            onMap: (siteId) => sites.OnMapSelected(siteId)
        }
    }
}
