// The person detail and the group flows against a scripted server: the merge of the full record, a
// failed or skipped load, reloads after the form and the sheets, and enrolment and withdrawal with
// their texts, the one request (group 0 to withdraw) and the per-person refusals.

#include "scripted_ui.h"
#include "service_session.h"

#include "screens/personas/grupo_asignacion.h"
#include "screens/personas/grupo_picker.h"
#include "screens/personas/persona_detalle_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"

#include <QtTest>

namespace {
// Drives PersonaDetalleScreen, GrupoAsignacion and GrupoPicker against the fake agency. Each test
// registers server answers for the obtener, asignar or listar endpoints with protect and scripts
// UI answers by view or confirm title through ScriptedUi. It then checks the requests the server
// recorded and the messages and requests the UI collected. The persona helper builds list rows
// whose group id the grouping tests vary between int, numeric string, non-numeric string and
// absent. init signs in before creating the ScriptedUi; cleanup destroys it before stopping the
// agency.
const QByteArray kObtener = "/desktop/personas/api/obtener_persona.php";
const QByteArray kAsignar = "/desktop/api/asignar_grupo.php";
const QByteArray kGrupos = "/desktop/api/listar_grupos.php";

// The surname is always "Ríos", so expected sentences read "Ana Ríos". grupo defaults to an
// invalid QVariant, meaning no group. The tests show that 4 and "4" count as the same group, "9"
// counts as a group and "x" does not.
QVariantMap persona(int id, const QString &nombres, const QVariant &grupo = {},
                    const QString &grupoNombre = {}) {
    return {{"id", id},
            {"nombres", nombres},
            {"apellidos", "Ríos"},
            {"grupo_id", grupo},
            {"grupo_nombre", grupoNombre}};
}
} // namespace

// The fixture is shared by every slot below.
class TestPersonaDetalle : public QObject, AgencySession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> ui;

    // Returns the recorded requests to the assign endpoint; the tests count them and inspect the
    // first body.
    QList<FakeRequest> asignaciones() const { return agency->server.requestsTo({}, kAsignar); }
    // Blocks in QCoro's event loop until the flow coroutine finishes, then returns its bool
    // result.
    bool esperar(QCoro::Task<bool> tarea) { return QCoro::waitFor(std::move(tarea)); }

