/*
 * Gives every registered view something real to show. The constructor scripts the server's GET
 * answers from test data files and inline JSON, points the program at that server, signs in an
 * administrator on the AuthService singleton, and maps each view name to the properties it opens
 * with. State holds the screen objects whose addresses go into those properties. It sits behind a
 * pointer owned by the fixture, so those addresses stay fixed until the fixture is destroyed.
 */
#include "view_fixtures.h"

#include "fake_server.h"
#include "test_data.h"
#include "test_images.h"

#include "screens/ajustes/ajustes_password_form.h"
#include "screens/ajustes/ajustes_perfil_form.h"
#include "screens/castings/casting_form.h"
#include "screens/castings/casting_reglas.h"
#include "screens/grupos/clase_form.h"
#include "screens/grupos/grupo_form.h"
#include "screens/grupos/registro_asistencia.h"
#include "screens/personas/personas_filtros_panel.h"
#include "screens/portal/portal_eliminar_form.h"
#include "screens/portal/portal_mas_screen.h"
#include "screens/portal/portal_password_form.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/view_registry.h"
#include "widgets/logout_dialog.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// Members are built in declaration order, so castings and grupo are loaded before the casting form
// and the register that read them.
struct ViewFixtures::State {
    QVariantList castings = TestData::list("castings.json", "castings");
    QVariantMap grupo = TestData::map("grupos/ver_grupo_asistencia.json");
    // The panel gets an index over the same person list the server answers with, held as a shared
    // pointer to const.
    PersonasFiltrosPanel panel{
        {}, std::make_shared<const PersonasIndice>(TestData::list("personas/lista.json", "personas")), {}};
    // Both callbacks do nothing; the first is a coroutine that returns at once.
    LogoutDialog logout{[]() -> QCoro::Task<> { co_return; }, [] {}};
    GrupoForm grupoForm{
        &AuthService::instance(), {{"id", 2}, {"nombre", "Sábados"}, {"dias_semana", "L-V"}}, true};
    ClaseForm claseForm{&AuthService::instance(), {}, {}, u"2025-03-07"_s};
    // The register takes the students and attendances from the same group file that the server
    // answers ver_grupo.php with. Its last argument repeats the only entry of the list before it.
    RegistroAsistencia registro{&AuthService::instance(),
                                u"7"_s,
                                grupo.value("estudiantes").toList(),
                                grupo.value("asistencias").toList(),
                                {u"2024-02-12"_s},
                                u"2024-02-12"_s};
    // value(3) is the file's fourth casting; an index past the end would give an empty map.
    CastingForm castingForm{&AuthService::instance(), castings.value(3).toMap(), true};
    AjustesPerfilForm perfil{&AuthService::instance(), u"300"_s};
    AjustesPasswordForm password{&AuthService::instance()};
    PortalPasswordForm portalPassword{&PortalAuthService::instance()};
    PortalEliminarForm eliminar{&PortalAuthService::instance(), {}};
    PortalMasScreen mas{&PortalAuthService::instance()};
};

