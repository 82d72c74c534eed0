#include "screens/portal/portal_eliminar_form.h"

#include "services/auth_service.h"
#include "services/image_network.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

PortalEliminarForm::PortalEliminarForm(PortalAuthService *portal, QList<QUrl> fotos, QObject *parent)
    : QObject(parent), m_portal(portal), m_fotos(std::move(fotos)) {}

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

void PortalEliminarForm::cancelar() { Ui::instance().closeTop(); }

QCoro::Task<> PortalEliminarForm::_eliminar() {
    QPointer self(this);
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    _setEstado(true, QString());
    Http::Fields fields;
    fields.append({QString::fromLatin1("password"), m_password});
    const QVariantMap answer = co_await portal->apiPost(QString::fromLatin1("eliminar_cuenta"), fields);
    if (!self || !m_abierta || !portal)
        co_return;
    if (!AuthService::isOk(answer)) {
        const QString error = record::texto(answer, QString::fromUtf8("error"));
        _setEstado(false, error.isEmpty() ? QString::fromUtf8("No se pudo eliminar") : error);
        co_return;
    }
    const QString msg = record::texto(answer, QString::fromUtf8("msg"));
    ImageNetworkFactory::forget(m_fotos);
    // Forgetting the session changes the root, which may take this dialog and its screen away:
    // what follows uses only the window's services.
    co_await portal->clearLocal();
    Ui &ui = Ui::instance();
    ui.closeTop();
    ui.replaceAll(QString::fromLatin1(Views::Login));
    ui.message(msg.isEmpty() ? QString::fromUtf8("Cuenta eliminada") : msg, Ui::Success);
}

void PortalEliminarForm::_setEstado(bool deleting, const QString &error) {
    if (deleting == m_deleting && error == m_error)
        return;
    m_deleting = deleting;
    m_error = error;
    emit estadoChanged();
}
