/*
 * Runs GrupoDetalleScreen against a scripted HTTP server that answers the CSRF token and the group
 * fetch for group 7. loaded() builds the screen with the group's id and name and fixes "today" so
 * the class list does not depend on the clock. It then waits for the one fetch to finish. The
 * class form reaches the tests through the sheet request ScriptedUi records: openForm() takes it
 * out of that request's arguments, and the test then drives it directly. Request counts show when
 * a save or delete reloads the group, and lastBody() shows the exact form body sent. The user is
 * an administrator unless a test changes the role.
 */
#include "screens/grupos/clase_form.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "test_data.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Server paths for the group fetch, the class save and delete, and the token.
const QByteArray kVer = "/desktop/api/ver_grupo.php";
const QByteArray kGuardarClase = "/desktop/api/guardar_clase.php";
const QByteArray kEliminarClase = "/desktop/api/eliminar_clase.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";
// Fixed day used both to filter the upcoming classes and as the new-class form's default date.
const QString kHoy = u"2024-02-13"_s;

// Titles of the class cards in the order shown, so a test can compare the list in one call.
QStringList titulos(const QVariantList &cards) {
    QStringList out;
    for (const QVariant &c : cards)
        out << c.toMap().value("titulo").toString();
    return out;
}
} // namespace

// The group detail against a scripted server: the one request, the tabs' contents, the class form
// and the class delete, and what happens when the group is gone.
class TestGrupoDetalleScreen : public QObject, ScriptedSession {
    Q_OBJECT

    QByteArray lastBody(const QByteArray &path) const { return m_server->last({}, path).body; }

    // Searches the newest requests first, so the most recently opened class form is returned; null
    // when no such sheet was opened.
    static ClaseForm *openForm(ScriptedUi &ui) {
        for (auto it = ui.requests.rbegin(); it != ui.requests.rend(); ++it)
            if (it->kind == "sheet" && it->view == "grupos/ClaseFormView")
                return qobject_cast<ClaseForm *>(it->args.value("form").value<QObject *>());
        return nullptr;
    }

