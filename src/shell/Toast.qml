import QtQuick
import QtQuick.Controls
import Kelvarolead

// The widget kit's toast: shown for two seconds, then it fades. The kit learns its opacity, which
// decides whether it still counts as showing.
Rectangle {
    id: toast
    objectName: "pnlToast"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 64
    width: Math.min(label.implicitWidth + 48, parent.width - 48)
    height: label.implicitHeight + 24
    radius: height / 2
    color: Kit.toastPanelColor
    opacity: 0
    // Behind the lock a toast is neither drawn nor read.
    visible: opacity > 0 && !LockForm.locked
    z: 1000

    Label {
        id: label
        objectName: "txtToast"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.parent.width - 96)
        text: Kit.toastText
        color: Kit.toastTextColor
        font.pointSize: Theme.toastPoints
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.AlertMessage
    }

    SequentialAnimation {
        id: life
        PropertyAction { target: toast; property: "opacity"; value: 1 }
        PauseAnimation { duration: Kit.toastMilliseconds }
        NumberAnimation { target: toast; property: "opacity"; to: 0; duration: 400; easing.type: Easing.InQuad }
    }
    Connections {
        target: Kit
        function onToastShown() { life.restart() }
    }
    onOpacityChanged: Kit.toastOpacity = opacity
}
