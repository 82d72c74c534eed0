#include "screens/personas/personas_seleccion.h"

#include <utility>

using namespace Qt::StringLiterals;

PersonasSeleccion::PersonasSeleccion(QObject *parent) : QObject(parent) {}

QString PersonasSeleccion::texto() const {
    return QString::number(m_ids.size()) + u" seleccionadas"_s;
}

QString PersonasSeleccion::textoTodos() const {
    // A negative expected count means the number is unknown, so no number is shown.
    if (m_enCamino)
        return m_previstas >= 0 ? u"Todos ("_s + QString::number(m_previstas) + QLatin1Char(')') : u"Todos"_s;
    if (todasVisibles())
        return u"Quitar todos"_s;
    return u"Todos ("_s + QString::number(visibles().size()) + QLatin1Char(')');
}

const QList<qint64> &PersonasSeleccion::visibles() const {
    // Built from the source once, reused until visiblesCambiaron or visiblesEnCamino resets it;
    // without a source it is empty.
    if (!m_visibles)
        m_visibles = m_fuente ? m_fuente() : QList<qint64>();
    return *m_visibles;
}

bool PersonasSeleccion::todasVisibles() const {
    const QList<qint64> &ids = visibles();
    // With nothing visible, the button offers to select rather than remove.
    if (ids.isEmpty())
        return false;
    return std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) { return m_ids.contains(id); });
}

void PersonasSeleccion::entrar() {
    if (m_activa)
        return;
    m_activa = true;
    emit changed();
}

void PersonasSeleccion::salir() {
    if (!m_activa && m_ids.isEmpty() && !m_todosEnEspera)
        return;
    m_activa = false;
    m_todosEnEspera = false;
    m_ids.clear();
    emit changed();
}

void PersonasSeleccion::alternar(qint64 id) {
    // remove answers false when the id was absent, so one call toggles either way.
    if (!m_ids.remove(id))
        m_ids.insert(id);
    m_activa = true;
    emit changed();
}

void PersonasSeleccion::visiblesCambiaron() {
    m_visibles.reset();
    m_enCamino = false;
    if (std::exchange(m_todosEnEspera, false)) {
        for (qint64 id : visibles())
            m_ids.insert(id);
        emit changed();
    } else if (m_activa) {
        emit changed();
    }
}

void PersonasSeleccion::visiblesEnCamino(int previstas) {
    m_visibles.reset();
    m_enCamino = true;
    m_previstas = previstas;
    if (m_activa)
        emit changed();
}

void PersonasSeleccion::todosONinguno() {
    // Only some of the persons shown are known: acting on them alone would select a part of them.
    if (m_enCamino) {
        if (!std::exchange(m_todosEnEspera, true))
            emit changed();
        return;
    }
    // When all visible ids are selected, the tap removes them; otherwise it adds them. Selected
    // ids hidden by a filter stay untouched.
    const bool quitar = todasVisibles();
    for (qint64 id : visibles()) {
        if (quitar)
            m_ids.remove(id);
        else
            m_ids.insert(id);
    }
    emit changed();
}
