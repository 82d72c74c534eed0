/*
 * Drives the header's countdown with one repeating QTimer: iniciar resets the count and arms the
 * timer only above zero, and each timeout calls tick, which stops it at zero.
 */
#include "cuenta_regresiva.h"

CuentaRegresiva::CuentaRegresiva(QObject *parent) : QObject(parent) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CuentaRegresiva::tick);
}

void CuentaRegresiva::iniciar(int segundos) {
    m_timer.stop();
    m_restante = segundos;
    emit restanteChanged();
    if (m_restante > 0)
        m_timer.start();
}

void CuentaRegresiva::detener() {
    m_timer.stop();
}

void CuentaRegresiva::tick() {
    if (m_restante > 0) {
        --m_restante;
        emit restanteChanged();
    }
    if (m_restante == 0)
        m_timer.stop();
}
