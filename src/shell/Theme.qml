pragma Singleton
import QtQuick
import Kelvarolead

// The app's look: Material colours, the type scale and spacing, in device-independent pixels.
QtObject {
    readonly property color primary: "#2F3A4F"
    readonly property color primaryDark: "#232B3B"
    readonly property color accent: "#006BFF"
    readonly property color background: "#F3F5F8"
    readonly property color surface: "#FFFFFF"
    readonly property color textPrimary: "#DE000000"
    readonly property color textSecondary: "#8A000000"
    readonly property color textHint: "#61000000"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color textOnPrimarySecondary: "#B3FFFFFF"
    readonly property color divider: "#1F000000"
    readonly property color error: "#B00020"
    readonly property color scrim: "#66000000"

    // Type sizes follow the system's text size (1.0 to 2.0); icons, spacing and touch sizes do not.
    readonly property real textScale: TextScale.factor
    function scaled(px) { return Math.round(px * textScale) }
    readonly property int display: scaled(28)
    readonly property int headline: scaled(24)
    readonly property int title: scaled(20)
    readonly property int subtitle: scaled(16)
    readonly property int body: scaled(14)
    readonly property int caption: scaled(12)
    readonly property int overline: scaled(11)
    readonly property int toastPoints: scaled(12)

    readonly property int iconSmall: 22
    readonly property int icon: 24
    readonly property int iconMedium: 30
    readonly property int iconLarge: 32

    readonly property int unit: 8
    readonly property int touch: 48
    readonly property int radius: 8
    readonly property int maxContentWidth: 480
}
