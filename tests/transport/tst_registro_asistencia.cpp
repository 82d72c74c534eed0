/*
 * Checks the attendance register sheet that the group detail screen opens, with every server
 * answer scripted. Each test gets a fresh fake server signed in as a teacher, with fixture answers
 * for the group view and the CSRF token. abrir builds the detail screen, waits for its load, asks
 * it to open the register and takes the register object out of the sheet request that ScriptedUi
 * recorded. The tests then drive marks, keys and dates on that object and read back its
 * properties, the POST bodies the server saw, the messages shown and any confirm questions asked.
 */
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/registro_asistencia.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "test_data.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Paths the fake server answers; kVista is how abrir finds the register's sheet among ScriptedUi's
// recorded requests.
const QByteArray kVer = "/desktop/api/ver_grupo.php";
const QByteArray kGuardar = "/desktop/api/guardar_asistencia.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";
const QString kVista = u"grupos/RegistroAsistenciaView"_s;

// Flattens each date entry to its text plus a check mark when "registrada" is true, so one list
// comparison checks order and recorded state together: {texto "2024-02-07", registrada true}
// becomes "2024-02-07✓".
QStringList fechas(const RegistroAsistencia &r) {
    QStringList out;
    for (const QVariant &f : r.fechas())
        out << f.toMap().value("texto").toString() + (f.toMap().value("registrada").toBool() ? "✓" : "");
    return out;
}
} // namespace

// The attendance register opened from the group detail, against a scripted server: the date it
// opens on, the marks, the keyboard, the exact request, and what each answer leads to.
class TestRegistroAsistencia : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<GrupoDetalleScreen> m_screen;

    // The detail of the fixture group seen on Tuesday 2024-02-13, and the register it opens.
    RegistroAsistencia *abrir(ScriptedUi &ui, const QString &fecha = {}) {
        // Held in a member so the screen outlives abrir and goes in cleanup; group id 7 is what
        // the save body later carries as grupo_id=7.
        m_screen = std::make_unique<GrupoDetalleScreen>(m_auth.get(),
                                                        QVariantMap{{"id", 7}, {"nombre", "Pasarela"}});
        // Pins "today" so the date the register opens on does not depend on the real clock.
        m_screen->setHoy("2024-02-13");
        // qWaitFor gives false after its default timeout, so a load that never ends yields nullptr
        // rather than a hang.
        if (!QTest::qWaitFor([&] { return !m_screen->loading(); }))
            return nullptr;
        // An empty date leaves the register to choose its own opening date.
        m_screen->registrarAsistencia(fecha);
        // Walks newest first so the latest register sheet wins; qobject_cast yields nullptr if the
        // "registro" argument is not a register, and no sheet at all also ends in nullptr.
        for (auto it = ui.requests.rbegin(); it != ui.requests.rend(); ++it)
            if (it->kind == "sheet" && it->view == kVista)
                return qobject_cast<RegistroAsistencia *>(it->args.value("registro").value<QObject *>());
        return nullptr;
    }

    // Every request the server recorded for the save path; tests use its size and bodies.
    QList<FakeRequest> posts() const { return m_server->requestsTo({}, kGuardar); }

