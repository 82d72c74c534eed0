/*
 * Drives the header's countdown with one repeating QTimer: start resets the count and arms the
 * timer only above zero, and each timeout calls tick, which stops it at zero.
 */
#include "screens/auth/countdown.h"

Countdown::Countdown(QObject *parent) : QObject(parent) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::start(int seconds) {
    m_timer.stop();
    m_remaining = seconds;
    emit remainingChanged();
    if (m_remaining > 0)
        m_timer.start();
}

void Countdown::stop() {
    m_timer.stop();
}

void Countdown::tick() {
    if (m_remaining > 0) {
        --m_remaining;
        emit remainingChanged();
    }
    if (m_remaining == 0)
        m_timer.stop();
}
