/*
 * Checks and sends a password change for the settings sheet, on top of CambioPassword, which holds
 * the typed fields, the error and the sheet state. _revisar returns the message of the first check
 * that fails, and an empty string when all pass. _enviar puts the service and both passwords into
 * the request. answered decides what is kept: a success empties the sheet and closes it, and a
 * refusal clears only the field the server's message names. An answer that arrives after the sheet
 * is gone empties everything.
 */
#include "screens/ajustes/ajustes_password_form.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

AjustesPasswordForm::AjustesPasswordForm(AuthService *auth, QObject *parent) : CambioPassword(auth, parent) {}

// Both visibility setters share ocultasChanged, so QML rereads both flags when either one changes.
void AjustesPasswordForm::setActualOculta(bool v) {
    if (v == m_actualOculta)
        return;
    m_actualOculta = v;
    emit ocultasChanged();
}

void AjustesPasswordForm::setNuevaOculta(bool v) {
    if (v == m_nuevaOculta)
        return;
    m_nuevaOculta = v;
    emit ocultasChanged();
}

// Checks run in order (current password present, new length, repetition matching), so only the
// first problem is reported.
QString AjustesPasswordForm::_revisar() const {
    if (actual().isEmpty())
        return u"Escribe tu contraseña actual"_s;
    if (nueva().size() < 8)
        return u"La nueva contraseña debe tener mínimo 8 caracteres"_s;
    if (nueva() != repetida())
        return u"Las contraseñas no coinciden"_s;
    return {};
}

void AjustesPasswordForm::_enviar() {
    // The passwords are captured by value when sending, so edits made while the request is on its
    // way do not change it.
    QPointer<AuthService> service = auth();
    send(service.data(),
         [service, actual = actual(), nueva = nueva()] { return service->cambiarPassword(actual, nueva); });
}

void AjustesPasswordForm::answered(const QVariantMap &answer) {
    // A sheet that is gone keeps nothing.
    if (!sheetOpen()) {
        _vaciar();
        return;
    }
    if (AuthService::isOk(answer)) {
        _vaciar();
        emit cambiada();
        Ui::instance().closeTop(true);
        return;
    }
    const QString error = record::texto(answer, u"error"_s);
    // For example, "La contraseña actual no es correcta" contains "actual", so only the
    // current-password field is cleared and the new one stays typed.
    switch (rechazada(error)) {
    case Rechazada::Actual:
        setActual(QString());
        break;
    case Rechazada::Nueva:
        // The repetition goes with the password it repeats.
        setNueva(QString());
        setRepetida(QString());
        break;
    case Rechazada::Ninguna:
        break;
    }
    setError(error.isEmpty() ? u"No se pudo cambiar"_s : error);
}

// "actual" is tested before "nueva", so a message that names both counts as Actual; case is
// ignored.
AjustesPasswordForm::Rechazada AjustesPasswordForm::rechazada(const QString &error) {
    // "La contraseña actual no es correcta", "La nueva contraseña debe tener mínimo 8 caracteres".
    if (error.contains("actual"_L1, Qt::CaseInsensitive))
        return Rechazada::Actual;
    if (error.contains("nueva"_L1, Qt::CaseInsensitive))
        return Rechazada::Nueva;
    return Rechazada::Ninguna;
}
