/*
 * Gives QML the app's existing components and holds two process-wide settings for type, the text
 * scale and the icon font family. Most factories find the shell through the engine, so the shell
 * must be bound to it before QML first names these singletons; the widget kit comes from its own
 * static instance instead.
 */
#include "QmlSingletons.h"

#include "Shell.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

template <class T> T* kept(T* object) {
    Q_ASSERT_X(object, "QML singleton", "the app makes its components before loading QML");
    // C++ keeps ownership, so the engine does not delete the component when it is torn down.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace

QmlWidgetKit* KitSingleton::create(QQmlEngine*, QJSEngine*) {
    return kept(QmlWidgetKit::instance());
}

SceneManager* ScenesSingleton::create(QQmlEngine* engine, QJSEngine*) {
    Shell* shell = Shell::of(engine);
    return kept(shell ? &shell->scenes() : nullptr);
}

TargetFrameRate* FrameRateSingleton::create(QQmlEngine* engine, QJSEngine*) {
    Shell* shell = Shell::of(engine);
    return kept(shell ? &shell->frameRate() : nullptr);
}

Appearance* AppearanceSingleton::create(QQmlEngine* engine, QJSEngine*) {
    Shell* shell = Shell::of(engine);
    return kept(shell ? &shell->appearance() : Appearance::unbound());
}

namespace {

double& textScaleSlot() {
    static double factor = 1.0;
    return factor;
}

} // namespace

double QmlTextScale::factor() {
    return textScaleSlot();
}

void QmlTextScale::setFactor(double factor) {
    // 2.5 becomes 2.0 and 0.5 becomes 0.85, while NaN or infinity falls back to 1.0.
    textScaleSlot() = std::isfinite(factor) ? std::clamp(factor, 0.85, 2.0) : 1.0;
}

void QmlTextScale::apply(double factor) {
    setFactor(factor);
    if (QmlTextScale::factor() == 1.0) return;
    QFont font = QGuiApplication::font();
    // pixelSize() is -1 for a font sized in points, so the unit in use is the one scaled: 10
    // points at 1.3 become 13.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * QmlTextScale::factor()));
    else
        font.setPointSizeF(font.pointSizeF() * QmlTextScale::factor());
    QGuiApplication::setFont(font);
}

QString QmlIcons::family() {
    // Runs once, on the first call; a font that fails to load gives an empty list, and the fixed
    // name is used.
    static const QString registered = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Kelvarolead/KelvaroIcons.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Kelvaro Icons") : families.first();
    }();
    return registered;
}

} // namespace kelvaro
