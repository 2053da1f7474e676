#include "records/json/Json.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {
struct Inner {
    QString Name;
    qint32 N = 0;
    friend bool operator==(const Inner&, const Inner&) = default;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (Name, N))
enum class Kind : qint32 { A = 1, B = 77 };
struct Outer {
    qint32 Start = 0;
    Kind K = Kind::A;
    QString Text;
    QUuid Id;
    std::optional<QUuid> Opt;
    DateTimeOffset When;
    std::optional<QList<QString>> Tags;
    std::optional<Inner> In;
    QList<Inner> Many;
    double D = 0;
    float F = 0;
    bool B = false;
    QByteArray Bytes;
    friend bool operator==(const Outer&, const Outer&) = default;
};
BOOST_DESCRIBE_STRUCT(Outer, (), (Start, K, Text, Id, Opt, When, Tags, In, Many, D, F, B, Bytes))
} // namespace

TEST(Json, Smoke) {
    Outer o;
    EXPECT_EQ(json::write(o), "");
    o.Tags = QList<QString>{QStringLiteral("")};
    o.Text = QStringLiteral("h\"i\n\u00e9\u4e2d\U0001F600");
    o.F = 0.1f;
    o.Bytes = "abc";
    o.Many.append(Inner{QStringLiteral("x"), 3});
    const QByteArray text = json::write(o);
    EXPECT_EQ(text, "");
    auto back = json::read<Outer>(text);
    ASSERT_TRUE(back) << back.error().toString().toStdString();
    EXPECT_EQ(*back, o);
    EXPECT_EQ(json::write(o, json::Members::NonDefault), "");
    auto bad = json::read<Outer>(std::string_view(R"({"Start":"x"})"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().toString(), "");
}
