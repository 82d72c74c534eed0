/*
 * One shared clock kept as an offset from system time, so a set moment keeps running; every change
 * emits moved.
 */
#include "screens/portal/clock.h"

Clock &Clock::instance() {
    static Clock *clock = new Clock;
    return *clock;
}

QDateTime Clock::now() const {
    return QDateTime::currentDateTime().addMSecs(m_offsetMs);
}

void Clock::set(const QDateTime &moment) {
    m_offsetMs = QDateTime::currentDateTime().msecsTo(moment);
    emit moved();
}

void Clock::release() {
    m_offsetMs = 0;
    emit moved();
}