    // A loaded detail of the fixture group, seen on Tuesday 2024-02-13.
    std::unique_ptr<GrupoDetalleScreen> loaded() {
        // The opening record supplies the id for the query and the name used as the title.
        auto screen = std::make_unique<GrupoDetalleScreen>(m_auth.get(),
                                                           QVariantMap{{"id", 7}, {"nombre", "Pasarela"}});
        // today is set before the load finishes, so the class list is built against the fixed day.
        screen->setHoy(kHoy);
        // A timeout returns null, and the caller's QVERIFY fails.
        if (!QTest::qWaitFor([&] { return !screen->loading(); }))
            return nullptr;
        return screen;
    }

private slots:
    void init() {
        // Administrator role, needed to create, edit and delete classes.
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        // Token "tok-1" closes every class save and delete body.
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"tok-1"})"));
    }
    void cleanup() { stopServer(); }

    void loadsTheGroupInOneRequest() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        auto screen = loaded();
        QVERIFY(screen);
        // One GET carrying only the id loads everything: students, classes and attendance.
        QCOMPARE(m_server->lines(), QList<QByteArray>({"GET /desktop/api/ver_grupo.php?id=7"}));
        QCOMPARE(screen->titulo(), QString("Pasarela")); // the name it was opened with
        QCOMPARE(screen->tabEstudiantes(), QString("Estudiantes (3)"));
        const QVariantList rows = screen->datosGrupo();
        // Four info rows; the days are joined with ", ".
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(2).toMap().value("etiqueta").toString(), QString("Días"));
        QCOMPARE(rows.at(2).toMap().value("valor").toString(), QString("Lunes, Miércoles"));
        QCOMPARE(rows.at(3).toMap().value("valor").toString(), QString("2024-02-05"));
        const QVariantMap tercero = screen->estudiantes().at(2).toMap();
        // A student without a name shows "—", and positions are text counted from 1.
        QCOMPARE(tercero.value("nombre").toString(), QString("—"));
        QCOMPARE(tercero.value("posicion").toString(), QString("3"));
        QCOMPARE(screen->data().value("asistencias").toList().size(), 1);
    }

    void queryAndCardFallBackToTheOpeningRecord() {
        // Empty answer; the opening record has no id but carries calendar and days.
        m_server->on("GET", kVer, FakeResponse::json(R"({"ok":true,"estudiantes":[],"clases":[]})"));
        GrupoDetalleScreen screen(m_auth.get(),
                                  {{"nombre", "Sin id"}, {"calendario", "B"}, {"dias_semana", "L-V"}});
        QTRY_VERIFY(!screen.loading());
        // With no id the query still goes out, with the value empty.
        QCOMPARE(m_server->lines(), QList<QByteArray>({"GET /desktop/api/ver_grupo.php?id="}));
        const QVariantList rows = screen.datosGrupo();
        QCOMPARE(rows.size(), 2); // empty values leave their rows out
        // Days are shown as the opening record wrote them, without being expanded.
        QCOMPARE(rows.at(1).toMap().value("valor").toString(), QString("L-V")); // as the server wrote it
        QVERIFY(!screen.hayClases());
        // With no name in the record the title falls back to "Grupo".
        QCOMPARE(GrupoDetalleScreen(m_auth.get(), {}).titulo(), QString("Grupo"));
    }

    void calendarAroundToday() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        auto screen = loaded();
        QVERIFY(screen);
        QVERIFY(screen->hayClases());
        // By default only classes from today on, plus undated ones, are listed; past days and
        // other semesters are hidden, and the header counts what is shown.
        QCOMPARE(titulos(screen->clases()), QStringList({"Mañana", "Sin fecha"}));
        QCOMPARE(screen->clasesEncabezado(), QString("Semestre I · desde hoy (2)"));
        QCOMPARE(screen->verTodoTexto(), QString("Ver todo"));
        QSignalSpy changed(screen.get(), &GrupoDetalleScreen::clasesChanged);
        // Each toggle emits clasesChanged once.
        screen->setVerTodo(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(titulos(screen->clases()), QStringList({"Ayer", "Mañana", "Otro semestre", "Sin fecha"}));
        QCOMPARE(screen->clasesEncabezado(), QString("Todas las clases del calendario (4)"));
        QCOMPARE(screen->verTodoTexto(), QString("Solo próximas"));
        QCOMPARE(screen->verTodoIcono(), QString("filter_list"));
        // The choice survives a reload.
        screen->reload();
        QTRY_COMPARE(m_server->count("GET", kVer), 2);
        QTRY_VERIFY(!screen->loading());
        QVERIFY(screen->verTodo());
        QCOMPARE(screen->clases().size(), 4);
        screen->setVerTodo(false);
        // Changing today filters again without a fetch: "Mañana" now falls before the new day, so
        // only the undated class remains.
        screen->setHoy("2024-02-20");
        QVERIFY(screen->clases().size() == 1);
        QCOMPARE(titulos(screen->clases()), QStringList({"Sin fecha"}));
    }

    void deletedGroupTellsAndKeepsTheData() {
        // The first fetch succeeds; every later one is refused.
        m_server->onNext("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("GET", kVer, FakeResponse::json(R"({"ok":false,"error":"El grupo no existe"})"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        screen->reload();
        QVERIFY(screen->loading());
        QTRY_VERIFY(!screen->loading());
        // A refused reload shows one danger-toned message with the server's text, and the previous
        // data is kept.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, QString("El grupo no existe"));
        QCOMPARE(ui.messages.first().color, Ui::toneColor(Ui::Danger));
        QCOMPARE(screen->estudiantes().size(), 3);
        QCOMPARE(screen->clases().size(), 2);
    }

    void unreachableServerTellsAndEnds() {
        // Points requests at an address where the connection fails.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s);
        ScriptedUi ui;
        GrupoDetalleScreen screen(m_auth.get(), {{"id", 7}});
        // The longer timeout covers a connection failure that takes time to report.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 10000);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, QString("No se pudo cargar el grupo"));
        // Nothing was loaded, so the data is empty and the tab counts zero.
        QVERIFY(screen.data().isEmpty());
        QCOMPARE(screen.tabEstudiantes(), QString("Estudiantes (0)"));
    }

    void closedWhileLoadingDropsTheAnswer() {
        // The 200 ms delay lets the screen be deleted after the request is sent but before its
        // answer.
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json").delay(200));
        ScriptedUi ui;
        auto *screen = new GrupoDetalleScreen(m_auth.get(), {{"id", 7}});
        QTRY_COMPARE(m_server->count("GET", kVer), 1);
        delete screen;
        // The wait passes the delayed answer, so a message would have shown by now.
        QTest::qWait(400);
        QVERIFY(ui.messages.isEmpty());
    }

    void studentsOpenThePersonOrTheFile() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        // A row with persona_id opens the person detail, with id taken from persona_id and the
        // name passed as nombres.
        screen->abrirEstudiante(0); // with persona_id: the person's detail
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString("personas/PersonaDetalleScreenView"));
        const QVariantMap persona = ui.requests[0].args.value("persona").toMap();
        QCOMPARE(persona.value("id").toInt(), 104);
        QCOMPARE(persona.value("nombres").toString(), QString("Ana Gómez"));

        // A row without persona_id opens the student file with the student id, the group id and
        // the name.
        screen->abrirEstudiante(1); // without persona_id: the student file
        QCOMPARE(ui.requests[1].view, QString("grupos/EstudianteDetalleScreenView"));
        QVariantMap ficha = ui.requests[1].args;
        QCOMPARE(ficha.value("estudianteId").toInt(), 32);
        QCOMPARE(ficha.value("grupoId").toInt(), 7);
        QCOMPARE(ficha.value("nombre").toString(), QString("Luisa Pérez"));

        // A persona_id sent as text still gives the numeric id 106.
        screen->abrirEstudiante(2); // persona_id as text still names the person
        QCOMPARE(ui.requests[2].view, QString("personas/PersonaDetalleScreenView"));
        QCOMPARE(ui.requests[2].args.value("persona").toMap().value("id").toInt(), 106);

        // abrirFicha opens the file even for a row that has a person.
        screen->abrirFicha(0); // the cap opens the file even with a person
        QCOMPARE(ui.requests[3].view, QString("grupos/EstudianteDetalleScreenView"));
        ficha = ui.requests[3].args;
        QCOMPARE(ficha.value("estudianteId").toInt(), 31);
        // An index past the list opens nothing.
        screen->abrirEstudiante(9);
        QCOMPARE(ui.requests.size(), 4);
    }

    void newClassStartsFromTheGroup() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("POST", kGuardarClase,
                     FakeResponse::json(R"({"ok":true,"msg":"Clase creada","id":40})"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        // The new form is filled from the group and the day: calendar A, semester I, today's date,
        // the group name as focus and an empty number.
        screen->nuevaClase();
        ClaseForm *form = openForm(ui);
        QVERIFY(form);
        QCOMPARE(form->titulo(), QString("Nueva clase"));
        QCOMPARE(form->botonGuardar(), QString("Crear clase"));
        QCOMPARE(form->calendario(), QString("A"));
        QCOMPARE(form->semestre(), QString("I"));
        QCOMPARE(form->fecha(), kHoy);
        QCOMPARE(form->enfoque(), QString("Pasarela"));
        QCOMPARE(form->numeroTexto(), QString());

        // Each invalid save shows a message and posts nothing: no title or number first, then
        // number "0", then a blank semester.
        form->guardar(); // no title, no number
        QCOMPARE(ui.messages.last().text, QString("Completa todos los campos"));
        form->setTituloClase("  Caminata en tacón ");
        form->setNumeroTexto("0");
        form->guardar();
        QCOMPARE(ui.messages.size(), 2);
        // Text that is not a number reads as 0.
        form->setNumeroTexto("doce");
        QCOMPARE(form->numero(), 0);
        form->setNumeroTexto("12");
        form->setSemestre("   ");
        form->guardar();
        QCOMPARE(ui.messages.size(), 3);
        QCOMPARE(m_server->count("POST", kGuardarClase), 0);

        // The semester is trimmed to "IV" in the body.
        form->setSemestre(" IV "); // not tested against the four values of the label
        form->setEnfoque("Expresión");
        form->setFecha("2024-02-21");
        QSignalSpy close(form, &ClaseForm::closeRequested);
        form->guardar();
        // A successful save requests the sheet's close.
        QVERIFY(close.wait());
        // Body fields in a fixed order; the title is trimmed, and its spaces and accented letters
        // are percent-encoded.
        QCOMPARE(lastBody(kGuardarClase),
                 QByteArray("id=0&calendario=A&fecha=2024-02-21&numero_clase=12&semestre=IV"
                            "&titulo=Caminata%20en%20tac%C3%B3n&enfoque=Expresi%C3%B3n&csrf=tok-1"));
        QCOMPARE(ui.messages.last().text, QString("Clase creada"));
        // A created class triggers a reload of the group.
        QTRY_COMPARE(m_server->count("GET", kVer), 2);
        // Answering the sheet's open request with true closes it.
        QVERIFY(ui.answerOpen("grupos/ClaseFormView", true));
    }

    // The sheet dismissed while its save runs: what the server took still reaches the detail.
    void classDismissedWhileSavingStillReloads() {
        // The save's answer is held until release(), so the sheet can be dismissed first.
        FakeHold hold;
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->onNext("POST", kGuardarClase,
                         FakeResponse::json(R"({"ok":true,"msg":"Clase creada","id":40})").heldBy(&hold));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        screen->nuevaClase();
        QPointer<ClaseForm> form = openForm(ui);
        QVERIFY(form);
        form->setTituloClase("Giros");
        form->setNumeroTexto("3");
        form->setFecha("2024-02-21");
        form->guardar();
        QTRY_COMPARE(m_server->count("POST", kGuardarClase), 1);
        // A null answer is how the sheet is dismissed while its save is still waiting.
        QVERIFY(ui.answerOpen("grupos/ClaseFormView", QVariant()));
        // The released answer still reloads the group, and the form is then destroyed.
        hold.release();
        QTRY_COMPARE(m_server->count("GET", kVer), 2);
        QTRY_VERIFY(!form);
    }

    void editedClassKeepsAnEmptyFocus() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("POST", kGuardarClase, FakeResponse::json(R"({"ok":true,"msg":"Clase actualizada"})"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        // Class index 1 of the default list is "Sin fecha".
        screen->editarClase(1); // "Sin fecha", whose focus is empty
        ClaseForm *form = openForm(ui);
        QVERIFY(form);
        QCOMPARE(form->titulo(), QString("Editar clase"));
        QCOMPARE(form->botonGuardar(), QString("Guardar"));
        // An empty focus shows the first choice, yet the body sends enfoque empty, so the stored
        // value is kept.
        QCOMPARE(form->enfoqueIndex(), 0); // shows "Pasarela"
        // A class with no date gets today's date, which then goes out in the body.
        QCOMPARE(form->fecha(), kHoy);     // no date of its own
        QCOMPARE(form->numeroTexto(), QString("6"));
        QSignalSpy close(form, &ClaseForm::closeRequested);
        form->guardar();
        QVERIFY(close.wait());
        QCOMPARE(lastBody(kGuardarClase),
                 QByteArray("id=6&calendario=A&fecha=2024-02-13&numero_clase=6&semestre=I"
                            "&titulo=Sin%20fecha&enfoque=&csrf=tok-1"));
        QCOMPARE(ui.messages.last().text, QString("Clase actualizada"));
    }

    void classSaveFailureIsTold() {
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("POST", kGuardarClase,
                     FakeResponse::json(R"({"ok":false,"error":"Ya hay una clase con ese número"})"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        screen->editarClase(0);
        ClaseForm *form = openForm(ui);
        form->setFecha("2024-02-21");
        QSignalSpy close(form, &ClaseForm::closeRequested);
        form->guardar();
        // A failed save still requests the sheet's close and shows the server's text.
        QVERIFY(close.wait());
        QCOMPARE(ui.messages.last().text, QString("Ya hay una clase con ese número"));
        // Gives a reload time to happen; the count proves none came.
        QTest::qWait(100);
        QCOMPARE(m_server->count("GET", kVer), 1);
    }

    // A cleared or typed date never reaches the server: it would store a class without a date,
    // which every group of the calendar then lists.
    void classDateMustBeADay_data() {
        // A blank date gets the general message; any other date that is not a real YYYY-MM-DD day
        // gets the specific one.
        const QString noValida = u"La fecha no es válida: elígela en el calendario (AAAA-MM-DD)"_s;
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cleared") << ""
                                 << "Completa todos los campos";
        QTest::newRow("blanks") << "   "
                                << "Completa todos los campos";
        QTest::newRow("day first") << "13/02/2024" << noValida;
        QTest::newRow("no leading zeros") << "2024-2-5" << noValida;
        QTest::newRow("no such day") << "2024-02-30" << noValida;
        QTest::newRow("with a time") << "2024-02-21 10:00" << noValida;
        QTest::newRow("words") << "mañana" << noValida;
    }
    void classDateMustBeADay() {
        QFETCH(QString, fecha);
        QFETCH(QString, mensaje);
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("POST", kGuardarClase, FakeResponse::json(R"({"ok":true})"));
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        screen->nuevaClase();
        ClaseForm *form = openForm(ui);
        QVERIFY(form);
        form->setTituloClase("Giros");
        form->setNumeroTexto("3");
        form->setFecha(fecha);
        // fechaValida() already rejects the date before guardar() is called.
        QVERIFY(!form->fechaValida());
        form->guardar();
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.last().text, mensaje);
        // Both messages are shown in the danger tone.
        QCOMPARE(ui.messages.last().color, Ui::toneColor(Ui::Danger));
        // The sheet stays; a picked day then goes out, blanks aside, and is the only class sent.
        form->setFecha(" 2024-02-21 ");
        QVERIFY(form->fechaValida());
        QSignalSpy close(form, &ClaseForm::closeRequested);
        form->guardar();
        QVERIFY(close.wait());
        // Only the valid save is posted; the rejected one never reached the server.
        QCOMPARE(m_server->count("POST", kGuardarClase), 1);
        QCOMPARE(lastBody(kGuardarClase),
                 QByteArray("id=0&calendario=A&fecha=2024-02-21&numero_clase=3&semestre=I"
                            "&titulo=Giros&enfoque=Pasarela&csrf=tok-1"));
    }

    // The grades tab is rebuilt from the server once grades were saved in a student file opened
    // from it; a file closed without a save costs no reload.
    void fileClosedAfterASaveReloadsTheGrades_data() {
        // cierre is the reply the opened file closes with: true after a save, false for back, null
        // for dismissed.
        QTest::addColumn<QVariant>("cierre");
        QTest::addColumn<bool>("recarga");
        QTest::newRow("saved") << QVariant(true) << true;
        QTest::newRow("back without saving") << QVariant(false) << false;
        QTest::newRow("dismissed") << QVariant() << false;
    }
    void fileClosedAfterASaveReloadsTheGrades() {
        QFETCH(QVariant, cierre);
        QFETCH(bool, recarga);
        // The second and later fetches turn Ana's grade "4,5" into "2", so a reload shows in her
        // average.
        const QByteArray antes = TestData::bytes("grupos/ver_grupo_asistencia.json");
        QByteArray despues = antes;
        despues.replace(R"("nota":"4,5")", R"("nota":"2")");
        m_server->onNext("GET", kVer, FakeResponse::json(antes));
        m_server->on("GET", kVer, FakeResponse::json(despues));
        auto screen = loaded();
        QVERIFY(screen);
        // Average label of the first row of the grades tab.
        const auto promedioAna = [&] { return screen->notas().first().toMap().value("promedio").toString(); };
        // "4,5" from the server is read as 4.5.
        QCOMPARE(promedioAna(), QString("Prom: 4.5"));
        ScriptedUi ui;
        // The file's view name, taken from the view registry.
        const QString ficha = QString::fromLatin1(Views::EstudianteDetalle);
        screen->abrirNotas(0);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().view, ficha);
        QCOMPARE(ui.requests.first().args.value("estudianteId").toInt(), 31);
        QVERIFY(ui.answerOpen(ficha, cierre));
        // A second file closed after a save: its reload is known to come, after any the first caused.
        screen->abrirNotas(0);
        QVERIFY(ui.answerOpen(ficha, true));
        // Loads: the initial one, plus one for each file closed after a save.
        const int cargas = recarga ? 3 : 2;
        QTRY_COMPARE(m_server->count("GET", kVer), cargas);
        QTRY_VERIFY(!screen->loading());
        // Counted again once loading ends, so no extra reload slipped in.
        QCOMPARE(m_server->count("GET", kVer), cargas);
        // Either way, the last fetch's grade is shown.
        QCOMPARE(promedioAna(), QString("Prom: 2.0"));
    }

    void deleteClass_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("loads");
        // Success shows a fixed text, not the server's msg, and reloads; a refusal shows the
        // server's error, or "Error" when there is none, and does not reload.
        QTest::newRow("deleted") << FakeResponse::json(R"({"ok":true,"msg":"x"})") << "Clase eliminada" << 2;
        QTest::newRow("refused") << FakeResponse::json(R"({"ok":false,"error":"La clase no existe"})")
                                 << "La clase no existe" << 1;
        QTest::newRow("no text") << FakeResponse::json(R"({"ok":false})") << "Error" << 1;
    }
    void deleteClass() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        QFETCH(int, loads);
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        m_server->on("POST", kEliminarClase, answer);
        auto screen = loaded();
        QVERIFY(screen);
        ScriptedUi ui;
        // The confirm is answered yes before it is asked.
        ui.answer("confirm", "Eliminar clase", true);
        screen->eliminarClase(0);
        // The question names the class title.
        QCOMPARE(ui.requests.last().args.value("text").toString(), QString("¿Eliminar \"Mañana\"?"));
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, text);
        // Class 0 ("Mañana") has id 4; the body is the id and the token.
        QCOMPARE(lastBody(kEliminarClase), QByteArray("id=4&csrf=tok-1"));
        QTRY_COMPARE(m_server->count("GET", kVer), loads);
    }

    void nonAdministratorsCannotManageClasses() {
        // Switching the role to docente withdraws class management.
        m_auth->updateUserData({{"rol", "docente"}});
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo.json"));
        auto screen = loaded();
        QVERIFY(screen);
        QVERIFY(!screen->canManageClases());
        ScriptedUi ui;
        screen->nuevaClase();
        screen->editarClase(0);
        screen->eliminarClase(0);
        // None of the three calls opened a form or asked a question.
        QVERIFY(ui.requests.isEmpty());
    }
};

// Builds a full application, unlike the student file test.
QTEST_MAIN(TestGrupoDetalleScreen)
#include "tst_grupo_detalle_screen.moc"
