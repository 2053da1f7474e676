import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// The job detail: a header (reference, location, operator), the contact with call, message and
// e-mail buttons, the address with a map button, and the job's details with notes and dates.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: detail

    DetailForm { id: detail }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Surface {
        id: bar
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        color: Theme.primary
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnBack"
                glyph: "arrow_back"
                color: Theme.textOnPrimary
                text: "Close the job detail"
                onClicked: detail.OnClickBack()
            }
            Label {
                Layout.fillWidth: true
                text: "Job details"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
            }
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: cards.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: cards
            width: Math.min(scene.width - 24, 640)
            x: (scene.width - width) / 2
            y: 12
            spacing: 12

            // ---- header ----
            Surface {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 32
                ColumnLayout {
                    id: header
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 6
                    Label {
                        objectName: "txtHeading"
                        Layout.fillWidth: true
                        text: detail.txtHeading
                        font.pixelSize: Theme.headline
                        color: Theme.textPrimary
                        wrapMode: Text.WrapAnywhere
                        Accessible.role: Accessible.Heading
                    }
                    DetailCardLine { objectName: "txtLocation"; glyph: "my_location"; text: detail.txtLocation }
                    DetailCardLine { objectName: "txtOperator"; glyph: "person"; text: detail.txtOperator }
                }
            }

            // ---- contact ----
            Surface {
                objectName: "pnlContact"
                visible: detail.pnlContact
                Layout.fillWidth: true
                implicitHeight: contact.implicitHeight + 24
                ColumnLayout {
                    id: contact
                    anchors.fill: parent
                    anchors.margins: 16
                    anchors.bottomMargin: 8
                    spacing: 6
                    DetailCardTitle { text: "Contact" }
                    DetailCardLine { objectName: "pnlContactName"; glyph: "badge"; text: detail.txtContactName; shown: detail.pnlContactName }
                    DetailCardLine { objectName: "pnlContactNumber"; glyph: "phone"; text: detail.txtContactNumber; shown: detail.pnlContactNumber }
                    DetailCardLine { objectName: "pnlContactEmail"; glyph: "email"; text: detail.txtContactEmail; shown: detail.pnlContactEmail }
                    // The buttons go on a second line when large text leaves no room for all three.
                    Flow {
                        Layout.fillWidth: true
                        spacing: 0
                        KButton {
                            objectName: "btnCall"
                            visible: detail.btnCall
                            contained: false
                            text: "Call"
                            Accessible.name: "Call the contact"
                            onClicked: detail.OnClickCall()
                        }
                        KButton {
                            objectName: "btnSms"
                            visible: detail.btnSms
                            contained: false
                            text: "Message"
                            Accessible.name: "Send the contact a text message"
                            onClicked: detail.OnClickSMS()
                        }
                        KButton {
                            objectName: "btnEmail"
                            visible: detail.btnEmail
                            contained: false
                            text: "E-mail"
                            Accessible.name: "E-mail the contact"
                            onClicked: detail.OnClickEmail()
                        }
                    }
                }
            }

            // ---- address ----
            Surface {
                objectName: "pnlAddress"
                visible: detail.pnlAddress
                Layout.fillWidth: true
                implicitHeight: addressColumn.implicitHeight + 24
                ColumnLayout {
                    id: addressColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    anchors.bottomMargin: 8
                    spacing: 6
                    DetailCardTitle { text: "Address" }
                    DetailCardLine { objectName: "txtAddress"; glyph: "place"; text: detail.txtAddress }
                    KButton {
                        objectName: "btnMap"
                        visible: detail.btnMap
                        contained: false
                        text: "Open map"
                        Accessible.name: "Open the address on the map"
                        onClicked: detail.OnClickOpenMaps()
                    }
                }
            }

            // ---- the job's details ----
            Surface {
                objectName: "pnlJobDetails"
                visible: detail.pnlJobDetails
                Layout.fillWidth: true
                implicitHeight: details.implicitHeight + 32
                ColumnLayout {
                    id: details
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 6
                    DetailCardTitle { text: "Job" }
                    DetailCardLine { objectName: "pnlReference"; glyph: "tag"; caption: "Reference"; text: detail.txtReference; shown: detail.pnlReference }
                    DetailCardLine { objectName: "pnlOrder"; glyph: "receipt"; caption: "Order number"; text: detail.txtOrder; shown: detail.pnlOrder }
                    DetailCardLine { objectName: "pnlNotes"; glyph: "notes"; caption: "Notes"; text: detail.txtNotes.trim(); shown: detail.pnlNotes }
                    DetailCardLine {
                        objectName: "txtSigned"
                        glyph: "verified"
                        text: detail.txtSigned
                        shown: detail.txtSignedShown
                        tint: Theme.shown(detail.txtSignedColor)
                    }
                    DetailCardLine { objectName: "txtStart"; glyph: "event"; text: detail.txtStart; shown: detail.txtStartShown }
                    DetailCardLine { objectName: "txtDownloaded"; glyph: "download_done"; text: detail.txtDownloaded; shown: detail.txtDownloadedShown }
                }
            }
        }
    }
}
