import QtQuick
import Kelvarolead

// Flips the shown/hidden state of its object: `visible` of an item, or any flag named in
// `propertyName` (a panel flag of a screen's controller).
QtObject {
    property QtObject objectToToggle
    property string propertyName: "visible"

    function toggleActiveState() {
        if (objectToToggle)
            objectToToggle[propertyName] = !objectToToggle[propertyName]
    }
}
