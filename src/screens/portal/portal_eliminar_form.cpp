#include "screens/portal/portal_eliminar_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

PortalEliminarForm::PortalEliminarForm(PortalAuthService *portal, QObject *parent)
    : QObject(parent), m_portal(portal) {}

void PortalEliminarForm::setPassword(const QString &v) {
    if (v == m_password)
        return;
    m_password = v;
    emit passwordChanged();
}

void PortalEliminarForm::eliminar() {
    if (!m_deleting)
        _eliminar();
}

void PortalEliminarForm::cancelar() {
    if (puedeCerrar())
        Ui::instance().closeTop();
}

QCoro::Task<> PortalEliminarForm::_eliminar() {
    QPointer self(this);
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    _setEstado(true, QString());
    const QString accion = u"eliminar_cuenta"_s;
    Http::Fields fields;
    fields.append({u"password"_s, m_password});
    const QVariantMap answer = co_await portal->apiPost(accion, fields);
    if (AuthService::isOk(answer) && portal) {
        // The server has taken the access: whatever became of this dialog or its screen meanwhile,
        // nothing of the session may stay here. From now on only the window's services are used.
        const QString msg = record::texto(answer, u"msg"_s);
        co_await borrarSesionLocal(portal, msg);
        co_return;
    }
    if (!self || !m_abierta)
        co_return;
    const QString error = record::texto(answer, u"error"_s);
    _setEstado(false, error.isEmpty() ? u"No se pudo eliminar"_s : error);
}

QCoro::Task<> PortalEliminarForm::borrarSesionLocal(QPointer<PortalAuthService> portal, QString msg) {
    if (!portal)
        co_return;
    // Forgetting the session changes the root, which may take the dialog and its screen away.
    co_await portal->clearLocal();
    // The sign-in screen replaces everything, the dialog included.
    Ui &ui = Ui::instance();
    ui.replaceAll(View::Login);
    ui.message(msg.isEmpty() ? u"Cuenta eliminada"_s : msg, Ui::Success);
}

void PortalEliminarForm::_setEstado(bool deleting, const QString &error) {
    if (deleting == m_deleting && error == m_error)
        return;
    m_deleting = deleting;
    m_error = error;
    emit estadoChanged();
}
