/*
 * Drives the person detail page by keeping two maps: the record the caller passed (m_inicial) and
 * a working copy (m_persona). Every displayed value comes from passing m_persona through
 * PersonaDetalleReglas, with the photo strips in m_tiras used in place of the record's own photo
 * fields once they load. componentComplete starts the work once: it gives the strips the id,
 * requests the full record to merge into m_persona, and loads the strips. Any change to the record
 * or the strips emits personaChanged, so QML rereads every derived property. Actions push other
 * views through Ui, and an edit or a group change requests the detail again; the id always comes
 * from m_inicial.
 */
#include "screens/personas/persona_detalle_screen.h"

#include "screens/personas/grupo_asignacion.h"
#include "screens/personas/persona_detalle_reglas.h"
#include "screens/personas/persona_ficha.h"
#include "screens/personas/persona_fotos.h"
#include "screens/personas/persona_tarjeta.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

// Used when QML creates the screen: it takes the AuthService singleton and waits for QML to call
// componentComplete after the persona property has been set.
PersonaDetalleScreen::PersonaDetalleScreen(QObject *parent)
    : QObject(parent), m_auth(&AuthService::instance()), m_tiras(new PersonaFotos(m_auth, this)) {
    _arrancar();
}

// With a null auth the load that componentComplete starts ends at once without a request.
PersonaDetalleScreen::PersonaDetalleScreen(AuthService *auth, const QVariantMap &persona, QObject *parent)
    : QObject(parent), m_auth(auth), m_inicial(persona), m_persona(persona),
      m_tiras(new PersonaFotos(auth, this)) {
    _arrancar();
    componentComplete();
}

// Shared by both constructors; with no auth nothing is relayed and esAdmin simply reads false.
void PersonaDetalleScreen::_arrancar() {
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, &PersonaDetalleScreen::adminChanged);
    // The hero photo and the polaroid button follow the strips.
    connect(m_tiras, &PersonaFotos::fotosChanged, this, &PersonaDetalleScreen::personaChanged);
}

void PersonaDetalleScreen::componentComplete() {
    // Both the direct constructor and QML can reach this; the flag makes the id, the detail
    // request and the strip load happen only once.
    if (m_started)
        return;
    m_started = true;
    m_tiras->setPersonaId(record::texto(m_inicial, u"id"_s));
    _loadDetalle();
    m_tiras->cargar();
}

// Only takes effect before the start: once loading has begun a new map is ignored, so the id the
// requests use cannot change under them; an equal map emits nothing.
void PersonaDetalleScreen::setPersona(const QVariantMap &persona) {
    if (m_started || persona == m_persona)
        return;
    m_inicial = persona;
    m_persona = persona;
    emit personaChanged();
}

QString PersonaDetalleScreen::titulo() const {
    const QString nombre = PersonaDetalleReglas::nombreCompleto(m_persona);
    return nombre.isEmpty() ? u"Persona"_s : nombre;
}

QStringList PersonaDetalleScreen::lineasNombre() const {
    return PersonaDetalleReglas::lineasNombre(PersonaDetalleReglas::nombreCompleto(m_persona));
}

int PersonaDetalleScreen::tamanoNombre(bool ancho) const {
    return PersonaDetalleReglas::tamanoNombre(lineasNombre(), ancho);
}

QString PersonaDetalleScreen::sobretitulo() const {
    return PersonaDetalleReglas::sobretitulo(m_persona);
}

QVariantList PersonaDetalleScreen::etiquetas() const {
    return PersonaDetalleReglas::etiquetas(m_persona);
}

// Until the photo strips load their lists, the record's own principal photos stand for them.
QVariantList PersonaDetalleScreen::_fotosBook() const {
    if (!m_tiras->book().isEmpty())
        return m_tiras->book();
    // A record photo becomes a one-entry list marked principal, so fotoPrincipal picks it the same
    // way as a strip photo.
    const QString url = record::texto(m_persona, u"foto_book_principal"_s);
    return url.isEmpty() ? QVariantList()
                         : QVariantList{QVariantMap{{u"url"_s, url}, {u"es_principal"_s, true}}};
}

QVariantList PersonaDetalleScreen::_fotosPolaroid() const {
    if (!m_tiras->polaroid().isEmpty())
        return m_tiras->polaroid();
    const QString url = record::texto(m_persona, u"foto_principal"_s);
    return url.isEmpty() ? QVariantList()
                         : QVariantList{QVariantMap{{u"url"_s, url}, {u"es_principal"_s, true}}};
}

