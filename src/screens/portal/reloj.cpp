/*
 * Keeps one process-wide clock as an offset from the system time. fijar() and soltar() change that
 * offset and emit movido(), so readers recompute from ahora().
 */
#include "screens/portal/reloj.h"

Reloj &Reloj::instance() {
    static Reloj *reloj = new Reloj;
    return *reloj;
}

QDateTime Reloj::ahora() const {
    return QDateTime::currentDateTime().addMSecs(m_desfaseMs);
}

void Reloj::fijar(const QDateTime &momento) {
    m_desfaseMs = QDateTime::currentDateTime().msecsTo(momento);
    emit movido();
}

void Reloj::soltar() {
    m_desfaseMs = 0;
    emit movido();
}
