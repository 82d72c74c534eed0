#include "velmora_app.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int VelmoraApp::run(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