// Example: a model whose book strip is still empty but whose record has foto_book_principal gets
// that photo; a non-model gets the polaroid one. An empty choice gives an empty URL, which verFoto
// treats as nothing to show.
QUrl PersonaDetalleScreen::foto() const {
    const QString direccion = PersonaDetalleReglas::fotoPrincipal(_fotosBook(), _fotosPolaroid(), esModelo());
    if (direccion.isEmpty())
        return {};
    // Rows may carry a path only: it is resolved against the server, like the list's thumbnails.
    return PersonaTarjeta::fotoUrl({{u"foto_principal"_s, direccion}},
                                   QUrl(AppConfig::instance().baseAddress()));
}

QString PersonaDetalleScreen::iniciales() const {
    const QString i = PersonaDetalleReglas::iniciales(m_persona);
    return i.isEmpty() ? u"?"_s : i;
}

QVariantList PersonaDetalleScreen::banda() const {
    return PersonaDetalleReglas::bandaMedidas(m_persona);
}

bool PersonaDetalleScreen::conMedidas() const {
    return PersonaDetalleReglas::conMedidas(m_persona);
}

QVariantList PersonaDetalleScreen::tiles() const {
    return PersonaDetalleReglas::tilesMedidas(m_persona);
}

QStringList PersonaDetalleScreen::faltantes() const {
    return PersonaDetalleReglas::camposFaltantes(m_persona);
}

// Both polaroid flags need every required field filled; they differ only in whether the polaroid
// strip itself has photos, so the record's own foto_principal never counts here.
bool PersonaDetalleScreen::sinFotoPolaroid() const {
    return faltantes().isEmpty() && m_tiras->polaroid().isEmpty();
}

bool PersonaDetalleScreen::puedePolaroid() const {
    return faltantes().isEmpty() && !m_tiras->polaroid().isEmpty();
}

QString PersonaDetalleScreen::contactoIncompleto() const {
    return PersonaDetalleReglas::contactoIncompleto(m_persona);
}

QVariantList PersonaDetalleScreen::secciones() const {
    return PersonaDetalleReglas::secciones(m_persona);
}

bool PersonaDetalleScreen::esEstudiante() const {
    return PersonaDetalleReglas::esEstudiante(m_persona);
}

bool PersonaDetalleScreen::esModelo() const {
    return PersonaDetalleReglas::esModelo(m_persona);
}

bool PersonaDetalleScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

QString PersonaDetalleScreen::grupoNombre() const {
    const QString g = record::texto(m_persona, u"grupo_nombre"_s);
    return g.isEmpty() ? u"Sin grupo"_s : g;
}

// A missing group name decides before the graduado flag, and here only a true value marks
// graduation.
QString PersonaDetalleScreen::grupoEstado() const {
    if (record::texto(m_persona, u"grupo_nombre"_s).isEmpty())
        return u"Aún no está matriculado en ningún grupo."_s;
    return record::flag(m_persona, u"grupo_graduado"_s, record::FormaSi::Verdadero) ? u"Grupo graduado"_s
                                                                                    : u"Grupo activo"_s;
}

bool PersonaDetalleScreen::tieneGrupo() const {
    return !record::texto(m_persona, u"grupo_nombre"_s).isEmpty();
}

bool PersonaDetalleScreen::puedeVerFicha() const {
    // Both ids must read as integers; verFichaAcademica relies on this check before dereferencing
    // them.
    return record::entero(m_persona, u"estudiante_id"_s) && record::entero(m_persona, u"grupo_id"_s);
}

// Uses the same enlaceRed check as abrirRed, so a row shows as a link when abrirRed would try to
// open it.
QVariantMap PersonaDetalleScreen::enlaces() const {
    const AppConfig &c = AppConfig::instance();
    QVariantMap r;
    for (const QString &clave : {u"instagram"_s, u"tiktok"_s, u"book_url"_s})
        r.insert(clave, PersonaDetalleReglas::enlaceRed(clave, record::texto(m_persona, clave),
                                                        c.instagramPrefix(), c.tiktokPrefix())
                            .isValid());
    return r;
}

