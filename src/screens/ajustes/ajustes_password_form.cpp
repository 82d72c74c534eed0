#include "screens/ajustes/ajustes_password_form.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

AjustesPasswordForm::AjustesPasswordForm(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

AjustesPasswordForm::~AjustesPasswordForm() {
    m_actual.clear();
    m_nueva.clear();
    m_repetida.clear();
}

void AjustesPasswordForm::setActual(const QString &v) {
    if (v == m_actual)
        return;
    m_actual = v;
    emit camposChanged();
}

void AjustesPasswordForm::setNueva(const QString &v) {
    if (v == m_nueva)
        return;
    m_nueva = v;
    m_fuerza = FuerzaPassword::porLongitud(v);
    emit camposChanged();
}

void AjustesPasswordForm::setRepetida(const QString &v) {
    if (v == m_repetida)
        return;
    m_repetida = v;
    emit camposChanged();
}

void AjustesPasswordForm::setActualOculta(bool v) {
    if (v == m_actualOculta)
        return;
    m_actualOculta = v;
    emit camposChanged();
}

void AjustesPasswordForm::setNuevaOculta(bool v) {
    if (v == m_nuevaOculta)
        return;
    m_nuevaOculta = v;
    emit camposChanged();
}

void AjustesPasswordForm::guardar() {
    if (!m_saving)
        _guardar();
}

void AjustesPasswordForm::cancelar() {
    if (!m_saving)
        Ui::instance().closeTop(false);
}

QString AjustesPasswordForm::_revisar() const {
    if (m_actual.isEmpty())
        return QStringLiteral("Escribe tu contraseña actual");
    if (m_nueva.size() < 8)
        return QStringLiteral("La nueva contraseña debe tener mínimo 8 caracteres");
    if (m_nueva != m_repetida)
        return QStringLiteral("Las contraseñas no coinciden");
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
    const QString actual = m_actual;
    const QString nueva = m_nueva;
    const QVariantMap answer = co_await m_auth->cambiarPassword(actual, nueva);
    if (!self)
        co_return;
    _vaciar();
    if (!m_abierta)
        co_return;
    if (AuthService::isOk(answer)) {
        emit cambiada();
        Ui::instance().closeTop(true);
        co_return;
    }
    const QString error = record::texto(answer, QString::fromUtf8("error"));
    _setEstado(false, error.isEmpty() ? QString::fromUtf8("No se pudo cambiar") : error);
}

void AjustesPasswordForm::_vaciar() {
    if (m_actual.isEmpty() && m_nueva.isEmpty() && m_repetida.isEmpty())
        return;
    m_actual.clear();
    m_nueva.clear();
    m_repetida.clear();
    m_fuerza = FuerzaPassword::porLongitud(QString());
    emit camposChanged();
}

void AjustesPasswordForm::_setEstado(bool saving, const QString &error) {
    if (saving == m_saving && error == m_error)
        return;
    m_saving = saving;
    m_error = error;
    emit estadoChanged();
}
