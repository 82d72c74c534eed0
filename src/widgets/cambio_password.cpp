/*
 * Holds the three password fields of a change-password dialog and the strength of the new one.
 * Checking and sending are left to subclasses through _revisar and _enviar.
 */
#include "widgets/cambio_password.h"

CambioPassword::CambioPassword(AuthService *auth, QObject *parent) : SheetForm(auth, parent) {}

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
    // Only the new password changes the strength shown.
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
    if (busy())
        return;
    // The message is set even when empty, so an earlier error clears before sending.
    const QString problema = _revisar();
    setError(problema);
    if (problema.isEmpty())
        _enviar();
}

void CambioPassword::_vaciar() {
    // Nothing is emitted when all three are already empty.
    if (m_actual.isEmpty() && m_nueva.isEmpty() && m_repetida.isEmpty())
        return;
    m_actual.clear();
    m_nueva.clear();
    m_repetida.clear();
    m_fuerza = FuerzaPassword::porLongitud(QString());
    emit camposChanged();
}
