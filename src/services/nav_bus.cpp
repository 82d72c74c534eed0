#include "services/nav_bus.h"

#include <QQmlEngine>

NavBus &NavBus::instance() {
    static NavBus *bus = new NavBus;
    return *bus;
}

NavBus *NavBus::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void NavBus::goTo(int index) {
    instance().setRequest(kNone);
    instance().setRequest(index);
}

void NavBus::setRequest(int index) {
    if (index == m_request)
        return;
    m_request = index;
    emit requestChanged();
}
