#include "velmora_app.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[]) { return VelmoraApp::run(argc, argv); }
