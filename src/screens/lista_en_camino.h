#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

// A list screen that opens with the first rows of its kept list while the whole list is decoded:
// how long the whole list will be, and what was asked meanwhile that needs all of it (an export,
// the filter panel, a selection action). Those wait here, in the order asked, until the whole list
// is shown.
class ListaEnCamino {
public:
    // Only the first rows are shown so far.
    bool parcial() const { return m_previstas >= 0; }
    // The whole list's count, while only its first rows are shown.
    qint64 previstas() const { return m_previstas; }
    // Something waits for the whole list.
    bool esperan() const { return !m_pendientes.isEmpty(); }

    // The first rows of a list of `total` records are shown.
    void primeras(qint64 total) { m_previstas = total; }
    // Runs `accion` at once when the whole list is shown, otherwise keeps it for completa().
    void cuandoCompleta(std::function<void()> accion);
    // The whole list is shown: what waited, to be run now (in the order asked).
    QList<std::function<void()>> completa();

private:
    qint64 m_previstas = -1;
    QList<std::function<void()>> m_pendientes;
};
