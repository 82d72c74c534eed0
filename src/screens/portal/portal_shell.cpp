/*
 * Drives the portal shell: a fixed table gives each bottom-bar section its label, icon and title,
 * and one load fetches the person, the academic answer and both photo galleries as four requests
 * made together. The load runs when the shell is built and again through recargar. Each finished
 * load replaces all four stores and emits datosChanged, and the derived properties (roles, home
 * choice, gallery tiles and counts) are recomputed from those stores. Signing out first asks the
 * attached profile editor when its edits are unsaved, and m_preguntando keeps a second tap from
 * opening a second question.
 */
#include "screens/portal/portal_shell.h"

#include "screens/portal/galeria_fotos.h"
#include "screens/portal/portal_perfil_screen.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"
#include "widgets/logout_dialog.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct SeccionPortal {
    const char *etiqueta;
    const char *icono;
    const char *titulo;
};

// Rows follow the Seccion values 0 to 4, so tituloDe and secciones index by section number; the
// tab label can differ from the title, as "Perfil" and "Mi Perfil" do.
const std::array<SeccionPortal, PortalShell::kSecciones> kTabla{{
    {"Inicio", "home", "Inicio"},
    {"Polaroids", "photo_library", "Polaroids"},
    {"Castings", "camera", "Castings"},
    {"Perfil", "person", "Mi Perfil"},
    {"Más", "more_horiz", "Más"},
}};

// An answer with no "fotos" list gives an empty list, so a failed gallery read shows as zero
// photos.
QVariantList fotosDe(const QVariantMap &answer) {
    return answer.value(u"fotos"_s).toList();
}

// The four answers of one load.
struct Portada {
    QVariantMap me, academico, polaroids, book;
};

// The four reads, started together; none without a session service, nor when the session has ended
// (then `sinSesion` is set).
QCoro::Task<std::optional<Portada>> pedirPortada(QPointer<PortalAuthService> portal, bool *sinSesion) {
    // With no session service the caller gets nullopt and sinSesion stays false, so no return to
    // sign-in follows.
    if (!portal)
        co_return std::nullopt;
    const QString accionMe = u"me"_s;
    const QString accionAcademico = u"academico"_s;
    const QString accionFotos = u"fotos"_s;
    const QString tipo = u"tipo"_s;
    const Http::Fields polaroid{{tipo, u"polaroid"_s}};
    const Http::Fields book{{tipo, u"book"_s}};
    // All four start now; awaiting them one after the other waits for the slowest.
    QCoro::Task<QVariantMap> me = portal->apiGet(accionMe);
    QCoro::Task<QVariantMap> academico = portal->apiGet(accionAcademico);
    QCoro::Task<QVariantMap> polaroids = portal->apiGet(accionFotos, polaroid);
    QCoro::Task<QVariantMap> libro = portal->apiGet(accionFotos, book);
    // The four tasks are awaited in order, so the total wait is the slowest request, not their
    // sum.
    Portada portada;
    portada.me = co_await me;
    portada.academico = co_await academico;
    portada.polaroids = co_await polaroids;
    portada.book = co_await libro;
    // Only an auth failure of "me" abandons the load; the other three answers are kept whatever
    // they hold.
    if (failureKind(portada.me) == FailureKind::Auth) {
        *sinSesion = true;
        co_return std::nullopt;
    }
    co_return portada;
}

} // namespace

// The default shell works on the app-wide portal session.
PortalShell::PortalShell(QObject *parent) : PortalShell(&PortalAuthService::instance(), parent) {}

PortalShell::PortalShell(PortalAuthService *portal, QObject *parent) : ListScreen(parent), m_portal(portal) {
    _loadAll();
}

QString PortalShell::tituloDe(int seccion) {
    if (seccion < 0 || seccion >= kSecciones)
        return {};
    // Out-of-range numbers get an empty title; for example tituloDe(5) returns "".
    return QString::fromUtf8(kTabla[size_t(seccion)].titulo);
}

QVariantList PortalShell::secciones() {
    QVariantList list;
    for (const SeccionPortal &s : kTabla) {
        QVariantMap seccion;
        seccion.insert(u"label"_s, QString::fromUtf8(s.etiqueta));
        // The label is decoded as UTF-8 because it may contain "Más"; icon names are plain ASCII.
        seccion.insert(u"icon"_s, QString::fromLatin1(s.icono));
        list << seccion;
    }
    return list;
}

