import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvarolead

// The bootstrap screen: the window that holds the persistent parts (navigation panel, side menu,
// dialogs, toast, the global canvas with the spinner) over the container of the open screens.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 390
    height: 780
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Kelvarolead"
    color: Theme.background

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.foreground: Theme.textPrimary
    font.pixelSize: Theme.body

    header: NavigationPanel {
        visible: ManagerForm.navShown
    }

    Item {
        id: sceneHost
        objectName: "sceneHost"
        anchors.fill: parent
    }

    NavDrawer {}
    KitDialog {}
    DatePickerDialog {}

    GlobalCanvas {}
    Toast {}
}
