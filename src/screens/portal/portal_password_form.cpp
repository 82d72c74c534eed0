#include "screens/portal/portal_password_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

PortalPasswordForm::PortalPasswordForm(PortalAuthService *portal, QObject *parent)
    : CambioPassword(parent), m_portal(portal) {}

void PortalPasswordForm::setVisibles(bool v) {
    if (v == m_visibles)
        return;
    m_visibles = v;
    emit visiblesChanged();
}

void PortalPasswordForm::cancelar() {
    Ui::instance().closeTop();
}

QCoro::Task<> PortalPasswordForm::_guardar() {
    QPointer self(this);
    if (nueva().size() < 8) {
        _setEstado(false, QString::fromUtf8("La nueva contraseña debe tener al menos 8 caracteres"));
        co_return;
    }
    if (nueva() != repetida()) {
        _setEstado(false, QString::fromUtf8("Las contraseñas no coinciden"));
        co_return;
    }
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    _setEstado(true, QString());
    const QString passwordActual = actual();
    const QString passwordNueva = nueva();
    const QVariantMap answer = co_await portal->cambiarPassword(passwordActual, passwordNueva);
    if (!self || !abierta())
        co_return;
    if (AuthService::isOk(answer)) {
        Ui::instance().closeTop(true);
        Ui::instance().message(QString::fromUtf8("Contraseña actualizada"), Ui::Success, 4000);
        co_return;
    }
    const QString error = record::texto(answer, QString::fromUtf8("error"));
    _setEstado(false, error.isEmpty() ? QString::fromUtf8("No se pudo cambiar") : error);
}
