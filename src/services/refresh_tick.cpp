/*
 * Hands out the per-section refresh counters; request() bumps the value and emits changed, which
 * is the notify signal of the QML value property, so bindings on value re-read it.
 */
#include "services/refresh_tick.h"

#include <array>

void RefreshTick::request() {
    ++m_value;
    emit changed();
}

RefreshTick *RefreshTick::forSection(Section section) {
    // Created on the first call and never deleted. Each slot serves one section for the program's
    // whole run.
    static std::array<RefreshTick *, 4> ticks{new RefreshTick, new RefreshTick, new RefreshTick,
                                              new RefreshTick};
    switch (section) {
    case Section::Dashboard:
        return ticks[0];
    case Section::Personas:
        return ticks[1];
    case Section::Grupos:
        return ticks[2];
    case Section::Modelos:
        return ticks[3];
    case Section::Castings:
    case Section::Usuarios:
    case Section::Ajustes:
        break;
    }
    return nullptr;
}
