/*
 * Backs the portal's "más" screen: theme choice, version, academy contact, password change,
 * account deletion and sign-out. Theme and version are read live from the AuthService and AppInfo
 * singletons, whose change signals are forwarded to QML. The mail and web links are built and
 * checked by enlaceCorreo and enlaceWeb before QDesktopServices opens them; when the check fails,
 * nothing opens. The password and deletion flows create a form owned by this screen, open it in a
 * sheet through Ui and, if both screen and form still exist when the sheet closes, call
 * sheetClosed on the form.
 */
#include "screens/portal/portal_mas_screen.h"

#include "screens/portal/portal_eliminar_form.h"
#include "screens/portal/portal_password_form.h"
#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/app_info.h"
#include "utils/persona_opciones.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

// Normal use works with the shared portal service.
PortalMasScreen::PortalMasScreen(QObject *parent) : PortalMasScreen(&PortalAuthService::instance(), parent) {}

PortalMasScreen::PortalMasScreen(PortalAuthService *portal, QObject *parent)
    : QObject(parent), m_portal(portal) {
    // A theme change in AuthService re-notifies `oscuro`.
    connect(&AuthService::instance(), &AuthService::changed, this, &PortalMasScreen::temaChanged);
    connect(&AppInfo::instance(), &AppInfo::changed, this, &PortalMasScreen::versionChanged);
}

PortalShell *PortalMasScreen::shell() const {
    return m_shell;
}

void PortalMasScreen::setShell(PortalShell *shell) {
    if (shell == m_shell)
        return;
    m_shell = shell;
    emit shellChanged();
}

bool PortalMasScreen::oscuro() const {
    return AuthService::instance().isDark();
}

QString PortalMasScreen::version() const {
    return u"v"_s + AppInfo::instance().etiqueta();
}

QString PortalMasScreen::correoAcademia() const {
    return AppConfig::instance().contactEmail();
}

QString PortalMasScreen::sitioWeb() const {
    return AppConfig::instance().website();
}

QString PortalMasScreen::olvidoTexto() {
    return u"Ciérrala sesión y toca \"¿Olvidaste tu contraseña?\" en el inicio"_s;
}

QString PortalMasScreen::avisoEliminar(const QString &correoAcademia) {
    return u"Se elimina tu acceso al portal (correo y contraseña de ingreso).\n\n"_s +
           u"La academia conserva tu ficha académica (asistencias, notas y datos de matrícula) porque forma "
           u"parte "
           u"de su registro. Si quieres que también se borren, escríbenos a "_s +
           correoAcademia + u".\n\nPodrás volver a activar la cuenta con tu documento cuando quieras."_s;
}

// Returns an empty QUrl for anything but one plain address, for example one with "?cc=" appended.
// The subject is percent-encoded, and the URL is parsed strictly.
QUrl PortalMasScreen::enlaceCorreo(const QString &correo) {
    const QString c = correo.trimmed();
    // One address only: no second recipient, header or parameter may ride along.
    if (!persona_opciones::esCorreoValido(c) || c.contains(u'?') || c.contains(u',') || c.contains(u'&') ||
        c.contains(u'%'))
        return {};
    return QUrl(u"mailto:"_s + c + u"?subject="_s +
                    QString::fromLatin1(QUrl::toPercentEncoding(u"Ayuda app Velmora"_s)),
                QUrl::StrictMode);
}

QUrl PortalMasScreen::enlaceWeb(const QString &sitio) {
    QString s = sitio.trimmed();
    if (s.isEmpty())
        return {};
    if (!s.contains(u"://"_s))
        s.prepend(u"https://"_s);
    const QUrl url(s, QUrl::StrictMode);
    // Rejecting user info stops a "name@" part from hiding the real host.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    return url;
}

void PortalMasScreen::elegirTema(bool oscuro) {
    // The theme is set only when it actually differs from the current one.
    if (oscuro != AuthService::instance().isDark())
        AuthService::instance().setTheme(oscuro);
}

void PortalMasScreen::cambiarPassword() {
    // The coroutine is started and not awaited; it finishes on its own after the sheet closes.
    _cambiarPassword();
}

QCoro::Task<> PortalMasScreen::_cambiarPassword() {
    // Both pointers are checked after the await, because the screen or the form may be destroyed
    // while the sheet is open.
    QPointer self(this);
    QPointer form(new PortalPasswordForm(m_portal, this));
    QVariantMap args;
    args.insert(u"form"_s, QVariant::fromValue(static_cast<QObject *>(form.data())));
    co_await Ui::instance().sheet(View::PortalPasswordSheet, args);
    if (!self || !form)
        co_return;
    // sheetClosed is only reached once the sheet has closed.
    form->sheetClosed();
}

void PortalMasScreen::ayuda() {
    QVariantMap args;
    args.insert(u"mas"_s, QVariant::fromValue(static_cast<QObject *>(this)));
    // The sheet gets this screen as "mas", so it can reach the contact properties and actions.
    Ui::instance().sheet(View::PortalAyudaSheet, args);
}

void PortalMasScreen::abrirCorreo() {
    const QUrl url = enlaceCorreo(correoAcademia());
    // An address that fails enlaceCorreo leaves nothing to open.
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void PortalMasScreen::abrirWeb() {
    const QUrl url = enlaceWeb(sitioWeb());
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void PortalMasScreen::eliminarCuenta() {
    _eliminarCuenta();
}

QCoro::Task<> PortalMasScreen::_eliminarCuenta() {
    QPointer self(this);
    // The form is only created after the warning is accepted with "Continuar"; "Cancelar" or a
    // destroyed screen ends the flow.
    const bool seguir = co_await Ui::instance().confirm(
        u"Eliminar mi cuenta"_s, avisoEliminar(correoAcademia()), u"Cancelar"_s, u"Continuar"_s, true);
    if (!self || !seguir)
        co_return;
    QPointer form(new PortalEliminarForm(m_portal, this));
    QVariantMap args;
    args.insert(u"form"_s, QVariant::fromValue(static_cast<QObject *>(form.data())));
    co_await Ui::instance().sheet(View::PortalEliminarSheet, args);
    // Same lifetime checks as the password flow, since the deletion may sign out and take this
    // screen away.
    if (!self || !form)
        co_return;
    form->sheetClosed();
}

void PortalMasScreen::cerrarSesion() {
    // Without a shell set, signing out does nothing.
    if (m_shell)
        m_shell->cerrarSesion();
}
