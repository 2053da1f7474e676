#include "display/StringHelper.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

TEST(StringHelper, DateFromW3cString) {
    const auto d = StringHelper::DateFromW3cString(QStringLiteral("  2024-03-05 "));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d->year(), 2024);
    EXPECT_EQ(d->month(), 3);
    EXPECT_EQ(d->day(), 5);
    EXPECT_TRUE(StringHelper::DateFromW3cString(QStringLiteral("2024-3-5")).ok());

    const auto empty = StringHelper::DateFromW3cString(QStringLiteral(" "));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, DateTime());

    for (const char* bad :
         {"2024-02-30", "2024-13-01", "2024-x-01", "2024-03", "05/03/2024", "2024-03-05-1"}) {
        const auto r = StringHelper::DateFromW3cString(QString::fromLatin1(bad));
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_FALSE(r.error.isEmpty()) << bad;
    }
}

TEST(StringHelper, InitialsOfTheFirstTwoWords) {
    for (const auto& [name, initials] : {std::pair{"Ada Lovelace", "AL"}, std::pair{"  ada   lovelace  king ", "AL"},
                                         std::pair{"zoë", "Z"}, std::pair{"", ""}, std::pair{"   ", ""}})
        EXPECT_EQ(StringHelper::Initials(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
}

TEST(StringHelper, EmailRule) {
    struct Case {
        const char* email;
        bool valid;
    } cases[] = {
        {"ab@cd.ef", true},
        {"jo.smith-x@mail.example.co.za", true},
        {"a@cd.ef", false},    // one-character local part
        {"ab@c.ef", false},    // one-character first domain label
        {"ab@cd.e", false},    // one-letter top-level part
        {"ab@cd.e1", false},   // top-level part must be letters
        {".b@cd.ef", false},   // begins with a dot
        {"ab@cd.ef\n", false}, // the whole text, not up to a final line break
        {"a+b@cd.ef", false},  // "+" is no word character
        {"ab@@cd.ef", false},
        {"", false},
        // Word characters written out: letters, decimal digits, combining marks, connector punctuation.
        {"a\xC3\xA9"
         "b@cd.ef",
         true},              // é, a letter
        {"a_b@cd.ef", true}, // _, connector punctuation
        {"a\xE2\x80\xBF"
         "b@cd.ef",
         true}, // U+203F undertie, connector punctuation
        {"a\xD9\xA3"
         "b@cd.ef",
         true}, // U+0663 Arabic-Indic three, a decimal digit
        {"ae\xCC\x81"
         "b@cd.ef",
         true}, // U+0301 combining acute, a non-spacing mark
        {"a\xE0\xA4\xBE"
         "b@cd.ef",
         true}, // U+093E Devanagari vowel sign aa, a spacing mark
        {"a\xE2\x85\xAB"
         "b@cd.ef",
         false}, // U+216B Roman numeral twelve: a number, not a digit
        {"a\xC2\xB2"
         "b@cd.ef",
         false}, // superscript two: not a decimal digit
        {"a\xE2\x98\xBA"
         "b@cd.ef",
         false}, // a symbol
        {"\xC3\xA9"
         "b@cd.ef",
         false}, // must begin with an ASCII letter or digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHelper::ValidateEmailRegex(QString::fromUtf8(c.email)), c.valid) << c.email;
}

TEST(StringHelper, PasswordRule) {
    EXPECT_TRUE(StringHelper::ValidatePasswordRegex(QString()));
    EXPECT_TRUE(StringHelper::ValidatePasswordRegex(QStringLiteral("")));
    EXPECT_TRUE(StringHelper::ValidatePasswordRegex(QStringLiteral("Abc 123!#@$%&?\"")));
    for (const char* bad : {"abc*", "ab-c", "a_b", "p\xC3\xA4ss", "tab\t", "line\n"})
        EXPECT_FALSE(StringHelper::ValidatePasswordRegex(QString::fromUtf8(bad))) << bad;
}

TEST(StringHelper, TextOperations) {
    EXPECT_EQ(StringHelper::FirstWord(QString()), QStringLiteral(""));
    EXPECT_FALSE(StringHelper::FirstWord(QString()).isNull());
    EXPECT_EQ(StringHelper::FirstWord(QStringLiteral("Samsung SM-G991B")), QStringLiteral("Samsung"));
    EXPECT_EQ(StringHelper::FirstWord(QStringLiteral("Pixel")), QStringLiteral("Pixel"));
    EXPECT_EQ(StringHelper::FirstWord(QStringLiteral(" lead")), QStringLiteral(""));

    EXPECT_EQ(StringHelper::EscapeUri(QStringLiteral("jo.smith@mail.example.com")),
              QStringLiteral("jo__smith%40mail__example__com"));
    EXPECT_EQ(StringHelper::EscapeUri(QString::fromUtf8("a b/\xC3\xA9~_-")),
              QStringLiteral("a%20b%2F%C3%A9~_-"));

    EXPECT_EQ(*StringHelper::FirstCharToUpper(QStringLiteral("thandi smith")),
              QStringLiteral("Thandi smith"));
    EXPECT_EQ(*StringHelper::FirstCharToUpper(QString::fromUtf8("\xC3\xA9mile")),
              QString::fromUtf8("\xC3\x89mile"));
    EXPECT_EQ(*StringHelper::FirstCharToUpper(QStringLiteral("1st")), QStringLiteral("1st"));
    for (const QString& empty : {QString(), QStringLiteral("")}) {
        const auto r = StringHelper::FirstCharToUpper(empty);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, QStringLiteral("ARGH!"));
    }
}

} // namespace
