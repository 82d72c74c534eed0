/*
 * Holds the profile sheet's editable name, e-mail, telephone and confirming password, seeded from
 * the AuthService and from the telephone the screen passes in. guardar validates with _revisar and
 * then sends trimmed values. It includes the current password only while pideActual holds, and it
 * records the sent telephone so that answered can report it through guardado. answered always
 * drops the confirming password and sets or clears the error. On success it closes a sheet that is
 * still open. If the sheet has already gone, a refusal is told through tell instead.
 */
#include "screens/ajustes/ajustes_perfil_form.h"

#include "screens/auth/recuperar_password_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

AjustesPerfilForm::AjustesPerfilForm(AuthService *auth, const QString &telefono, QObject *parent)
    : SheetForm(auth, parent), m_telefono(telefono) {
    // Without a service the name and e-mail start empty, and pideActual then holds for any typed
    // address.
    if (auth) {
        m_nombre = auth->nombre();
        m_email = auth->email();
    }
}

void AjustesPerfilForm::setNombre(const QString &v) {
    if (v == m_nombre)
        return;
    m_nombre = v;
    emit camposChanged();
}

void AjustesPerfilForm::setEmail(const QString &v) {
    if (v == m_email)
        return;
    m_email = v;
    emit camposChanged();
}

void AjustesPerfilForm::setTelefono(const QString &v) {
    if (v == m_telefono)
        return;
    m_telefono = v;
    emit camposChanged();
}

void AjustesPerfilForm::setPasswordActual(const QString &v) {
    if (v == m_passwordActual)
        return;
    m_passwordActual = v;
    emit camposChanged();
}

void AjustesPerfilForm::setActualOculta(bool v) {
    if (v == m_actualOculta)
        return;
    m_actualOculta = v;
    emit camposChanged();
}

bool AjustesPerfilForm::pideActual() const {
    const QString actual = auth() ? auth()->email() : QString();
    return m_email.trimmed().toLower() != actual.toLower();
}

void AjustesPerfilForm::guardar() {
    // A save already in flight makes further taps do nothing until it is answered.
    if (busy())
        return;
    const QString problema = _revisar();
    // An empty message clears the error left by an earlier attempt before the new send.
    setError(problema);
    if (!problema.isEmpty())
        return;
    QPointer<AuthService> service = auth();
    const QString email = m_email.trimmed();
    const QString nombre = m_nombre.trimmed();
    const QString actual = pideActual() ? m_passwordActual : QString();
    // Stored before sending because answered emits this value, not the field, which may have been
    // edited meanwhile.
    m_telefonoEnviado = m_telefono.trimmed();
    send(service.data(), [service, email, nombre, actual, telefono = m_telefonoEnviado] {
        return service->actualizarPerfil(email, nombre, actual, telefono);
    });
}

QString AjustesPerfilForm::_revisar() const {
    if (m_nombre.trimmed().isEmpty())
        return u"El nombre es requerido"_s;
    if (!RecuperarPasswordScreen::esEmailValido(m_email.trimmed()))
        return u"Escribe un correo válido"_s;
    if (pideActual() && m_passwordActual.isEmpty())
        return u"Confirma tu contraseña para cambiar el correo"_s;
    return {};
}

// Runs once for each answer to guardar's request.
void AjustesPerfilForm::answered(const QVariantMap &answer) {
    // The password typed to confirm the address is not kept, whatever the answer.
    setPasswordActual(QString());
    const bool ok = AuthService::isOk(answer);
    const QString error = record::texto(answer, u"error"_s);
    // A success clears the error; a refusal without server text gets the generic fallback.
    setError(ok ? QString() : error.isEmpty() ? u"No se pudo guardar"_s : error);
    if (ok)
        emit guardado(m_telefonoEnviado);
    if (sheetOpen()) {
        if (ok)
            Ui::instance().closeTop(true);
        return;
    }
    // The sheet went away meanwhile: a refusal is told in the message bar instead.
    if (!ok)
        tell(this->error(), false);
}
