import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelvarolead

// This file's ids are used inside its Component blocks and delegates, which Qt 6.4's qmllint takes
// for unqualified names unless the components are bound, and 6.4's views cannot use bound ones.
// qmllint disable unqualified

// The analytics screen: its own bar (menu, title, filter, close), the three modes as tabs, the
// breadcrumb of the drill-down, and the deepest panel reached: checklists, sections, subsections,
// questions, answer choices or results.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: analytics

    AnalyticsForm { id: analytics }

    Rectangle { anchors.fill: parent; color: Theme.background }

    ToolBar {
        id: bar
        objectName: "pnlAnalyticsBar"
        width: parent.width
        implicitHeight: 56
        z: 3
        Material.elevation: 0
        Material.foreground: Theme.textOnPrimary
        background: Rectangle { color: Theme.primary }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnBack"
                glyph: "arrow_back"
                color: Theme.textOnPrimary
                text: "Back"
                onClicked: analytics.OnBackButton()
            }
            Label {
                objectName: "txtMainTitle"
                Layout.fillWidth: true
                text: "ANALYTICS"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            IconButton {
                objectName: "btnFilter"
                visible: analytics.btnFilter
                glyph: "filter_list"
                color: analytics.filterColor
                text: "Filter"
                Accessible.name: Qt.colorEqual(analytics.filterColor, Theme.textOnPrimary) ? "Filter" : "Filter, applied"
                onClicked: analytics.OnFilter()
                Rectangle {
                    visible: !Qt.colorEqual(analytics.filterColor, Theme.textOnPrimary)
                    width: 8
                    height: 8
                    radius: 4
                    color: analytics.filterColor
                    x: parent.width - 14
                    y: 10
                }
            }
            IconButton {
                objectName: "btnShare"
                visible: analytics.pnlResults && !analytics.busy
                glyph: "share"
                color: Theme.textOnPrimary
                text: "Share the results as CSV"
                onClicked: analytics.OnClickShare()
            }
            IconButton {
                objectName: "btnCloseAnalytics"
                glyph: "close"
                color: Theme.textOnPrimary
                text: "Close analytics"
                onClicked: analytics.OnClickCloseAnalytics()
            }
        }
    }

    // The three modes.
    Rectangle {
        id: modes
        objectName: "pnlNavMenu"
        anchors.top: bar.bottom
        width: parent.width
        height: 48
        color: Theme.surface
        z: 2
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
        Row {
            anchors.fill: parent
            Repeater {
                model: analytics.pnlNavMenu
                delegate: AbstractButton {
                    Accessible.onPressAction: if (enabled) clicked()
                    id: tab
                    required property int index
                    required property var model
                    objectName: model.name
                    width: modes.width / 3
                    height: modes.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: model.text
                    Accessible.selected: index === analytics.analyticsType
                    onClicked: analytics.OnClickMode(index)
                    background: StateLayer { pressed: tab.pressed; hovered: tab.hovered; tint: Theme.accent }
                    contentItem: Item {
                      Row {
                        spacing: 6
                        anchors.centerIn: parent
                        MaterialIcon {
                            objectName: "Icon"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: tab.model.icon
                            size: 20
                            color: Theme.shown(tab.model.iconColor)
                        }
                        Label {
                            objectName: "Text"
                            anchors.verticalCenter: parent.verticalCenter
                            text: tab.model.text
                            font.pixelSize: Theme.body
                            font.weight: Font.Medium
                            color: Theme.shown(tab.model.iconColor)
                        }
                      }
                    }
                    Rectangle {
                        visible: tab.index === analytics.analyticsType
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 24
                        height: 3
                        radius: 1.5
                        color: Theme.accent
                    }
                }
            }
        }
    }

    // Where the drill-down stands.
    Rectangle {
        id: crumbs
        objectName: "pnlBreadCrumb"
        visible: analytics.pnlBreadCrumb
        anchors.top: modes.bottom
        width: parent.width
        height: visible ? crumbColumn.implicitHeight + 16 : 0
        color: Theme.band
        Column {
            id: crumbColumn
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 2
            Repeater {
                model: [
                    ["txtBreadcrumbChecklist", analytics.txtBreadcrumbChecklist, "fact_check"],
                    ["txtBreadcrumbSection", analytics.txtBreadcrumbSection, "folder"],
                    ["txtBreadcrumbSubsection", analytics.txtBreadcrumbSubsection, "subdirectory_arrow_right"],
                    ["txtBreadcrumbQuestion", analytics.txtBreadcrumbQuestion, "help_outline"]
                ]
                delegate: Row {
                    id: crumb
                    required property var modelData
                    required property int index
                    visible: crumb.modelData[1] !== ":"
                    spacing: 6
                    leftPadding: crumb.index * 10
                    MaterialIcon { icon: crumb.modelData[2]; size: 16; color: Theme.textSecondary }
                    Label {
                        objectName: crumb.modelData[0]
                        width: crumbColumn.width - 22 - crumb.index * 10
                        text: crumb.modelData[1].replace(/^: /, "")
                        elide: Text.ElideRight
                        font.pixelSize: Theme.caption + 1
                        font.weight: crumb.index === 3 ? Font.Medium : Font.Normal
                        color: crumb.index === 3 ? Theme.textPrimary : Theme.textSecondary
                    }
                }
            }
        }
    }

    // A row of a drill-down list: a title, an optional second line and number, a chevron.
    Component {
        id: drillRow
        Rectangle {
            id: row
            required property int index
            required property var model
            objectName: model.name
            width: ListView.view ? ListView.view.width : 360
            height: Math.max(56, lines.implicitHeight + 24)
            color: tap.pressed ? Theme.surfacePressed : Theme.surface
            TapHandler { id: tap; onTapped: row.ListView.view.tapped(row.index) }
            Accessible.role: Accessible.Button
            Accessible.name: model.text
            Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 16; height: 1; color: Theme.divider }
            Label {
                id: number
                objectName: "txtNo"
                visible: row.model.no.length > 0 && row.model.stars === 0 && row.model.icon.length === 0
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? 40 : 0
                text: row.model.no
                font.pixelSize: Theme.body
                color: Theme.accent
                font.weight: Font.Medium
            }
            MaterialIcon {
                id: icon
                objectName: "Icon"
                visible: row.model.icon.length > 0
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                icon: row.model.icon
                size: 24
                color: Theme.shown(row.model.iconColor)
            }
            Row {
                id: stars
                visible: row.model.stars > 0
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: 5
                    MaterialIcon {
                        required property int index
                        objectName: "Icon" + (index + 1)
                        icon: index < row.model.stars ? "star" : "star_border"
                        size: 20
                        color: index < row.model.stars ? Theme.starOn : Theme.textHint
                    }
                }
            }
            Column {
                id: lines
                anchors.verticalCenter: parent.verticalCenter
                x: stars.visible ? 16 + stars.width + 12 : icon.visible ? 56 : 16 + number.width
                width: parent.width - x - 40
                spacing: 2
                Label {
                    objectName: "txtName"
                    width: parent.width
                    text: row.model.text
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Theme.subtitle
                    color: Theme.textPrimary
                }
                Label {
                    objectName: "txtDescription"
                    visible: text.length > 0
                    width: parent.width
                    text: row.model.detail
                    elide: Text.ElideRight
                    font.pixelSize: Theme.body
                    color: Theme.textSecondary
                }
            }
            MaterialIcon {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron_right"
                size: 20
                color: Theme.textHint
            }
        }
    }

    Item {
        id: content
        anchors.top: crumbs.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 840)
        anchors.horizontalCenter: parent.horizontalCenter

        readonly property string deepest: analytics.pnlResults ? "results"
            : analytics.pnlQuestionOption ? "options"
            : analytics.pnlQuestions ? "questions"
            : analytics.pnlSubsections ? "subsections"
            : analytics.pnlSections ? "sections" : "checklists"

        RecyclingList {
            objectName: "pnlChecklistList"
            signal tapped(int row)
            anchors.fill: parent
            visible: content.deepest === "checklists"
            model: analytics.pnlChecklistList
            emptyShown: analytics.pnlChecklistList.count === 0 && !analytics.busy
            emptyIcon: "fact_check"
            emptyText: "No checklists"
            delegate: drillRow
            onTapped: (row) => analytics.OnChecklistClick(row)
        }
        RecyclingList {
            objectName: "pnlSectionsList"
            signal tapped(int row)
            anchors.fill: parent
            visible: content.deepest === "sections"
            model: analytics.pnlSectionsList
            emptyShown: analytics.pnlSectionsList.count === 0 && !analytics.busy
            emptyIcon: "folder_off"
            emptyText: "No sections"
            delegate: drillRow
            onTapped: (row) => analytics.OnSectionClick(row)
        }
        RecyclingList {
            objectName: "pnlSubsectionsList"
            signal tapped(int row)
            anchors.fill: parent
            visible: content.deepest === "subsections"
            model: analytics.pnlSubsectionsList
            emptyShown: false
            delegate: drillRow
            onTapped: (row) => analytics.OnSubsectionClick(row)
        }
        RecyclingList {
            objectName: "pnlQuestionsList"
            signal tapped(int row)
            anchors.fill: parent
            visible: content.deepest === "questions"
            model: analytics.pnlQuestionsList
            emptyName: "pnlNoQuestions"
            emptyShown: analytics.pnlNoQuestions
            emptyIcon: "help_outline"
            emptyText: "No questions for this mode"
            emptyDetail: analytics.analyticsType === 2 ? "A pivot counts yes/no, RAG, option and rating answers." : ""
            delegate: drillRow
            onTapped: (row) => analytics.OnQuestionClick(row)
        }

        // The answer choices of the filtered mode: a list, or an input with its search button.
        ColumnLayout {
            objectName: "pnlQuestionOption"
            anchors.fill: parent
            visible: content.deepest === "options"
            spacing: 0
            RecyclingList {
                objectName: "pnlQuestionOptionList"
                signal tapped(int row)
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !analytics.pnlText && !analytics.pnlNumber && !analytics.pnlDate
                model: analytics.pnlQuestionOptionList
                emptyShown: false
                delegate: drillRow
                onTapped: (row) => analytics.OnOptionClick(row)
            }
            Surface {
                visible: analytics.pnlText || analytics.pnlNumber || analytics.pnlDate
                Layout.fillWidth: true
                Layout.margins: 16
                implicitHeight: inputs.implicitHeight + 32
                radius: 8
                elevation: 1
                ColumnLayout {
                    id: inputs
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    Label {
                        text: analytics.pnlDate ? "Answered between" : analytics.pnlNumber ? "Answer is" : "Answer contains"
                        font.pixelSize: Theme.subtitle
                        color: Theme.textPrimary
                    }
                    KTextField {
                        objectName: "txtChar"
                        visible: analytics.pnlText
                        Layout.fillWidth: true
                        text: analytics.txtChar
                        onTextChanged: if (text !== analytics.txtChar) analytics.txtChar = text
                        onAccepted: analytics.AnswerSelected()
                    }
                    RowLayout {
                        objectName: "pnlNumber"
                        visible: analytics.pnlNumber
                        Layout.fillWidth: true
                        spacing: 12
                        ComboBox {
                            objectName: "ddlNumberRange"
                            model: ["Equals", "Less than", "Greater than"]
                            currentIndex: analytics.ddlNumberRange
                            Accessible.name: "Comparison"
                            onActivated: (i) => analytics.ddlNumberRange = i
                        }
                        KTextField {
                            objectName: "txtNumber"
                            Layout.fillWidth: true
                            spokenName: "Number"
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            text: analytics.txtNumber
                            onTextChanged: if (text !== analytics.txtNumber) analytics.txtNumber = text
                            onAccepted: analytics.AnswerSelected()
                        }
                    }
                    RowLayout {
                        objectName: "pnlDate"
                        visible: analytics.pnlDate
                        spacing: 12
                        KButton {
                            objectName: "txtStartDate"
                            contained: false
                            text: analytics.txtStartDate
                            onClicked: analytics.onStartDateClick()
                        }
                        Label { text: "to"; color: Theme.textSecondary }
                        KButton {
                            objectName: "txtEndDate"
                            contained: false
                            text: analytics.txtEndDate
                            onClicked: analytics.onEndDateClick()
                        }
                    }
                    KButton {
                        objectName: "btnSearch"
                        Layout.alignment: Qt.AlignRight
                        text: "Search"
                        onClicked: analytics.OnClickSearch()
                    }
                }
            }
        }

        // The results under the mode's column headers.
        Item {
            objectName: "pnlResults"
            anchors.fill: parent
            visible: content.deepest === "results"
            Rectangle {
                id: headers
                objectName: "pnlHeaders"
                // With large text the middle column goes under the left one, as in the rows.
                readonly property bool stacked: Theme.textScale > 1.15
                width: parent.width
                height: stacked ? headerMiddle.y + headerMiddle.height + 8 : 44
                color: Theme.surface
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
                // The columns of the rows below: site and job, the dates (a table's middle), the
                // answer or count on the right.
                Label {
                    id: headerLeft
                    objectName: "txtHeaderLeft"
                    x: 16
                    width: Math.min(implicitWidth, parent.width - 40 - headerRight.width)
                    elide: Text.ElideRight
                    y: headers.stacked ? 8 : (parent.height - height) / 2
                    text: analytics.txtHeaderLeft
                    font: headerFont.font
                    color: Theme.textSecondary
                }
                Label {
                    id: headerMiddle
                    objectName: "txtHeaderMiddle"
                    x: headers.stacked ? 16 : parent.width * 0.42 + 24
                    width: headers.stacked ? parent.width - 32 : 100
                    wrapMode: Text.WordWrap
                    lineHeight: 0.9
                    y: headers.stacked ? headerLeft.y + headerLeft.height + 2 : (parent.height - height) / 2
                    text: analytics.txtHeaderMiddle
                    font: headerFont.font
                    color: Theme.textSecondary
                }
                Label {
                    id: headerRight
                    objectName: "txtHeaderRight"
                    x: parent.width - 16 - width
                    y: headers.stacked ? 8 : (parent.height - height) / 2
                    text: analytics.txtHeaderRight
                    font: headerFont.font
                    color: Theme.textSecondary
                }
                Text {
                    id: headerFont
                    visible: false
                    font.pixelSize: Theme.caption
                    font.weight: Font.Medium
                    font.letterSpacing: 0.6
                    font.capitalization: Font.AllUppercase
                }
            }
            RecyclingList {
                id: results
                objectName: "pnlResultsList"
                anchors.top: headers.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: analytics.pnlResultsList
                cacheBuffer: 400
                emptyName: "pnlNoResults"
                emptyShown: analytics.pnlNoResults
                emptyIcon: "query_stats"
                emptyText: "No results"
                emptyDetail: "No job of the filter gave this answer."
                delegate: AnalyticsResultEntry {
                    onTapped: (row) => analytics.OnResultClick(row)
                }
            }
        }
    }
}
