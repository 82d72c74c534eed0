// The person form against a scripted server: the full record filling what the row lacked, an edit
// that cannot be saved until that record arrived, the exact save request, the checks and their
// texts, refused and dropped saves keeping every edit, the group drop-down and unsaved changes.

#include "scripted_ui.h"
#include "service_session.h"
#include "test_data.h"

#include "screens/personas/persona_form_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/ui.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Exercises PersonaFormScreen against the fake agency. init sets the social prefixes, signs in,
// protects default answers for the groups, full-record and save endpoints, clears the recorded
// requests and creates the ScriptedUi. abrir builds the form and waits for the loads it starts.
// Tests then edit through setTexto and the switch setters, call guardar, and read the POST body
// back through leerCuerpo or the form's own cuerpo pairs. onNext gives the next request to an
// endpoint a different answer, which the tests use to make one load or save fail while a later
// retry gets the protected default.
const QByteArray kObtener = "/desktop/personas/api/obtener_persona.php";
const QByteArray kGrupos = "/desktop/api/listar_grupos.php";
const QByteArray kGuardar = "/desktop/api/guardar_persona.php";
// Only graduado 1 counts as graduated here. false and the string "0" both leave the group active,
// which is why Fotografía is an enabled entry in grupos().
const QByteArray kGruposJson =
    R"({"ok":true,"grupos":[{"id":1,"nombre":"Pasarela A","graduado":false},{"id":2,"nombre":"Antiguo","graduado":1},{"id":3,"nombre":"Fotografía","graduado":"0"}]})";

// Wraps the stored fixture record in the same ok/persona envelope the endpoint returns.
QByteArray respuestaFicha() {
    return "{\"ok\":true,\"persona\":" + TestData::bytes("personas/ficha_completa.json") + "}";
}

// The form body as name → values (repeated names keep every value, in order).
QMultiMap<QString, QString> leerCuerpo(const QByteArray &body) {
    // Each pair is split at its first '='; '+' is turned into a space before percent-decoding, so
    // "Ana+Mar%C3%ADa" reads back as "Ana María".
    QMultiMap<QString, QString> campos;
    for (const QByteArray &par : body.split('&')) {
        const int igual = par.indexOf('=');
        QByteArray k = par.left(igual), v = par.mid(igual + 1);
        k.replace('+', ' ');
        v.replace('+', ' ');
        // insert keeps repeated keys, and values() returns them newest first, which is why roles[]
        // reads back reversed below.
        campos.insert(QUrl::fromPercentEncoding(k), QUrl::fromPercentEncoding(v));
    }
    return campos;
}
} // namespace

class TestPersonaForm : public QObject, AgencySession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> ui;

    QList<FakeRequest> posts() const { return agency->server.requestsTo("POST", kGuardar); }
    // QTRY_VERIFY executes a bare return on failure, which cannot compile in a function returning
    // a value, so each wait is wrapped in an immediately called void lambda. A failed wait records
    // the failure and abrir still returns the form.
    std::unique_ptr<PersonaFormScreen> abrir(const QVariantMap &persona) {
        auto form = std::make_unique<PersonaFormScreen>(auth.get(), persona);
        // Only a row with a non-empty id starts the full-record load; a create form skips that
        // wait.
        if (!persona.value("id").toString().isEmpty())
            [&] { QTRY_VERIFY(!form->loadingFull()); }();
        [&] { QTRY_VERIFY(!form->loadingGrupos()); }();
        return form;
    }

