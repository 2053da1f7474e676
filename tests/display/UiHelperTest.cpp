/*
 * Checks how hex text becomes a QColor and how a title is shortened to fit a pixel width over one
 * or more lines. The colour tests compare each channel and expect an invalid colour for text of
 * any other shape. The title test measures its limits with the same font it hands to the helper,
 * so they follow the font in use and are not fixed pixel counts.
 */
#include "display/UiHelper.h"
#include "testing/QtPrinters.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

// QColor's own eight-digit form puts alpha first, so "0000008A" read that way would be a fully
// transparent blue, not a half-transparent black.
TEST(UiHelper, ColorFromHexStringIsRgbaWithAlphaLast) {
    struct Case {
        // In the short forms each digit is doubled: F90 is FF 99 00, and the 8 in F908 gives alpha
        // 88.
        const char* text;
        int r, g, b, a;
    } cases[] = {
        {"0075FFFF", 0x00, 0x75, 0xFF, 0xFF}, {"0000008A", 0x00, 0x00, 0x00, 0x8A},
        {"FF9900FF", 0xFF, 0x99, 0x00, 0xFF}, {"FFFFFF00", 0xFF, 0xFF, 0xFF, 0x00},
        {"3f9d2f", 0x3F, 0x9D, 0x2F, 0xFF}, // six digits: opaque
        {"F90", 0xFF, 0x99, 0x00, 0xFF},      {"F908", 0xFF, 0x99, 0x00, 0x88},
    };
    for (const auto& c : cases) {
        const QColor col = UiHelper::ColorFromHexString(QString::fromLatin1(c.text));
        ASSERT_TRUE(col.isValid()) << c.text;
        EXPECT_EQ(col.red(), c.r) << c.text;
        EXPECT_EQ(col.green(), c.g) << c.text;
        EXPECT_EQ(col.blue(), c.b) << c.text;
        EXPECT_EQ(col.alpha(), c.a) << c.text;
    }
    // 0x8A is 138, and 138 / 255 is about 0.541.
    EXPECT_NEAR(UiHelper::ColorFromHexString(QStringLiteral("0000008A")).alphaF(), 0.54, 0.005);
}

TEST(UiHelper, TextThatIsNoColour) {
    // "0x75FF" has six characters, but x is no hex digit; " 0075FF" fails because the blank is not
    // trimmed.
    for (const char* bad : {"", "#0075FFFF", "0075FFF", "0x75FF", "GG0000FF", " 0075FF", "red"})
        EXPECT_FALSE(UiHelper::ColorFromHexString(QString::fromLatin1(bad)).isValid()) << bad;
}

// Titles are cut between words, never inside a word or a reference, and only when they must be.
TEST(UiHelper, ElideAtWordKeepsWordsWhole) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    const QFontMetricsF m(font);
    // The extra pixel leaves room for the measured text itself to fit.
    const auto width = [&](const char* text) { return m.horizontalAdvance(QString::fromUtf8(text)) + 1; };
    const QString report = QStringLiteral("Checklist Summary by Period");
    const QString job = QStringLiteral("Checklists for JOB-1040, PO-56631");
    struct Case {
        QString text;
        qreal width;
        // Only the last permitted line is shortened: at the width of "Summary by…", "Checklist"
        // takes the first line and "Summary by Period" loses its last word on the second.
        int lines;
        const char* shown;
    } cases[] = {
        {report, width("Checklist Summary by Period"), 1, "Checklist Summary by Period"}, // it fits
        {report, width("Checklist Summary by Per…"), 1, "Checklist Summary by…"},
        {job, width("Checklists for JOB-1040, PO-…"), 1, "Checklists for JOB-1040…"}, // no comma left
        {job, width("Checklists for JOB-1040,"), 2, "Checklists for JOB-1040, PO-56631"}, // two lines
        {report, width("Checklist Summary"), 2, "Checklist Summary by Period"},
        {report, width("Summary by…"), 2, "Checklist Summary by…"}, // Checklist / Summary by…
        {report, 0, 1, "Checklist Summary by Period"}, // not laid out yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(UiHelper::ElideAtWord(c.text, font, c.width, c.lines), QString::fromUtf8(c.shown));
    }
    // A single word wider than the line: cut within it, as nothing else would show.
    const QString cut = UiHelper::ElideAtWord(QStringLiteral("Supercalifragilistic"), font, width("Supercal"));
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Super")) && cut.endsWith(QChar(0x2026))) << cut.toStdString();
    // The ellipsis counts towards the width too.
    EXPECT_LE(m.horizontalAdvance(cut), width("Supercal"));
}

} // namespace
