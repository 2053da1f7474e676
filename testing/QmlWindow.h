#pragma once

// A window made from QML text against the app's module, offscreen with the software renderer and
// the Material style, collecting its QML warnings; items are found through the visual tree, so
// popups and delegates count. Header-only: for tests that link the QML module.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace kelvaro::testing {

// The first shown item of that name under `item`, through the visual tree.
inline QQuickItem* findShown(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findShown(child, name)) return found;
    return nullptr;
}

class QmlWindow {
public:
    explicit QmlWindow(const char* qml, const QVariantMap& initial = {}) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QObject::connect(&m_engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                warnings.append(e.toString());
        });
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Window.qml")));
        m_root.reset(component.createWithInitialProperties(initial));
        error = component.errorString();
        window = qobject_cast<QQuickWindow*>(m_root.get());
        if (window && !QTest::qWaitForWindowExposed(window)) window = nullptr;
    }

    QQuickWindow* window = nullptr; // null when the text did not make a shown window (see error)
    QString error;
    QStringList warnings;

    QQuickItem* find(const QString& name) const { return window ? findShown(window->contentItem(), name) : nullptr; }

    // A click in the middle of the item; false when there is none.
    bool press(QQuickItem* item) const {
        if (!item) return false;
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
        return true;
    }
    bool press(const QString& name) const { return press(find(name)); }

    // Saves a picture of the window to $KELVARO_SCREENSHOTS/<name>.png when that is set.
    void picture(const QString& name) const {
        if (const QString dir = qEnvironmentVariable("KELVARO_SCREENSHOTS"); !dir.isEmpty() && window)
            window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};

} // namespace kelvaro::testing