bool PortalShell::_tieneRol(const QString &rol) const {
    return record::textos(m_persona, u"roles"_s).contains(rol);
}

bool PortalShell::esEstudiante() const {
    // The academic answer counts only with the JSON value true.
    const QVariant academico = m_academico.value(u"es_estudiante"_s);
    return _tieneRol(u"estudiante"_s) || (m_portal && m_portal->esEstudiante()) ||
           (academico.typeId() == QMetaType::Bool && academico.toBool());
}

bool PortalShell::esModelo() const {
    // Having at least one book photo is enough to count as a model.
    return _tieneRol(u"modelo"_s) || (m_portal && m_portal->esModelo()) || !m_book.isEmpty();
}

QString PortalShell::inicio() const {
    // When both roles hold, the student home wins.
    if (esEstudiante())
        return u"estudiante"_s;
    if (esModelo())
        return u"modelo"_s;
    return u"bienvenida"_s;
}

QVariantList PortalShell::fotosPolaroid() const {
    return galeria_fotos::paraVista(m_polaroids);
}
QVariantList PortalShell::fotosBook() const {
    return galeria_fotos::paraVista(m_book);
}
QString PortalShell::conteoPolaroid() const {
    return galeria_fotos::conteo(int(m_polaroids.size()));
}
QString PortalShell::conteoBook() const {
    return galeria_fotos::conteo(int(m_book.size()));
}

QString PortalShell::nombres() const {
    return record::texto(m_persona, u"nombres"_s).trimmed();
}

PortalPerfilScreen *PortalShell::perfil() const {
    return m_perfil;
}

void PortalShell::setPerfil(PortalPerfilScreen *perfil) {
    if (perfil == m_perfil)
        return;
    m_perfil = perfil;
    emit perfilChanged();
}

void PortalShell::elegir(int seccion) {
    // Choosing the section already shown emits nothing.
    if (seccion < 0 || seccion >= kSecciones || seccion == m_seccion)
        return;
    m_seccion = seccion;
    emit seccionChanged();
}

void PortalShell::recargar() {
    // A reload asked for while one is running is dropped, so loads never overlap.
    if (!pulling())
        pull();
}

QCoro::Task<> PortalShell::_loadAll() {
    QPointer self(this);
    bool sinSesion = false;
    QCoro::Task<std::optional<Portada>> pedido = pedirPortada(m_portal, &sinSesion);
    const auto aplicar = [this](std::optional<Portada> portada) {
        const QVariant persona = portada->me.value(u"persona"_s);
        // A persona that is missing or not a map becomes an empty map, so every persona read
        // yields empty values.
        m_persona = persona.typeId() == QMetaType::QVariantMap ? persona.toMap() : QVariantMap();
        m_academico = portada->academico;
        m_polaroids = fotosDe(portada->polaroids);
        m_book = fotosDe(portada->book);
        emit datosChanged();
    };
    co_await fetch(std::move(pedido), aplicar, false);
    // The silent sign-in could not heal the session: back to sign-in (the session is kept).
    if (self && sinSesion)
        Ui::instance().replaceAll(View::Login);
}

void PortalShell::verFotoPortal(const QString &url) {
    // A blank address does nothing, but a usable one is passed on untrimmed.
    if (url.trimmed().isEmpty())
        return;
    QVariantMap args;
    args.insert(u"url"_s, url);
    Ui::instance().push(View::FotoVisor, args);
}

void PortalShell::cerrarSesion() {
    // While the discard question is open, further taps are ignored.
    if (!m_preguntando)
        _cerrarSesion();
}

QCoro::Task<> PortalShell::_cerrarSesion() {
    QPointer self(this);
    // Signing out takes the profile away: unsaved edits ask first.
    if (QPointer<PortalPerfilScreen> perfil = m_perfil; perfil && perfil->dirty()) {
        m_preguntando = true;
        const bool descartar = co_await perfil->confirmarSalida();
        // If the shell was destroyed during the question, nothing more may touch its members.
        if (!self)
            co_return;
        m_preguntando = false;
        // Answering no leaves the person in the portal with the edits intact.
        if (!descartar)
            co_return;
    }
    // Each callback gets its own guarded pointer, so the dialog can run them later without
    // reaching a destroyed session or shell.
    QPointer<PortalAuthService> portal = m_portal;
    showLogoutDialog(
        [portal]() -> QCoro::Task<> {
            if (portal)
                co_await portal->logout();
        },
        [self] {
            if (self)
                Ui::instance().replaceAll(View::Login);
        });
}
