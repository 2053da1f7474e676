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

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.foreground: Theme.textPrimary
    font.pixelSize: Theme.body

    // Parts made (and their files read) only when first needed, by address: the first screens
    // go without them. The navigation panel shows on the main screens.
    header: Loader {
        active: ManagerForm.navShown || item !== null
        visible: ManagerForm.navShown && !LockForm.locked
        source: "NavigationPanel.qml"
    }

    Item {
        id: sceneHost
        objectName: "sceneHost"
        // Behind the lock the screens are out of the window: nothing of them is drawn, and their
        // lists make no rows (an invisible list would still make them).
        parent: LockForm.locked ? null : window.contentItem
        width: window.contentItem.width
        height: window.contentItem.height
        visible: !LockForm.locked
    }

    // The side menu once it can be used; the dialogs when first asked for.
    Loader {
        active: ManagerForm.navEnabled || item !== null
        source: "NavDrawer.qml"
    }
    Loader {
        active: Kit.dialogShown || item !== null
        source: "KitDialog.qml"
    }
    Loader {
        active: Kit.datePickerShown || item !== null
        source: "DatePickerDialog.qml"
    }

    GlobalCanvas {}
    Toast {}
    // Made once the app first locks: a start with the lock on makes it with the window, before the
    // first frame, so nothing else is drawn first; a start without it never reads its controls.
    Loader {
        anchors.fill: parent
        z: 1000
        active: LockForm.locked || item !== null
        source: "LockScreen.qml"
    }
}
