/*
 * Drives GruposScreen and the GrupoForm sheets it opens against a scripted fake server, each test
 * registering canned answers for the list, save, delete and CSRF paths before building the screen.
 * ScriptedUi records the sheets, pushes, confirms and messages the screen asks for. A test finds
 * the form in that record, fills it and saves, then compares the exact POST body and the message
 * shown. init starts the server signed in with the admin role and answers every CSRF fetch with
 * the same token, which is why each expected body ends in that token. cleanup stops the server
 * after each test.
 */
#include "screens/grupos/grupo_form.h"
#include "screens/grupos/grupos_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/auth_service.h"
#include "services/refresh_tick.h"
#include "services/ui.h"
#include "test_data.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace {
// Paths the fake server answers; each test routes canned responses to them by method and path, and
// counts the requests made on them.
const QByteArray kListar = "/desktop/api/listar_grupos.php";
const QByteArray kGuardar = "/desktop/api/guardar_grupo.php";
const QByteArray kEliminar = "/desktop/api/eliminar_grupo.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";

// Collects each tile's "id" as text, in tile order, so a tab's contents compare as one string
// list; a tile without an id gives an empty string.
QStringList ids(const QVariantList &tiles) {
    QStringList out;
    for (const QVariant &t : tiles)
        out << t.toMap().value("id").toString();
    return out;
}

// Returns the group map a tile carries, which is what editar, eliminar and abrir take; at()
// requires i to be in range.
QVariantMap grupoDe(const QVariantList &tiles, int i) {
    return tiles.at(i).toMap().value("grupo").toMap();
}
} // namespace

// The groups list, its form and its delete against a scripted server: what is loaded, what is sent
// byte for byte, and what the user is told.
class TestGruposScreen : public QObject, ScriptedSession {
    Q_OBJECT

    QByteArray lastBody(const QByteArray &path) const { return m_server->last({}, path).body; }

