#include "screens/portal/portal_password_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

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
        _setEstado(false, u"La nueva contraseña debe tener al menos 8 caracteres"_s);
        co_return;
    }
    if (nueva() != repetida()) {
        _setEstado(false, u"Las contraseñas no coinciden"_s);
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
        Ui::instance().message(u"Contraseña actualizada"_s, Ui::Success, 4000);
        co_return;
    }
    const QString error = record::texto(answer, u"error"_s);
    _setEstado(false, error.isEmpty() ? u"No se pudo cambiar"_s : error);
}
