import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The jobs screen: the status tabs over the jobs of the current filter, page by page, grouped
// under their start days; a job's options as a bottom sheet and the re-assign confirmation.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: jobs

    JobsForm { id: jobs }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // Site mode has a bar of its own: back to the sites, no menu and no filter.
    Surface {
        id: siteBar
        visible: jobs.btnBack
        width: parent.width
        height: visible ? Math.max(56, siteTitle.implicitHeight + 8) : 0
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
                text: "Back to the sites"
                onClicked: jobs.OnBackButton()
            }
            TitleLabel {
                id: siteTitle
                objectName: "txtMainTitle"
                Layout.fillWidth: true
                fullText: jobs.txtMainTitle
                lines: 2
                color: Theme.textOnPrimary
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
            }
        }
    }

    // The status tabs.
    TabStrip {
        id: tabBar
        objectName: "pnlFilterMenu"
        anchors.top: siteBar.bottom
        width: parent.width
        z: 2
        model: jobs.pnlFilterMenu
        selectedIndex: jobs.selectedTab
        accessibleSuffix: " jobs"
        onActivated: (index) => jobs.SelectStatus(index)
    }

    OfflineBanner {
        id: offline
        form: jobs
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
        model: jobs.pnlScroll
        notKept: jobs.pnlNotKept
        cacheBuffer: 400
        topMargin: 4
        bottomMargin: 12
        Accessible.name: "Jobs"
        emptyName: "pnlNoJobs"
        emptyIcon: "work_off"
        emptyText: "No jobs found"
        emptyDetail: "Try another status or widen the filter."
        loadMoreText: "Load more jobs"

        delegate: JobEntry {
            onTapped: (row) => jobs.OnJobSelected(row)
            onMore: (row) => jobs.OnOptions(row)
        }
    }

    // ---- a job's options, as a bottom sheet ----
    Rectangle {
        id: optionsScrim
        anchors.fill: parent
        z: 10
        color: Theme.scrim
        visible: jobs.pnlOptions
        MouseArea {
            anchors.fill: parent
            onClicked: jobs.CloseOptions()
            Accessible.role: Accessible.Button
            Accessible.name: "Close the options"
        }
    }
    Surface {
        id: pnlOptions
        objectName: "pnlOptions"
        z: 11
        visible: jobs.pnlOptions
        width: Math.min(parent.width, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: sheet.implicitHeight + 16
        elevation: 8
        radius: 12
        MouseArea { anchors.fill: parent } // taps on the sheet stay on it

        ColumnLayout {
            id: sheet
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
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
                        objectName: "txtJobName"
                        Layout.fillWidth: true
                        fullText: jobs.txtJobName
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        objectName: "txtChecklist"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: jobs.txtChecklist
                        font.pixelSize: Theme.body
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
                IconButton {
                    objectName: "btnCloseOptions"
                    glyph: "close"
                    text: "Close the options"
                    onClicked: jobs.CloseOptions()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                height: 1
                color: Theme.divider
            }
            Repeater {
                model: jobs.optionButtons
                delegate: ItemDelegate {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: option
                    required property int index
                    required property var model
                    readonly property bool usable: model.enabled
                    objectName: model.name
                    text: model.text
                    Layout.fillWidth: true
                    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
                    // Disabled buttons stay visible in their pale colour and do nothing.
                    hoverEnabled: option.usable
                    down: option.usable && pressed
                    Accessible.name: text + " " + jobs.txtJobName
                    Accessible.role: Accessible.Button
                    onClicked: if (option.usable) jobs.OnOptionClicked(index)
                    contentItem: RowLayout {
                        spacing: 24
                        MaterialIcon {
                            objectName: "Icon"
                            Layout.leftMargin: 8
                            icon: option.model.icon
                            color: Theme.shown(option.model.color)
                        }
                        Label {
                            objectName: "Text"
                            Layout.fillWidth: true
                            Accessible.ignored: true
                            text: option.text
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.subtitle
                            color: Theme.shown(option.model.color)
                        }
                    }
                }
            }
        }
    }

    // ---- the re-assign confirmation with notes ----
    Rectangle {
        anchors.fill: parent
        z: 20
        color: Theme.scrim
        visible: jobs.pnlReassign
        MouseArea { anchors.fill: parent }
    }
    Surface {
        objectName: "pnlReassign"
        z: 21
        visible: jobs.pnlReassign
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 440)
        height: confirm.implicitHeight + 32
        elevation: 12
        radius: 8
        ColumnLayout {
            id: confirm
            objectName: "pnlReassingConfirm"
            anchors.fill: parent
            anchors.margins: 16
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 12
            Label {
                text: "Re-assign job"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "txtReassign"
                Layout.fillWidth: true
                text: jobs.txtReassign
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.body + 1
                color: Theme.textSecondary
            }
            TextArea {
                id: notes
                objectName: "inpNotes"
                Layout.fillWidth: true
                Layout.minimumHeight: 96
                placeholderText: "Notes for the operator (optional)"
                wrapMode: TextEdit.Wrap
                font.pixelSize: Theme.body
                text: jobs.inpNotes
                onTextChanged: if (text !== jobs.inpNotes) jobs.inpNotes = text
                Accessible.name: "Notes"
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                KButton {
                    objectName: "btnReassignCancel"
                    contained: false
                    text: "Cancel"
                    onClicked: jobs.CloseReassign()
                }
                KButton {
                    objectName: "btnReassign"
                    text: "Re-assign"
                    onClicked: jobs.OnClickReassignConfirm()
                }
            }
        }
    }
}
