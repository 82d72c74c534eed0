#include "screens/personas/personas_seleccion.h"

using namespace Qt::StringLiterals;

PersonasSeleccion::PersonasSeleccion(QObject *parent) : QObject(parent) {}

QString PersonasSeleccion::texto() const {
    return QString::number(m_ids.size()) + u" seleccionadas"_s;
}

QString PersonasSeleccion::textoTodos() const {
    if (todasVisibles())
        return u"Quitar todos"_s;
    return u"Todos ("_s + QString::number(visibles().size()) + QLatin1Char(')');
}

const QList<qint64> &PersonasSeleccion::visibles() const {
    if (!m_visibles)
        m_visibles = m_fuente ? m_fuente() : QList<qint64>();
    return *m_visibles;
}

bool PersonasSeleccion::todasVisibles() const {
    const QList<qint64> &ids = visibles();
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
    if (!m_activa && m_ids.isEmpty())
        return;
    m_activa = false;
    m_ids.clear();
    emit changed();
}

void PersonasSeleccion::alternar(qint64 id) {
    if (!m_ids.remove(id))
        m_ids.insert(id);
    m_activa = true;
    emit changed();
}

void PersonasSeleccion::visiblesCambiaron() {
    m_visibles.reset();
    if (m_activa)
        emit changed();
}

void PersonasSeleccion::todosONinguno() {
    const bool quitar = todasVisibles();
    for (qint64 id : visibles()) {
        if (quitar)
            m_ids.remove(id);
        else
            m_ids.insert(id);
    }
    emit changed();
}
