#include "screens/ajustes/ajustes_perfil_form.h"

#include "screens/auth/recuperar_password_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

AjustesPerfilForm::AjustesPerfilForm(AuthService *auth, const QString &telefono, QObject *parent)
    : QObject(parent), m_auth(auth), m_telefono(telefono) {
    if (m_auth) {
        m_nombre = m_auth->nombre();
        m_email = m_auth->email();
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
    const QString actual = m_auth ? m_auth->email() : QString();
    return m_email.trimmed().toLower() != actual.toLower();
}

void AjustesPerfilForm::cerrada() {
    m_abierta = false;
    if (!m_saving)
        deleteLater();
}

void AjustesPerfilForm::guardar() {
    if (!m_saving)
        _guardar();
}

void AjustesPerfilForm::cancelar() {
    if (!m_saving)
        Ui::instance().closeTop(false);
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

QCoro::Task<> AjustesPerfilForm::_guardar() {
    const QString problema = _revisar();
    if (!problema.isEmpty()) {
        _setEstado(false, problema);
        co_return;
    }
    if (!m_auth)
        co_return;
    QPointer self(this);
    _setEstado(true, QString());
    const QString email = m_email.trimmed();
    const QString nombre = m_nombre.trimmed();
    const QString actual = pideActual() ? m_passwordActual : QString();
    const QString telefono = m_telefono.trimmed();
    const QVariantMap answer = co_await m_auth->actualizarPerfil(email, nombre, actual, telefono);
    if (!self)
        co_return;
    // The password typed to confirm the address is not kept, whatever the answer.
    setPasswordActual(QString());
    const bool ok = AuthService::isOk(answer);
    const QString error = record::texto(answer, u"error"_s);
    _setEstado(false, ok ? QString() : error.isEmpty() ? u"No se pudo guardar"_s : error);
    if (ok)
        emit guardado(telefono);
    if (m_abierta) {
        if (ok)
            Ui::instance().closeTop(true);
        co_return;
    }
    // The sheet went away meanwhile: a refusal is told in the message bar instead.
    if (!ok)
        Ui::instance().message(m_error, Ui::Danger);
    deleteLater();
}

void AjustesPerfilForm::_setEstado(bool saving, const QString &error) {
    if (saving == m_saving && error == m_error)
        return;
    m_saving = saving;
    m_error = error;
    emit estadoChanged();
}
