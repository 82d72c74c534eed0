#include "screens/ajustes/ajustes_password_form.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

AjustesPasswordForm::AjustesPasswordForm(AuthService *auth, QObject *parent)
    : CambioPassword(parent), m_auth(auth) {}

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

void AjustesPasswordForm::cancelar() {
    if (!saving())
        Ui::instance().closeTop(false);
}

QString AjustesPasswordForm::_revisar() const {
    if (actual().isEmpty())
        return u"Escribe tu contraseña actual"_s;
    if (nueva().size() < 8)
        return u"La nueva contraseña debe tener mínimo 8 caracteres"_s;
    if (nueva() != repetida())
        return u"Las contraseñas no coinciden"_s;
    return {};
}

QCoro::Task<> AjustesPasswordForm::_guardar() {
    const QString problema = _revisar();
    if (!problema.isEmpty()) {
        _setEstado(false, problema);
        co_return;
    }
    if (!m_auth)
        co_return;
    QPointer self(this);
    _setEstado(true, QString());
    const QString actual = this->actual();
    const QString nueva = this->nueva();
    const QVariantMap answer = co_await m_auth->cambiarPassword(actual, nueva);
    if (!self)
        co_return;
    // A sheet that is gone keeps nothing.
    if (!abierta()) {
        _vaciar();
        co_return;
    }
    if (AuthService::isOk(answer)) {
        _vaciar();
        emit cambiada();
        Ui::instance().closeTop(true);
        co_return;
    }
    const QString error = record::texto(answer, u"error"_s);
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
    _setEstado(false, error.isEmpty() ? u"No se pudo cambiar"_s : error);
}

AjustesPasswordForm::Rechazada AjustesPasswordForm::rechazada(const QString &error) {
    // "La contraseña actual no es correcta", "La nueva contraseña debe tener mínimo 8 caracteres".
    if (error.contains("actual"_L1, Qt::CaseInsensitive))
        return Rechazada::Actual;
    if (error.contains("nueva"_L1, Qt::CaseInsensitive))
        return Rechazada::Nueva;
    return Rechazada::Ninguna;
}
