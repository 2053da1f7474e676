import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The details of one stock line as a sheet over the list: the item, then what the kind adds —
// a transaction's type, date, operator and sites; a holding's sites holding the item; a site
// holding's site with its map. `kind`: 1 transaction, 2 holding, 3 site holding.
Surface {
    id: panel
    property QtObject form
    property int kind
    property string title
    z: 11
    elevation: 8
    radius: 12
    width: Math.min(parent.width, 560)
    height: Math.min(parent.height - 48, body.implicitHeight + head.height + 24)
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    MouseArea { anchors.fill: parent } // taps on the sheet stay on it

    RowLayout {
        id: head
        x: 24
        y: 8
        width: parent.width - 32
        height: 56
        spacing: 8
        DetailCardTitle {
            Layout.fillWidth: true
            text: panel.title
            elide: Text.ElideRight
            bottomPadding: 0
        }
        IconButton {
            objectName: "btnCloseDetails"
            glyph: "close"
            text: "Close the details"
            onClicked: panel.form.CloseDetails()
        }
    }

    Flickable {
        id: flick
        objectName: "pnlDetails"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: parent.width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: body
            x: 24
            width: flick.width - 48
            spacing: 12

            Label {
                objectName: "txtItemName"
                Layout.fillWidth: true
                text: panel.form.txtItemName
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            DetailCardLine { objectName: "txtItemCode"; glyph: "qr_code"; caption: "Code"; text: panel.form.txtItemCode }
            DetailCardLine {
                objectName: "txtSupplierCode"; glyph: "local_shipping"; caption: "Supplier code"
                text: panel.form.txtSupplierCode
            }
            DetailCardLine {
                objectName: "pnlClassification"; glyph: "label"; caption: "Classification"
                text: panel.form.txtClassification
            }
            DetailCardLine { objectName: "pnlCategory"; glyph: "category"; caption: "Category"; text: panel.form.txtCategory }
            DetailCardLine { objectName: "pnlUnitPrice"; glyph: "sell"; caption: "Unit price"; text: panel.form.txtUnitPrice }
            DetailCardLine {
                objectName: "pnlQty"; glyph: "inventory_2"; caption: panel.kind === 1 ? "Quantity" : "Quantity held"
                text: panel.form.txtQty + (panel.form.txtUnit.length > 0 ? " " + panel.form.txtUnit : "")
            }
            DetailCardLine {
                objectName: "pnlOrdered"; shown: panel.kind !== 1; glyph: "shopping_cart"; caption: "Ordered"
                text: panel.form.txtOrdered
            }

            // ---- a transaction ----
            DetailCardLine {
                objectName: "pnlTransaction"; shown: panel.kind === 1; glyph: "swap_horiz"; caption: "Transaction"
                text: panel.form.txtTransaction
            }
            DetailCardLine { objectName: "pnlDate"; shown: panel.kind === 1; glyph: "event"; caption: "Date"; text: panel.form.txtDate }
            DetailCardLine {
                objectName: "pnlOperator"; shown: panel.kind === 1 && text.length > 0; glyph: "person"; caption: "Operator"
                text: panel.form.txtOperator
            }
            DetailCardLine {
                objectName: "pnlSourceSite"; shown: panel.kind === 1 && panel.form.pnlSourceSite; glyph: "logout"
                caption: "Source Site"; text: panel.form.txtSourceSite
            }
            DetailCardLine {
                objectName: "pnlDestinationSite"; shown: panel.kind === 1; glyph: "login"
                caption: panel.form.txtDestinationCaption; text: panel.form.txtDestinationSite
            }

            // ---- a site holding: its site, with the map where the site has a position ----
            RowLayout {
                visible: panel.kind === 3
                Layout.fillWidth: true
                DetailCardLine {
                    objectName: "pnlSite"; shown: panel.kind === 3; glyph: "store"; caption: "Site"
                    text: panel.form.txtSite
                }
                IconButton {
                    objectName: "btnSiteMap"
                    visible: panel.form.btnSiteMap
                    glyph: "map"
                    color: Theme.accent
                    text: "Show the site on the map"
                    onClicked: panel.form.OnClickSiteMap()
                }
            }

            // ---- a holding: the sites that hold the item ----
            ColumnLayout {
                objectName: "pnlHoldingSites"
                visible: panel.kind === 2
                Layout.fillWidth: true
                spacing: 0
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.divider }
                DetailCardTitle { Layout.topMargin: 12; text: "Held at" }
                BusyIndicator {
                    visible: panel.form.holdingSitesLoading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    objectName: "txtNoHoldingSites"
                    visible: !panel.form.holdingSitesLoading && holdingSites.count === 0
                    text: panel.form.holdingSitesFailed ? "The sites could not be loaded." : "No site holds this item."
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                }
                Repeater {
                    id: holdingSites
                    model: panel.form.pnlHoldingSites
                    delegate: RowLayout {
                        required property var model
                        objectName: model.name
                        Layout.fillWidth: true
                        Layout.preferredHeight: 48
                        spacing: 12
                        Accessible.role: Accessible.ListItem
                        Accessible.name: sitesName.text + ", " + sitesQty.text
                        MaterialIcon { icon: "store"; size: 20; color: Theme.textHint }
                        Label {
                            id: sitesName
                            objectName: "txtSiteName"
                            Accessible.ignored: true
                            Layout.fillWidth: true
                            text: parent.model.txtTitle
                            font.pixelSize: Theme.body + 1
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            id: sitesQty
                            objectName: "txtQty"
                            Accessible.ignored: true
                            text: parent.model.txtQty + (parent.model.txtUnit.length > 0 ? " " + parent.model.txtUnit : "")
                            font.pixelSize: Theme.body + 1
                            font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                    }
                }
            }
        }
    }
}
