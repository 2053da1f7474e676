#pragma once

// The persistent components as QML singletons. Each is registered through a wrapper with a
// factory, so QML always gets the app's one instance and never constructs one of its own (Qt
// prefers a default constructor over a factory on the class itself).
#include "Appearance.h"
#include "ManagerForm.h"
#include "QmlWidgetKit.h"
#include "SceneManager.h"
#include "TargetFrameRate.h"

#include "display/UiHelper.h"

#include <QColor>
#include <QFont>
#include <QQmlEngine>

namespace kelvaro {

struct KitSingleton {
    Q_GADGET
    QML_FOREIGN(kelvaro::QmlWidgetKit)
    QML_NAMED_ELEMENT(Kit)
    QML_SINGLETON

public:
    static QmlWidgetKit* create(QQmlEngine*, QJSEngine*);
};

struct ScenesSingleton {
    Q_GADGET
    QML_FOREIGN(kelvaro::SceneManager)
    QML_NAMED_ELEMENT(Scenes)
    QML_SINGLETON

public:
    static SceneManager* create(QQmlEngine*, QJSEngine*);
};

struct FrameRateSingleton {
    Q_GADGET
    QML_FOREIGN(kelvaro::TargetFrameRate)
    QML_NAMED_ELEMENT(FrameRate)
    QML_SINGLETON

public:
    static TargetFrameRate* create(QQmlEngine*, QJSEngine*);
};

struct AppearanceSingleton {
    Q_GADGET
    QML_FOREIGN(kelvaro::Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON

public:
    static Appearance* create(QQmlEngine*, QJSEngine*);
};

// The colour texts (RRGGBBAA) that QML takes as text, such as a switch's colours, read by the
// app's one parser (a text that is no colour shows nothing), and titles cut between words. No
// state, so QML makes it itself.
class QmlUiHelper : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(UiHelper)
    QML_SINGLETON

public:
    explicit QmlUiHelper(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QColor colorOf(const QString& text) const { return UiHelper::ShownColor(text); }
    // A title or a name cut between words, never inside one (UiHelper::ElideAtWord).
    Q_INVOKABLE QString elideAtWord(const QString& text, const QFont& font, qreal width, int lines = 1) const {
        return UiHelper::ElideAtWord(text, font, width, lines);
    }
};

// The app's icon font: the Material Icons glyphs the screens name, prepared as a small font of its
// own family (tools/icon_subset.py), registered from the module's resources when first asked for.
// The system's full copy is never read, so the first frame decodes no large font.
class QmlIcons : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit QmlIcons(QObject* parent = nullptr) : QObject(parent) {}

    static QString family();
};

// The system's text size over the usual one, fixed for the run before the first screen loads;
// Theme's type sizes follow it.
class QmlTextScale : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TextScale)
    QML_SINGLETON
    Q_PROPERTY(double factor READ factor CONSTANT)

public:
    explicit QmlTextScale(QObject* parent = nullptr) : QObject(parent) {}

    static double factor();
    // Bounded to what the screens are laid out for (0.85, Android's smallest, to 2.0).
    static void setFactor(double factor);
    // setFactor, and the application's font grown by the same factor (before any screen loads).
    static void apply(double factor);
};

} // namespace kelvaro
