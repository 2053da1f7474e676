#pragma once

// The persistent components as QML singletons. Each is registered through a wrapper with a
// factory, so QML always gets the app's one instance and never constructs one of its own (Qt
// prefers a default constructor over a factory on the class itself).
#include "ManagerForm.h"
#include "QmlWidgetKit.h"
#include "SceneManager.h"
#include "TargetFrameRate.h"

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

} // namespace kelvaro
