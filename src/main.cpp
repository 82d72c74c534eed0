#include "velmora_app.h"

#ifdef VELMORA_STATIC_CORE
#include <QtQml/QQmlExtensionPlugin>

// A static core registers its QML module through its plugin; a shared one registers it when loaded.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)
#endif

int main(int argc, char *argv[]) {
    return VelmoraApp::run(argc, argv);
}
