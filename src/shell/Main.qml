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

    // Made when first shown: the start menu and registration, the first screens, go without it.
    header: Loader {
        active: ManagerForm.navShown || item !== null
        visible: ManagerForm.navShown
        sourceComponent: NavigationPanel {}
    }

    Item {
        id: sceneHost
        objectName: "sceneHost"
        anchors.fill: parent
    }

    // Made once the side menu can be used: the first screens have it disabled.
    Loader {
        active: ManagerForm.navEnabled || item !== null
        sourceComponent: NavDrawer {}
    }
    // The dialogs are made when first asked for, not at start-up.
    Loader {
        active: Kit.dialogShown || item !== null
        sourceComponent: KitDialog {}
    }
    Loader {
        active: Kit.datePickerShown || item !== null
        sourceComponent: DatePickerDialog {}
    }

    GlobalCanvas {}
    Toast {}
}