private slots:
    void init() {
        startAgency();
        QVERIFY(signIn());
        ui = std::make_unique<ScriptedUi>();
    }
    void cleanup() {
        ui.reset();
        stopAgency();
    }

    void fusionaLaFicha() {
        agency->protect(
            "GET", kObtener,
            FakeResponse::json(
                R"({"ok":true,"persona":{"id":3,"nombres":"Ana María","tiktok":"@ana","correo":""}})"));
        // The id is the string "3" here, and the request is expected as "?id=3".
        PersonaDetalleScreen d(auth.get(), {{"id", "3"},
                                            {"nombres", "Ana"},
                                            {"foto_principal", "/uploads/fotos/a.jpg"},
                                            {"correo", "a@b.co"},
                                            {"telefono", "300"}});
        // loading is already true right after construction, before any event is processed.
        QVERIFY(d.loading());
        QTRY_VERIFY(!d.loading());
        QVERIFY(agency->server.lines().contains("GET " + kObtener + "?id=3"));
        QCOMPARE(d.titulo(), QString("Ana María"));
        QCOMPARE(d.persona().value("tiktok").toString(), QString("@ana"));
        QCOMPARE(d.persona().value("foto_principal").toString(), QString("/uploads/fotos/a.jpg"));
        // The relative photo path is resolved against the agency's base address.
        QCOMPARE(d.foto().toString(), agency->baseAddress() + "/uploads/fotos/a.jpg");
        QCOMPARE(d.contactoIncompleto().left(15), QString("Falta el correo"));
    }

    void fallosSilenciosos_data() {
        QTest::addColumn<FakeResponse>("respuesta");
        QTest::newRow("500") << FakeResponse::html("x", 500);
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"no"})");
        QTest::newRow("not json") << FakeResponse::json("{{");
    }
    // For a 500, ok false or unparsable JSON, the row stays exactly as given and no message is
    // shown.
    void fallosSilenciosos() {
        QFETCH(FakeResponse, respuesta);
        agency->protect("GET", kObtener, respuesta);
        const QVariantMap fila{{"id", 3}, {"nombres", "Ana"}, {"roles", QStringList{"estudiante"}}};
        PersonaDetalleScreen d(auth.get(), fila);
        QTRY_VERIFY(!d.loading());
        QCOMPARE(d.persona(), fila);
        QCOMPARE(ui->messages.size(), 0);
        // The student flag comes from the row's roles list. With no grupo_id the texts fall back
        // to "Sin grupo" and the not-enrolled sentence.
        QVERIFY(d.esEstudiante());
        QCOMPARE(d.grupoNombre(), QString("Sin grupo"));
        QCOMPARE(d.grupoEstado(), QString("Aún no está matriculado en ningún grupo."));
    }

    // Without an id there is no load at all; an empty nombres gives the title "Persona" and the
    // initials "?".
    void sinIdNoPide() {
        PersonaDetalleScreen d(auth.get(), {{"nombres", ""}});
        QVERIFY(!d.loading());
        QCOMPARE(d.titulo(), QString("Persona"));
        QCOMPARE(d.iniciales(), QString("?"));
        // Waits 50 ms so that a stray request would have time to reach the server before the count
        // is checked.
        QTest::qWait(50);
        QCOMPARE(agency->server.count("GET", kObtener), 0);
    }

    // editar pushes PersonaForm with the loaded record; a true answer from the form causes a
    // second GET of the record.
    void editarRecarga() {
        agency->protect("GET", kObtener,
                        FakeResponse::json(R"({"ok":true,"persona":{"id":3,"nombres":"Ana"}})"));
        PersonaDetalleScreen d(auth.get(), {{"id", 3}});
        QTRY_VERIFY(!d.loading());
        ui->answer("push", Views::PersonaForm, true);
        d.editar();
        QTRY_COMPARE(agency->server.count("GET", kObtener), 2);
        QCOMPARE(ui->requests.first().args.value("persona").toMap().value("nombres").toString(),
                 QString("Ana"));
    }

    // estudiante_id "12" is read as the number 12 and grupo_id is passed on. A non-numeric
    // estudiante_id such as "x" makes puedeVerFicha false.
    void verFicha() {
        PersonaDetalleScreen d(auth.get(), {{"nombres", "Ana"}, {"estudiante_id", "12"}, {"grupo_id", 4}});
        QVERIFY(d.puedeVerFicha());
        d.verFichaAcademica();
        QTRY_COMPARE(ui->requests.size(), 1);
        QCOMPARE(ui->requests.first().view, QString(Views::EstudianteDetalle));
        const QVariantMap datos = ui->requests.first().args;
        QCOMPARE(datos.value("estudianteId").toLongLong(), 12);
        QCOMPARE(datos.value("grupoId").toLongLong(), 4);
        QVERIFY(!PersonaDetalleScreen(auth.get(), {{"estudiante_id", "x"}, {"grupo_id", 4}}).puedeVerFicha());
    }

    // Each row expects either a full name for one person or a count for several, followed by
    // clauses for people in another group (with the history warning) and people already in the
    // group. In "mixed", group 4 matches the target, while 7 and 8 do not, giving "2 … otro grupo"
    // and "1 ya está".
    void textosConfirmacion_data() {
        QTest::addColumn<QVariantList>("personas");
        QTest::addColumn<QString>("texto");
        const QVariantMap g4{{"id", 4}, {"nombre", "Pasarela A"}};
        QTest::newRow("one, no group")
            << QVariantList{persona(1, "Ana")} << "Vas a matricular a Ana Ríos en Pasarela A.";
        QTest::newRow("one in another group")
            << QVariantList{persona(1, "Ana", 5)}
            << "Vas a matricular a Ana Ríos en Pasarela A. 1 está en otro grupo y se moverá con su historial "
               "(pagos, asistencias, notas).";
        QTest::newRow("three, two already there")
            << QVariantList{persona(1, "Ana", 4), persona(2, "Bea", "4"), persona(3, "Cas")}
            << "Vas a matricular 3 personas en Pasarela A. 2 ya están en este grupo.";
        QTest::newRow("mixed")
            << QVariantList{persona(1, "Ana", 4), persona(2, "Bea", 7), persona(3, "Cas", 8)}
            << "Vas a matricular 3 personas en Pasarela A. 2 están en otro grupo y se moverán con su "
               "historial (pagos, asistencias, notas). 1 ya está en este grupo.";
    }
    void textosConfirmacion() {
        QFETCH(QVariantList, personas);
        QFETCH(QString, texto);
        QCOMPARE(GrupoAsignacion::textoConfirmacion(personas, {{"id", 4}, {"nombre", "Pasarela A"}}), texto);
    }

    // The picker returns group 4, the confirm is accepted and the errors sheet is answered. The
    // three rows have ids 12, 2 and "x". The title counts all 3, but only the numeric ids 12 and 2
    // are sent, even though 12 is already in group 4.
    void matricular() {
        agency->protect(
            "POST", kAsignar,
            FakeResponse::json(
                R"({"ok":true,"asignados":1,"errores":[{"persona_id":2,"error":"Grupo lleno"},{"persona_id":99,"error":"No existe"}]})"));
        ui->answer("sheet", Views::GrupoPicker, QVariantMap{{"id", 4}, {"nombre", "Pasarela A"}});
        ui->answer("confirm", "Confirmar matrícula", true);
        ui->answer("sheet", Views::ErroresGrupo, true);
        QObject llamador;
        const QVariantList personas{persona(12, "Ana", 4), persona(2, "Bea"),
                                    QVariantMap{{"id", "x"}, {"nombres", "Sin id"}}};
        QVERIFY(esperar(GrupoAsignacion::mostrarAsignarGrupo(auth.get(), personas, &llamador)));
        QCOMPARE(ui->requests.at(0).args.value("titulo").toString(), QString("Asignar 3 personas a grupo"));
        QCOMPARE(ui->requests.at(1).args.value("action").toString(), QString("Matricular"));
        QCOMPARE(asignaciones().size(), 1);
        // The body is the percent-encoded JSON array "[12,2]", then grupo_id, then the csrf token.
        QVERIFY(asignaciones().first().body.startsWith("persona_ids=%5B12%2C2%5D&grupo_id=4&csrf="));
        // The count comes from the response's asignados, 1 here.
        QCOMPARE(ui->messages.last().text, QString("Matriculadas en Pasarela A: 1"));
        // One line per server error. persona_id 2 is shown by the name from the selection ("Bea
        // Ríos"), while the unknown 99 is shown by its bare id; the title counts the two errors.
        QCOMPARE(ui->requests.at(2).args.value("titulo").toString(), QString("2 sin procesar"));
        QCOMPARE(ui->requests.at(2).args.value("lineas").toStringList(),
                 (QStringList{"• Bea Ríos: Grupo lleno", "• 99: No existe"}));
    }

    // A declined confirm, a picker closed with a null QVariant and an empty selection all return
    // false and send nothing.
    void matricularCancelado() {
        ui->answer("sheet", Views::GrupoPicker, QVariantMap{{"id", 4}, {"nombre", "Pasarela A"}});
        ui->answer("confirm", "Confirmar matrícula", false);
        QObject llamador;
        QVERIFY(!esperar(GrupoAsignacion::mostrarAsignarGrupo(auth.get(), {persona(1, "Ana")}, &llamador)));
        ui->answer("sheet", Views::GrupoPicker, QVariant());
        QVERIFY(!esperar(GrupoAsignacion::mostrarAsignarGrupo(auth.get(), {persona(1, "Ana")}, &llamador)));
        QVERIFY(!esperar(GrupoAsignacion::mostrarAsignarGrupo(auth.get(), {}, &llamador)));
        QCOMPARE(asignaciones().size(), 0);
    }

    // An ok false answer makes the flow return false and show "Error al asignar" in the danger
    // tone.
    void rechazoDelServidor() {
        agency->protect("POST", kAsignar, FakeResponse::json(R"({"ok":false})"));
        ui->answer("sheet", Views::GrupoPicker, QVariantMap{{"id", 4}, {"nombre", "A"}});
        ui->answer("confirm", "Confirmar matrícula", true);
        QObject llamador;
        QVERIFY(!esperar(GrupoAsignacion::mostrarAsignarGrupo(auth.get(), {persona(1, "Ana")}, &llamador)));
        QCOMPARE(ui->messages.last().text, QString("Error al asignar"));
        QCOMPARE(ui->messages.last().color, Ui::toneColor(Ui::Danger));
    }

    // Ids pass through untouched and the server replies {"ok":true} without asignados. The final
    // "Retiradas del grupo: 2" therefore counts the people sent: 2 (group 4) and 4 (group "9").
    void retirar() {
        agency->protect("POST", kAsignar, FakeResponse::json(R"({"ok":true})"));
        QObject llamador;
        // Nobody has a group: nothing is sent.
        QVERIFY(!esperar(GrupoAsignacion::mostrarRetirarGrupo(
            auth.get(), {persona(1, "Ana"), persona(2, "Bea", "x")}, &llamador)));
        QCOMPARE(ui->messages.last().text, QString("Ninguna de las seleccionadas tiene grupo"));
        QCOMPARE(ui->requests.size(), 0);
        // One person: the sentence names her and her group.
        ui->answer("sheet", Views::RetirarGrupo, false);
        QVERIFY(!esperar(GrupoAsignacion::mostrarRetirarGrupo(
            auth.get(), {persona(1, "Ana", 4, "Pasarela A")}, &llamador)));
        QCOMPARE(
            ui->requests.last().args.value("texto").toString(),
            QString(
                "Ana Ríos saldrá de Pasarela A. Su historial se conserva y podrás volver a matricularla."));
        QCOMPARE(asignaciones().size(), 0);
        // Five selected, two with a group: only those two go, to group 0.
        ui->answer("sheet", Views::RetirarGrupo, true);
        const QVariantList cinco{persona(1, "A"), persona(2, "B", 4), persona(3, "C"), persona(4, "D", "9"),
                                 persona(5, "E")};
        QVERIFY(esperar(GrupoAsignacion::mostrarRetirarGrupo(auth.get(), cinco, &llamador)));
        QCOMPARE(ui->requests.last().args.value("texto").toString(),
                 QString("2 personas saldrán de su grupo actual. Su historial se conserva."));
        QCOMPARE(asignaciones().size(), 1);
        QVERIFY(asignaciones().first().body.startsWith("persona_ids=%5B2%2C4%5D&grupo_id=0&"));
        QCOMPARE(ui->messages.last().text, QString("Retiradas del grupo: 2"));
    }

    // From the detail: its record with the id the caller gave, then a reload once the server accepted.
    void detalleRetiraYRecarga() {
        // The server's record carries id "otro", yet the withdrawal body below sends 8 from the
        // row the screen was built with.
        agency->protect(
            "GET", kObtener,
            FakeResponse::json(
                R"({"ok":true,"persona":{"id":"otro","grupo_id":4,"grupo_nombre":"Pasarela A"}})"));
        agency->protect("POST", kAsignar, FakeResponse::json(R"({"ok":true,"asignados":1})"));
        PersonaDetalleScreen d(auth.get(), persona(8, "Bea", 4, "Pasarela A"));
        QTRY_VERIFY(!d.loading());
        QVERIFY(d.tieneGrupo());
        ui->answer("sheet", Views::RetirarGrupo, true);
        d.retirarGrupo();
        QTRY_COMPARE(asignaciones().size(), 1);
        QVERIFY(asignaciones().first().body.startsWith("persona_ids=%5B8%5D&grupo_id=0&"));
        // The second GET of the record is the reload after the accepted withdrawal.
        QTRY_COMPARE(agency->server.count("GET", kObtener), 2);
    }

    // Entries with graduado 1 or "1" are dropped, leaving 2 of the 3 groups, while graduado false
    // is kept.
    void picker() {
        agency->protect(
            "GET", kGrupos,
            FakeResponse::json(
                R"({"ok":true,"grupos":[ {"id":1,"nombre":"Pasarela Ávila","graduado":false,"dias_semana":"Lunes","total_estudiantes":3,"calendario":"A"}, {"id":2,"nombre":"Viejo","graduado":1},{"id":3,"nombre":"Foto","graduado":"1"}]})"));
        GrupoPicker p(auth.get());
        QVERIFY(p.loading());
        // loading is true from construction; componentComplete is called before the list finishes
        // loading.
        p.componentComplete();
        QTRY_VERIFY(!p.loading());
        QCOMPARE(p.grupos().size(), 2);
        // The subtitle joins days, student total and calendar with " · ". For the "Foto" entry,
        // which lacks those fields, this gives empty strings and 0.
        QCOMPARE(p.grupos().first().toMap().value("subtitulo").toString(),
                 QString("Lunes · 3 estudiantes · cal. A"));
        QCOMPARE(p.grupos().last().toMap().value("subtitulo").toString(),
                 QString(" · 0 estudiantes · cal. "));
        // "avila" matches "Pasarela Ávila", so the search ignores case and this accent.
        p.setBusqueda("avila");
        QCOMPARE(p.grupos().size(), 1);
        p.setBusqueda("zzz");
        QVERIFY(p.grupos().isEmpty());
        QCOMPARE(GrupoPicker::vacio(), QString("Sin grupos activos"));
    }
};

QTEST_MAIN(TestPersonaDetalle)
#include "tst_persona_detalle.moc"
