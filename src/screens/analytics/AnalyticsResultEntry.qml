import QtQuick
import Kelvarolead

// One result row. Table and filtered rows are jobs: site and job reference, the start and
// last-update dates and, in a table, the answer; a tap opens the job. Pivot rows are answers: the
// label, a bar filled to the answer's share of the jobs, the job count and per cent.
// Plain items only: the list may hold 100,000 rows and redraws its rows on every scroll frame.
Rectangle {
    id: entry
    required property int index
    required property var model
    readonly property bool pivot: ListView.view && ListView.view.model.mode === 2
    readonly property bool table: ListView.view && ListView.view.model.mode === 0

    signal tapped(int row)

    objectName: "Result"
    width: ListView.view ? ListView.view.width : 360
    height: pivot ? 60 : 64
    color: tap.pressed && model.tappable ? "#EDF0F4" : Theme.surface

    TapHandler {
        id: tap
        enabled: entry.model.tappable
        onTapped: entry.tapped(entry.index)
    }
    // One sentence for the row; only a row that opens a job is a button.
    Accessible.role: model.tappable ? Accessible.Button : Accessible.ListItem
    Accessible.name: (pivot ? [model.txtAnswer, model.txtCount + " jobs", model.txtShare]
                            : [model.txtJob, model.txtSite, model.txtExpectedStartDate, model.txtLastUpdatedDate,
                               table ? model.txtAnswer : ""]).filter(Boolean).join(", ")
    Accessible.onPressAction: if (model.tappable) entry.tapped(entry.index)

    Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 16; height: 1; color: Theme.divider }

    // ---- a job ----
    Text {
        objectName: "txtSite"
        visible: !entry.pivot
        x: 16
        y: 12
        width: entry.table ? parent.width * 0.42 : parent.width * 0.55
        text: entry.model.txtSite
        elide: Text.ElideRight
        font.pixelSize: Theme.body
        font.weight: Font.Medium
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtJob"
        visible: !entry.pivot
        x: 16
        y: 34
        width: entry.table ? parent.width * 0.42 : parent.width * 0.55
        text: entry.model.txtJob
        elide: Text.ElideRight
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtExpectedStartDate"
        visible: !entry.pivot
        x: entry.table ? parent.width * 0.42 + 24 : parent.width - 16 - width
        y: 12
        width: 96
        horizontalAlignment: entry.table ? Text.AlignLeft : Text.AlignRight
        text: entry.model.txtExpectedStartDate
        font.pixelSize: Theme.body - 1
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtLastUpdatedDate"
        visible: !entry.pivot
        x: entry.table ? parent.width * 0.42 + 24 : parent.width - 16 - width
        y: 34
        width: 96
        horizontalAlignment: entry.table ? Text.AlignLeft : Text.AlignRight
        text: entry.model.txtLastUpdatedDate
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtAnswer"
        visible: entry.table || entry.pivot
        x: entry.pivot ? 16 : parent.width - 16 - width
        y: entry.pivot ? 10 : 0
        width: entry.pivot ? parent.width - 32 - 96 : parent.width * 0.58 - 24 - 96 - 16
        height: entry.pivot ? implicitHeight : parent.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: entry.pivot ? Text.AlignLeft : Text.AlignRight
        text: entry.model.txtAnswer
        elide: Text.ElideRight
        maximumLineCount: entry.pivot ? 1 : 2
        wrapMode: Text.Wrap
        font.pixelSize: entry.pivot ? Theme.subtitle : Theme.body
        font.weight: Font.Medium
        color: Theme.textPrimary
        Accessible.ignored: true
    }

    // ---- an answer with its count ----
    Rectangle {
        id: track
        objectName: "imgProgressTrack"
        visible: entry.pivot
        x: 16
        y: 38
        width: parent.width - 32 - 96
        height: 10
        radius: 5
        color: "#E3E8EF"
        Rectangle {
            objectName: "imgProgress"
            readonly property real fillAmount: entry.model.imgProgress
            width: parent.width * fillAmount
            height: parent.height
            radius: 5
            visible: fillAmount > 0
            color: Theme.accent
        }
    }
    Text {
        objectName: "txtCount"
        visible: entry.pivot
        x: parent.width - 16 - width
        y: 10
        width: 88
        horizontalAlignment: Text.AlignRight
        text: entry.model.txtCount
        font.pixelSize: Theme.subtitle
        font.weight: Font.Medium
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtShare"
        visible: entry.pivot
        x: parent.width - 16 - width
        y: 34
        width: 88
        horizontalAlignment: Text.AlignRight
        text: entry.model.txtShare
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
}
