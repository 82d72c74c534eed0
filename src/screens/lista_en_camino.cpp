/*
 * Queues actions while the list is partial; completa() ends partial mode and hands back the queue
 * to run.
 */
#include "screens/lista_en_camino.h"

#include <utility>

void ListaEnCamino::cuandoCompleta(std::function<void()> accion) {
    if (parcial())
        m_pendientes.append(std::move(accion));
    else
        accion();
}

QList<std::function<void()>> ListaEnCamino::completa() {
    m_previstas = -1;
    return std::exchange(m_pendientes, {});
}
