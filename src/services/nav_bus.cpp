/*
 * Holds the one shared navigation request and signals each change of it.
 */
#include "services/nav_bus.h"

NavBus &NavBus::instance() {
    static NavBus *bus = new NavBus;
    return *bus;
}

void NavBus::goTo(Section section) {
    instance().setRequest(std::nullopt);
    instance().setRequest(section);
}

void NavBus::setRequest(std::optional<Section> section) {
    // An equal request changes nothing and emits no signal.
    if (section == m_request)
        return;
    m_request = section;
    emit requestChanged();
}
