/*
 * Runs the five-page first-access wizard. continuar dispatches on m_paso to the shown page's
 * action, and each public action checks that no request is running and that the expected page is
 * shown, so a late tap does nothing. Page 0 looks up the document through the portal service and
 * fills name, roles and e-mail; page 1 only moves on; page 2 checks the e-mail's shape; page 3
 * activates the account, forgets document and passwords, shows page 4 and after a pause replaces
 * every screen with the portal. A single error text is cleared on each page change, and page texts
 * are recomputed from m_paso and m_tieneCorreo.
 */
#include "screens/portal/primer_ingreso_screen.h"

#include "screens/auth/respuesta.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

#include <QRegularExpression>

#include <QCoro/QCoroTimer>

#include <chrono>

using namespace Qt::StringLiterals;

bool PrimerIngresoScreen::esCorreoValido(const QString &correo) {
    static const QRegularExpression forma(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    return forma.match(correo).hasMatch();
}

PrimerIngresoScreen::PrimerIngresoScreen(QObject *parent)
    : PrimerIngresoScreen(&PortalAuthService::instance(), parent) {}

PrimerIngresoScreen::PrimerIngresoScreen(PortalAuthService *portal, QObject *parent)
    : QObject(parent), m_portal(portal) {}

QString PrimerIngresoScreen::etiquetaDe(int paso) const {
    // Pages 0 to 3 read "PASO 1 DE 4" to "PASO 4 DE 4" (page 2 gives "PASO 3 DE 4"); page 4 has no
    // label.
    return paso < 4 ? u"PASO %1 DE 4"_s.arg(paso + 1) : QString();
}

QString PrimerIngresoScreen::tituloDe(int paso) const {
    switch (paso) {
    case 0:
        return u"¿Quién eres?"_s;
    case 1:
        return u"¿Eres tú?"_s;
    case 2:
        // Depends on what the look-up said, which is why the look-up emits textosChanged.
        return m_tieneCorreo ? u"¿Este es tu correo?"_s : u"Tu correo"_s;
    case 3:
        return u"Crea tu contraseña"_s;
    default:
        // Page 4 greets with the name in capitals.
        return nombreMayusculas();
    }
}

QString PrimerIngresoScreen::textoDe(int paso) const {
    switch (paso) {
    case 0:
        return u"Escribe tu número de documento de identidad. Con él te buscamos en Velmora."_s;
    case 1:
        return QString();
    case 2:
        return m_tieneCorreo ? u"Confírmalo o cámbialo si ya no lo usas. Será tu usuario para entrar."_s
                             : u"Escribe el correo que usas. Será tu usuario para entrar."_s;
    case 3:
        return u"Con tu correo y esta contraseña entrarás siempre a tu perfil."_s;
    default:
        return u"Tu cuenta quedó lista. Entrando a tu perfil…"_s;
    }
}

QString PrimerIngresoScreen::botonDe(int paso) const {
    switch (paso) {
    case 0:
        return u"Buscarme"_s;
    case 1:
        return u"Sí, soy yo"_s;
    case 2:
        return m_tieneCorreo ? u"Confirmar correo"_s : u"Continuar"_s;
    case 3:
        return u"Activar mi cuenta"_s;
    default:
        return QString();
    }
}

QVariantList PrimerIngresoScreen::paginas() const {
    QVariantList paginas;
    // All five pages are built, including the done page, so each sliding page has its own texts.
    for (int paso = 0; paso <= 4; ++paso) {
        QVariantMap pagina;
        pagina.insert(u"etiqueta"_s, etiquetaDe(paso));
        pagina.insert(u"titulo"_s, tituloDe(paso));
        pagina.insert(u"texto"_s, textoDe(paso));
        pagina.insert(u"boton"_s, botonDe(paso));
        paginas << pagina;
    }
    return paginas;
}

void PrimerIngresoScreen::setDocumento(const QString &documento) {
    if (documento == m_documento)
        return;
    m_documento = documento;
    emit documentoChanged();
}

void PrimerIngresoScreen::setCorreo(const QString &correo) {
    if (correo == m_correo)
        return;
    m_correo = correo;
    emit correoChanged();
}

void PrimerIngresoScreen::setPassword(const QString &password) {
    if (password == m_password)
        return;
    m_password = password;
    // The strength is recomputed on each password change; the confirmation shares passwordChanged
    // but does not affect strength.
    m_fuerza = FuerzaPassword::porLongitud(password);
    emit passwordChanged();
}

void PrimerIngresoScreen::setConfirmacion(const QString &confirmacion) {
    if (confirmacion == m_confirmacion)
        return;
    m_confirmacion = confirmacion;
    emit passwordChanged();
}

void PrimerIngresoScreen::setMostrarPassword(bool mostrar) {
    if (mostrar == m_mostrarPassword)
        return;
    m_mostrarPassword = mostrar;
    emit mostrarPasswordChanged();
}

QString PrimerIngresoScreen::inicial() const {
    const QString nombre = m_nombre.trimmed();
    // A blank name falls back to "V".
    return nombre.isEmpty() ? u"V"_s : nombre.left(1).toUpper();
}

void PrimerIngresoScreen::continuar() {
    switch (m_paso) {
    case 0:
        consultarDocumento();
        break;
    case 1:
        siSoyYo();
        break;
    case 2:
        confirmarCorreo();
        break;
    case 3:
        activar();
        break;
    // Page 4 has no button action.
    default:
        break;
    }
}

void PrimerIngresoScreen::consultarDocumento() {
    if (!m_busy && m_paso == 0)
        _consultarDocumento();
}

void PrimerIngresoScreen::siSoyYo() {
    if (!m_busy && m_paso == 1)
        _irA(2);
}

void PrimerIngresoScreen::noSoyYo() {
    if (m_busy || m_paso != 1)
        return;
    // The document is emptied so the search starts from a blank field.
    setDocumento(QString());
    _irA(0);
}

void PrimerIngresoScreen::confirmarCorreo() {
    if (m_busy || m_paso != 2)
        return;
    // Only the trimmed address is checked; a failure keeps page 2 and shows the message.
    if (!esCorreoValido(m_correo.trimmed())) {
        _setError(u"Escribe un correo válido"_s);
        return;
    }
    _irA(3);
}

void PrimerIngresoScreen::activar() {
    if (!m_busy && m_paso == 3)
        _activar();
}

void PrimerIngresoScreen::atras() {
    // Only pages 1 to 3 step back; on pages 0 and 4 the arrow leaves, as atrasSale reports.
    if (!m_busy && m_paso >= 1 && m_paso <= 3)
        _irA(m_paso - 1);
}

QCoro::Task<> PrimerIngresoScreen::_consultarDocumento() {
    const QString documento = m_documento.trimmed();
    // Fewer than kMinDocumento (5) characters after trimming, for example "1234", fails without
    // any request.
    if (documento.size() < kMinDocumento) {
        _setError(u"Escribe tu número de documento completo"_s);
        co_return;
    }
    // self and the portal copy let the code detect objects destroyed during the await.
    QPointer self(this);
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    // While busy every public action refuses, so a second tap cannot start a second look-up.
    _setBusy(true);
    _setError(QString());
    const QVariantMap answer = co_await portal->consultarDocumento(documento);
    if (!self)
        co_return;
    // Busy is cleared before the answer is checked, so after a failure the page can be used again.
    _setBusy(false);
    if (!AuthService::isOk(answer)) {
        _setError(Respuesta::texto(answer, u"error"_s, u"No se pudo consultar"_s));
        co_return;
    }
    const QVariant activado = answer.value(u"ya_activado"_s);
    // Only a boolean true counts as already activated; the person stays on page 0 with the masked
    // address in the message.
    if (activado.typeId() == QMetaType::Bool && activado.toBool()) {
        _setError(u"Tu cuenta ya está activada con el correo "_s + record::texto(answer, u"correo_mask"_s) +
                  u". Vuelve atrás e inicia sesión."_s);
        co_return;
    }
    const QVariant tiene = answer.value(u"tiene_correo"_s);
    m_nombre = record::texto(answer, u"nombre"_s);
    m_roles = record::textos(answer, u"roles"_s);
    // As with ya_activado, only a boolean true means the record already has an address.
    m_tieneCorreo = tiene.typeId() == QMetaType::Bool && tiene.toBool();
    const QString correo = record::texto(answer, u"correo"_s);
    const QString mascara = record::texto(answer, u"correo_mask"_s);
    // The card shows no more of the address than the server chose to show there.
    m_correoTarjeta = !mascara.trimmed().isEmpty() ? mascara : correo;
    emit personaChanged();
    emit textosChanged();
    // Page 2 starts with the unmasked address, which the person may confirm or change.
    setCorreo(correo);
    _irA(1);
}

QCoro::Task<> PrimerIngresoScreen::_activar() {
    const QString password = m_password;
    // Length counts UTF-16 units: seven characters fail kMinPassword (8), and this check comes
    // before the match check.
    if (password.size() < kMinPassword) {
        _setError(u"Mínimo 8 caracteres"_s);
        co_return;
    }
    if (password != m_confirmacion) {
        _setError(u"Las contraseñas no coinciden"_s);
        co_return;
    }
    QPointer self(this);
    QPointer<PortalAuthService> portal = m_portal;
    if (!portal)
        co_return;
    _setBusy(true);
    _setError(QString());
    // E-mail and document are sent trimmed; the password goes exactly as typed.
    const QString correo = m_correo.trimmed();
    const QString documento = m_documento.trimmed();
    const QVariantMap answer = co_await portal->activar(correo, documento, password);
    if (!self)
        co_return;
    _setBusy(false);
    if (!AuthService::isOk(answer)) {
        _setError(Respuesta::texto(answer, u"error"_s, u"No se pudo activar la cuenta"_s));
        co_return;
    }
    // Document and passwords are emptied before the done page shows, so they are gone during the
    // pause too.
    _olvidarSecretos();
    _irA(4);
    // Waits m_esperaEntradaMs, 1600 by default, on the done page.
    const std::chrono::milliseconds espera(m_esperaEntradaMs);
    co_await QCoro::sleepFor(espera);
    // If the screen was destroyed during the pause, the portal does not replace anything.
    if (!self)
        co_return;
    Ui::instance().replaceAll(View::PortalShell);
}

void PrimerIngresoScreen::_olvidarSecretos() {
    setDocumento(QString());
    setPassword(QString());
    setConfirmacion(QString());
}

void PrimerIngresoScreen::_irA(int paso) {
    // Each page change clears the error, even when the page stays the same.
    _setError(QString());
    if (paso == m_paso)
        return;
    m_paso = paso;
    emit pasoChanged();
    emit textosChanged();
}

void PrimerIngresoScreen::_setBusy(bool busy) {
    // Signals fire only on a real change.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void PrimerIngresoScreen::_setError(const QString &error) {
    // Setting the same message again emits nothing.
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}
