/*
 * Turns the screen's fields into a sign-in request for the chosen audience: check validates them,
 * _login awaits the portal or staff session service, and _signedIn moves to the shell only when
 * the screen sits on top of others. The field errors, the general error and busy each have a
 * setter that emits only on a real change. The public actions do nothing while busy, so one
 * request runs at a time. Recovery hands back an e-mail that refills the form.
 */
#include "login_screen.h"

#include "screens/auth/respuesta.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "velmora_app.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// Trims only for the check: " a@b " passes and "ab" gives "Correo inválido"; the password is not
// trimmed, so a single space counts as given.
LoginScreen::FieldErrors LoginScreen::check(const QString &email, const QString &password) {
    FieldErrors errors;
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        errors.email = u"Ingresa tu correo"_s;
    else if (!trimmed.contains(u'@'))
        errors.email = u"Correo inválido"_s;
    if (password.isEmpty())
        errors.password = u"Ingresa tu contraseña"_s;
    return errors;
}

LoginScreen::LoginScreen(QObject *parent) : QObject(parent) {}

void LoginScreen::setEmail(const QString &email) {
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
    // A field's message is about what was there; editing it takes the message away.
    if (!m_fieldErrors.email.isEmpty())
        _setFieldErrors({QString(), m_fieldErrors.password});
}

void LoginScreen::setPassword(const QString &password) {
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged();
    if (!m_fieldErrors.password.isEmpty())
        _setFieldErrors({m_fieldErrors.email, QString()});
}

void LoginScreen::setPortal(bool portal) {
    if (portal == m_portal)
        return;
    m_portal = portal;
    emit portalChanged();
    // Switching audience drops the message that came from the other audience's service.
    _setError(QString());
}

void LoginScreen::elegirAudiencia(bool portal) {
    // setPortal returns early when the audience is unchanged, so the error is cleared here again
    // for a tab that was already chosen.
    setPortal(portal);
    _setError(QString());
}

void LoginScreen::setPasswordHidden(bool hidden) {
    if (hidden == m_passwordHidden)
        return;
    m_passwordHidden = hidden;
    emit passwordHiddenChanged();
}

QString LoginScreen::overline() const {
    return m_portal ? u"MI VELMORA"_s : u"PANEL DE CONTROL"_s;
}

void LoginScreen::setShownOnTop(bool shownOnTop) {
    if (shownOnTop == m_shownOnTop)
        return;
    m_shownOnTop = shownOnTop;
    emit shownOnTopChanged();
}

void LoginScreen::login() {
    if (!m_busy)
        _login();
}

void LoginScreen::abrirRecuperar(bool invitacion) {
    if (!m_busy)
        _abrirRecuperar(invitacion);
}

void LoginScreen::abrirActivacion() {
    if (!m_busy)
        Ui::instance().push(View::Activacion);
}

QCoro::Task<> LoginScreen::_login() {
    const FieldErrors errors = check(m_email, m_password);
    // Set even when every check passes, which clears the messages of an earlier attempt.
    _setFieldErrors(errors);
    if (!errors.ok())
        co_return;
    _setBusy(true);
    _setError(QString());
    // Audience and credentials are copied before the await, so edits made while the request runs
    // do not change which service answers or what it receives.
    const bool portal = m_portal;
    const QString email = m_email.trimmed();
    const QString password = m_password;
    // The screen may be destroyed while the request is awaited; the guard ends the coroutine
    // before any member is touched.
    QPointer<LoginScreen> self(this);
    if (portal) {
        const QVariantMap answer = co_await PortalAuthService::instance().login(email, password);
        if (!self)
            co_return;
        // Busy is cleared before the outcome is handled, so the form is usable again whether
        // sign-in failed or succeeded.
        _setBusy(false);
        if (AuthService::isOk(answer))
            _signedIn(true);
        else
            _setError(Respuesta::texto(answer, u"error"_s, u"No se pudo iniciar sesión"_s));
    } else {
        const LoginResult result = co_await AuthService::instance().login(email, password);
        if (!self)
            co_return;
        _setBusy(false);
        if (result.success)
            _signedIn(false);
        else
            _setError(result.message);
    }
}

void LoginScreen::_signedIn(bool portal) {
    // As the root screen the root has already put the shell in its place (the session service
    // announced the sign-in); on top of other screens the whole stack gives way to the shell.
    if (m_shownOnTop)
        Ui::instance().replaceAll(
            VelmoraApp::viewFor(portal ? VelmoraApp::Root::Portal : VelmoraApp::Root::Main));
}

QCoro::Task<> LoginScreen::_abrirRecuperar(bool invitacion) {
    QVariantMap args;
    args.insert(u"portal"_s, m_portal);
    args.insert(u"invitacion"_s, invitacion);
    args.insert(u"emailInicial"_s, m_email.trimmed());
    QPointer<LoginScreen> self(this);
    // Awaits the recovery screen until it closes; the result is the value it was closed with.
    const QVariant result = co_await Ui::instance().push(View::RecuperarPassword, args);
    if (!self)
        co_return;
    // Recovery hands the address back only after a new password was stored.
    const QString email = result.toString();
    if (email.isEmpty())
        co_return;
    setEmail(email);
    // The old password no longer applies once a new one was stored, so the field is emptied.
    setPassword(QString());
    _setError(QString());
}

void LoginScreen::_setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void LoginScreen::_setError(const QString &error) {
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void LoginScreen::_setFieldErrors(const FieldErrors &errors) {
    // Compared field by field, since FieldErrors declares no equality operator.
    if (errors.email == m_fieldErrors.email && errors.password == m_fieldErrors.password)
        return;
    m_fieldErrors = errors;
    emit fieldErrorsChanged();
}
