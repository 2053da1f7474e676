#pragma once

#include "SceneHost.h"

#include <QPointer>
#include <QString>

class QQmlEngine;
class QQuickItem;

namespace kelvaro {

// Screens as QML files of the Kelvarolead module, "<identifier>.qml", each filling the container
// item of the main window above those opened before. An identifier without a file opens the
// placeholder screen, which names it.
class QmlSceneHost : public SceneHost {
public:
    explicit QmlSceneHost(QQmlEngine& engine);

    void setContainer(QQuickItem* container) { m_container = container; }

    SceneInstance Create(const QString& id) override;
    void Destroy(const SceneInstance& scene) override;
    // A screen behind is disabled as a whole: Qt Quick delivers no pointer event to a disabled
    // item or its handlers and lets none of it hold the keys (the focus comes back with it). One
    // covered is hidden too, so a screen reader neither reads nor walks it; hiding keeps its
    // items, so its list keeps its rows and its place.
    void SetInFront(const SceneInstance& scene, bool inFront, bool covered) override;
    // Every screen fills the window with its background unless its root says
    // `coversWindow: false` (a screen that shows the one beneath).
    bool Covers(const SceneInstance& scene) const override;
    // The engine's QML finds this shell from now on (singletons, helpers, screen controllers).
    void attach(Shell& shell) override;

    static QString UrlOf(const QString& id);
    static bool HasFile(const QString& id);

private:
    QQmlEngine& m_engine;
    Shell* m_shell = nullptr;
    QPointer<QQuickItem> m_container;
    int m_z = 0;
};

} // namespace kelvaro
