#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace kelvaro {

struct UiHelper {
    // A colour text RRGGBBAA (alpha last) read as an HTML colour after "#": RRGGBB gives alpha FF,
    // and RGB and RGBA are the short forms. Any other text gives an invalid colour.
    static QColor ColorFromHexString(const QString& text);
    // The colour a control shows for a colour text: as ColorFromHexString, and nothing (transparent)
    // for a text that is no colour, such as the empty colour of an icon a row does not show.
    static QColor ShownColor(const QString& text);

    // The text as it fits in `lines` lines of `width` in `font`, broken between words only: whole
    // when it fits, else cut after the last whole word that does, with "…" (no comma or dash left
    // before it), so a name or a reference is never cut inside. A first word wider than a line is
    // cut within it, as nothing else would show. A width of 0 or less (not laid out yet) keeps it.
    static QString ElideAtWord(const QString& text, const QFont& font, qreal width, int lines = 1);
};

} // namespace kelvaro