// The group dialogs get the working record but with the caller's id, so a merged server record
// cannot change which person is assigned.
QVariantMap PersonaDetalleScreen::_conId() const {
    QVariantMap p = m_persona;
    p.insert(u"id"_s, m_inicial.value(u"id"_s));
    return p;
}

// Opens the form for any user and reloads the strips afterwards; completar is for admins only and
// reloads just the record.
void PersonaDetalleScreen::editar() {
    _abrirForm(true);
}

void PersonaDetalleScreen::completar() {
    if (esAdmin())
        _abrirForm(false);
}

void PersonaDetalleScreen::verFichaAcademica() {
    if (!puedeVerFicha())
        return;
    const QVariantMap args{{u"estudianteId"_s, int(*record::entero(m_persona, u"estudiante_id"_s))},
                           {u"grupoId"_s, int(*record::entero(m_persona, u"grupo_id"_s))},
                           {u"nombre"_s, PersonaDetalleReglas::nombreCompleto(m_persona)}};
    Ui::instance().push(View::EstudianteDetalle, args);
}

void PersonaDetalleScreen::asignarGrupo() {
    if (esAdmin())
        _grupo(true);
}

void PersonaDetalleScreen::retirarGrupo() {
    // Retiring needs a current group as well as admin rights.
    if (esAdmin() && tieneGrupo())
        _grupo(false);
}

void PersonaDetalleScreen::generarPolaroid() {
    // The preview gets the strip's polaroid photos, which puedePolaroid has just required to be
    // non-empty.
    if (!puedePolaroid())
        return;
    Ui::instance().push(View::PolaroidPreview,
                        {{u"persona"_s, m_persona}, {u"fotos"_s, m_tiras->polaroid()}});
}

void PersonaDetalleScreen::verFoto() {
    const QUrl url = foto();
    if (!url.isEmpty())
        Ui::instance().push(View::FotoVisor, {{u"url"_s, url.toString()}});
}

bool PersonaDetalleScreen::abrirRed(const QString &clave) {
    const AppConfig &c = AppConfig::instance();
    const QUrl url = PersonaDetalleReglas::enlaceRed(clave, record::texto(m_persona, clave),
                                                     c.instagramPrefix(), c.tiktokPrefix());
    // False both for a refused address and for one the desktop failed to open.
    return url.isValid() && QDesktopServices::openUrl(url);
}

QCoro::Task<> PersonaDetalleScreen::_abrirForm(bool completo) {
    // The screen may be destroyed while the form is open, so self is checked after the await
    // before any member is touched.
    QPointer self(this);
    const QVariantMap args{{u"titulo"_s, u"Editar persona"_s}, {u"persona"_s, m_persona}};
    co_await Ui::instance().push(View::PersonaForm, args);
    if (!self)
        co_return;
    // "Editar" also reloads the photo strips; "Completar" only the record.
    if (completo)
        m_tiras->cargar();
    co_await _loadDetalle();
}

QCoro::Task<> PersonaDetalleScreen::_grupo(bool asignar) {
    QPointer self(this);
    const QVariantList personas{_conId()};
    const QPointer<QObject> llamador(this);
    bool cambio = false;
    if (asignar)
        cambio = co_await GrupoAsignacion::mostrarAsignarGrupo(m_auth, personas, llamador);
    else
        cambio = co_await GrupoAsignacion::mostrarRetirarGrupo(m_auth, personas, llamador);
    // A cancelled or unchanged dialog causes no reload.
    if (!self || !cambio)
        co_return;
    co_await _loadDetalle();
}

QCoro::Task<> PersonaDetalleScreen::_loadDetalle() {
    QPointer self(this);
    const QString id = record::texto(m_inicial, u"id"_s);
    // Without an id or a session no request is made, but loading still ends so the page leaves its
    // loading state.
    if (id.isEmpty() || !m_auth) {
        m_loading = false;
        emit loadingChanged();
        co_return;
    }
    const Http::Fields params{{u"id"_s, id}};
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kObtener), params);
    if (!self)
        co_return;
    const std::optional<QVariantMap> completo = PersonaFicha::leerPersona(respuesta);
    // A failed or malformed answer leaves m_persona as it was. Either way loading ends, and it is
    // never set back to true, so later reloads run without a loading state.
    if (completo) {
        m_persona = PersonaDetalleReglas::fusionar(m_persona, *completo);
        emit personaChanged();
    }
    m_loading = false;
    emit loadingChanged();
}
