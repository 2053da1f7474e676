/*
 * Times a bare window from before QGuiApplication is built until its first swapped frame, whose
 * handler also ends the event loop.
 */
#include "FloorWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

int floorWindow(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QGuiApplication app(argc, argv);
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        ApplicationWindow {
            width: 390; height: 780; visible: true
            Material.theme: Material.Light
            Label { anchors.centerIn: parent; text: "Kelvarolead" }
        })");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 1;
    // With app as the context the handler runs on app's thread, even when a render thread emits
    // the signal.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&] {
            std::printf("first frame after %lld ms\n", static_cast<long long>(sinceMain.elapsed()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return app.exec();
}
