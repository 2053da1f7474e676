#pragma once

#include <QColor>
#include <QString>

namespace kelvaro {

struct UiHelper {
    // A colour text RRGGBBAA (alpha last) read as an HTML colour after "#": RRGGBB gives alpha FF,
    // and RGB and RGBA are the short forms. Any other text gives an invalid colour.
    static QColor ColorFromHexString(const QString& text);
    // The colour a control shows for a colour text: as ColorFromHexString, and nothing (transparent)
    // for a text that is no colour, such as the empty colour of an icon a row does not show.
    static QColor ShownColor(const QString& text);
};

} // namespace kelvaro
