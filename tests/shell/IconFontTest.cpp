// The prepared icon font holds every icon the sources name: each quoted text in src/ that the full
// Material Icons font draws as one glyph (a ligature) is one glyph in the app's font too. A name
// added without running tools/icon_subset.py again would show as its letters.
#include "shell/QmlSingletons.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

const QString FullFont =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

int glyphsOf(const QString& text, const QString& family) {
    QFont font(family);
    font.setPixelSize(24);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += int(run.glyphIndexes().size());
    return glyphs;
}

QSet<QString> quotedNames() {
    QSet<QString> names;
    const QRegularExpression quoted(QStringLiteral("\"([a-z0-9_]+)\""));
    QDirIterator files(QStringLiteral(KELVARO_SOURCE_DIR "/src"), {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = quoted.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    return names;
}

} // namespace

TEST(IconFont, HoldsEveryIconTheSourcesName) {
    const QString ours = QmlIcons::family();
    ASSERT_EQ(ours, QStringLiteral("Kelvaro Icons"));
    const QStringList full = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(FullFont));
    ASSERT_FALSE(full.isEmpty()) << "the full font is needed to tell icon names from other texts";

    int icons = 0;
    QStringList missing;
    for (const QString& name : quotedNames()) {
        if (name.size() < 2 || glyphsOf(name, full.first()) != 1) continue;
        ++icons;
        if (glyphsOf(name, ours) != 1) missing.append(name);
    }
    EXPECT_GT(icons, 50); // the scan found the screens' icons at all
    EXPECT_TRUE(missing.isEmpty()) << "run tools/icon_subset.py; missing: " << qPrintable(missing.join(u' '));
    // An icon no source names is left out, so the check above can fail.
    EXPECT_EQ(glyphsOf(QStringLiteral("zoom_in"), full.first()), 1);
    EXPECT_NE(glyphsOf(QStringLiteral("zoom_in"), ours), 1);
}
