#include "services/refresh_tick.h"

#include <array>

void RefreshTick::request() {
    ++m_value;
    emit changed();
}

RefreshTick *RefreshTick::forSection(int index) {
    static std::array<RefreshTick *, 4> ticks{new RefreshTick, new RefreshTick, new RefreshTick,
                                              new RefreshTick};
    if (index < 0 || index >= int(ticks.size()))
        return nullptr;
    return ticks[size_t(index)];
}
