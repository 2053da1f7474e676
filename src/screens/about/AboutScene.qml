import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvarolead

// The about screen: the app's maker, versions, service and store identifier, and the details of
// the last communication error.
Item {
    id: scene
    anchors.fill: parent
    property QtObject form: about

    AboutForm {
        id: about
        errorDetailsForm: details
    }
    ErrorDetailsForm {
        id: details
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // The screen's own bar: the main one is hidden while it is open.
    Surface {
        id: bar
        objectName: "pnlAboutBar"
        width: parent.width
        height: 56
        radius: 0
        elevation: 2
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 8
            IconButton {
                objectName: "btnCancel"
                glyph: details.pnlErrorDetails ? "arrow_back" : "close"
                text: details.pnlErrorDetails ? "Back to about" : "Close about"
                color: Theme.textPrimary
                onClicked: details.pnlErrorDetails ? details.CancelClick() : about.CancelClick()
            }
            Label {
                Layout.fillWidth: true
                text: details.pnlErrorDetails ? "Last error" : "About"
                font.pixelSize: Theme.title
                font.weight: Font.Medium
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
    }

    Flickable {
        objectName: "pnlAbout"
        visible: about.pnlAbout
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: aboutColumn.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: aboutColumn
            x: (parent.width - width) / 2
            y: 24
            width: Math.min(scene.width - 32, Theme.maxContentWidth)
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 88
                height: 88
                radius: 44
                color: Theme.primary
                MaterialIcon { anchors.centerIn: parent; icon: "assignment_turned_in"; size: 44; color: Theme.textOnPrimary }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Kelvarolead"
                font.pixelSize: Theme.headline
                color: Theme.textPrimary
            }
            Surface {
                Layout.fillWidth: true
                implicitHeight: facts.implicitHeight + 16
                ColumnLayout {
                    id: facts
                    anchors.fill: parent
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 0
                    Repeater {
                        model: [
                            ["txtCompany", "business", about.txtCompany],
                            ["txtVersion", "new_releases", about.txtVersion],
                            ["txtEngineVersion", "memory", about.txtEngineVersion],
                            ["txtServer", "dns", about.txtServer],
                            ["txtBundleId", "fingerprint", about.txtBundleId]
                        ]
                        RowLayout {
                            id: line
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Layout.preferredHeight: Theme.touch
                            spacing: 24
                            MaterialIcon { icon: line.modelData[1]; size: 20 }
                            Label {
                                objectName: line.modelData[0]
                                Layout.fillWidth: true
                                text: line.modelData[2]
                                font.pixelSize: Theme.body
                                color: Theme.textPrimary
                                elide: Text.ElideMiddle
                            }
                        }
                    }
                }
            }
            KButton {
                objectName: "btnViewLastError"
                Layout.alignment: Qt.AlignHCenter
                text: "View last error"
                onClicked: about.ViewLastErrorDetailsClick()
            }
        }
    }

    Flickable {
        objectName: "pnlErrorDetails"
        visible: details.pnlErrorDetails
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: detailColumn.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: detailColumn
            x: (parent.width - width) / 2
            y: 24
            width: Math.min(scene.width - 32, Theme.maxContentWidth)
            spacing: 12
            Label {
                text: "Description"
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
            }
            Label {
                objectName: "txtDescription"
                Layout.fillWidth: true
                text: details.txtDescription
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.subtitle
                color: Theme.textPrimary
            }
            Label {
                visible: details.txtDescription.length === 0 && details.txtFullDescription.length === 0
                text: "No communication error has been recorded."
                font.pixelSize: Theme.body
                color: Theme.textSecondary
            }
            Label {
                text: "Full description"
                font.pixelSize: Theme.caption
                color: Theme.textSecondary
                visible: details.txtFullDescription.length > 0
            }
            Surface {
                Layout.fillWidth: true
                visible: details.txtFullDescription.length > 0
                implicitHeight: full.implicitHeight + 24
                color: Theme.surfaceSubtle
                TextEdit {
                    id: full
                    objectName: "txtFullDescription"
                    anchors.fill: parent
                    anchors.margins: 12
                    text: details.txtFullDescription
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: Theme.caption
                    color: Theme.textPrimary
                }
            }
        }
    }
}
