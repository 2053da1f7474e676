import QtQuick
import QtQuick.Controls
import Kelvarolead

// A two-position switch made of a slider: position 0 shows leftText on leftColor, any other
// position rightText on rightColor (colours as RRGGBBAA texts).
Slider {
    id: uiSwitch
    objectName: "UiSwitch"
    property string leftText
    property string rightText
    property string leftColor: "8A8A8AFF"
    property string rightColor: "006BFFFF"
    property string shownText: leftText
    property color shownColor: UiHelper.colorOf(leftColor)

    from: 0
    to: 1
    stepSize: 1
    snapMode: Slider.SnapAlways
    implicitWidth: 120
    implicitHeight: Theme.touch
    Accessible.name: shownText

    function sliderChanged(value) {
        shownText = value === 0 ? leftText : rightText
        shownColor = UiHelper.colorOf(value === 0 ? leftColor : rightColor)
    }
    onValueChanged: sliderChanged(value)
    Component.onCompleted: sliderChanged(value)

    background: Rectangle {
        x: uiSwitch.leftPadding
        y: uiSwitch.topPadding + (uiSwitch.availableHeight - height) / 2
        width: uiSwitch.availableWidth
        height: 32
        radius: 16
        color: uiSwitch.shownColor
        Text {
            anchors.fill: parent
            anchors.leftMargin: uiSwitch.value === 0 ? 36 : 12
            anchors.rightMargin: uiSwitch.value === 0 ? 12 : 36
            text: uiSwitch.shownText
            color: Theme.textOnPrimary
            font.pixelSize: Theme.caption
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
    handle: Rectangle {
        x: uiSwitch.leftPadding + 4 + uiSwitch.visualPosition * (uiSwitch.availableWidth - width - 8)
        y: uiSwitch.topPadding + (uiSwitch.availableHeight - height) / 2
        width: 24
        height: 24
        radius: 12
        color: Theme.knob
    }
}
