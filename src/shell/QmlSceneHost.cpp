/*
 * Makes, shows, hides and destroys screens from QML resources, one QQuickItem for each
 * SceneInstance. Create builds a screen in two phases, beginCreate and completeCreate, and between
 * them hands the shell to its controllers and places it in the container. So attach and
 * setContainer belong before the first Create. SetInFront and Covers then work on the item in the
 * instance, and Destroy removes it.
 */
#include "QmlSceneHost.h"

#include "SceneForm.h"
#include "Shell.h"

#include <QFile>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace kelvaro {

namespace {
// A resource path: QFile reads it as it is, and UrlOf puts "qrc" before it to form a URL.
const QString ModuleDir = QStringLiteral(":/qt/qml/Kelvarolead/");
} // namespace

QmlSceneHost::QmlSceneHost(QQmlEngine& engine) : m_engine(engine) {}

void QmlSceneHost::attach(Shell& shell) {
    m_shell = &shell;
    Shell::bindEngine(&m_engine, &shell);
}

QString QmlSceneHost::UrlOf(const QString& id) {
    return QStringLiteral("qrc") + ModuleDir + id + QStringLiteral(".qml");
}

bool QmlSceneHost::HasFile(const QString& id) {
    return QFile::exists(ModuleDir + id + QStringLiteral(".qml"));
}

SceneInstance QmlSceneHost::Create(const QString& id) {
    const bool own = HasFile(id);
    QQmlComponent component(&m_engine, QUrl(UrlOf(own ? id : QStringLiteral("PlaceholderScene"))));
    QObject* object = component.beginCreate(m_engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCWarning(lcScenes) << "screen" << id << "could not be made:" << component.errorString();
        delete object;
        return {};
    }
    if (!own) item->setProperty("sceneId", id);
    // The controllers get their shell before any binding of the screen reads them: the objects are
    // made by now, the bindings (the `form` property among them) are evaluated when completed.
    if (m_shell)
        for (SceneForm* made : item->findChildren<SceneForm*>(QString(), Qt::FindDirectChildrenOnly))
            made->attach(*m_shell);
    item->setParentItem(m_container);
    // The counter only grows, so a new screen lies above those made earlier.
    item->setZ(++m_z);
    component.completeCreate();
    // Keeps the JavaScript garbage collector from deleting a screen; Destroy ends its life.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return {item, qobject_cast<SceneForm*>(item->property("form").value<QObject*>())};
}

void QmlSceneHost::SetInFront(const SceneInstance& scene, bool inFront, bool covered) {
    auto* item = qobject_cast<QQuickItem*>(scene.item.data());
    if (!item) return;
    item->setEnabled(inFront);
    // Behind a screen that does not cover the window, this one is disabled yet still drawn.
    item->setVisible(inFront || !covered);
}

bool QmlSceneHost::Covers(const SceneInstance& scene) const {
    const QObject* item = scene.item.data();
    if (!item) return false;
    const QVariant covers = item->property("coversWindow");
    // A root without the property yields an invalid QVariant and counts as covering.
    return !covers.isValid() || covers.toBool();
}

void QmlSceneHost::Destroy(const SceneInstance& scene) {
    if (!scene.item) return;
    // Later, so the handler that closed its own screen returns first.
    if (auto* item = qobject_cast<QQuickItem*>(scene.item.data())) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    scene.item->deleteLater();
}

} // namespace kelvaro
