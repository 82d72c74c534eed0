/*
 * Expands the VELMORA_VIEWS list into the name table that View values index. It resolves
 * registered names to files under the module's qrc screens folder.
 */
#include "services/view_registry.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

ViewRegistry &ViewRegistry::instance() {
    static ViewRegistry *registry = new ViewRegistry;
    return *registry;
}

ViewRegistry *ViewRegistry::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QStringList ViewRegistry::names() {
    static const QStringList all{
#define VELMORA_VIEW_NAME(name, file) QStringLiteral(file),
        VELMORA_VIEWS(VELMORA_VIEW_NAME)
#undef VELMORA_VIEW_NAME
    };
    return all;
}

QString ViewRegistry::name(View view) {
    // The enum and this table expand the same list in the same order, so a View's integer value is
    // its entry's position here.
    return names().at(static_cast<qsizetype>(view));
}

bool ViewRegistry::contains(const QString &view) {
    return names().contains(view);
}

QUrl ViewRegistry::url(const QString &view) {
    if (!contains(view))
        return {};
    return QUrl(u"qrc:/Velmora/qml/screens/"_s + view + u".qml"_s);
}
