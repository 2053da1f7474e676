.pragma library

// A colour text of the controllers, RRGGBBAA (alpha last), as a QML colour (#AARRGGBB).
function color(text) {
    if (!text || text.length !== 8) return "transparent"
    return "#" + text.substring(6, 8) + text.substring(0, 6)
}
