/*
 * Drives the portal profile editor for QML on top of PortalPerfilDatos. Each setter changes the
 * data, emits camposChanged and calls _checkDirty, which compares a fresh snapshot with the
 * baseline taken at the last fill or save. A record that arrives while edits are pending is held
 * in m_pendiente and applied once the form is clean again. Saving validates, normalizes and posts
 * "perfil" through the portal session, then resets the baseline and runs the reload. Closing with
 * edits asks first.
 */
#include "screens/portal/portal_perfil_screen.h"

#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "utils/persona_opciones.h"
#include "utils/record.h"

#include <QLocale>

using namespace Qt::StringLiterals;

PortalPerfilScreen::PortalPerfilScreen(QObject *parent)
    : PortalPerfilScreen(&PortalAuthService::instance(), {}, parent) {}

// _populate runs here, so the fields and the baseline exist before QML reads any property.
PortalPerfilScreen::PortalPerfilScreen(PortalAuthService *portal, Recarga recargar, QObject *parent)
    : Formulario(parent), m_portal(portal), m_recargar(std::move(recargar)) {
    _populate();
}

void PortalPerfilScreen::setPersona(const QVariantMap &persona) {
    if (persona == m_persona)
        return;
    m_persona = persona;
    emit personaChanged();
    // Edits in progress stay (the sections live on while another one reloads); the fresh record fills
    // the form once they are discarded or undone.
    if (m_dirty) {
        m_pendiente = true;
        return;
    }
    _populate();
}

void PortalPerfilScreen::setShell(PortalShell *shell) {
    if (shell == m_shell)
        return;
    m_shell = shell;
    QPointer<PortalShell> s = shell;
    // The shell is held through a guarded pointer, so a reload after the shell is gone does
    // nothing.
    m_recargar = [s]() -> QCoro::Task<> {
        if (s)
            co_await s->_loadAll();
    };
    emit personaChanged();
}

// Refills from m_persona and takes the baseline from the fresh state. dirtyChanged is emitted only
// when the form was dirty before.
void PortalPerfilScreen::_populate() {
    m_pendiente = false;
    m_datos.poblar(m_persona);
    m_baseline = m_datos.snapshot();
    const bool eraSucio = m_dirty;
    m_dirty = false;
    emit camposChanged();
    if (eraSucio)
        emit dirtyChanged();
}

void PortalPerfilScreen::_checkDirty() {
    // Getting back to the baseline by hand also applies a held record. For example, if a record
    // arrives while the name is being edited, typing the old name back makes the snapshots equal,
    // and _populate then loads the new record.
    const bool dirty = m_datos.snapshot() != m_baseline;
    if (!dirty && m_pendiente) {
        _populate();
        return;
    }
    if (dirty != m_dirty) {
        m_dirty = dirty;
        emit dirtyChanged();
    }
}

QVariantMap PortalPerfilScreen::valores() const {
    QVariantMap v;
    for (const QString &clave : PortalPerfilDatos::camposTexto())
        v.insert(clave, m_datos.texto(clave));
    return v;
}

QVariantMap PortalPerfilScreen::opciones() const {
    QVariantMap todas;
    for (const QString &select : PortalPerfilDatos::selects()) {
        const QStringList &lista = PortalPerfilDatos::opcionesDe(select);
        const std::optional<QString> e = m_datos.eleccion(select);
        // For each select, QML gets the option list, the chosen index (-1 with no choice) and
        // whether "Otro" is chosen, which shows the free-text field.
        todas.insert(select, QVariantMap{{u"entradas"_s, lista},
                                         {u"indice"_s, e ? int(lista.indexOf(*e)) : -1},
                                         {u"cual"_s, e == u"Otro"_s}});
    }
    return todas;
}

