import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The alerts screen: the tabs all, critical and high over the alerts of the current filter, page
// by page; an alert's details in a panel over the list, with a bar of its own.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: alerts

    AlertsForm { id: alerts }

    Rectangle { anchors.fill: parent; color: Theme.background }

    TabStrip {
        id: tabBar
        objectName: "pnlFilterMenu"
        width: parent.width
        z: 2
        model: alerts.pnlFilterMenu
        selectedIndex: alerts.selectedTab
        accessibleSuffix: " alerts"
        onActivated: (index) => alerts.SelectTab(index)
    }

    OfflineBanner {

        id: offline

        form: alerts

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
        model: alerts.pnlScroll
        notKept: alerts.pnlNotKept
        cacheBuffer: 400
        topMargin: 4
        bottomMargin: 12
        Accessible.name: "Alerts"
        emptyName: "pnlNoAlerts"
        emptyIcon: "notifications_off"
        emptyText: "No alerts found"
        emptyDetail: "Try another tab or widen the filter."
        loadMoreText: "Load more alerts"

        delegate: AlertEntry {
            onTapped: (row) => alerts.ViewAlertDetails(row)
        }
    }

    // ---- an alert's details, over the list ----
    Item {
        id: pnlDetails
        objectName: "pnlDetails"
        anchors.fill: parent
        z: 10
        visible: alerts.pnlDetails
        Rectangle { anchors.fill: parent; color: Theme.background }
        MouseArea { anchors.fill: parent } // taps stay on the panel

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
                anchors.rightMargin: 16
                spacing: 8
                IconButton {
                    objectName: "btnBack"
                    visible: alerts.btnBack
                    glyph: "arrow_back"
                    color: Theme.textOnPrimary
                    text: "Close the alert details"
                    onClicked: alerts.OnBackButton()
                }
                TitleLabel {
                    objectName: "txtMainTitle"
                    Layout.fillWidth: true
                    fullText: alerts.txtMainTitle
                    lines: 2
                    color: Theme.textOnPrimary
                    font.weight: Font.Medium
                    Accessible.role: Accessible.Heading
                }
            }
        }

        Flickable {
            id: detailsView
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: cards.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}
            Connections {
                target: alerts
                function onDetailsChanged() { detailsView.contentY = 0 }
            }

            ColumnLayout {
                id: cards
                width: Math.min(scene.width - 24, 640)
                x: (scene.width - width) / 2
                y: 12
                spacing: 12

                // ---- the answer that raised the alert ----
                Surface {
                    objectName: "pnlAlert"
                    Layout.fillWidth: true
                    implicitHeight: alert.implicitHeight + 32
                    Rectangle {
                        objectName: "imgPriority"
                        x: 10
                        y: 16
                        width: 4
                        height: parent.height - 32
                        radius: 2
                        color: Theme.shown(alerts.imgDetailPriority)
                    }
                    ColumnLayout {
                        id: alert
                        anchors.fill: parent
                        anchors.margins: 16
                        anchors.leftMargin: 26
                        spacing: 6
                        Label {
                            objectName: "txtQuestion"
                            Layout.fillWidth: true
                            text: alerts.txtQuestion
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.headline
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.Heading
                            Accessible.name: (alerts.txtDetailPriority.length > 0 ? alerts.txtDetailPriority + " alert: " : "Alert: ") + text
                        }
                        DetailCardLine { objectName: "txtQuestionText"; glyph: "help_outline"; caption: "Question"; text: alerts.txtQuestionText }
                        DetailCardLine { objectName: "txtAnswer"; glyph: "report"; caption: "Answer"; text: alerts.txtAnswer }
                        DetailCardLine { objectName: "txtComments"; glyph: "comment"; caption: "Comments"; text: alerts.txtComments }
                        DetailCardLine { objectName: "txtLog"; glyph: "history"; caption: "Log"; text: alerts.txtLog }
                    }
                }

                // ---- the job ----
                Surface {
                    objectName: "pnlJob"
                    Layout.fillWidth: true
                    implicitHeight: job.implicitHeight + 32
                    ColumnLayout {
                        id: job
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 6
                        DetailCardTitle { text: "Job" }
                        DetailCardLine { objectName: "txtJobRef"; glyph: "tag"; caption: "Reference"; text: alerts.txtJobRef }
                        DetailCardLine { objectName: "txtOrder"; glyph: "receipt"; caption: "Order number"; text: alerts.txtOrder }
                        DetailCardLine { objectName: "txtSite"; glyph: "location_on"; caption: "Site"; text: alerts.txtSite }
                        DetailCardLine { objectName: "txtOperator"; glyph: "person"; caption: "Operator"; text: alerts.txtOperator }
                    }
                }

                // ---- the checklist ----
                Surface {
                    objectName: "pnlChecklist"
                    Layout.fillWidth: true
                    implicitHeight: checklist.implicitHeight + 32
                    ColumnLayout {
                        id: checklist
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 6
                        DetailCardTitle { text: "Checklist" }
                        DetailCardLine { objectName: "txtChecklist"; glyph: "assignment"; caption: "Checklist"; text: alerts.txtChecklist }
                        DetailCardLine { objectName: "txtSection"; glyph: "segment"; caption: "Section"; text: alerts.txtSection }
                    }
                }
            }
        }
    }
}
