/*
 * Runs the three recovery steps over shared state: paso picks the step, enCurso doubles as the
 * busy flag, error and info hold the messages, and a countdown gates resending. Each public action
 * returns at once while a request runs; its coroutine checks locally, sets enCurso, awaits the
 * staff or portal request, clears enCurso and then moves the step or shows the server's error.
 * Every request uses the trimmed lower-case e-mail. A successful save stops the countdown and
 * closes the screen with that e-mail as its result.
 */
#include "recuperar_password_screen.h"

#include "screens/auth/respuesta.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"

#include <QPointer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString RecuperarPasswordScreen::normalizarEmail(const QString &email) {
    return email.trimmed().toLower();
}

bool RecuperarPasswordScreen::esEmailValido(const QString &email) {
    static const QRegularExpression pattern(uR"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"_s);
    return pattern.match(email).hasMatch();
}

QString RecuperarPasswordScreen::soloDigitos(const QString &text) {
    QString digits;
    for (const QChar c : text) {
        // Digits past the sixth are dropped: pasting "12-34 567" keeps "123456".
        if (c >= u'0' && c <= u'9' && digits.size() < kDigitos)
            digits.append(c);
    }
    return digits;
}

RecuperarPasswordScreen::RecuperarPasswordScreen(QObject *parent) : QObject(parent) {
    // Each second of the wait changes cuenta, reenviarTexto and reenviarHabilitado, which all
    // notify through estadoChanged.
    connect(&m_cuenta, &Countdown::remainingChanged, this, &RecuperarPasswordScreen::estadoChanged);
}

void RecuperarPasswordScreen::setPortal(bool portal) {
    if (portal == m_portal)
        return;
    m_portal = portal;
    emit modoChanged();
}

void RecuperarPasswordScreen::setInvitacion(bool invitacion) {
    if (invitacion != m_invitacion) {
        m_invitacion = invitacion;
        emit modoChanged();
        // estadoChanged as well, since tituloPaso, textoPaso and reenviarTexto read the mode.
        emit estadoChanged();
    }
    // The invited user arrives with the code of the invitation e-mail in hand.
    _setPaso(invitacion ? 1 : 0);
}

QString RecuperarPasswordScreen::titulo() const {
    return m_invitacion ? u"Activa tu acceso"_s : u"Recuperar contraseña"_s;
}

QString RecuperarPasswordScreen::tituloPaso() const {
    switch (m_paso) {
    case 0:
        return u"¿Cuál es tu correo?"_s;
    case 1:
        return m_invitacion ? u"Escribe tu código de invitación"_s : u"Revisa tu correo"_s;
    default:
        return u"Crea tu nueva contraseña"_s;
    }
}

QString RecuperarPasswordScreen::textoPaso() const {
    switch (m_paso) {
    case 0:
        return u"Te enviaremos un código de 6 dígitos para que definas una contraseña nueva."_s;
    case 1:
        if (m_invitacion)
            return u"Está en el correo \"Tu acceso a la app de Velmora\". Vence a las 72 horas."_s;
        // Shows the normalised address, the one the code was actually sent to.
        return u"Enviamos un código de 6 dígitos a "_s + emailNormalizado() + u". Vence en 30 minutos."_s;
    default:
        return u"Mínimo 8 caracteres. Úsala la próxima vez que entres."_s;
    }
}

void RecuperarPasswordScreen::setEmail(const QString &email) {
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
    emit estadoChanged();
}

void RecuperarPasswordScreen::setCodigo(const QString &codigo) {
    const QString digits = soloDigitos(codigo);
    // With "12" held, typing "12a" leaves the digits "12": changed is false, but the text differs,
    // so the field is still told to reset.
    const bool changed = digits != m_codigo;
    m_codigo = digits;
    // Also when only refused characters were typed: the field must drop them again.
    if (changed || digits != codigo)
        emit codigoChanged();
    // Only the change that completes six digits starts the check; setting the same six digits
    // again does not resend it.
    if (changed && digits.size() == kDigitos)
        validarCodigo();
}

void RecuperarPasswordScreen::setNueva(const QString &nueva) {
    if (nueva == m_nueva)
        return;
    m_nueva = nueva;
    // The strength is recomputed only when the new password actually changes.
    m_fuerza = FuerzaPassword::de(nueva);
    emit passwordsChanged();
}