private slots:
    void init() {
        // The CSRF token holds a space, a slash and a plus so the bodies can show it URI-encoded
        // as tok%201%2F%2B.
        QVERIFY(startServer({{"nombre", "Docente"}, {"rol", "docente"}}));
        m_server->on("GET", kVer, TestData::answer("grupos/ver_grupo_asistencia.json"));
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"tok 1/+"})"));
    }
    void cleanup() {
        // The screen goes before the server is stopped.
        m_screen.reset();
        stopServer();
    }

    // Today (a Tuesday) is no class date and the calendar runs ahead: the register opens on the
    // newest past class, never on a date the server would refuse.
    void opensOnTheNewestPastClassWithEverybody() {
        ScriptedUi ui;
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        // Dates run newest first, and only the two recorded ones carry a check mark.
        QCOMPARE(fechas(*r),
                 QStringList({"2024-02-19", "2024-02-14", "2024-02-12", "2024-02-07✓", "2024-02-05✓"}));
        // 2024-02-12 sits at index 2 of that list and is the newest date not after the pinned
        // 2024-02-13.
        QCOMPARE(r->fecha(), QString("2024-02-12"));
        QCOMPARE(r->indice(), 2);
        QCOMPARE(r->nombres(), QStringList({"Ana Gómez", "Luisa Pérez", "Marta Ruiz"}));
        // A date with no recorded attendance starts with every student marked present, hence 3/3.
        QCOMPARE(r->marcas(), QVariantList({true, true, true}));
        QCOMPARE(r->conteo(), QString("3/3 presentes"));
    }

    void fixedDateAndRecordedMarks() {
        ScriptedUi ui;
        // A recorded date opens with the marks the server stored for it rather than everyone
        // present.
        RegistroAsistencia *r = abrir(ui, "2024-02-07");
        QVERIFY(r);
        QCOMPARE(r->fecha(), QString("2024-02-07"));
        // 31 as a number and "33" as a text both mark their students.
        QCOMPARE(r->marcas(), QVariantList({true, false, true}));
        QCOMPARE(r->conteo(), QString("2/3 presentes"));
    }

    void keyboardMarksAndRegisters() {
        ScriptedUi ui;
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true,"msg":"Asistencia registrada"})"));
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QSignalSpy closed(r, &RegistroAsistencia::closeRequested);
        // N clears every mark, as the count falling from 3/3 to 0/3 shows.
        QVERIFY(r->tecla(Qt::Key_N, Qt::NoModifier));
        QCOMPARE(r->conteo(), QString("0/3 presentes"));
        QVERIFY(r->tecla(Qt::Key_Down, Qt::NoModifier));
        QVERIFY(r->tecla(Qt::Key_Down, Qt::NoModifier));
        QVERIFY(r->tecla(Qt::Key_Down, Qt::NoModifier)); // stays on the last row
        // The cursor starts on row 0, so two Down presses reach row 2 and the third has nowhere to
        // go.
        QCOMPARE(r->actual(), 2);
        // Space toggles the row under the cursor: row 2 first, then, after two Up presses, row 0.
        QVERIFY(r->tecla(Qt::Key_Space, Qt::NoModifier));
        QVERIFY(r->tecla(Qt::Key_Up, Qt::NoModifier));
        QVERIFY(r->tecla(Qt::Key_Up, Qt::NoModifier));
        QVERIFY(r->tecla(Qt::Key_Space, Qt::NoModifier));
        QCOMPARE(r->marcas(), QVariantList({true, false, true}));
        QCOMPARE(r->conteo(), QString("2/3 presentes"));
        // tecla returns false for a key it leaves alone, here plain Enter and Alt+T.
        QVERIFY(!r->tecla(Qt::Key_Return, Qt::NoModifier)); // plain Enter does not send
        QVERIFY(!r->tecla(Qt::Key_T, Qt::AltModifier));
        // No token has been fetched yet: the CSRF request is made only when sending.
        QCOMPARE(m_server->count("GET", kCsrf), 0);
        QVERIFY(r->tecla(Qt::Key_Return, Qt::ControlModifier));
        QTRY_COMPARE(closed.count(), 1);
        // closeRequested carries true after a save the server accepted.
        QCOMPARE(closed.first().first().toBool(), true);

        const QList<FakeRequest> sent = posts();
        QCOMPARE(sent.size(), 1);
        // Marking order, token encoded as a URI component.
        QCOMPARE(sent.first().body,
                 QByteArray("grupo_id=7&fecha=2024-02-12&csrf=tok%201%2F%2B&presentes[]=33&presentes[]=31"));
        QCOMPARE(sent.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // Exactly one Content-Type header, not a duplicate.
        QCOMPARE(sent.first().headerCount("Content-Type"), 1);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, QString("Asistencia registrada"));
        QCOMPARE(ui.messages.first().color, Ui::toneColor(Ui::Success));
        // The group detail reloads from the server.
        QTRY_COMPARE(m_server->count("GET", kVer), 2);
        QTRY_VERIFY(!m_screen->loading());
    }

    void nobodyPresentSendsOnlyTheThreeFields() {
        ScriptedUi ui;
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QSignalSpy closed(r, &RegistroAsistencia::closeRequested);
        r->todos();
        r->ninguno();
        r->registrar();
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(posts().first().body, QByteArray("grupo_id=7&fecha=2024-02-12&csrf=tok%201%2F%2B"));
    }

    void answers_data() {
        QTest::addColumn<bool>("tokenFails");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        // The token request fails with a 500 page, so nothing is posted, the sheet stays open and
        // the scripted "{}" answer is never used.
        QTest::newRow("token refused") << true << FakeResponse::json("{}") << "Error CSRF" << false;
        QTest::newRow("server refuses")
            << false
            << FakeResponse::json(
                   R"({"ok":false,"error":"No se puede registrar la asistencia de una clase futura"})")
            << "No se puede registrar la asistencia de una clase futura" << true;
        // "ok" as the text "true" is not taken as success, and with no error text the message
        // falls back to "Error".
        QTest::newRow("refused without text")
            << false << FakeResponse::json(R"({"ok":"true"})") << "Error" << true;
        QTest::newRow("not JSON") << false << FakeResponse::html("<html>error</html>") << "Error al registrar"
                                  << true;
        // A 500 status counts as failure even with an ok body.
        QTest::newRow("server error")
            << false << FakeResponse::json(R"({"ok":true})", 500) << "Error al registrar" << true;
    }
    void answers() {
        QFETCH(bool, tokenFails);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        if (tokenFails)
            m_server->on("GET", kCsrf, FakeResponse::html("<p>no</p>", 500));
        m_server->on("POST", kGuardar, answer);
        ScriptedUi ui;
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QSignalSpy closed(r, &RegistroAsistencia::closeRequested);
        r->registrar();
        // busy is on as soon as registrar returns, before any answer.
        QVERIFY(r->busy());
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, message);
        QCOMPARE(ui.messages.first().color, Ui::toneColor(Ui::Danger));
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(posts().size(), tokenFails ? 0 : 1);
        QVERIFY(!r->busy());
        // A failed save leaves the view request count at the single opening load.
        QCOMPARE(m_server->count("GET", kVer), 1); // nothing to reload
    }

    // Marks typed for one date are not thrown away silently when another date is chosen.
    void changingTheDateWithUnsavedMarksAsksFirst() {
        ScriptedUi ui;
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QSignalSpy fecha(r, &RegistroAsistencia::fechaChanged);
        // Row 1 goes from present to absent, so the marks now differ from how the date opened.
        r->alternar(1); // Luisa absent on 2024-02-12
        ui.answer("confirm", "Marcas sin registrar", false);
        r->elegirFecha(3);
        // Refusing still emits fechaChanged once, so a drop-down bound to fecha moves back to the
        // kept date.
        QTRY_COMPARE(fecha.count(), 1); // the drop-down is told to go back
        QCOMPARE(r->fecha(), QString("2024-02-12"));
        QCOMPARE(r->marcas(), QVariantList({true, false, true}));
        const auto &pregunta = ui.requests.last();
        QCOMPARE(pregunta.kind, QString("confirm"));
        // The question names the date whose marks would be lost.
        QVERIFY(pregunta.args.value("text").toString().contains("2024-02-12"));

        ui.answer("confirm", "Marcas sin registrar", true);
        r->elegirFecha(3);
        // Index 3 is 2024-02-07; its marks come from the server's record, which happens to match
        // the unsaved ones.
        QTRY_COMPARE(r->fecha(), QString("2024-02-07"));
        QCOMPARE(r->marcas(), QVariantList({true, false, true}));

        // Unchanged marks: no question.
        const auto preguntas = ui.requests.size();
        // Marks for 2024-02-07 were not changed since it opened, so no question is asked before
        // moving to index 4.
        r->elegirFecha(4);
        QCOMPARE(r->fecha(), QString("2024-02-05"));
        // 2024-02-05 is recorded with nobody present, unlike an unrecorded date, which opens with
        // everyone marked.
        QCOMPARE(r->marcas(), QVariantList({false, false, false}));
        QCOMPARE(ui.requests.size(), preguntas);
        // Marks put back as they started count as unchanged.
        r->alternar(0);
        // Dirty is a comparison with the starting marks, so toggling one row twice clears it.
        r->alternar(0);
        QVERIFY(!r->sucio());
    }

    // "n/m presentes" counts what "Registrar" sends: a recorded identifier of someone who left the
    // group has no row but goes out again, so it counts too.
    void countIsWhatIsSent_data() {
        QTest::addColumn<QVariantList>("presentes");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("conteo");
        QTest::addColumn<QByteArray>("enviados");
        QTest::newRow("a student who left")
            << QVariantList{31, 99} << ""
            << "2/3 presentes" << QByteArray("&presentes[]=31&presentes[]=99");
        QTest::newRow("the same student twice")
            << QVariantList{31, "31", 33} << ""
            << "2/3 presentes" << QByteArray("&presentes[]=31&presentes[]=33");
        QTest::newRow("one more unticked") << QVariantList{31, 99, 32} << "untick 31"
                                           << "2/3 presentes" << QByteArray("&presentes[]=99&presentes[]=32");
        QTest::newRow("all: the rows")
            << QVariantList{99} << "todos"
            << "3/3 presentes" << QByteArray("&presentes[]=31&presentes[]=32&presentes[]=33");
        QTest::newRow("none") << QVariantList{31, 99} << "ninguno"
                              << "0/3 presentes" << QByteArray();
    }
    void countIsWhatIsSent() {
        QFETCH(QVariantList, presentes);
        QFETCH(QString, accion);
        QFETCH(QString, conteo);
        QFETCH(QByteArray, enviados);
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        const QVariantList estudiantes{QVariantMap{{"id", 31}, {"nombre", "Ana"}},
                                       QVariantMap{{"id", 32}, {"nombre", "Luisa"}},
                                       QVariantMap{{"id", 33}, {"nombre", "Marta"}}};
        const QVariantList asistencias{QVariantMap{{"fecha", "2024-02-12"}, {"presentes", presentes}}};
        // Built directly from students, one attendance record, a single class date and the chosen
        // date, with no detail screen involved.
        RegistroAsistencia r(m_auth.get(), "7", estudiantes, asistencias, {"2024-02-12"}, "2024-02-12");
        if (accion == "untick 31")
            r.alternar(0);
        else if (accion == "todos")
            r.todos();
        else if (accion == "ninguno")
            r.ninguno();
        QCOMPARE(r.conteo(), conteo);
        QSignalSpy closed(&r, &RegistroAsistencia::closeRequested);
        r.registrar();
        // wait returns false if no close arrives within its default timeout.
        QVERIFY(closed.wait());
        QCOMPARE(posts().size(), 1);
        // The expected presentes part follows the three fixed fields.
        QCOMPARE(posts().first().body, "grupo_id=7&fecha=2024-02-12&csrf=tok%201%2F%2B" + enviados);
    }

    // Marks not registered are not lost to Escape, a press outside or closing the window: the window
    // asks the sheet first, and it asks the user.
    void closingWithMarksNotRegisteredAsks() {
        ScriptedUi ui;
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        // The sheet asks the window to close it through this Ui signal.
        QSignalSpy cerrar(&Ui::instance(), &Ui::closeTopRequested);
        // Counts the confirm questions recorded so far.
        const auto preguntas = [&ui] {
            return std::count_if(ui.requests.begin(), ui.requests.end(),
                                 [](const ScriptedUi::Request &q) { return q.kind == "confirm"; });
        };
        QVERIFY(r->puedeCerrar()); // as it opened
        r->alternar(1);
        r->alternar(1);
        // Toggling row 1 twice restores the opening marks, so closing passes without a question.
        QVERIFY(r->puedeCerrar()); // put back as it was
        QCOMPARE(preguntas(), 0);

        r->alternar(1);
        ui.answer("confirm", "¿Descartar los cambios?", false);
        // With unsaved marks puedeCerrar refuses and asks the user; the answer arrives later.
        QVERIFY(!r->puedeCerrar());
        QCOMPARE(preguntas(), 1);
        QCOMPARE(ui.requests.last().args.value("text").toString(),
                 QString("Las marcas de 2024-02-12 no se han registrado."));
        // "Seguir editando": the sheet and its marks stay; the next close asks again once that answer
        // has been taken.
        ui.answer("confirm", "¿Descartar los cambios?", true);
        // Polling puedeCerrar keeps refusing, and asks again only once the first answer has been
        // taken, giving exactly two questions.
        QTRY_VERIFY(!r->puedeCerrar() && preguntas() == 2);
        QCOMPARE(cerrar.count(), 0);
        QCOMPARE(r->marcas(), QVariantList({true, false, true}));
        // After the true answer the sheet requests its own close through Ui, and closing is then
        // allowed.
        QTRY_COMPARE(cerrar.count(), 1); // "Descartar": the sheet closes itself
        QVERIFY(r->puedeCerrar());
    }

    // While the marks are being registered the sheet stays without a question; the answer closes it.
    void aRegistrationUnderWayKeepsTheSheet() {
        ScriptedUi ui;
        // The 150 ms delay keeps the save running while puedeCerrar is checked.
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})").delay(150));
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QSignalSpy closed(r, &RegistroAsistencia::closeRequested);
        r->alternar(0);
        r->registrar();
        // A save under way refuses the close without asking anything.
        QVERIFY(!r->puedeCerrar());
        QVERIFY(closed.wait());
        QVERIFY(r->puedeCerrar()); // the sheet closing itself is not asked about
        for (const auto &q : std::as_const(ui.requests))
            QVERIFY(q.kind != "confirm");
    }

    void closedSheetDropsTheAnswer() {
        ScriptedUi ui;
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})").delay(200));
        RegistroAsistencia *r = abrir(ui);
        QVERIFY(r);
        QPointer<RegistroAsistencia> guard(r);
        r->registrar();
        QTRY_COMPARE(posts().size(), 1);
        // The sheet is answered with a null result while the request runs, as if dismissed.
        QVERIFY(ui.answerOpen(kVista, QVariant())); // dismissed while the request runs
        // 400 ms outlasts the 200 ms delay, so any late handling would have shown by now.
        QTest::qWait(400);
        QVERIFY(ui.messages.isEmpty());
        // The view was loaded once; the dropped answer triggers no reload.
        QCOMPARE(m_server->count("GET", kVer), 1);
    }

    void refusesToOpenWithoutStudentsOrDates_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // An empty student list stops the register from opening.
        QTest::newRow("no students")
            << QByteArray(R"({"ok":true,"estudiantes":[],"clases":[{"fecha":"2024-02-12"}]})")
            << "No hay estudiantes";
        QTest::newRow("no class dates")
            << QByteArray(R"({"ok":true,"grupo":{"id":7,"dias_semana":"Lunes","fecha_inicio":"2024-02-05"},
                           "estudiantes":[{"id":1}],"clases":[{"fecha":"2024-02-13"},{"fecha":"2024-01-29"},{"fecha":""}]})")
            << "No hay clases registradas";
    }
    void refusesToOpenWithoutStudentsOrDates() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->on("GET", kVer, FakeResponse::json(answer));
        ScriptedUi ui;
        // No sheet is opened, so abrir returns nullptr; one message says why.
        QVERIFY(!abrir(ui));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, message);
    }
};

// Runs without widgets, since everything is driven through the screen objects and ScriptedUi.
QTEST_GUILESS_MAIN(TestRegistroAsistencia)
#include "tst_registro_asistencia.moc"
