/*
 * Checks and sends the portal password change. The inherited form asks _revisar for a refusal
 * before it calls _enviar, which hands send a call on the portal session. answered then closes the
 * sheet with a success notice, or shows the reply's error on the form.
 */
#include "screens/portal/portal_password_form.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

PortalPasswordForm::PortalPasswordForm(PortalAuthService *portal, QObject *parent)
    : CambioPassword(nullptr, parent), m_portal(portal) {}

void PortalPasswordForm::setVisibles(bool v) {
    if (v == m_visibles)
        return;
    m_visibles = v;
    emit visiblesChanged();
}

QString PortalPasswordForm::_revisar() const {
    // The length check runs before the match check, so a short pair that matches still gets the
    // length message.
    if (nueva().size() < 8)
        return u"La nueva contraseña debe tener al menos 8 caracteres"_s;
    if (nueva() != repetida())
        return u"Las contraseñas no coinciden"_s;
    return {};
}

// The passwords are captured by value when the send starts, so the call uses what was typed at
// that moment even if the fields change later.
void PortalPasswordForm::_enviar() {
    QPointer<PortalAuthService> portal = m_portal;
    send(portal.data(),
         [portal, actual = actual(), nueva = nueva()] { return portal->cambiarPassword(actual, nueva); });
}

void PortalPasswordForm::answered(const QVariantMap &answer) {
    if (!sheetOpen())
        return;
    if (AuthService::isOk(answer)) {
        Ui::instance().closeTop(true);
        Ui::instance().message(u"Contraseña actualizada"_s, Ui::Success, 4000);
        return;
    }
    // An error text in the answer wins; an empty one falls back to the generic message.
    const QString error = record::texto(answer, u"error"_s);
    setError(error.isEmpty() ? u"No se pudo cambiar"_s : error);
}
