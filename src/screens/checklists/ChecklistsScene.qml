import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The checklists screen: in browse mode the template chosen over the status tabs, in job mode a bar
// of its own; the checklists page by page under the days their jobs were to start. Overlays: the
// template selector and the reports panel as bottom sheets, the date panel of a date-bound report.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: checklists

    ChecklistsForm { id: checklists }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // Job mode: back to the job, no menu, filter or template selector.
    Surface {
        id: jobBar
        visible: checklists.btnBack
        width: parent.width
        height: visible ? 56 : 0
        radius: 0
        elevation: 2
        color: Theme.primary
        z: 3
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 8
            IconButton {
                objectName: "btnBack"
                glyph: "arrow_back"
                color: Theme.textOnPrimary
                text: "Back"
                onClicked: checklists.OnBackButton()
            }
            TitleLabel {
                objectName: "txtMainTitle"
                Layout.fillWidth: true
                fullText: checklists.txtMainTitle
                lines: 2
                color: Theme.textOnPrimary
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
            }
        }
    }

    // Browse mode: the template whose checklists are listed; a tap offers the others.
    ItemDelegate {
        Accessible.onPressAction: if (enabled) clicked()
        id: templateBar
        objectName: "btnChecklist"
        anchors.top: jobBar.bottom
        visible: checklists.btnChecklist
        width: parent.width
        height: visible ? Math.max(56, implicitContentHeight + topPadding + bottomPadding) : 0
        z: 2
        Accessible.role: Accessible.Button
        Accessible.name: "Checklist template: " + checklists.txtSelectedChecklist + ". Choose another"
        onClicked: checklists.OnClickChecklist()
        background: Rectangle {
            color: templateBar.down ? Theme.surfacePressed : Theme.surface
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
        }
        contentItem: RowLayout {
            spacing: 16
            MaterialIcon { Layout.leftMargin: 4; icon: "assignment"; color: Theme.accent }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    text: "Checklist"
                    font.pixelSize: Theme.caption
                    color: Theme.textSecondary
                }
                Label {
                    objectName: "txtSelectedChecklist"
                    Layout.fillWidth: true
                    text: checklists.txtSelectedChecklist
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subtitle
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
            }
            MaterialIcon { icon: "arrow_drop_down" }
        }
    }

    // The status tabs.
    TabStrip {
        id: tabBar
        objectName: "pnlFilterMenu"
        anchors.top: templateBar.visible ? templateBar.bottom : jobBar.bottom
        width: parent.width
        z: 2
        model: checklists.pnlFilterMenu
        selectedIndex: checklists.selectedTab
        accessibleSuffix: " checklists"
        tabPadding: 16
        onActivated: (index) => checklists.SelectStatus(index)
    }

    OfflineBanner {

        id: offline

        form: checklists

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
        model: checklists.pnlScroll
        notKept: checklists.pnlNotKept
        cacheBuffer: 400
        topMargin: 4
        bottomMargin: 12
        Accessible.name: "Checklists"
        emptyName: "pnlNoChecklists"
        emptyIcon: "assignment"
        emptyText: "No checklists found"
        emptyDetail: checklists.btnBack ? "Try another status." : "Try another status or template, or widen the filter."
        loadMoreText: "Load more checklists"

        delegate: ChecklistEntry {
            onTapped: (row) => checklists.OnChecklistSelected(row)
        }
    }

    // ---- a bottom sheet: the template selector and the reports panel ----
    component Sheet: Surface {
        id: sheet
        property string title
        property string subtitle
        property string closeText
        property string closeName
        default property alias rows: column.data
        signal closed()
        z: 11
        width: Math.min(scene.width, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: Math.min(column.implicitHeight + 16, scene.height - 48)
        elevation: 8
        radius: 12
        MouseArea { anchors.fill: parent } // taps on the sheet stay on it
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.topMargin: 8
            spacing: 0
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 32
                height: 4
                radius: 2
                color: Theme.divider
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 8
                Layout.topMargin: 8
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    TitleLabel {
                        Layout.fillWidth: true
                        fullText: sheet.title
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                        Accessible.role: Accessible.Heading
                    }
                    TitleLabel {
                        Layout.fillWidth: true
                        visible: fullText.length > 0
                        fullText: sheet.subtitle
                        size: Theme.body
                        color: Theme.textSecondary
                    }
                }
                IconButton {
                    objectName: sheet.closeName
                    glyph: "close"
                    text: sheet.closeText
                    onClicked: sheet.closed()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                height: 1
                color: Theme.divider
            }
        }
    }
    component DateField: ItemDelegate {
        Accessible.onPressAction: if (enabled) clicked()
        id: field
        property string caption
        property string date
        property color dateColor
        Layout.fillWidth: true
        implicitHeight: 56
        Accessible.role: Accessible.Button
        Accessible.name: caption + " " + date + ". Choose another date"
        contentItem: RowLayout {
            spacing: 16
            MaterialIcon { icon: "event" }
            Label {
                Layout.preferredWidth: 48
                text: field.caption
                font.pixelSize: Theme.body
                color: Theme.textSecondary
            }
            Label {
                objectName: field.objectName === "btnStartDate" ? "txtStartDate" : "txtEndDate"
                Layout.fillWidth: true
                text: field.date
                textFormat: Text.PlainText
                font.pixelSize: Theme.subtitle
                font.weight: Font.Medium
                color: Theme.shown(field.dateColor)
            }
        }
    }
    component Scrim: Rectangle {
        signal tapped()
        property string tapText
        anchors.fill: parent
        z: 10
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: parent.tapped()
            Accessible.role: Accessible.Button
            Accessible.name: parent.tapText
        }
    }

    Scrim {
        visible: checklists.pnlChecklistSelect
        tapText: "Close the checklist templates"
        onTapped: checklists.CloseChecklistSelect()
    }
    Sheet {
        objectName: "pnlChecklistSelect"
        visible: checklists.pnlChecklistSelect
        title: "Choose a checklist"
        closeText: "Close the checklist templates"
        closeName: "btnCloseChecklistSelect"
        onClosed: checklists.CloseChecklistSelect()
        ListView {
            id: templates
            objectName: "pnlChecklistList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, scene.height * 0.7)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            model: checklists.pnlChecklistList
            delegate: ChecklistSelectEntry {
                chosen: index === checklists.selectedEvalIndex
                onChosenBy: (row) => checklists.OnEvaluationSelected(row)
            }
        }
    }

    Scrim {
        visible: checklists.pnlReports
        tapText: "Close the reports"
        onTapped: checklists.CloseReports()
    }
    Sheet {
        objectName: "pnlReports"
        visible: checklists.pnlReports
        title: "Reports"
        subtitle: checklists.txtReportsChecklist
        closeText: "Close the reports"
        closeName: "btnCloseReports"
        onClosed: checklists.CloseReports()
        ListView {
            objectName: "pnlReportList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, scene.height * (checklists.pnlOpenedBefore ? 0.35 : 0.6))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: checklists.pnlReportList
            delegate: ReportEntry {
                onChosenBy: (row) => checklists.OnReportSelected(row)
            }
        }
        Label {
            objectName: "pnlNoReports"
            visible: checklists.pnlReportList.count === 0
            Layout.fillWidth: true
            Layout.margins: 24
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Your company has no checklist reports yet."
            font.pixelSize: Theme.body
            color: Theme.textSecondary
        }
        // The checklist's reports kept on the device, which open without the service.
        Label {
            objectName: "txtOpenedBefore"
            visible: checklists.pnlOpenedBefore
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.topMargin: 8
            text: "Opened before"
            font.pixelSize: Theme.caption
            font.weight: Font.Medium
            color: Theme.textSecondary
            Accessible.role: Accessible.Heading
        }
        ListView {
            objectName: "pnlKeptReportList"
            visible: checklists.pnlOpenedBefore
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, scene.height * 0.3)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: checklists.pnlKeptReportList
            delegate: KeptReportEntry {
                onOpenedBy: (row) => checklists.OnKeptReportSelected(row)
                onDeletedBy: (row) => checklists.OnDeleteKeptReport(row)
            }
        }
        Item { Layout.preferredHeight: 8 }
    }

    // ---- the reporting period of a date-bound report; closed by its button only ----
    Rectangle {
        anchors.fill: parent
        z: 20
        color: Theme.scrim
        visible: checklists.pnlDate
        MouseArea { anchors.fill: parent }
    }
    Surface {
        objectName: "pnlDate"
        z: 21
        visible: checklists.pnlDate
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: period.implicitHeight + 32
        elevation: 12
        radius: 8
        ColumnLayout {
            id: period
            anchors.fill: parent
            anchors.margins: 16
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: "Reporting period"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            TitleLabel {
                objectName: "txtDateReport"
                Layout.fillWidth: true
                fullText: checklists.txtDateReport
                size: Theme.body
                smallSize: Theme.body
                lines: 2
                color: Theme.textSecondary
            }
            DateField {
                objectName: "btnStartDate"
                caption: "From"
                date: checklists.txtStartDate
                dateColor: checklists.startDateColor
                onClicked: checklists.onStartDateClick()
            }
            DateField {
                objectName: "btnEndDate"
                caption: "To"
                date: checklists.txtEndDate
                dateColor: checklists.endDateColor
                onClicked: checklists.onEndDateClick()
            }
            KButton {
                objectName: "btnLaunchContent"
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 8
                text: "View report"
                onClicked: checklists.LaunchContent()
            }
        }
    }
}