void RecuperarPasswordScreen::setRepetida(const QString &repetida) {
    if (repetida == m_repetida)
        return;
    m_repetida = repetida;
    emit passwordsChanged();
}

void RecuperarPasswordScreen::setPasswordsHidden(bool hidden) {
    if (hidden == m_passwordsHidden)
        return;
    m_passwordsHidden = hidden;
    emit passwordsHiddenChanged();
}

QString RecuperarPasswordScreen::reenviarTexto() const {
    // While waiting, the label shows the seconds left, for example "Reenviar en 42s".
    if (m_cuenta.remaining() > 0)
        return u"Reenviar en %1s"_s.arg(m_cuenta.remaining());
    return m_invitacion ? u"Pedir código nuevo"_s : u"Reenviar código"_s;
}

bool RecuperarPasswordScreen::reenviarHabilitado() const {
    // Needs an idle screen, a finished wait and a valid address, since a resend uses the e-mail
    // field as it stands.
    return !busy() && m_cuenta.remaining() == 0 && emailValido();
}

QString RecuperarPasswordScreen::noCoincide() const {
    // Empty while the repeated field is empty, so no message shows before the user starts typing
    // it.
    return !m_repetida.isEmpty() && m_repetida != m_nueva ? u"No coincide"_s : QString();
}

void RecuperarPasswordScreen::enviarCodigo(bool reenvio) {
    // The wait before another code holds for the resend button only; the e-mail step sends at once.
    if (!busy() && (!reenvio || m_cuenta.remaining() == 0))
        _enviarCodigo(reenvio);
}

void RecuperarPasswordScreen::validarCodigo() {
    if (!busy())
        _validarCodigo();
}

void RecuperarPasswordScreen::guardar() {
    if (!busy())
        _guardar();
}

void RecuperarPasswordScreen::cambiarCorreo() {
    // In invitation mode there is no e-mail step to go back to, and a running request is left to
    // finish first.
    if (m_invitacion || busy())
        return;
    _setPaso(0);
    _setMensajes(QString(), QString());
}

QCoro::Task<> RecuperarPasswordScreen::_enviarCodigo(bool reenvio) {
    // An invalid address stops before any request and without setting enCurso, so busy stays
    // false.
    if (!emailValido()) {
        _setMensajes(u"Escribe un correo válido"_s, QString());
        co_return;
    }
    _setEnCurso(reenvio ? u"reenviar"_s : u"enviar"_s);
    _setMensajes(QString(), QString());
    // The screen can be destroyed during the await; the guard stops the coroutine before it
    // touches members.
    QPointer<RecuperarPasswordScreen> self(this);
    const QVariantMap answer = co_await _solicitar(emailNormalizado());
    if (!self)
        co_return;
    _setEnCurso(QString());
    if (!AuthService::isOk(answer)) {
        _setMensajes(Respuesta::texto(answer, u"error"_s, u"No se pudo enviar el código"_s), QString());
        co_return;
    }
    // The wait starts only after the server accepted, so a failed send can be retried at once.
    _iniciarCuenta();
    _setPaso(1);
    // A resend shows its own fixed line; a first send shows the server's msg, or a default when it
    // has none.
    _setMensajes(QString(), reenvio ? u"Te enviamos un código nuevo."_s
                                    : Respuesta::texto(answer, u"msg"_s, u"Revisa tu correo."_s));
}

QCoro::Task<> RecuperarPasswordScreen::_validarCodigo() {
    const QString codigo = m_codigo.trimmed();
    if (!emailValido()) {
        // The info line, such as the confirmation of the sent code, is kept through local errors
        // so the user still sees it.
        _setMensajes(u"Escribe un correo válido"_s, m_info);
        co_return;
    }
    if (codigo.size() != kDigitos) {
        _setMensajes(u"El código tiene 6 dígitos"_s, m_info);
        co_return;
    }
    _setEnCurso(u"validar"_s);
    _setMensajes(QString(), m_info);
    QPointer<RecuperarPasswordScreen> self(this);
    const QVariantMap answer = co_await _verificar(emailNormalizado(), codigo);
    if (!self)
        co_return;
    _setEnCurso(QString());
    if (!AuthService::isOk(answer)) {
        _setMensajes(Respuesta::texto(answer, u"error"_s, u"Código incorrecto o vencido"_s), m_info);
        co_return;
    }
    _setPaso(2);
    _setMensajes(QString(), QString());
}