ViewFixtures::ViewFixtures(FakeServer &server) : m_state(std::make_unique<State>()) {
    AppConfig::instance().setBaseAddress(server.baseAddress());
    // Several answers come from the same files State and the properties read, so what a view loads
    // agrees with what it was handed.
    server.on("GET", "/desktop/api/listar_personas.php", TestData::answer("personas/lista.json"));
    server.on("GET", "/desktop/api/listar_grupos.php", TestData::answer("grupos/listar_grupos.json"));
    server.on("GET", "/desktop/api/ver_grupo.php", TestData::answer("grupos/ver_grupo_asistencia.json"));
    server.on("GET", "/desktop/api/ver_estudiante.php", TestData::answer("grupos/ver_estudiante.json"));
    server.on("GET", "/desktop/api/castings.php", TestData::answer("castings.json"));
    server.on("GET", "/desktop/api/listar_usuarios.php", TestData::answer("usuarios/listar_usuarios.json"));
    server.on("GET", "/desktop/personas/api/obtener_persona.php",
              TestData::answer("personas/ficha_completa.json"));
    server.on("GET", "/desktop/api/mi_perfil.php",
              FakeResponse::json(R"({"ok":true,"perfil":{"telefono":"300"}})"));
    server.on("GET", "/desktop/api/fotos_polaroid.php", FakeResponse::json(R"({"ok":true,"fotos":[]})"));
    // The agenda holds one entry with class number and topics and one without them.
    server.on(
        "GET", "/desktop/api/dashboard_stats.php",
        FakeResponse::json(
            R"({"ok":true,"estudiantes_activos":120,"grupos_activos":8,"grupos_graduados":2,)"
            R"("total_modelos":45,"total_personas":300,"agenda":[)"
            R"({"es_hoy":true,"dia":"Lunes","fecha":"2025-03-10","grupo":"Pasarela A",)"
            R"("grupo_id":4,"numero_clase":3,"temas":[]},)"
            R"({"es_hoy":false,"dia":"Viernes","fecha":"2025-03-14","grupo":"Foto B","grupo_id":5}]})"));
    // The photo the viewer shows.
    FakeResponse image;
    image.header("Content-Type", "image/png");
    // The path ends in .jpg, but the body and the Content-Type are PNG.
    image.body = TestImages::encoded({40, 60}, QColor(0x80, 0x70, 0x60), "PNG");
    server.on("GET", "/f/1.jpg", image);

    // State's screens were already built in the initializer list; they were handed the singleton
    // itself, not a copy of this user.
    AuthService::instance().updateUserData(
        {{"nombre", "Ana Ríos"}, {"email", "ana@velmora.co"}, {"rol", "admin"}, {"foto_perfil", ""}});

    State &s = *m_state;
    const QVariantMap persona = TestData::map("personas/ficha_completa.json");
    // Two role choices in the code/label shape that UsuarioForm is opened with.
    const QVariantList roles{QVariantMap{{"codigo", "admin"}, {"label", "Administrador"}},
                             QVariantMap{{"codigo", "docente"}, {"label", "Docente"}}};
    // Keys are the Views names; properties() gives an empty map for any view left out.
    m_properties = {
        {Views::SectionPlaceholder, {{"label", "Castings"}}},
        {Views::ScreenPlaceholder, {{"titulo", "Ana Gómez"}, {"etiqueta", "Ficha académica"}}},
        {Views::LogoutSheet, {{"dialog", QVariant::fromValue(&s.logout)}}},
        {Views::RecuperarPassword,
         {{"portal", false}, {"invitacion", false}, {"emailInicial", "ana@velmora.co"}}},
        {Views::PersonasFiltros, {{"panel", QVariant::fromValue<QObject *>(&s.panel)}}},
        {Views::PersonaForm, {{"titulo", "Editar persona"}, {"persona", persona}}},
        {Views::PersonaDetalle, {{"titulo", "Persona"}, {"persona", persona}}},
        {Views::GrupoPicker, {{"titulo", "Asignar a grupo"}}},
        {Views::RetirarGrupo, {{"titulo", "Retirar del grupo"}, {"texto", "Ana saldrá de Pasarela."}}},
        {Views::ErroresGrupo, {{"titulo", "1 sin procesar"}, {"lineas", QStringList{"• Ana: sin cupo"}}}},
        {Views::PaquetePolaroid, {{"titulo", "Paquete polaroid"}, {"texto", "3 personas"}}},
        {Views::FotoOpciones, {{"esPrincipal", false}}},
        {Views::PolaroidPreview, {{"persona", persona}, {"fotos", QVariantList{}}}},
        {Views::GrupoForm, {{"form", QVariant::fromValue(&s.grupoForm)}}},
        {Views::GrupoDetalle, {{"grupo", QVariantMap{{"id", 7}, {"nombre", "Pasarela"}}}}},
        {Views::ClaseForm, {{"form", QVariant::fromValue(&s.claseForm)}}},
        {Views::RegistroAsistencia, {{"registro", QVariant::fromValue(&s.registro)}}},
        {Views::EstudianteDetalle, {{"estudianteId", 31}, {"grupoId", 7}, {"nombre", "Ana Gómez"}}},
        {Views::CastingDetalle, {{"detalle", CastingReglas::detalle(s.castings.value(0).toMap())}}},
        {Views::CastingAcciones, {{"titulo", "Campaña Día de la Madre"}}},
        {Views::CastingForm, {{"form", QVariant::fromValue(&s.castingForm)}}},
        {Views::UsuarioForm, {{"roles", roles}}},
        {Views::AjustesPerfilSheet, {{"form", QVariant::fromValue<QObject *>(&s.perfil)}}},
        {Views::AjustesPasswordSheet, {{"form", QVariant::fromValue<QObject *>(&s.password)}}},
        {Views::FotoVisor, {{"url", server.baseAddress() + "/f/1.jpg"}}},
        {Views::PortalPasswordSheet, {{"form", QVariant::fromValue(&s.portalPassword)}}},
        {Views::PortalAyudaSheet, {{"mas", QVariant::fromValue(&s.mas)}}},
        {Views::PortalEliminarSheet, {{"form", QVariant::fromValue(&s.eliminar)}}},
    };
}

ViewFixtures::~ViewFixtures() = default;

QVariantMap ViewFixtures::properties(const QString &view) const {
    return m_properties.value(view);
}