    // The form of the sheet the screen opened last.
    static GrupoForm *openForm(ScriptedUi &ui) {
        // Walks the recorded requests newest first so that the latest form sheet wins; returns
        // null when no such sheet was asked for or its "form" argument is not a GrupoForm.
        for (auto it = ui.requests.rbegin(); it != ui.requests.rend(); ++it)
            if (it->kind == "sheet" && it->view == "grupos/GrupoFormView")
                return qobject_cast<GrupoForm *>(it->args.value("form").value<QObject *>());
        return nullptr;
    }

private slots:
    void init() {
        // A failed start fails init, so no test body runs without a server.
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        // on() sets the standing answer for the path, so every save or delete in a test can fetch
        // the token.
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"tok-1"})"));
    }
    void cleanup() { stopServer(); }

    void listSplitsIntoTheTwoTabs() {
        m_server->on("GET", kListar, TestData::answer("grupos/listar_grupos.json"));
        GruposScreen screen(m_auth.get());
        // The constructor starts the list request, so loading is already true before the event
        // loop runs.
        QVERIFY(screen.loading());
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(ids(screen.activos()), QStringList({"1", "2", "3"}));
        QCOMPARE(ids(screen.graduados()), QStringList({"4", "5"}));
        QCOMPARE(screen.tabActivos(), QString("Activos (3)"));
        QCOMPARE(screen.tabGraduados(), QString("Graduados (2)"));
        // The counts in the header come from the fixture's groups.
        QCOMPARE(screen.encabezado(), QString("3 grupos activos · 20 estudiantes"));
        QVERIFY(screen.esAdmin());
    }

    void failedReloadsKeepTheLists() {
        // Queued answers come first: the list loads, then a JSON refusal, then a 500 with HTML for
        // every later request, so both kinds of failed reload are seen.
        m_server->onNext("GET", kListar, TestData::answer("grupos/listar_grupos.json"));
        m_server->onNext("GET", kListar, FakeResponse::json(R"({"ok":false,"error":"Sesión"})"));
        m_server->on("GET", kListar, FakeResponse::json("<b>Fatal</b>", 500));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        QSignalSpy loading(&screen, &GruposScreen::loadingChanged);
        // Called on the class rather than on this screen, yet this screen reloads.
        GruposScreen::requestRefresh();
        QTRY_COMPARE(m_server->count("GET", kListar), 2);
        // A pull reloads under pulling rather than loading, so it ends when pulling turns false.
        screen.pull();
        QTRY_VERIFY(!screen.pulling());
        QCOMPARE(m_server->count("GET", kListar), 3);
        QCOMPARE(loading.count(), 0); // the lists stay on screen: no spinner
        // The ids from the first answer survive both failures.
        QCOMPARE(ids(screen.activos()), QStringList({"1", "2", "3"}));
    }

    void firstLoadFailingEndsTheSpinner() {
        // drop() gives no answer at all; the spinner must still end and the header falls back to
        // zeros.
        m_server->on("GET", kListar, FakeResponse::drop());
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        QVERIFY(screen.activos().isEmpty());
        QCOMPARE(screen.encabezado(), QString("0 grupos activos · 0 estudiantes"));
    }

    void newGroupSendsTheExactBody() {
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true,"msg":"Grupo creado","id":9})"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        // nuevo asks the Ui for the sheet at once, so openForm finds it without waiting.
        screen.nuevo();
        GrupoForm *form = openForm(ui);
        QVERIFY(form);
        QCOMPARE(form->titulo(), QString("Nuevo grupo"));
        QCOMPARE(form->botonGuardar(), QString("Crear grupo"));
        // A new form starts on calendar A and semester I.
        QCOMPARE(form->calendario(), QString("A"));
        QCOMPARE(form->semestre(), QString("I"));
        // The padded name is sent trimmed.
        form->setNombre("  Pasarela sábados 9-11 am ");
        form->setCalendario("B");
        form->setSemestre("II");
        // Days are clicked out of order and Jueves twice, which unticks it; the hint and the body
        // list them in week order, Miércoles before Sábado.
        form->toggleDia("Sábado");
        form->toggleDia("Miércoles");
        form->toggleDia("Jueves");
        form->toggleDia("Jueves");
        QCOMPARE(form->diasHint(), QString("Las clases solo se programarán para: Miércoles, Sábado"));
        // Spaces around the date are trimmed as well.
        form->setFechaInicio(" 2025-02-03 ");
        QSignalSpy close(form, &GrupoForm::closeRequested);
        form->guardar();
        // busy is set at once, before the CSRF fetch and the POST complete.
        QVERIFY(form->busy());
        QVERIFY(close.wait());
        // The close request carries true on success.
        QCOMPARE(close.first().first().toBool(), true);
        // Form encoding: spaces as %20, UTF-8 accents such as á as %C3%A1, the comma between days
        // as %2C. id=0 marks a new group, mensualidad defaults to 0, and no graduado field is sent
        // for it.
        QCOMPARE(
            lastBody(kGuardar),
            QByteArray("id=0&nombre=Pasarela%20s%C3%A1bados%209-11%20am&calendario=B&semestre=II"
                       "&dias_semana=Mi%C3%A9rcoles%2C%20S%C3%A1bado&mensualidad=0&fecha_inicio=2025-02-03"
                       "&csrf=tok-1"));
        // The server's msg is shown in the success tone.
        QCOMPARE(ui.messages.last().text, QString("Grupo creado"));
        QCOMPARE(ui.messages.last().color, Ui::toneColor(Ui::Success));
        QTRY_COMPARE(m_server->count("GET", kListar), 2); // the list reloads
        // The sheet is still open on the Ui side until this answer closes it.
        QVERIFY(ui.answerOpen("grupos/GrupoFormView", true));
    }

    void editedGroupKeepsItsFeeAndReadsItsDays() {
        // A stored group mixes values the form keeps with ones it does not offer: calendar C and
        // semester IV come back as A and I, while the fee, the start date and graduado are sent
        // back as received.
        const QVariantMap grupo{{"id", 12},
                                {"nombre", "Intensivo"},
                                {"calendario", "C"},
                                {"semestre", "IV"},
                                {"dias_semana", "lun y mie"},
                                {"mensualidad", 250000},
                                {"fecha_inicio", "2024-08-01"},
                                {"graduado", 1}};
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        // An answer without msg, so the screen's own text is shown.
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        GruposScreen screen(m_auth.get());
        ScriptedUi ui;
        screen.editar(grupo);
        GrupoForm *form = openForm(ui);
        QVERIFY(form);
        QCOMPARE(form->titulo(), QString("Editar grupo"));
        QCOMPARE(form->botonGuardar(), QString("Guardar cambios"));
        QCOMPARE(form->calendario(), QString("A"));
        QCOMPARE(form->semestre(), QString("I"));
        QVERIFY(form->graduado());
        // The free text "lun y mie" is read as Lunes and Miércoles, so no note is shown.
        QCOMPARE(form->diasElegidos(), QSet<QString>({"Lunes", "Miércoles"}));
        QCOMPARE(form->diasNota(), QString());
        QSignalSpy close(form, &GrupoForm::closeRequested);
        form->guardar();
        QVERIFY(close.wait());
        // id=12 makes this an update; the days go out in the form's own spelling.
        QCOMPARE(
            lastBody(kGuardar),
            QByteArray("id=12&nombre=Intensivo&calendario=A&semestre=I&dias_semana=Lunes%2C%20Mi%C3%A9rcoles"
                       "&mensualidad=250000&fecha_inicio=2024-08-01&graduado=1&csrf=tok-1"));
        // With no msg in the answer the screen shows Guardado.
        QCOMPARE(ui.messages.last().text, QString("Guardado"));
    }

    // Saving a group whose days were written in a form the rules cannot read must not wipe them.
    void unreadableDaysAreKeptUntilChanged() {
        // "L-V" matches no day name, so no box is ticked and the raw text is kept.
        const QVariantMap grupo{{"id", 3}, {"nombre", "Tarde"}, {"dias_semana", "L-V"}};
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        GruposScreen screen(m_auth.get());
        ScriptedUi ui;
        screen.editar(grupo);
        GrupoForm *form = openForm(ui);
        QVERIFY(form);
        QVERIFY(form->diasElegidos().isEmpty());
        QCOMPARE(form->diasNota(),
                 QString("Días registrados: “L-V”. Se conservan mientras no elijas otros."));
        // fields() is what would be sent: the unread text goes out unchanged.
        QVERIFY(form->fields().contains({"dias_semana", "L-V"}));
        // Picking a day drops the note and replaces the raw text with the chosen set.
        form->toggleDia("Martes");
        QCOMPARE(form->diasNota(), QString());
        QVERIFY(form->fields().contains({"dias_semana", "Martes"}));
        form->toggleDia("Martes"); // the user chose no days at all
        // Unticking the last day sends an empty value, not the old raw text.
        QVERIFY(form->fields().contains({"dias_semana", ""}));
    }

    // The sheet dismissed while its save runs: what the server took still reaches the list.
    void dismissedWhileSavingStillReloads() {
        // The hold keeps the save's answer back until released, so the sheet can be dismissed
        // while the POST is in flight.
        FakeHold hold;
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->onNext("POST", kGuardar,
                         FakeResponse::json(R"({"ok":true,"msg":"Grupo creado"})").heldBy(&hold));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        screen.nuevo();
        // QPointer turns null once the form is deleted, which the last check waits for.
        QPointer<GrupoForm> form = openForm(ui);
        QVERIFY(form);
        form->setNombre("Tarde");
        form->guardar();
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        // Answering the open with an empty value stands for the user dismissing the sheet.
        QVERIFY(ui.answerOpen("grupos/GrupoFormView", QVariant()));
        hold.release();
        // The reload still follows the held save once it completes.
        QTRY_COMPARE(m_server->count("GET", kListar), 2);
        // The form outlives its sheet until the answer arrives, and is deleted then.
        QTRY_VERIFY(!form);
    }

    void emptyNameNeverReachesTheServer() {
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        GruposScreen screen(m_auth.get());
        ScriptedUi ui;
        screen.nuevo();
        GrupoForm *form = openForm(ui);
        QVERIFY(form);
        // Only spaces: empty after trimming, so the check fails before any network call and not
        // even the token is fetched.
        form->setNombre("   ");
        form->guardar();
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, QString("El nombre es requerido"));
        QVERIFY(!form->busy());
        // Waits so that a request started late would show up in the counts.
        QTest::qWait(100);
        QCOMPARE(m_server->count("POST", kGuardar), 0);
        QCOMPARE(m_server->count("GET", kCsrf), 0);
    }

    void saveFailuresAreTold_data() {
        // Each row pairs a failing save answer with the message the user must see.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("server text") << FakeResponse::json(
                                            R"({"ok":false,"error":"El semestre debe ser I, II, III o C"})")
                                     << "El semestre debe ser I, II, III o C";
        QTest::newRow("no text") << FakeResponse::json(R"({"ok":false})") << "Error";
        // ok must be a JSON true: the string "true" counts as failure and its msg is not shown.
        QTest::newRow("ok as text") << FakeResponse::json(R"({"ok":"true","msg":"Grupo creado"})") << "Error";
        // A non-JSON 500 is reported with its status code.
        QTest::newRow("server error")
            << FakeResponse::json("<b>Fatal</b>", 500) << "Error del servidor (500)";
    }
    void saveFailuresAreTold() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->on("POST", kGuardar, answer);
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        screen.nuevo();
        GrupoForm *form = openForm(ui);
        form->setNombre("Nuevo");
        QSignalSpy close(form, &GrupoForm::closeRequested);
        QSignalSpy saved(form, &GrupoForm::saved);
        form->guardar();
        QVERIFY(close.wait());
        // closeRequested(false) keeps the sheet open for another try.
        QCOMPARE(close.first().first().toBool(), false);
        QCOMPARE(ui.messages.last().text, text);
        QCOMPARE(ui.messages.last().color, Ui::toneColor(Ui::Danger));
        QCOMPARE(saved.count(), 0);
        QTest::qWait(100);
        // No saved signal and no reload: the list stays at its first request.
        QCOMPARE(m_server->count("GET", kListar), 1);
    }

    void answerAfterTheSheetWasDismissedShowsNothing() {
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        // delay(200) lets the dismissal happen before the answer arrives.
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true,"msg":"Grupo creado"})").delay(200));
        GruposScreen screen(m_auth.get());
        ScriptedUi ui;
        screen.nuevo();
        QPointer<GrupoForm> form = openForm(ui);
        form->setNombre("Nuevo");
        // The spy is attached while the form still exists.
        QSignalSpy close(form.data(), &GrupoForm::closeRequested);
        form->guardar();
        QVERIFY(ui.answerOpen("grupos/GrupoFormView", QVariant())); // dismissed meanwhile
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        QTRY_VERIFY(!form); // gone once the answer is in
        // The late answer only deletes the form: no close request and no message.
        QCOMPARE(close.count(), 0);
        QVERIFY(ui.messages.isEmpty());
    }

    void graduatingMovesTheGroup() {
        // The first list comes from the fixture; each later one holds group 2 alone, now
        // graduated.
        m_server->onNext("GET", kListar, TestData::answer("grupos/listar_grupos.json"));
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[
            {"id":2,"nombre":"Sábados intensivo","graduado":true}]})"));
        m_server->on(
            "POST", kGuardar,
            FakeResponse::json(R"({"ok":true,"msg":"Grupo graduado: 8 estudiantes quedan como graduados"})"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        // The second active tile is group 2, the one the later list reports as graduated.
        screen.editar(grupoDe(screen.activos(), 1));
        GrupoForm *form = openForm(ui);
        QVERIFY(!form->graduado());
        form->setGraduado(true);
        QSignalSpy close(form, &GrupoForm::closeRequested);
        form->guardar();
        QVERIFY(close.wait());
        QVERIFY(lastBody(kGuardar).endsWith("&graduado=1&csrf=tok-1"));
        // The fixture's fee for this group, 180000, is sent back unchanged.
        QVERIFY(lastBody(kGuardar).contains("&mensualidad=180000&"));
        QCOMPARE(ui.messages.last().text, QString("Grupo graduado: 8 estudiantes quedan como graduados"));
        // After the reload group 2 sits under Graduados and the active tab is empty.
        QTRY_COMPARE(ids(screen.graduados()), QStringList({"2"}));
        QVERIFY(screen.activos().isEmpty());
    }

    void deleteAsksThenSends_data() {
        QTest::addColumn<QVariantMap>("grupo");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QByteArray>("body");
        // A named group is quoted in the question; a group with an empty name is called "este
        // grupo", and a map without id sends id=0.
        QTest::newRow("named") << QVariantMap{{"id", 4}, {"nombre", "Promoción 2023"}}
                               << "¿Eliminar \"Promoción 2023\"?" << QByteArray("id=4&csrf=tok-1");
        QTest::newRow("nameless, no id")
            << QVariantMap{{"nombre", ""}} << "¿Eliminar \"este grupo\"?" << QByteArray("id=0&csrf=tok-1");
    }
    void deleteAsksThenSends() {
        QFETCH(QVariantMap, grupo);
        QFETCH(QString, question);
        QFETCH(QByteArray, body);
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->on("POST", kEliminar, FakeResponse::json(R"({"ok":true,"msg":"Borrado"})"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        // Scripts the confirm titled Eliminar grupo to be accepted before eliminar asks.
        ui.answer("confirm", "Eliminar grupo", true);
        screen.eliminar(grupo);
        // The confirm request carries the question and the action label.
        QCOMPARE(ui.requests.last().args.value("text").toString(), question);
        QCOMPARE(ui.requests.last().args.value("action").toString(), QString("Eliminar"));
        QTRY_COMPARE(ui.messages.size(), 1);
        // The screen shows its own text, not the server's msg.
        QCOMPARE(ui.messages.first().text, QString("Grupo eliminado"));
        QCOMPARE(lastBody(kEliminar), body);
        // A successful delete reloads the list.
        QTRY_COMPARE(m_server->count("GET", kListar), 2);
    }

    void deleteFailureAndCancel() {
        m_server->on("GET", kListar, FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        m_server->on(
            "POST", kEliminar,
            FakeResponse::json(
                R"({"ok":false,"error":"El grupo tiene 3 estudiantes. Retíralos desde Personas antes de eliminarlo."})"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        // A declined confirm sends nothing.
        ui.answer("confirm", "Eliminar grupo", false);
        screen.eliminar({{"id", 1}});
        QTest::qWait(100);
        QCOMPARE(m_server->count("POST", kEliminar), 0);
        // Scripted to accept, the same delete now reaches the server, whose refusal text is shown
        // in the danger tone.
        ui.answer("confirm", "Eliminar grupo", true);
        screen.eliminar({{"id", 1}});
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text,
                 QString("El grupo tiene 3 estudiantes. Retíralos desde Personas antes de eliminarlo."));
        QCOMPARE(ui.messages.first().color, Ui::toneColor(Ui::Danger));
        QTest::qWait(100);
        // A failed delete does not reload the list.
        QCOMPARE(m_server->count("GET", kListar), 1);
    }

    void openingAGroupReloadsWhenItCloses() {
        m_server->on("GET", kListar, TestData::answer("grupos/listar_grupos.json"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        // The first graduated tile is group 4; abrir pushes the detail screen with that group.
        screen.abrir(grupoDe(screen.graduados(), 0));
        QCOMPARE(ui.requests.last().kind, QString("push"));
        QCOMPARE(ui.requests.last().view, QString("grupos/GrupoDetalleScreenView"));
        QCOMPARE(ui.requests.last().args.value("grupo").toMap().value("id").toInt(), 4);
        // Opening alone does not reload.
        QTest::qWait(50);
        QCOMPARE(m_server->count("GET", kListar), 1);
        // Closing the detail screen starts the reload.
        QVERIFY(ui.answerOpen("grupos/GrupoDetalleScreenView", QVariant()));
        QTRY_COMPARE(m_server->count("GET", kListar), 2);
    }

    void nonAdministratorsOnlyOpen() {
        // The role is changed before the screen is built, so esAdmin reads false.
        m_auth->updateUserData({{"rol", "docente"}});
        m_server->on("GET", kListar, TestData::answer("grupos/listar_grupos.json"));
        GruposScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        QVERIFY(!screen.esAdmin());
        ScriptedUi ui;
        // Edit and delete make no Ui request at all for this role.
        screen.editar(grupoDe(screen.activos(), 0));
        screen.eliminar(grupoDe(screen.activos(), 0));
        QVERIFY(ui.requests.isEmpty());
        // Opening the detail still works.
        screen.abrir(grupoDe(screen.activos(), 0));
        QCOMPARE(ui.requests.size(), 1);
        QVERIFY(ui.answerOpen("grupos/GrupoDetalleScreenView", QVariant()));
    }

    // A screen closed while its list request runs must not touch anything when the answer comes. The
    // screen lives in memory the test owns, filled with a pattern once the screen is gone: an answer
    // written into the dead screen changes the pattern (or crashes). A second screen that asked
    // later gets its answer after the first one's, so by then the first answer has been handled.
    void closedWhileLoadingDropsTheAnswer() {
        m_server->on("GET", kListar, TestData::answer("grupos/listar_grupos.json").delay(100));
        // Raw storage sized and aligned for the screen; placement new lets the test end its life
        // and then inspect the same bytes.
        alignas(GruposScreen) std::array<std::byte, sizeof(GruposScreen)> memoria;
        auto *cerrada = new (memoria.data()) GruposScreen(m_auth.get());
        // Destroyed only after its request has reached the server, so an answer is pending.
        QTRY_COMPARE(m_server->count("GET", kListar), 1);
        cerrada->~GruposScreen();
        // The pattern goes in after destruction, so any write by the pending answer alters it.
        memoria.fill(std::byte{0x5a});

        GruposScreen otra(m_auth.get());
        QTRY_VERIFY(!otra.loading());
        QCOMPARE(ids(otra.activos()), QStringList({"1", "2", "3"}));
        QCOMPARE(m_server->count("GET", kListar), 2);
        QVERIFY(
            std::all_of(memoria.begin(), memoria.end(), [](std::byte b) { return b == std::byte{0x5a}; }));
    }
};

// Runs every private slot in declaration order, with init before and cleanup after each.
QTEST_MAIN(TestGruposScreen)
#include "tst_grupos_screen.moc"
