import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The stock screen, with a bar of its own (the stock area has no navigation panel): three tabs
// over one list of stock lines, a search box, and a line's details as a sheet over the list.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: items

    ItemsForm { id: items }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Surface {
        id: bar
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        color: Theme.primary
        z: 3
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnMenu"
                glyph: "menu"
                color: Theme.textOnPrimary
                text: "Open the menu"
                enabled: ManagerForm.navEnabled
                onClicked: items.OnClickMenu()
            }
            TitleLabel {
                objectName: "txtHeader"
                Layout.fillWidth: true
                fullText: items.txtHeader
                color: Theme.textOnPrimary
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
            }
            IconButton {
                objectName: "btnFilter"
                glyph: "filter_list"
                color: ManagerForm.filterButtonColor
                text: "Filter"
                Accessible.name: ManagerForm.filterChanges > 0 ? "Filter, " + ManagerForm.filterChanges + " applied" : "Filter"
                onClicked: items.OnFilter()
                Rectangle {
                    visible: !Qt.colorEqual(ManagerForm.filterButtonColor, Theme.textOnPrimary)
                    width: 8
                    height: 8
                    radius: 4
                    color: ManagerForm.filterButtonColor
                    x: parent.width - 14
                    y: 10
                }
            }
        }
    }

    // The three tabs: holdings, site holdings, transactions.
    Rectangle {
        id: tabBar
        objectName: "pnlTabs"
        anchors.top: bar.bottom
        width: parent.width
        // Room for a label on two lines under the icon once the text is larger than usual.
        height: Theme.textScale > 1 ? Math.max(56, Theme.iconSmall + 2 * tabFont.height + 12) : 56
        color: Theme.surface
        z: 2
        FontMetrics { id: tabFont; font.pixelSize: Theme.caption; font.weight: Font.Medium }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
        Row {
            anchors.fill: parent
            Repeater {
                model: [["tabHoldings", "Holdings", "inventory_2"], ["tabSiteHoldings", "Site holdings", "store"],
                        ["tabTransactions", "Transactions", "swap_horiz"]]
                delegate: AbstractButton {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: tab
                    required property int index
                    required property var modelData
                    readonly property color tint: Theme.shown(items.tabColours[index])
                    objectName: modelData[0]
                    text: modelData[1]
                    width: tabBar.width / 3
                    height: tabBar.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.selected: index === items.selectedTab
                    onClicked: items.SelectTab(index)
                    background: Ripple {
                        clip: true
                        pressed: tab.pressed
                        anchor: tab
                        active: tab.down || tab.hovered
                        color: tab.Material.rippleColor
                    }
                    contentItem: Column {
                        spacing: 2
                        topPadding: 6
                        MaterialIcon {
                            objectName: "Icon"
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon: tab.modelData[2]
                            size: Theme.iconSmall
                            color: tab.tint
                        }
                        Label {
                            objectName: "Text"
                            width: tab.width - 8
                            anchors.horizontalCenter: parent.horizontalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: tab.text
                            // A word wider than its third of the bar breaks rather than lose its end.
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: Theme.caption
                            font.weight: Font.Medium
                            color: tab.tint
                        }
                    }
                    Rectangle {
                        visible: tab.index === items.selectedTab
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 16
                        height: 3
                        radius: 1.5
                        color: Theme.accent
                    }
                }
            }
        }
    }

    // The search box; the list follows the text as it is typed.
    Rectangle {
        id: searchBar
        anchors.top: tabBar.bottom
        width: parent.width
        height: 64
        color: Theme.background
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            anchors.leftMargin: Math.max(12, (parent.width - 816) / 2)
            anchors.rightMargin: anchors.leftMargin
            radius: height / 2
            color: Theme.surface
            border.color: search.activeFocus ? Theme.accent : Theme.divider
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 0
                spacing: 8
                SearchMark {
                    size: 22
                    busy: items.searching
                    busyName: "icoSearching"
                }
                TextField {
                    id: search
                    objectName: "inpSearch"
                    Layout.fillWidth: true
                    Layout.minimumHeight: Theme.touch
                    placeholderText: "Search by item name or code"
                    text: items.inpSearch
                    background: null
                    font.pixelSize: Theme.body + 1
                    inputMethodHints: Qt.ImhNoPredictiveText
                    Accessible.name: "Search the stock"
                    onTextEdited: items.OnSearchFilterEdit(text)
                }
                IconButton {
                    objectName: "btnClearSearch"
                    visible: search.text.length > 0
                    glyph: "close"
                    text: "Clear the search"
                    onClicked: items.OnSearchFilterEdit("")
                }
            }
        }
    }

    OfflineBanner {

        id: offline

        form: items

        anchors.top: searchBar.bottom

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
        model: items.pnlScroll
        notKept: items.pnlNotKept
        cacheBuffer: 400
        bottomMargin: 12
        Accessible.name: items.txtHeader
        emptyName: "pnlNoTransactions"
        emptyIcon: "inventory"
        emptyText: "Nothing found"
        emptyDetail: "Try another search or widen the filter."
        loadMoreText: "Load more"

        delegate: ItemEntry {
            onTapped: (row) => {
                if (items.selectedTab === 0) items.OnHoldingSelected(row)
                else if (items.selectedTab === 1) items.OnSiteHoldingSelected(row)
                else items.OnTransactionSelected(row)
            }
        }
    }

    // ---- a line's details ----
    Rectangle {
        anchors.fill: parent
        z: 10
        color: Theme.scrim
        visible: items.pnlTransactionDetails || items.pnlHoldingDetails || items.pnlSiteHoldingDetails
        MouseArea {
            anchors.fill: parent
            onClicked: items.CloseDetails()
            Accessible.role: Accessible.Button
            Accessible.name: "Close the details"
        }
    }
    StockDetailsPanel {
        objectName: "pnlTransactionDetails"
        visible: items.pnlTransactionDetails
        form: items
        kind: 1
        title: "Transaction"
    }
    StockDetailsPanel {
        objectName: "pnlHoldingDetails"
        visible: items.pnlHoldingDetails
        form: items
        kind: 2
        title: "Holding"
    }
    StockDetailsPanel {
        objectName: "pnlSiteHoldingDetails"
        visible: items.pnlSiteHoldingDetails
        form: items
        kind: 3
        title: "Site holding"
    }
}
