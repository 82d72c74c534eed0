#include "screens/portal/portal_eliminar_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

PortalEliminarForm::PortalEliminarForm(PortalAuthService *portal, QObject *parent)
    : SheetForm(parent), m_portal(portal) {
    setIrreversible();
}

void PortalEliminarForm::setPassword(const QString &v) {
    if (v == m_password)
        return;
    m_password = v;
    emit passwordChanged();
}

void PortalEliminarForm::eliminar() {
    if (busy())
        return;
    setError(QString());
    QPointer<PortalAuthService> portal = m_portal;
    Http::Fields fields;
    fields.append({u"password"_s, m_password});
    send(portal.data(), [portal, fields] { return eliminarYOlvidar(portal, fields); });
}

void PortalEliminarForm::answered(const QVariantMap &answer) {
    if (AuthService::isOk(answer) || !sheetOpen())
        return;
    const QString error = record::texto(answer, u"error"_s);
    setError(error.isEmpty() ? u"No se pudo eliminar"_s : error);
}

QCoro::Task<QVariantMap> PortalEliminarForm::eliminarYOlvidar(QPointer<PortalAuthService> portal,
                                                              Http::Fields fields) {
    const QString accion = u"eliminar_cuenta"_s;
    const QVariantMap answer = co_await portal->apiPost(accion, fields);
    if (!AuthService::isOk(answer) || !portal)
        co_return answer;
    // The server has taken the access: whatever became of this dialog or its screen meanwhile,
    // nothing of the session may stay here. From now on only the window's services are used.
    // Forgetting the session changes the root, which may take the dialog and its screen away.
    co_await portal->clearLocal();
    // The sign-in screen replaces everything, the dialog included.
    const QString msg = record::texto(answer, u"msg"_s);
    Ui &ui = Ui::instance();
    ui.replaceAll(View::Login);
    ui.message(msg.isEmpty() ? u"Cuenta eliminada"_s : msg, Ui::Success);
    co_return answer;
}
