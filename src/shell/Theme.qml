pragma Singleton
import QtQuick
import Kelvarolead

// The app's look: Material colours, the type scale and spacing, in device-independent pixels.
// Every colour the screens draw is a role here, in a light and a dark set; `dark` follows the
// device's choice (Appearance: light, dark or the system's).
QtObject {
    readonly property bool dark: Appearance.dark

    // The surfaces and the ink on them.
    readonly property color primary: dark ? "#263040" : "#2F3A4F"
    readonly property color primaryDark: dark ? "#1A212C" : "#232B3B"
    readonly property color accent: dark ? "#8AB4F8" : "#0066F5"
    readonly property color background: dark ? "#121212" : "#F3F5F8"
    readonly property color surface: dark ? "#1E1E1E" : "#FFFFFF"
    readonly property color surfacePressed: dark ? "#2C2F34" : "#EDF0F4"
    readonly property color surfaceSubtle: dark ? "#262626" : "#F7F7F7"
    readonly property color textPrimary: dark ? "#DEFFFFFF" : "#DE000000"
    readonly property color textSecondary: dark ? "#99FFFFFF" : "#8A000000"
    readonly property color textHint: dark ? "#80FFFFFF" : "#61000000"
    readonly property color textDark: dark ? "#DEFFFFFF" : "#323232"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color textOnPrimarySecondary: "#B3FFFFFF"
    readonly property color textOnAccent: dark ? "#0B1B33" : "#FFFFFF"
    readonly property color onPrimaryWash: "#26FFFFFF"
    readonly property color divider: dark ? "#1FFFFFFF" : "#1F000000"
    readonly property color error: dark ? "#CF6679" : "#B00020"
    readonly property color failed: dark ? "#F2B8B5" : "#B3261E"
    readonly property color scrim: dark ? "#99000000" : "#66000000"
    readonly property color shadow: "#000000"
    readonly property color statusScrim: "#33000000"
    readonly property color statusScrimClear: "#00000000"
    readonly property color ripple: dark ? "#FFFFFF" : "#000000"
    readonly property color hoverOverlay: dark ? "#0AFFFFFF" : "#08000000"
    readonly property color pressOverlay: dark ? "#14FFFFFF" : "#0F000000"
    readonly property color shade: dark ? "#1FFFFFFF" : "#14000000"
    readonly property color accentWash: dark ? "#298AB4F8" : "#14006BFF"
    readonly property color accentWashStrong: dark ? "#338AB4F8" : "#1A006BFF"
    readonly property color band: dark ? "#1F2A3A" : "#E8EEF7"
    readonly property color bar: dark ? "#2C333D" : "#E3E8EF"

    // Controls.
    readonly property color knob: dark ? "#E0E0E0" : "#FFFFFF"
    readonly property color switchTrackOn: dark ? "#808AB4F8" : "#80006BFF"
    readonly property color switchTrackOff: dark ? "#61FFFFFF" : "#61000000"
    readonly property color switchThumbOff: dark ? "#BDBDBD" : "#FAFAFA"
    readonly property color filterOrange: dark ? "#FFB74D" : "#FF9900"
    readonly property color textOnFilterOrange: dark ? "#1E1E1E" : "#FFFFFF"

    // The offline banner and the marks of job actions waiting to be sent.
    readonly property color bannerSurface: dark ? "#33270F" : "#FFF4E5"
    readonly property color bannerIcon: dark ? "#FFB74D" : "#8A5300"
    readonly property color bannerText: dark ? "#FFD699" : "#5C3700"
    readonly property color bannerPending: dark ? "#45331A" : "#FFEBD1"
    readonly property color bannerPendingPressed: dark ? "#574222" : "#FFE3BF"
    readonly property color bannerRule: dark ? "#5C4522" : "#F3D3A6"

    // Rows' marks: the progress badge, the review and closed icons, the report icon, stars.
    readonly property color badgeSurface: dark ? "#3D3212" : "#FFF3CD"
    readonly property color badgeBorder: dark ? "#C9A227" : "#FBC02D"
    readonly property color badgeText: dark ? "#FFE08A" : "#7A5B00"
    readonly property color reviewIcon: dark ? "#90CAF9" : "#1E88E5"
    readonly property color closedIcon: dark ? "#BDBDBD" : "#616161"
    readonly property color reportIcon: dark ? "#EF9A9A" : "#D32F2F"
    readonly property color starOn: dark ? "#FFD54F" : "#FBC02D"
    readonly property color pdfFrame: dark ? "#0E0E0E" : "#E4E7EC"
    readonly property color analyticsTint: dark ? "#C3A6F5" : "#7B3FE4"
    readonly property color stockTint: dark ? "#7FD6A6" : "#1E8E5A"

    // The colour texts the controllers hand over (RRGGBBAA, read as the service's screens name
    // them) are the light set; in the dark each shows as its lighter tint on the dark surface.
    readonly property var darkTints: ({
        "#ff9900": "#FFB74D",          // filter changed
        "#ffffff": "#1E1E1E",          // no priority stripe: the surface
        "#8a006bff": "#8AB4F8",        // chosen menu entry
        "#8a000000": "#99FFFFFF",      // plain entry, today's date, unknown answer
        "#323232": "#DEFFFFFF",        // enabled option, visited
        "#32323232": "#33FFFFFF",      // disabled option
        "#c8ff0000": "#FF8A80",        // delete
        "#32ff0000": "#33FF8A80",      // delete disabled
        "#3f9d2f": "#81C784",          // signed, completed, yes
        "#f93324": "#FF8A80",          // not started, no
        "#fbc02d": "#FFD54F",          // in progress
        "#0075ff": "#82B1FF",          // a date, a changed row
        "#ff0000": "#FF8A80",          // critical, never visited
        "#f9a51b": "#FFB74D",          // high alert
        "#70b6c1": "#80DEEA",          // medium alert
        "#5a5a5a": "#BDBDBD",          // low alert
        "#ed5565": "#F28B94",          // high job
        "#f7ac59": "#F9C48A",          // medium job
        "#c62828": "#EF9A9A",          // critical count
        "#43a047": "#81C784",          // low count
        "#404040": "#E0E0E0",          // chosen tab's mark
        "#212121": "#DEFFFFFF",        // calendar: a day
        "#d32f2f": "#EF9A9A",          // calendar: a weekend day
        "#bdbdbd": "#61FFFFFF",        // calendar: a neighbouring month's day
        "#ef9a9a": "#8C5A5A"           // calendar: a neighbouring month's weekend day
    })
    // A controller's colour as this theme shows it on a surface.
    function shown(colour) {
        if (!dark) return colour
        const tint = darkTints[String(colour).toLowerCase()]
        return tint === undefined ? colour : tint
    }

    // What is drawn on what (role names in single quotes, not to be taken for icon names): each text and icon colour pair the screens use, checked for contrast
    // in both sets ("text" 4.5:1, "large" and "icon" 3:1). `fixed` marks a light colour the service's
    // screens name exactly, kept although it is weaker than the threshold.
    readonly property var pairs: [
        { fg: 'textPrimary', bg: 'surface', kind: 'text' },
        { fg: 'textPrimary', bg: 'background', kind: 'text' },
        { fg: 'textSecondary', bg: 'surface', kind: 'text' },
        { fg: 'textSecondary', bg: 'background', kind: 'text' },
        { fg: 'textHint', bg: 'surface', kind: 'icon', fixed: "hints and disabled glyphs" },
        { fg: 'textDark', bg: 'surface', kind: 'text' },
        { fg: 'textOnPrimary', bg: 'primary', kind: 'text' },
        { fg: 'textOnPrimarySecondary', bg: 'primary', kind: 'text' },
        { fg: 'textOnPrimary', bg: 'primaryDark', kind: 'text' },
        { fg: 'textOnAccent', bg: 'accent', kind: 'text' },
        { fg: 'accent', bg: 'surface', kind: 'text' },
        { fg: 'accent', bg: 'background', kind: 'text' },
        { fg: 'error', bg: 'surface', kind: 'text' },
        { fg: 'failed', bg: 'surface', kind: 'text' },
        { fg: 'filterOrange', bg: 'primary', kind: 'icon' },
        { fg: 'textOnFilterOrange', bg: 'filterOrange', kind: 'text', fixed: "the filter's chosen date type, white on orange" },
        { fg: 'textDark', bg: 'surface', kind: 'text' },
        { fg: 'bannerText', bg: 'bannerSurface', kind: 'text' },
        { fg: 'bannerIcon', bg: 'bannerSurface', kind: 'icon' },
        { fg: 'bannerText', bg: 'bannerPending', kind: 'text' },
        { fg: 'badgeText', bg: 'badgeSurface', kind: 'text' },
        { fg: 'reviewIcon', bg: 'surface', kind: 'icon' },
        { fg: 'closedIcon', bg: 'surface', kind: 'icon' },
        { fg: 'reportIcon', bg: 'surface', kind: 'icon' },
        { fg: 'starOn', bg: 'surface', kind: 'icon', fixed: "the stars' yellow" },
        { fg: 'analyticsTint', bg: 'surface', kind: 'icon' },
        { fg: 'stockTint', bg: 'surface', kind: 'icon' },
        { fg: 'textPrimary', bg: 'surfacePressed', kind: 'text' },
        { fg: 'textPrimary', bg: 'surfaceSubtle', kind: 'text' },
        { fg: 'textPrimary', bg: 'band', kind: 'text' }
    ]
    // The controllers' colour texts on the surface, as shown(); same threshold rules.
    readonly property var shownPairs: [
        { fg: "#0075FF", kind: 'text', fixed: "a date's blue" },
        { fg: "#8A000000", kind: 'text' },
        { fg: "#323232", kind: 'text' },
        { fg: "#8A006BFF", kind: 'text', fixed: "the chosen menu entry" },
        { fg: "#C8FF0000", kind: 'text', fixed: "the delete option" },
        { fg: "#FF0000", kind: 'text', fixed: "\"Never Visited\"" },
        { fg: "#3F9D2F", kind: 'text', fixed: "the signed date" },
        { fg: "#F93324", kind: 'icon' },
        { fg: "#FBC02D", kind: 'icon', fixed: "the in-progress icon" },
        { fg: "#F9A51B", kind: 'icon', fixed: "the high alert's bar" },
        { fg: "#70B6C1", kind: 'icon', fixed: "the medium alert's bar" },
        { fg: "#5A5A5A", kind: 'icon' },
        { fg: "#ED5565", kind: 'icon' },
        { fg: "#F7AC59", kind: 'icon', fixed: "the medium job's stripe" },
        { fg: "#C62828", kind: 'icon' },
        { fg: "#43A047", kind: 'icon' }
    ]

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
