// The theme: every text and icon colour pair Theme.qml declares meets WCAG AA contrast in the light
// and the dark set, read through the QML engine; the device's choice of theme is kept on the device
// and reaches QML at once.
#include "shell/ShellFixture.h"

#include "shell/Appearance.h"
#include "shell/Shell.h"
#include "storage/AdapterLocal.h"

#include <QColor>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>
#include <memory>

namespace kelvaro::testing {
namespace {

// Turns one gamma-encoded sRGB channel, 0 to 1, into linear light, as WCAG's relative luminance
// needs. Values up to 0.04045 take the straight segment, the rest the power curve: 0.5 gives about
// 0.214, not 0.5.
double channelLuminance(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channelLuminance(c.redF()) + 0.7152 * channelLuminance(c.greenF()) +
           0.0722 * channelLuminance(c.blueF());
}

// `top` drawn over the opaque `under`.
QColor over(const QColor& top, const QColor& under) {
    // Plain alpha blending. The result is opaque because fromRgbF defaults alpha to 1, and the
    // alpha of `under` is never read. Black at alpha 0.5 over white gives 0.5 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                            float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

// Symmetric in its arguments and never below 1; the 0.05 terms also keep the divisor above zero.
// White against black is 1.05 / 0.05 = 21. Alpha is ignored, so translucent colours must go
// through over() first.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QVariantList listOf(const QVariant& value) {
    // A JavaScript array held in a QML var property can arrive wrapped in a QJSValue, which has to
    // be unwrapped before it can be read as a list.
    if (value.canConvert<QJSValue>()) return value.value<QJSValue>().toVariant().toList();
    return value.toList();
}

class Themes : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        makeShell();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The shell is bound before the component is created, so that it is already in place when
        // Theme is first used.
        Shell::bindEngine(engine.get(), shell.get());
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nimport Kelvarolead\nQtObject { property QtObject theme: Theme }", QUrl());
        holder.reset(component.create());
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with an empty holder.
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        theme = holder->property("theme").value<QObject*>();
        ASSERT_TRUE(theme);
    }
    // Runs in reverse of SetUp: the QML object goes before its engine, and the engine is unbound
    // from the shell while it still exists.
    void TearDown() override {
        holder.reset();
        Shell::bindEngine(engine.get(), nullptr);
        engine.reset();
        ShellTest::TearDown();
    }
    // An unknown name records a failure without stopping the test; the caller then gets an invalid
    // colour.
    QColor role(const QString& name) const {
        const QVariant value = theme->property(name.toUtf8().constData());
        EXPECT_TRUE(value.isValid()) << "Theme has no colour role " << name.toStdString();
        return value.value<QColor>();
    }
    QColor shown(const QColor& colour) const {
        QVariant result;
        // An untyped QML function takes and returns QVariant, so both the argument and the result
        // must be passed as that type.
        QMetaObject::invokeMethod(theme, "shown", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, colour));
        return result.value<QColor>();
    }
    // Every declared pair below its threshold, as "fg on bg: ratio (needs n)".
    QStringList weakPairs(bool dark) const {
        QStringList weak;
        const QColor page = role(QStringLiteral("surface"));
        auto judge = [&](const QVariantMap& pair, const QString& fgName, const QColor& fg, const QString& bgName,
                         const QColor& bg) {
            const QString kind = pair.value(QStringLiteral("kind")).toString();
            // Any kind other than "text", a missing one included, gets the lower limit of 3.0.
            const double needs = kind == QLatin1String("text") ? 4.5 : 3.0;
            // The background is flattened onto the page first, then the foreground onto that
            // result, so translucent colours are measured as they appear on screen.
            const QColor back = over(bg, page);
            const double ratio = contrast(over(fg, back), back);
            // A colour the service's screens name exactly stays as named in the light set.
            if (ratio < needs && (dark || !pair.contains(QStringLiteral("fixed"))))
                weak << QStringLiteral("%1 on %2: %3 (needs %4)").arg(fgName, bgName).arg(ratio, 0, 'f', 2).arg(needs);
        };
        for (const QVariant& p : listOf(theme->property("pairs"))) {
            const QVariantMap pair = p.toMap();
            const QString fg = pair.value(QStringLiteral("fg")).toString(), bg = pair.value(QStringLiteral("bg")).toString();
            judge(pair, fg, role(fg), bg, role(bg));
        }
        // Here fg is a colour value rather than a role name: it goes through the theme's shown()
        // and is judged against the page.
        for (const QVariant& p : listOf(theme->property("shownPairs"))) {
            const QVariantMap pair = p.toMap();
            const QString fg = pair.value(QStringLiteral("fg")).toString();
            judge(pair, QStringLiteral("shown(%1)").arg(fg), shown(QColor(fg)), QStringLiteral("surface"), page);
        }
        return weak;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> holder;
    // Borrowed, never deleted here; not valid once TearDown has released the holder and the
    // engine.
    QObject* theme = nullptr;
};

