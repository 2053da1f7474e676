#!/usr/bin/python3
"""Makes the app's icon font: the Material Icons glyphs the sources name, under the family "Kelvaro Icons".

The full font is 2,000 glyphs and the system may offer it as WOFF2, decoded when first drawn; the
first frame needs a few dozen. Every quoted text in src/ that is an icon's ligature name is kept
(a name built at run time from pieces would be missed: name icons whole). Run it again after
naming a new icon; shell_icon_font_test fails until then.

Needs python3-fonttools. Usage: tools/icon_subset.py [SOURCE_DIR] [FULL_FONT] [OUTPUT]
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
full = sys.argv[2] if len(sys.argv) > 2 else \
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
output = pathlib.Path(sys.argv[3] if len(sys.argv) > 3 else root / "src/shell/KelvaroIcons.ttf")
FAMILY = "Kelvaro Icons"

font = TTFont(full)
by_glyph = {glyph: chr(code) for code, glyph in font.getBestCmap().items()}
ligatures = {}  # name -> ligature glyph
for lookup in font["GSUB"].table.LookupList.Lookup:
    if lookup.LookupType != 4:
        continue
    for table in lookup.SubTable:
        for first, entries in table.ligatures.items():
            for entry in entries:
                parts = [first] + entry.Component
                if all(p in by_glyph for p in parts):
                    ligatures["".join(by_glyph[p] for p in parts)] = entry.LigGlyph

quoted = re.compile(r'"([a-z0-9_]+)"')
names = set()
for path in sorted((root / "src").rglob("*")):
    if path.suffix in (".qml", ".cpp", ".h"):
        names.update(n for n in quoted.findall(path.read_text(encoding="utf-8")) if n in ligatures)

letters = sorted({c for n in names for c in n})
options = subset.Options()
options.layout_features = ["rlig", "liga"]
options.layout_closure = False  # keep only the ligatures of the names, not every one the letters make
options.name_IDs = ["*"]
options.notdef_outline = True
subsetter = subset.Subsetter(options)
subsetter.populate(glyphs=[ligatures[n] for n in sorted(names)], unicodes=[ord(c) for c in letters])
subsetter.subset(font)

for record in font["name"].names:
    if record.nameID in (1, 4, 16):
        record.string = FAMILY
    elif record.nameID == 6:
        record.string = FAMILY.replace(" ", "") + "-Regular"
font.save(output)
print(f"{output}: {len(names)} icons, {output.stat().st_size} bytes")