private slots:
    void init() {
        startAgency();
        AppConfig::instance().setSocialPrefixes("https://www.instagram.com/", "https://www.tiktok.com/@");
        QVERIFY(signIn());
        agency->protect("GET", kGrupos, FakeResponse::json(kGruposJson));
        agency->protect("GET", kObtener, FakeResponse::json(respuestaFicha()));
        agency->protect("POST", kGuardar, FakeResponse::json(R"({"ok":true,"msg":"Cambios guardados"})"));
        // Clearing after sign-in keeps the login and token traffic out of posts() and the GET
        // counts.
        agency->server.clearRequests();
        ui = std::make_unique<ScriptedUi>();
    }
    void cleanup() {
        ui.reset();
        stopAgency();
    }

    // Edited from a list row that lacks every optional key: the save sends back what the server holds.
    void editarDesdeFilaNoBorraNada() {
        // The row carries only id and nombres; everything else must come from the full record.
        auto form = abrir({{"id", 9}, {"nombres", "Luz"}});
        QVERIFY(!form->cargaFallida());
        QVERIFY(!form->hayCambios());
        QVERIFY(agency->server.lines().contains("GET " + kObtener + "?id=9"));
        QSignalSpy cerrado(&Ui::instance(), &Ui::closeTopRequested);
        form->guardar();
        QTRY_COMPARE(posts().size(), 1);
        const QMultiMap<QString, QString> c = leerCuerpo(posts().first().body);
        const QVariantMap completo = TestData::map("personas/ficha_completa.json");
        // Every listed key must be sent with the fixture's value converted to a string; the key
        // name is printed when one differs.
        for (const char *k :
             {"nombres", "apellidos", "fecha_nacimiento", "tipo_identificacion", "pais_nacionalidad",
              "idiomas", "peso", "talla_ropa_interior", "tiktok", "book_url", "alergias",
              "restricciones_alimentarias", "disponibilidad_tiempo", "color_ojos", "grupo_id"})
            QVERIFY2(c.value(k) == completo.value(k).toString(), k);
        QCOMPARE(c.value("acudiente_correo"), QString("a@b.co"));
        QCOMPARE(c.value("emergencia_telefono"), QString("2"));
        QCOMPARE(c.values("roles[]"), (QStringList{"modelo", "estudiante"})); // QMultiMap: newest first
        QCOMPARE(c.value("csrf"), QString("csrf-token-1"));
        // The token must be the last pair of the body.
        QVERIFY(posts().first().body.endsWith("&csrf=csrf-token-1"));
        QVERIFY(posts().first().header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // A successful save asks once to close the top view, with true, and shows the server's
        // msg.
        QTRY_COMPARE(cerrado.size(), 1);
        QCOMPARE(cerrado.first().first(), QVariant(true));
        QCOMPARE(ui->messages.last().text, QString("Cambios guardados"));
    }

    // Without the full record an edit is not sent; "Reintentar" loads it and then the save goes.
    void sinFichaNoSeGuarda_data() {
        QTest::addColumn<FakeResponse>("fallo");
        QTest::newRow("server error") << FakeResponse::html("<h1>oops</h1>", 500);
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"No"})");
        QTest::newRow("no persona object") << FakeResponse::json(R"({"ok":true})");
        QTest::newRow("dropped") << FakeResponse::drop();
    }
    // While the record is missing, guardar sets an error and sends nothing. reintentar clears the
    // error, loads the record and keeps the typed "Cali". The later save carries both the edit and
    // the record's tiktok with its prefix.
    void sinFichaNoSeGuarda() {
        QFETCH(FakeResponse, fallo);
        // The network layer may try a dropped request once more: both attempts fail.
        agency->server.onNext("GET", kObtener, fallo);
        // A dropped connection is queued twice because the network layer may retry it.
        if (fallo.dropConnection)
            agency->server.onNext("GET", kObtener, fallo);
        auto form = abrir({{"id", 9}, {"nombres", "Luz"}});
        QVERIFY(form->cargaFallida());
        form->setTexto("ciudad", "Cali");
        form->guardar();
        QVERIFY(form->error().startsWith("No se pudo cargar la ficha completa"));
        QTest::qWait(50);
        QCOMPARE(posts().size(), 0);
        form->reintentar();
        QTRY_VERIFY(!form->loadingFull());
        QVERIFY(!form->cargaFallida());
        QCOMPARE(form->error(), QString());
        QCOMPARE(form->valores().value("ciudad").toString(), QString("Cali"));
        form->guardar();
        QTRY_COMPARE(posts().size(), 1);
        const QMultiMap<QString, QString> c = leerCuerpo(posts().first().body);
        QCOMPARE(c.value("ciudad"), QString("Cali"));
        QCOMPARE(c.value("tiktok"), QString("https://www.tiktok.com/@luz"));
    }

    // Changes made while the full record could not be read survive "Reintentar": the record fills
    // only what the user left alone, and leaving still asks.
    void reintentarConservaLoTocado_data() {
        // cambio names the edit made, campo the body key to check and enviado its expected value.
        // For example, switching allergies off sends "" even though the row held "Polen".
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("nothing touched") << ""
                                         << "disponibilidad_viajar"
                                         << "1";
        QTest::newRow("travel switched off") << "viaja"
                                             << "disponibilidad_viajar"
                                             << "0";
        QTest::newRow("restrictions switched off") << "restricciones"
                                                   << "restricciones_alimentarias"
                                                   << "";
        QTest::newRow("allergies switched off") << "alergias"
                                                << "alergias"
                                                << "";
        QTest::newRow("division chosen") << "division"
                                         << "division"
                                         << "Adolescente";
        QTest::newRow("a field emptied") << "calzado"
                                         << "talla_calzado"
                                         << "";
    }
    void reintentarConservaLoTocado() {
        QFETCH(QString, cambio);
        QFETCH(QString, campo);
        QFETCH(QString, enviado);
        // Only the first record load fails, so the form starts from the row's values.
        agency->server.onNext("GET", kObtener, FakeResponse::json(R"({"ok":false,"error":"No"})"));
        auto form = abrir({{"id", 9},
                           {"nombres", "Luz"},
                           {"disponibilidad_viajar", 1},
                           {"restricciones_alimentarias", "Vegana"},
                           {"alergias", "Polen"},
                           {"talla_calzado", "37"}});
        QVERIFY(form->cargaFallida());
        if (cambio == "viaja")
            form->setViaja(false);
        else if (cambio == "restricciones")
            form->setTieneRestricciones(false);
        else if (cambio == "alergias")
            form->setTieneAlergias(false);
        else if (cambio == "division")
            form->elegirDivision(int(form->divisiones().indexOf("Adolescente")));
        else if (cambio == "calzado")
            form->setTexto("talla_calzado", "");
        form->reintentar();
        QTRY_VERIFY(!form->loadingFull());
        QVERIFY(!form->cargaFallida());
        // The form's own body pairs are read into a multimap without sending anything.
        const QMultiMap<QString, QString> c = [&] {
            QMultiMap<QString, QString> m;
            for (const auto &[k, v] : form->cuerpo())
                m.insert(k, v);
            return m;
        }();
        QCOMPARE(c.value(campo), enviado);
        // ciudad is not in the row, so its value "Medellín" can only come from the record loaded
        // on retry.
        QCOMPARE(c.value("ciudad"), QString("Medellín")); // untouched: from the full record
        // Only a touched field counts as a change. Leaving is then refused and opens the discard
        // prompt, which answerOpen then declines.
        QCOMPARE(form->hayCambios(), !cambio.isEmpty());
        QCOMPARE(form->puedeCerrar(), cambio.isEmpty());
        if (!cambio.isEmpty()) {
            QTRY_COMPARE(ui->requests.size(), 1);
            QCOMPARE(ui->requests.first().view, QString("¿Descartar los cambios?"));
            QVERIFY(ui->answerOpen("¿Descartar los cambios?", false));
        }
    }

    void guardarMientrasCarga() {
        // The 400 ms delay keeps the load running while guardar is called.
        agency->server.onNext("GET", kObtener, FakeResponse::json(respuestaFicha()).delay(400));
        PersonaFormScreen form(auth.get(), {{"id", 9}});
        QVERIFY(form.loadingFull());
        form.guardar();
        QCOMPARE(form.error(), QString("Un momento — aún está cargando la ficha completa…"));
        QTRY_VERIFY(!form.loadingFull());
        // The blocked save is not queued: no POST appears even after the load finishes.
        QCOMPARE(posts().size(), 0);
    }

    void correoAcudiente_data() {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("pasa");
        // A blank-only address counts as empty and passes; a valid one needs a dot after the "@"
        // and no blank inside.
        QTest::newRow("empty passes") << "  " << true;
        QTest::newRow("valid") << "madre@x.co" << true;
        QTest::newRow("no dot") << "madre@x" << false;
        QTest::newRow("blank inside") << "ma dre@x.co" << false;
    }
    void correoAcudiente() {
        QFETCH(QString, correo);
        QFETCH(bool, pasa);
        // An empty row opens the form in create mode, so no record is loaded.
        auto form = abrir({});
        form->setTexto("nombres", "Ana");
        form->setTexto("correo", "no-es-correo"); // the person's own address is not checked
        form->setTexto("acudiente_correo", correo);
        form->guardar();
        if (pasa) {
            QTRY_COMPARE(posts().size(), 1);
            return;
        }
        QCOMPARE(form->error(), QString("El correo del acudiente no es válido"));
        QCOMPARE(form->campoError(), QString("acudiente_correo"));
        QTest::qWait(50);
        QCOMPARE(posts().size(), 0);
    }

    // Create: id 0, the catalogue's preset role, the token last, blanks as "+".
    void crearConPreset() {
        // The preset role makes the form a model form, and without an id no record is requested.
        auto form = abrir({{"roles", QStringList{"modelo"}}});
        QVERIFY(!form->editando());
        QCOMPARE(form->titulo(), QString("Nueva persona"));
        QCOMPARE(form->botonTexto(), QString("Crear persona"));
        QVERIFY(form->esModelo());
        QCOMPARE(agency->server.count("GET", kObtener), 0);
        form->setTexto("nombres", " Ana María ");
        form->setTexto("instagram", "@ana");
        form->guardar();
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        // " Ana María " is trimmed, and its inner space is encoded as "+" after "id=0".
        QVERIFY(body.startsWith("id=0&nombres=Ana+Mar%C3%ADa&"));
        QVERIFY(body.contains("&roles%5B%5D=modelo&csrf="));
        QCOMPARE(leerCuerpo(body).values("roles[]"), QStringList{"modelo"});
        // After the save, the handle "@ana" is stored as the full profile link built from the
        // prefix.
        QCOMPARE(form->valores().value("instagram").toString(), QString("https://www.instagram.com/ana"));
    }

    // error is the toast text and banner the form's error. debug is appended after a newline only
    // in the banner. An HTML page becomes "Error <status>: " plus its first 200 characters, and
    // "ok":"true" as a string is not accepted as success.
    void respuestaRechazada_data() {
        QTest::addColumn<FakeResponse>("respuesta");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("banner");
        const QByteArray pagina = "<html>" + QByteArray(300, 'x') + "</html>";
        QTest::newRow("error with debug")
            << FakeResponse::json(R"({"ok":false,"error":"Documento repetido","debug":"SQL 23000"})")
            << "Documento repetido"
            << "Documento repetido\nSQL 23000";
        QTest::newRow("message") << FakeResponse::json(R"({"ok":false,"message":"Sin permiso"})")
                                 << "Sin permiso"
                                 << "Sin permiso";
        QTest::newRow("html page 500")
            << FakeResponse::html(pagina, 500) << "Error 500: " + QString::fromLatin1(pagina.left(200))
            << "Error 500: " + QString::fromLatin1(pagina.left(200));
        QTest::newRow("ok true as text")
            << FakeResponse::json(R"({"ok":"true"})") << R"(Error 200: {"ok":"true"})"
            << R"(Error 200: {"ok":"true"})";
        QTest::newRow("dropped") << FakeResponse::drop() << "Error al guardar (sin respuesta del servidor)"
                                 << "Error al guardar (sin respuesta del servidor)";
    }
    void respuestaRechazada() {
        QFETCH(FakeResponse, respuesta);
        QFETCH(QString, error);
        QFETCH(QString, banner);
        // The dropped case is queued twice for the same possible retry as the record load.
        agency->server.onNext("POST", kGuardar, respuesta);
        if (respuesta.dropConnection)
            agency->server.onNext("POST", kGuardar, respuesta);
        auto form = abrir({{"id", 9}, {"nombres", "Luz"}});
        form->setTexto("ciudad", "Cali");
        form->setEsEstudiante(false);
        QSignalSpy cerrado(&Ui::instance(), &Ui::closeTopRequested);
        form->guardar();
        // Waits until saving has ended and the POST was recorded, so failed and dropped saves are
        // both checked after they settle.
        QTRY_VERIFY(!form->saving() && !posts().isEmpty());
        QCOMPARE(form->error(), banner);
        QCOMPARE(ui->messages.last().text, error);
        QCOMPARE(ui->messages.last().color, Ui::toneColor(Ui::Danger));
        // A refused save asks for no close, keeps the edits and the switch, and still counts as
        // unsaved.
        QCOMPARE(cerrado.size(), 0);
        QCOMPARE(form->valores().value("ciudad").toString(), QString("Cali"));
        QVERIFY(!form->esEstudiante());
        QVERIFY(form->hayCambios());
    }

    void csrfFallido() {
        // The next token fetch fails with a 500; the save is still sent, with an empty csrf value
        // at the end.
        agency->server.onNext("GET", "/desktop/api/csrf_token.php", FakeResponse::html("no", 500));
        auto form = abrir({});
        form->setTexto("nombres", "Ana");
        form->guardar();
        QTRY_COMPARE(posts().size(), 1);
        QVERIFY(posts().first().body.endsWith("&csrf="));
    }

    void grupos() {
        // Group 2 is the graduated "Antiguo": it is listed disabled with "(graduado)" and selected
        // at index 1.
        auto form = abrir({{"id", 9}, {"roles", QStringList{"estudiante"}}, {"grupo_id", 2}});
        QVariantList e = form->gruposEntradas();
        QCOMPARE(e.size(), 4);
        QCOMPARE(e.at(0).toMap().value("texto").toString(), QString("Sin grupo"));
        QCOMPARE(e.at(1).toMap().value("texto").toString(), QString("Antiguo (graduado)"));
        QVERIFY(!e.at(1).toMap().value("habilitado").toBool());
        QCOMPARE(e.at(2).toMap().value("texto").toString(), QString("Pasarela A"));
        QCOMPARE(e.at(3).toMap().value("texto").toString(), QString("Fotografía"));
        QCOMPARE(form->grupoIndex(), 1);
        // Choosing index 3 picks Fotografía; the list then shrinks to 3 entries, leaving
        // Fotografía at index 2.
        form->elegirGrupo(1); // disabled: nothing changes
        form->elegirGrupo(3);
        // An active group chosen: the graduated entry goes away.
        QCOMPARE(form->gruposEntradas().size(), 3);
        QCOMPARE(form->grupoIndex(), 2);
        // The body's last pair is the role "estudiante", as cuerpo() carries no token.
        QCOMPARE(form->cuerpo().last().second, QString("estudiante"));
        // Clearing the student role still sends grupo_id, but empty.
        form->setEsEstudiante(false);
        bool hay = false;
        for (const auto &[k, v] : form->cuerpo())
            if (k == "grupo_id") {
                QCOMPARE(v, QString());
                hay = true;
            }
        QVERIFY(hay);
    }

    void gruposNoDisponibles() {
        agency->server.onNext("GET", kGrupos, FakeResponse::html("x", 500));
        // With the groups list unavailable, the row's group 7 is listed after "Sin grupo" as
        // "Grupo 7 (graduado)".
        auto form = abrir({{"id", 9}, {"roles", QStringList{"estudiante"}}, {"grupo_id", 7}});
        const QVariantList e = form->gruposEntradas();
        QCOMPARE(e.size(), 2);
        QCOMPARE(e.at(1).toMap().value("texto").toString(), QString("Grupo 7 (graduado)"));
    }

    void descartarCambios() {
        auto form = abrir({{"id", 9}});
        // With no changes, leaving is allowed and no prompt is opened.
        QVERIFY(form->puedeCerrar());
        QCOMPARE(ui->requests.size(), 0);
        form->setTexto("talla_calzado", "40");
        QVERIFY(form->hayCambios());
        ui->answer("confirm", "¿Descartar los cambios?", false);
        QVERIFY(!form->puedeCerrar());
        QTRY_COMPARE(ui->requests.size(), 1);
        QCOMPARE(ui->requests.first().view, QString("¿Descartar los cambios?"));
        QSignalSpy cerrado(&Ui::instance(), &Ui::closeTopRequested);
        QTest::qWait(20);
        QCOMPARE(cerrado.size(), 0);
        ui->answer("confirm", "¿Descartar los cambios?", true);
        // Even after accepting, puedeCerrar returns false; the close is asked for afterwards
        // through closeTopRequested, and only then does puedeCerrar return true.
        QVERIFY(!form->puedeCerrar());
        QTRY_COMPARE(cerrado.size(), 1);
        QVERIFY(form->puedeCerrar());
        // Typing back what was there counts as no change.
        auto otro = abrir({{"id", 9}});
        otro->setTexto("talla_calzado", "40");
        // "37" is the value loaded for talla_calzado, so typing it back clears the change.
        otro->setTexto("talla_calzado", "37");
        QVERIFY(!otro->hayCambios());
    }

    void estaturaYPeso() {
        auto form = abrir({});
        // Height "174" becomes "1.74" and weight "65,0" with a decimal comma becomes "65", each
        // only when its apply call runs.
        form->setTexto("estatura", "174");
        form->aplicarEstatura();
        QCOMPARE(form->valores().value("estatura").toString(), QString("1.74"));
        form->setTexto("peso", "65,0");
        form->aplicarPeso();
        QCOMPARE(form->valores().value("peso").toString(), QString("65"));
    }

    void menorYFecha() {
        auto form = abrir({});
        // With no date, both lines show prompts, and the date picker starts 20 years before today.
        QCOMPARE(form->esMenorLinea(), QString("Elige la fecha de nacimiento y se marca solo"));
        QCOMPARE(form->fechaLarga(), QString("Toca para seleccionar"));
        QCOMPARE(form->fechaInicio(), QDate::currentDate().addYears(-20).toString("yyyy-MM-dd"));
        form->setEsMenor(true);
        QVERIFY(form->esMenor());
        const QDate d = QDate::currentDate().addYears(-15);
        // A birth date 15 years back fixes the minor flag, names the age in the line and selects
        // the Adolescente division.
        form->setFecha(d.toString("yyyy-MM-dd"));
        QVERIFY(form->esMenorFijo());
        QCOMPARE(form->esMenorLinea(), QString("Automático: 15 años según su fecha de nacimiento"));
        QCOMPARE(form->divisiones().at(form->divisionIndex()), QString("Adolescente"));
        // While the date fixes the flag, setEsMenor(false) is ignored.
        form->setEsMenor(false); // follows the date
        QVERIFY(form->esMenor());
        form->setFecha("2000-01-31");
        // The long date uses the Spanish month name in lower case.
        QCOMPARE(form->fechaLarga(), QString("31 enero 2000"));
    }
};

QTEST_MAIN(TestPersonaForm)
#include "tst_persona_form.moc"