TEST_F(Themes, EveryDeclaredPairMeetsAaInBothSets) {
    for (const auto choice : {Appearance::Light, Appearance::Dark}) {
        shell->appearance().Force(choice);
        const bool dark = choice == Appearance::Dark;
        ASSERT_EQ(theme->property("dark").toBool(), dark);
        // An empty or unreadable list would leave no pairs to judge and let the next check pass
        // for nothing.
        EXPECT_GT(listOf(theme->property("pairs")).size(), 10);
        EXPECT_EQ(weakPairs(dark), QStringList()) << (dark ? "dark" : "light");
    }
}

TEST_F(Themes, TheSetsDifferAndTheLightOneKeepsTheNamedColours) {
    shell->appearance().Force(Appearance::Light);
    EXPECT_EQ(role(QStringLiteral("surface")), QColor(QStringLiteral("#FFFFFF")));
    EXPECT_EQ(shown(QColor(QStringLiteral("#F9A51B"))), QColor(QStringLiteral("#F9A51B")));
    shell->appearance().Force(Appearance::Dark);
    // At luminance 0.05, white text would still reach 1.05 / 0.10 = 10.5.
    EXPECT_LT(luminance(role(QStringLiteral("surface"))), 0.05);
    // A stripe "no priority" is the surface's own colour in both sets.
    EXPECT_EQ(shown(QColor(QStringLiteral("#FFFFFF"))), role(QStringLiteral("surface")));
    EXPECT_NE(shown(QColor(QStringLiteral("#F9A51B"))), QColor(QStringLiteral("#F9A51B")));
}

TEST_F(Themes, TheChoiceIsTheDevicesAndFollowsTheSystemByDefault) {
    Appearance& appearance = shell->appearance();
    EXPECT_EQ(appearance.choice(), Appearance::System);
    services.systemDark = true;
    // Changing the flag alone does not tell the appearance anything; this call makes it take up
    // the new system setting.
    appearance.SystemChanged();
    EXPECT_TRUE(theme->property("dark").toBool());

    ASSERT_TRUE(appearance.SetChoice(Appearance::Light));
    EXPECT_FALSE(theme->property("dark").toBool()); // at once, no restart
    // An unknown value is refused and leaves the earlier choice in force.
    EXPECT_FALSE(appearance.SetChoice(7));
    EXPECT_EQ(appearance.choice(), Appearance::Light);

    // A user reset removes the user's entries; the device's look stays.
    ASSERT_TRUE(AdapterLocal::RemoveEntries(QString(AdapterLocal::UserEntryPrefix)));
    // A second object on the same services has to get its choice from storage, as after a restart.
    Appearance again(services);
    EXPECT_EQ(again.choice(), Appearance::Light);
    again.Force(Appearance::Dark); // the tour's option: for this run, nothing stored
    EXPECT_EQ(Appearance(services).choice(), Appearance::Light);

    // Stored text that names no known choice falls back to following the system.
    ASSERT_TRUE(AdapterLocal::SaveKey(Appearance::EntryName(), QStringLiteral("sepia")));
    EXPECT_EQ(Appearance(services).choice(), Appearance::System);
}

} // namespace
} // namespace kelvaro::testing
