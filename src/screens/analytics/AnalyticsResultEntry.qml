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
    // Large text has no room for the columns side by side: the dates go under the job, and the
    // lines of a row follow each other by their own heights.
    readonly property bool stacked: Theme.textScale > 1.15
    readonly property real dateWidth: Math.round(96 * Theme.textScale)

    signal tapped(int row)

    objectName: "Result"
    width: ListView.view ? ListView.view.width : 360
    height: !stacked ? (pivot ? 60 : 64)
                     : pivot ? share.y + share.height + 10
                             : Math.max(updated.y + updated.height, answer.y + answer.implicitHeight) + 12
    color: tap.pressed && model.tappable ? Theme.surfacePressed : Theme.surface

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
        id: site
        objectName: "txtSite"
        visible: !entry.pivot
        x: 16
        y: 12
        width: entry.stacked ? (entry.table ? parent.width * 0.6 : parent.width - 32)
                             : entry.table ? parent.width * 0.42 : parent.width * 0.55
        text: entry.model.txtSite
        elide: Text.ElideRight
        font.pixelSize: Theme.body
        font.weight: Font.Medium
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        id: job
        objectName: "txtJob"
        visible: !entry.pivot
        x: 16
        y: entry.stacked ? site.y + site.height + 2 : 34
        width: site.width
        text: entry.model.txtJob
        elide: Text.ElideRight
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
    Text {
        id: start
        objectName: "txtExpectedStartDate"
        visible: !entry.pivot
        x: entry.stacked ? 16 : entry.table ? parent.width * 0.42 + 24 : parent.width - 16 - width
        y: entry.stacked ? job.y + job.height + 2 : 12
        width: entry.dateWidth
        horizontalAlignment: entry.table || entry.stacked ? Text.AlignLeft : Text.AlignRight
        text: entry.model.txtExpectedStartDate
        font.pixelSize: Theme.body - 1
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        objectName: "txtLastUpdatedDate"
        visible: !entry.pivot
        id: updated
        x: entry.stacked ? 16 : entry.table ? parent.width * 0.42 + 24 : parent.width - 16 - width
        y: entry.stacked ? start.y + start.height + 2 : 34
        width: entry.dateWidth
        horizontalAlignment: entry.table || entry.stacked ? Text.AlignLeft : Text.AlignRight
        text: entry.model.txtLastUpdatedDate
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
    Text {
        id: answer
        objectName: "txtAnswer"
        visible: entry.table || entry.pivot
        x: entry.pivot ? 16 : parent.width - 16 - width
        y: entry.pivot ? 10 : entry.stacked ? 12 : 0
        width: entry.pivot ? parent.width - 32 - count.width - 8
                           : entry.stacked ? parent.width * 0.4 - 40 : parent.width * 0.58 - 24 - 96 - 16
        height: entry.pivot || entry.stacked ? implicitHeight : parent.height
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
        y: entry.stacked ? answer.y + answer.height + 6 : 38
        width: parent.width - 32 - 96
        height: 10
        radius: 5
        color: Theme.bar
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
        id: count
        objectName: "txtCount"
        visible: entry.pivot
        x: parent.width - 16 - width
        y: 10
        width: entry.stacked ? entry.dateWidth : 88
        horizontalAlignment: Text.AlignRight
        text: entry.model.txtCount
        font.pixelSize: Theme.subtitle
        font.weight: Font.Medium
        color: Theme.textPrimary
        Accessible.ignored: true
    }
    Text {
        id: share
        objectName: "txtShare"
        visible: entry.pivot
        x: parent.width - 16 - width
        y: entry.stacked ? count.y + count.height + 2 : 34
        width: count.width
        horizontalAlignment: Text.AlignRight
        text: entry.model.txtShare
        font.pixelSize: Theme.body - 1
        color: Theme.textSecondary
        Accessible.ignored: true
    }
}
