#include "widgets/cambio_password.h"

CambioPassword::~CambioPassword() {
    m_actual.clear();
    m_nueva.clear();
    m_repetida.clear();
}

void CambioPassword::setActual(const QString &v) {
    if (v == m_actual)
        return;
    m_actual = v;
    emit camposChanged();
}

void CambioPassword::setNueva(const QString &v) {
    if (v == m_nueva)
        return;
    m_nueva = v;
    m_fuerza = FuerzaPassword::porLongitud(v);
    emit camposChanged();
}

void CambioPassword::setRepetida(const QString &v) {
    if (v == m_repetida)
        return;
    m_repetida = v;
    emit camposChanged();
}

void CambioPassword::guardar() {
    if (!m_saving)
        _guardar();
}

void CambioPassword::_setEstado(bool saving, const QString &error) {
    if (saving == m_saving && error == m_error)
        return;
    m_saving = saving;
    m_error = error;
    emit estadoChanged();
}

void CambioPassword::_vaciar() {
    if (m_actual.isEmpty() && m_nueva.isEmpty() && m_repetida.isEmpty())
        return;
    m_actual.clear();
    m_nueva.clear();
    m_repetida.clear();
    m_fuerza = FuerzaPassword::porLongitud(QString());
    emit camposChanged();
}
