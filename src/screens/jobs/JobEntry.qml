import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kelvarolead
import "JobsAreaColour.js" as Rgba

// One job of the jobs list: the date header above the first job of a start day, then a card with
// the priority stripe, reference, site, first checklist, status and its icon, the start text and
// the first operator. A tap opens the job's checklists; "more" opens its options.
Item {
    id: entry
    required property int index
    required property var model

    signal tapped(int row)
    signal more(int row)

    objectName: model.name
    implicitHeight: column.implicitHeight
    width: ListView.view ? ListView.view.width : implicitWidth

    Column {
        id: column
        width: parent.width

        Item {
            objectName: "pnlDateGroup"
            visible: entry.model.pnlDateGroup
            width: parent.width
            height: visible ? 40 : 0
            Label {
                objectName: "Text"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                text: entry.model.txtDateGroup
                font.pixelSize: Theme.caption + 1
                font.weight: Font.Medium
                font.letterSpacing: 0.8
                font.capitalization: Font.AllUppercase
                color: Theme.textSecondary
                Accessible.role: Accessible.Heading
            }
        }

        Item {
            width: parent.width
            height: card.height + 8

            Surface {
                id: card
                x: 12
                y: 4
                width: parent.width - 24
                height: Math.max(88, body.implicitHeight + 24)
                elevation: 1

                // The row tap: the job's checklists.
                AbstractButton {
                    id: pnlBtn
                    objectName: "pnlBtn"
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: "Open the checklists of " + entry.model.txtRef
                    onClicked: entry.tapped(entry.index)
                    background: Ripple {
                        clip: true
                        clipRadius: Theme.radius
                        pressed: pnlBtn.pressed
                        anchor: pnlBtn
                        active: pnlBtn.down || pnlBtn.hovered
                        color: pnlBtn.Material.rippleColor
                    }
                }

                Rectangle {
                    objectName: "imgPriority"
                    width: 5
                    height: parent.height
                    radius: 2
                    color: Rgba.color(entry.model.imgPriority)
                    Accessible.ignored: true
                }

                RowLayout {
                    id: body
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 16
                    anchors.rightMargin: 0
                    spacing: 12

                    // The status icon, with the percentage badge of work in progress.
                    Item {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 2
                        implicitWidth: 40
                        implicitHeight: 40
                        MaterialIcon {
                            objectName: "Icon"
                            anchors.centerIn: parent
                            visible: entry.model.Icon
                            icon: entry.model.iconName
                            size: 32
                            color: Rgba.color(entry.model.iconColor)
                        }
                        MaterialIcon {
                            objectName: "IconReview"
                            anchors.centerIn: parent
                            visible: entry.model.IconReview
                            icon: "rate_review"
                            size: 30
                            color: "#1E88E5"
                        }
                        MaterialIcon {
                            objectName: "IconJobClosed"
                            anchors.centerIn: parent
                            visible: entry.model.IconJobClosed
                            icon: "lock"
                            size: 30
                            color: "#616161"
                        }
                        Rectangle {
                            objectName: "icoPerc"
                            visible: entry.model.icoPerc
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.top: parent.bottom
                            anchors.topMargin: 2
                            width: Math.max(34, perc.implicitWidth + 10)
                            height: 18
                            radius: 9
                            color: "#FFF3CD"
                            border.color: "#FBC02D"
                            Label {
                                id: perc
                                objectName: "txtPerc"
                                anchors.centerIn: parent
                                text: entry.model.txtPerc
                                font.pixelSize: 11
                                font.weight: Font.Medium
                                color: "#7A5B00"
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Label {
                                objectName: "txtRef"
                                Layout.fillWidth: true
                                text: entry.model.txtRef
                                font.pixelSize: Theme.subtitle
                                font.weight: Font.Medium
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "txtAdHoc"
                                visible: text.length > 0
                                text: entry.model.txtAdHoc
                                font.pixelSize: Theme.subtitle
                                font.weight: Font.Bold
                                color: Theme.accent
                                Accessible.name: "Ad hoc job"
                            }
                            Label {
                                objectName: "txtJobStatus"
                                visible: text.length > 0
                                text: entry.model.txtJobStatus
                                font.pixelSize: Theme.caption
                                font.weight: Font.Medium
                                color: Theme.textSecondary
                                leftPadding: 8
                                rightPadding: 8
                                topPadding: 2
                                bottomPadding: 2
                                background: Rectangle { radius: 10; color: "#0F000000" }
                            }
                        }
                        Label {
                            objectName: "txtSiteName"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: entry.model.txtSiteName
                            font.pixelSize: Theme.body
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "txtChecklist"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: entry.model.txtChecklist
                            font.pixelSize: Theme.body
                            color: Theme.textSecondary
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "txtExpectedCompletionDate"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: entry.model.txtExpectedCompletionDate
                            font.pixelSize: Theme.caption
                            color: Theme.textSecondary
                            lineHeight: 1.15
                            elide: Text.ElideRight
                            maximumLineCount: 2
                        }
                        Label {
                            objectName: "txtOperator"
                            visible: text.length > 0
                            text: entry.model.txtOperator
                        }
                    }

                    IconButton {
                        objectName: "btnMore"
                        Layout.alignment: Qt.AlignTop
                        glyph: "more_vert"
                        text: "Options of " + entry.model.txtRef
                        onClicked: entry.more(entry.index)
                    }
                }
            }
        }
    }
}