QCoro::Task<> RecuperarPasswordScreen::_guardar() {
    // Counts UTF-16 units: "1234567" is refused, and "12345678" goes on to the match check.
    if (m_nueva.size() < 8) {
        _setMensajes(u"La contraseña debe tener al menos 8 caracteres"_s, m_info);
        co_return;
    }
    if (m_nueva != m_repetida) {
        _setMensajes(u"Las contraseñas no coinciden"_s, m_info);
        co_return;
    }
    _setEnCurso(u"guardar"_s);
    _setMensajes(QString(), m_info);
    const QString email = emailNormalizado();
    QPointer<RecuperarPasswordScreen> self(this);
    // The code checked in step two is sent again together with the password, because the save
    // request carries both.
    const QVariantMap answer = co_await _cambiar(email, m_codigo.trimmed(), m_nueva);
    if (!self)
        co_return;
    _setEnCurso(QString());
    if (!AuthService::isOk(answer)) {
        _setMensajes(Respuesta::texto(answer, u"error"_s, u"No se pudo guardar"_s), m_info);
        co_return;
    }
    // The wait is stopped so its timer no longer ticks for a screen that is closing.
    m_cuenta.stop();
    Ui::instance().message(Respuesta::texto(answer, u"msg"_s, u"Contraseña actualizada"_s), Ui::Success);
    // The normalised e-mail becomes the screen's result; the sign-in screen uses it to refill its
    // e-mail field.
    Ui::instance().closeTop(email);
}

QCoro::Task<QVariantMap> RecuperarPasswordScreen::_solicitar(QString email) {
    // Portal accounts go through the portal session service; staff accounts post accion
    // "solicitar" to the public endpoint.
    if (m_portal)
        co_return co_await PortalAuthService::instance().recuperarSolicitar(email);
    Http::Fields fields;
    fields.append({u"accion"_s, u"solicitar"_s});
    fields.append({u"email"_s, email});
    co_return co_await AuthService::instance().postPublic(fields);
}

QCoro::Task<QVariantMap> RecuperarPasswordScreen::_verificar(QString email, QString codigo) {
    // The portal checks a code alone when it is sent without a password.
    if (m_portal)
        co_return co_await PortalAuthService::instance().recuperarCambiar(email, codigo, QString());
    Http::Fields fields;
    fields.append({u"accion"_s, u"verificar"_s});
    fields.append({u"email"_s, email});
    fields.append({u"codigo"_s, codigo});
    co_return co_await AuthService::instance().postPublic(fields);
}

QCoro::Task<QVariantMap> RecuperarPasswordScreen::_cambiar(QString email, QString codigo, QString password) {
    if (m_portal)
        co_return co_await PortalAuthService::instance().recuperarCambiar(email, codigo, password);
    Http::Fields fields;
    fields.append({u"accion"_s, u"cambiar"_s});
    fields.append({u"email"_s, email});
    fields.append({u"codigo"_s, codigo});
    fields.append({u"password"_s, password});
    co_return co_await AuthService::instance().postPublic(fields);
}

void RecuperarPasswordScreen::_iniciarCuenta() {
    // With kEsperaSegundos at 60, a resend becomes possible one minute after the last code was
    // sent.
    m_cuenta.start(kEsperaSegundos);
}

void RecuperarPasswordScreen::_setPaso(int paso) {
    if (paso == m_paso)
        return;
    m_paso = paso;
    emit pasoChanged();
    emit estadoChanged();
}

void RecuperarPasswordScreen::_setEnCurso(const QString &accion) {
    if (accion == m_enCurso)
        return;
    m_enCurso = accion;
    emit estadoChanged();
}

void RecuperarPasswordScreen::_setMensajes(const QString &error, const QString &info) {
    // Error and info are replaced together, so the view updates once for each change of messages.
    if (error == m_error && info == m_info)
        return;
    m_error = error;
    m_info = info;
    emit estadoChanged();
}
