#pragma once

#include <QColor>
#include <QString>

namespace kelvaro {

struct UiHelper {
    // A colour text RRGGBBAA (alpha last) read as an HTML colour after "#": RRGGBB gives alpha FF,
    // and RGB and RGBA are the short forms. Any other text gives an invalid colour.
    static QColor ColorFromHexString(const QString& text);
};

} // namespace kelvaro
