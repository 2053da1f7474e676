#include "display/UiHelper.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

TEST(UiHelper, ColorFromHexStringIsRgbaWithAlphaLast) {
    struct Case {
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
    EXPECT_NEAR(UiHelper::ColorFromHexString(QStringLiteral("0000008A")).alphaF(), 0.54, 0.005);
}

TEST(UiHelper, TextThatIsNoColour) {
    for (const char* bad : {"", "#0075FFFF", "0075FFF", "0x75FF", "GG0000FF", " 0075FF", "red"})
        EXPECT_FALSE(UiHelper::ColorFromHexString(QString::fromLatin1(bad)).isValid()) << bad;
}

} // namespace