void PortalPerfilScreen::setTexto(const QString &clave, const QString &valor) {
    // Equal text is a no-op, so QML echoing a value back neither emits nor rechecks.
    if (m_datos.texto(clave) == valor)
        return;
    m_datos.setTexto(clave, valor);
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::elegirOpcion(const QString &clave, int index) {
    const QStringList &lista = PortalPerfilDatos::opcionesDe(clave);
    // Indexes out of range, including -1, are ignored.
    if (index < 0 || index >= lista.size())
        return;
    m_datos.elegir(clave, lista.at(index));
    emit camposChanged();
    _checkDirty();
}

QString PortalPerfilScreen::nombreCompleto() const {
    return (m_datos.texto(u"nombres"_s) + u' ' + m_datos.texto(u"apellidos"_s)).trimmed();
}

QString PortalPerfilScreen::inicial() const {
    const QString nombre = nombreCompleto();
    // With no name, the avatar shows "V".
    return nombre.isEmpty() ? u"V"_s : nombre.left(1).toUpper();
}

QStringList PortalPerfilScreen::insignias() const {
    QStringList lista;
    // The badges are each role in capitals, followed by the group's trimmed name when the record
    // has a group object with a non-empty name.
    for (const QString &rol : record::textos(m_persona, u"roles"_s))
        lista << rol.toUpper();
    const QVariant grupo = m_persona.value(u"grupo"_s);
    if (grupo.typeId() == QMetaType::QVariantMap) {
        const QString nombre = record::texto(grupo.toMap(), u"nombre"_s).trimmed();
        if (!nombre.isEmpty())
            lista << nombre;
    }
    return lista;
}

QString PortalPerfilScreen::correo() const {
    return record::texto(m_persona, u"correo"_s);
}

QString PortalPerfilScreen::fechaTexto() const {
    // Spanish long month names, so a date stored as 2005-03-07 reads "7 marzo 2005".
    return m_datos.fechaNac ? QLocale(QLocale::Spanish).toString(*m_datos.fechaNac, u"d MMMM yyyy"_s)
                            : QString();
}

QString PortalPerfilScreen::fechaIso() const {
    return m_datos.fechaNac ? m_datos.fechaNac->toString(u"yyyy-MM-dd"_s) : QString();
}

QString PortalPerfilScreen::fechaMaxima() {
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

QString PortalPerfilScreen::fechaInicio() const {
    if (m_datos.fechaNac)
        return fechaIso();
    // With no date, the picker opens on 1 January of the year eighteen years before the current
    // one.
    return QDate(QDate::currentDate().year() - 18, 1, 1).toString(u"yyyy-MM-dd"_s);
}

QStringList PortalPerfilScreen::tiempoEntradas() {
    QStringList etiquetas;
    for (const persona_opciones::OpcionClave &o : persona_opciones::disponibilidadesTiempo())
        etiquetas << o.etiqueta;
    return etiquetas;
}

int PortalPerfilScreen::tiempoIndex() const {
    const auto &lista = persona_opciones::disponibilidadesTiempo();
    for (int i = 0; i < lista.size(); ++i)
        if (m_datos.dispTiempo == lista.at(i).clave)
            return i;
    return -1;
}

void PortalPerfilScreen::elegirTiempo(int index) {
    const auto &lista = persona_opciones::disponibilidadesTiempo();
    if (index < 0 || index >= lista.size())
        return;
    m_datos.dispTiempo = lista.at(index).clave;
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::setDispViajar(bool v) {
    if (v == m_datos.dispViajar)
        return;
    m_datos.dispViajar = v;
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::setRest(bool v) {
    if (v == m_datos.rest)
        return;
    m_datos.rest = v;
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::setAler(bool v) {
    if (v == m_datos.aler)
        return;
    m_datos.aler = v;
    emit camposChanged();
    _checkDirty();
}

QVariantList PortalPerfilScreen::idiomas() const {
    QVariantList chips;
    for (const QString &idioma : persona_opciones::idiomasComunes())
        chips << QVariantMap{{u"nombre"_s, idioma}, {u"elegido"_s, m_datos.idiomasSel.contains(idioma)}};
    return chips;
}

void PortalPerfilScreen::setFecha(const QString &iso) {
    const std::optional<QDate> d = record::fecha(iso);
    // Text that fails to parse, dates before 1940 or after today, and a date equal to the current
    // one are all ignored.
    if (!d || *d < QDate(1940, 1, 1) || *d > QDate::currentDate() || d == m_datos.fechaNac)
        return;
    m_datos.fechaNac = d;
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::alternarIdioma(const QString &idioma) {
    m_datos.alternarIdioma(idioma);
    emit camposChanged();
    _checkDirty();
}

void PortalPerfilScreen::_formatear(const QString &clave) {
    const QString actual = m_datos.texto(clave);
    // Any key other than "peso" is formatted as a height. Going through setTexto emits the change
    // and rechecks dirtiness.
    const QString nuevo =
        clave == u"peso" ? persona_opciones::formatPeso(actual) : persona_opciones::formatEstatura(actual);
    if (nuevo != actual)
        setTexto(clave, nuevo);
}

void PortalPerfilScreen::aplicarEstatura() {
    _formatear(u"estatura"_s);
}
void PortalPerfilScreen::aplicarPeso() {
    _formatear(u"peso"_s);
}

void PortalPerfilScreen::descartar() {
    // Refilling also clears a held record, so discarding shows the latest record received.
    _populate();
    Ui::instance().message(u"Cambios descartados"_s);
}

void PortalPerfilScreen::guardar() {
    // A second request while a save is in flight starts nothing.
    if (!m_saving)
        _guardar();
}

QCoro::Task<> PortalPerfilScreen::_guardar() {
    QPointer self(this);
    const QString refusal = m_datos.validar();
    if (!refusal.isEmpty()) {
        Ui::instance().message(refusal, Ui::Danger);
        co_return;
    }
    const AppConfig &config = AppConfig::instance();
    // Normalizing comes before the post, so the request and the new baseline both carry the
    // formatted values. The dirty check runs again because the holders may have changed.
    m_datos.normalizar(config.instagramPrefix(), config.tiktokPrefix());
    emit camposChanged();
    _checkDirty();
    QPointer<PortalAuthService> portal = m_portal;
    // Without a session, the save ends after normalizing and m_saving is never set.
    if (!portal)
        co_return;
    m_saving = true;
    emit savingChanged();
    const QVariantMap answer = co_await portal->apiPost(u"perfil"_s, m_datos.cuerpo());
    // If the screen was destroyed during the request, nothing after this point touches it.
    if (!self)
        co_return;
    m_saving = false;
    emit savingChanged();
    if (!AuthService::isOk(answer)) {
        const QString error = record::texto(answer, u"error"_s);
        Ui::instance().message(error.isEmpty() ? u"No se pudo guardar"_s : error, Ui::Danger);
        co_return;
    }
    // What was saved is newer than a record that came in meanwhile; the reload brings the server's.
    m_pendiente = false;
    // The saved state becomes the baseline, so the form is clean. Because nothing is dirty, the
    // record that the reload brings is filled in directly by setPersona.
    m_baseline = m_datos.snapshot();
    _checkDirty();
    Ui::instance().message(u"Perfil actualizado"_s, Ui::Success);
    if (m_recargar)
        co_await m_recargar();
}

QString PortalPerfilScreen::textoGuardar() const {
    return m_saving ? u"Guardando…"_s : u"Guardar cambios"_s;
}

bool PortalPerfilScreen::puedeCerrar() {
    // Returning false blocks the close, and only one question is open at a time. On "Descartar",
    // m_cerrando is set and salidaAceptada is emitted, so the next call lets the close through.
    if (m_cerrando || !m_dirty)
        return true;
    if (!m_preguntando)
        _preguntarCierre();
    return false;
}

QCoro::Task<> PortalPerfilScreen::_preguntarCierre() {
    QPointer self(this);
    const bool descartar = co_await confirmarSalida();
    if (!self || !descartar)
        co_return;
    m_cerrando = true;
    emit salidaAceptada();
}

QCoro::Task<bool> PortalPerfilScreen::confirmarSalida() {
    if (!m_dirty)
        co_return true;
    QPointer self(this);
    m_preguntando = true;
    const bool descartar = co_await Ui::instance().confirm(
        u"¿Descartar los cambios?"_s, u"Lo que cambiaste en tu perfil no se ha guardado."_s,
        u"Seguir editando"_s, u"Descartar"_s, true);
    // If the screen is gone, it answers false without touching its state.
    if (!self)
        co_return false;
    m_preguntando = false;
    // Discarding refills the form from the current record, which also clears the dirty flag.
    if (descartar)
        _populate();
    co_return descartar;
}
