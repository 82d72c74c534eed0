#include "screens/portal/portal_password_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

PortalPasswordForm::PortalPasswordForm(PortalAuthService *portal, QObject *parent)
    : QObject(parent), m_portal(portal) {}

void PortalPasswordForm::setActual(const QString &v) {
    if (v == m_actual)
        return;
    m_actual = v;
    emit camposChanged();
}

void PortalPasswordForm::setNueva(const QString &v) {
    if (v == m_nueva)
        return;
    m_nueva = v;
    m_fuerza = FuerzaPassword::porLongitud(v);
    emit camposChanged();
}

void PortalPasswordForm::setRepetida(const QString &v) {
    if (v == m_repetida)
        return;
    m_repetida = v;
    emit camposChanged();
}

void PortalPasswordForm::setVisibles(bool v) {
    if (v == m_visibles)
        return;
    m_visibles = v;
    emit camposChanged();
}

void PortalPasswordForm::guardar() {
    if (!m_saving)
        _guardar();
}

void PortalPasswordForm::cancelar() { Ui::instance().closeTop(); }

QCoro::Task<> PortalPasswordForm::_guardar() {
    QPointer self(this);
    if (m_nueva.size() < 8) {
        _setEstado(false, QString::fromUtf8("La nueva contraseña debe tener al menos 8 caracteres"));
        co_return;
    }
    if (m_nueva != m_repetida) {
        _setEstado(false, QString::fromUtf8("Las contraseñas no coinciden"));
        co_return;
    }
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    _setEstado(true, QString());
    Http::Fields fields;
    fields.append({QString::fromLatin1("password_actual"), m_actual});
    fields.append({QString::fromLatin1("password_nueva"), m_nueva});
    const QVariantMap answer = co_await portal->apiPost(QString::fromLatin1("password"), fields);
    if (!self || !m_abierta)
        co_return;
    if (AuthService::isOk(answer)) {
        Ui::instance().closeTop(true);
        Ui::instance().message(QString::fromUtf8("Contraseña actualizada"), Ui::Success, 4000);
        co_return;
    }
    const QString error = record::texto(answer, QString::fromUtf8("error"));
    _setEstado(false, error.isEmpty() ? QString::fromUtf8("No se pudo cambiar") : error);
}

void PortalPasswordForm::_setEstado(bool saving, const QString &error) {
    if (saving == m_saving && error == m_error)
        return;
    m_saving = saving;
    m_error = error;
    emit estadoChanged();
}
