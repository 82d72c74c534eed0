/*
 * Runs EstudianteDetalleScreen and its NotasEditor against a scripted HTTP server that is started
 * fresh for each test. init() gives the server a fixture answer for the student fetch and a CSRF
 * token, and single tests override those answers with on() or onNext(). Each test builds a loaded
 * screen through cargada(), then reads the screen's properties and types into the editor's twelve
 * fields by index. It saves and checks the form body the server received, through lastPost().
 * ScriptedUi records every confirm request and message, and ui.answer() scripts the reply to a
 * confirm before the code asks it.
 */
#include "screens/grupos/estudiante_detalle_screen.h"
#include "screens/grupos/notas_editor.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "test_data.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Server paths the tests script answers for and count requests on: the student fetch, the grade
// save and the CSRF token.
const QByteArray kVer = "/desktop/api/ver_estudiante.php";
const QByteArray kGuardar = "/desktop/api/guardar_nota.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";

// Collects each area's "promedio" label in area order, so a test can compare all per-area averages
// in one QCOMPARE.
QStringList promedios(const NotasEditor &e) {
    QStringList out;
    for (const QVariant &a : e.areasVista())
        out << a.toMap().value("promedio").toString();
    return out;
}
} // namespace

// The student file and its grade editor against a scripted server: the request, the attendance
// band, the grade fields, averages while typing, the save and its answers, the semester switch.
class TestEstudianteDetalleScreen : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<EstudianteDetalleScreen> cargada() {
        // Student 31 and group 7 reappear as id=31&grupo_id=7 in the fetch query and as
        // estudiante_id=31 in every save body.
        auto s = std::make_unique<EstudianteDetalleScreen>(m_auth.get(), 31, 7, "Ana Gómez");
        // On a timeout the helper returns null, so the caller's QVERIFY fails instead of testing a
        // screen that is still loading.
        if (!QTest::qWaitFor([&] { return !s->loading(); }))
            return nullptr;
        return s;
    }

    // Body of the most recent request the server recorded for the save path.
    QByteArray lastPost() const { return m_server->last({}, kGuardar).body; }

private slots:
    void init() {
        // The teacher role is set here; a failing start fails init, and QtTest then skips the
        // test.
        QVERIFY(startServer({{"nombre", "Docente"}, {"rol", "docente"}}));
        // Default fetch answer from the fixture; a test that needs another answer registers its
        // own.
        m_server->on("GET", kVer, TestData::answer("grupos/ver_estudiante.json"));
        // The token holds a space, so the save bodies carry it as "csrf=a+b".
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"a b"})"));
    }
    void cleanup() { stopServer(); }

    void loadsTheFile() {
        auto s = cargada();
        QVERIFY(s);
        // Loading makes exactly one request, and that request carries both ids.
        QCOMPARE(m_server->lines(),
                 QList<QByteArray>({"GET /desktop/api/ver_estudiante.php?id=31&grupo_id=7"}));
        QCOMPARE(s->titulo(), QString("Ana Gómez"));
        // 9 attended of 12 held: the text is "9/12", the rate is 9/12 = 75%, and the tone differs
        // from the one used at 0%.
        QCOMPARE(s->asistenciasTexto(), QString("9/12"));
        QCOMPARE(s->tasaTexto(), QString("75%"));
        QCOMPARE(s->tono(), QString("#f59e0b"));
        // Nine attendance dates are kept in the order the server sent them, not re-sorted.
        QCOMPARE(s->fechas().size(), 9);
        QCOMPARE(s->fechas().first(), QString("2024-02-12")); // as received
        NotasEditor *e = s->editor();
        QVERIFY(e);
        // The record without item replaces item 1.
        QCOMPARE(e->textos().mid(0, 8), QStringList({"4.5", "3", "", "", "", "", "4,5", ""}));
        // Cognitivo (4.5 + 3) / 2 = 3.75 shows as "3.8", procedimental has only 4.5, and
        // actitudinal has no grades, so its label is empty.
        QCOMPARE(promedios(*e), QStringList({"Prom: 3.8", "Prom: 4.5", ""}));
        // An area without grades is left out rather than counted as zero; counting it would give
        // 8.25 / 3 = 2.75.
        QCOMPARE(e->promedioTexto(), QString("4.1")); // (3.75 + 4.5) / 2: each area weighs the same
    }

    // Rows for headers with no usable class total, and for answers that fail outright.
    void headerWithoutClassesHeld_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<bool>("leida");
        // Total 0 gives a 0% rate and not a division by zero, and both entries count as
        // attendance, including "x".
        QTest::newRow("total 0") << QByteArray(
                                        R"({"ok":true,"asistencias":["2024-02-12","x"],"total_clases":0})")
                                 << "2"
                                 << "0%" << true;
        QTest::newRow("total missing") << QByteArray(R"({"ok":true,"asistencias":["2024-02-12"]})") << "1"
                                       << "0%" << true;
        // A refused answer's asistencias list is ignored, so the count stays "0".
        QTest::newRow("refused")
            << QByteArray(R"({"ok":false,"error":"El estudiante no existe","asistencias":["a"]})") << "0"
            << "0%" << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << "0"
                                  << "0%" << false;
    }
    void headerWithoutClassesHeld() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, texto);
        QFETCH(QString, tasa);
        QFETCH(bool, leida);
        m_server->on("GET", kVer, FakeResponse::json(answer));
        auto s = cargada();
        QVERIFY(s);
        QCOMPARE(s->asistenciasTexto(), texto);
        QCOMPARE(s->tasaTexto(), tasa);
        // Every row, read or failed, gets the same tone as a 0% rate.
        QCOMPARE(s->tono(), QString("#ef4444"));
        // A file read with no grades still gets its (empty) editor; a failed one gets none.
        QCOMPARE(s->editor() != nullptr, leida);
        QCOMPARE(s->cargaFallida(), !leida);
    }

    // A file that could not be read offers no grade sheet, so nothing can be saved over the stored
    // grades; "Reintentar" loads it, and only then are the grades shown and saved.
    void failedLoadCannotSaveUntilRetried_data() {
        // Each row is one way the first fetch can fail.
        QTest::addColumn<FakeResponse>("fallo");
        QTest::newRow("refused") << FakeResponse::json(R"({"ok":false,"error":"Sesión expirada"})");
        // A valid fixture body with status 500 still counts as a failed load.
        QTest::newRow("server error") << TestData::answer("grupos/ver_estudiante.json", 500);
        QTest::newRow("not JSON") << FakeResponse::html("<b>Fatal error</b>");
        QTest::newRow("not found") << FakeResponse::html("Not Found", 404);
    }
    void failedLoadCannotSaveUntilRetried() {
        QFETCH(FakeResponse, fallo);
        // Only the first fetch fails; the retry then gets init's fixture.
        m_server->onNext("GET", kVer, fallo);
        m_server->on("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        auto s = cargada();
        QVERIFY(s);
        QVERIFY(s->cargaFallida());
        QVERIFY(!s->editor());
        // The failure is explained on the screen itself, not only by the missing editor.
        QVERIFY(s->avisoCarga().startsWith("No se pudo cargar"));

        // A successful retry must emit dataChanged exactly once.
        QSignalSpy datos(s.get(), &EstudianteDetalleScreen::dataChanged);
        s->reintentar();
        // reintentar() sets loading synchronously, before the request is answered.
        QVERIFY(s->loading());
        QTRY_VERIFY(!s->loading());
        QCOMPARE(m_server->count("GET", kVer), 2);
        QVERIFY(!s->cargaFallida());
        QCOMPARE(datos.count(), 1);
        NotasEditor *e = s->editor();
        QVERIFY(e);
        QCOMPARE(e->textos().mid(0, 3), QStringList({"4.5", "3", ""}));
        QCOMPARE(s->asistenciasTexto(), QString("9/12"));

        // Collects the UI requests and message that the save makes.
        ScriptedUi ui;
        e->setTexto(2, "4");
        e->guardar();
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        // Field 2 is cognitivo item 3, so the typed "4" goes out as n[cognitivo][3]=4, after the
        // two stored grades.
        QVERIFY(lastPost().startsWith("estudiante_id=31&semestre=1&csrf=a+b&n%5Bcognitivo%5D%5B1%5D=4.5"
                                      "&n%5Bcognitivo%5D%5B2%5D=3&n%5Bcognitivo%5D%5B3%5D=4&"));
        QTRY_VERIFY(!e->saving());
        // Loaded: a retry has nothing to do.
        s->reintentar();
        QVERIFY(!s->loading());
        // The second reintentar() made no further fetch.
        QCOMPARE(m_server->count("GET", kVer), 2);
    }

    // Typed grades not saved are not lost silently: the window's close asks first.
    void leavingWithTypedGradesAsks() {
        auto s = cargada();
        QVERIFY(s);
        ScriptedUi ui;
        QSignalSpy cerrar(&Ui::instance(), &Ui::closeTopRequested);
        // A file with nothing typed closes without a question.
        QVERIFY(s->puedeCerrar()); // untouched
        QVERIFY(ui.requests.isEmpty());

        s->editor()->setTexto(0, "2");
        // The "no" reply is scripted before the close asks, and the next line consumes it.
        ui.answer("confirm", "¿Descartar los cambios?", false);
        // puedeCerrar() refuses while the question is open, and the close is retried later.
        QVERIFY(!s->puedeCerrar());
        QVERIFY(!s->puedeCerrar()); // one question at a time
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().args.value("text").toString(),
                 QString("Las notas escritas en esta ficha no se han guardado."));
        // The next close asks again only once the first answer ("no") has been taken.
        ui.answer("confirm", "¿Descartar los cambios?", true);
        // The second question appears only after the first reply is processed asynchronously, so a
        // polling QTRY is needed here.
        QTRY_VERIFY(!s->puedeCerrar() && ui.requests.size() == 2);
        QCOMPARE(cerrar.count(), 0);
        // closeTopRequested comes later, after the "yes", and not from inside puedeCerrar().
        QTRY_COMPARE(cerrar.count(), 1); // "Descartar": the file closes itself
        // After discarding, a close no longer asks.
        QVERIFY(s->puedeCerrar());

        // Typing back the stored grade counts as no change.
        auto otra = cargada();
        QVERIFY(otra);
        // Field 0 is typed away from 4.5 and then back to the stored value.
        otra->editor()->setTexto(0, "9");
        otra->editor()->setTexto(0, "4.5");
        QVERIFY(otra->puedeCerrar());
        // The second file asked nothing: the request count is still the two from the first file.
        QCOMPARE(ui.requests.size(), 2);
    }

    // While grades are being saved the file stays open without a question; it may close once the
    // server has answered.
    void aSaveUnderWayKeepsTheFileOpen() {
        // The 150 ms delay keeps the save running while puedeCerrar() is asked.
        m_server->on("POST", kGuardar,
                     FakeResponse::json(
                         R"({"ok":true,"notas":{"cognitivo":{"1":5,"2":3},"procedimental":{"3":"4,5"}}})")
                         .delay(150));
        auto s = cargada();
        QVERIFY(s);
        ScriptedUi ui;
        s->editor()->setTexto(0, "5");
        s->editor()->guardar();
        // While saving, puedeCerrar() refuses and asks no question.
        QVERIFY(!s->puedeCerrar());
        QVERIFY(ui.requests.isEmpty());
        // Once the answer arrives, the file closes freely, still without a question.
        QTRY_VERIFY(!s->editor()->saving());
        QVERIFY(s->puedeCerrar());
        QVERIFY(ui.requests.isEmpty());
    }

    void averagesFollowTheTyping() {
        auto s = cargada();
        QVERIFY(s);
        NotasEditor *e = s->editor();
        // Counts camposChanged, which fires only when a field's text actually changes.
        QSignalSpy campos(e, &NotasEditor::camposChanged);
        e->setTexto(0, "4.0");
        e->setTexto(1, "3,0");
        e->setTexto(2, "");
        // Clearing field 6 (procedimental 3, "4,5") leaves procedimental without grades.
        e->setTexto(6, "");
        QCOMPARE(campos.count(), 3); // the empty field that was already empty changes nothing
        // "4.0" and "3,0" average to 3.5, so a comma works as the decimal mark; the empty areas
        // show no label.
        QCOMPARE(promedios(*e), QStringList({"Prom: 3.5", "", ""}));
        QCOMPARE(e->promedioTexto(), QString("3.5"));
        // The overall tone for a 3.5 average.
        QCOMPARE(e->promedioTono(), QString("#22c55e"));
        // Field 3 holds "siete", which is not a number and is left out of the cognitivo average;
        // field 4 holds "7", which is out of range but still counted.
        e->setTexto(3, "siete");
        e->setTexto(4, "7");
        QCOMPARE(promedios(*e), QStringList({"Prom: 3.5", "Prom: 7.0", ""})); // marked, still counted
        // Each field has its own warning slot; a valid field's slot is empty.
        QCOMPARE(e->avisos().at(3), QString("No es un número"));
        QCOMPARE(e->avisos().at(4), QString("Debe estar entre 0.0 y 5.0"));
        QCOMPARE(e->avisos().at(0), QString());
    }

    void savesTheSemesterAndKeepsTheAnswer() {
        auto s = cargada();
        QVERIFY(s);
        NotasEditor *e = s->editor();
        ScriptedUi ui;
        m_server->on(
            "POST", kGuardar,
            FakeResponse::json(
                R"({"ok":true,"notas":{"cognitivo":{"1":4.5,"2":3.2},"procedimental":{},"actitudinal":{}}})"));
        // Blanks and a comma are typed; the body sends "3,2" trimmed but with its comma.
        e->setTexto(1, " 3,2 ");
        // guardado() stays false until a save succeeds.
        QVERIFY(!s->guardado());
        e->guardar();
        // saving() becomes true synchronously in guardar().
        QVERIFY(e->saving());
        QTRY_VERIFY(!e->saving());
        // All twelve items of the semester are sent, empty ones as empty values, each grade as its
        // trimmed typed text.
        QCOMPARE(
            lastPost(),
            QByteArray(
                "estudiante_id=31&semestre=1&csrf=a+b"
                "&n%5Bcognitivo%5D%5B1%5D=4.5&n%5Bcognitivo%5D%5B2%5D=3%2C2&n%5Bcognitivo%5D%5B3%5D="
                "&n%5Bcognitivo%5D%5B4%5D=&n%5Bprocedimental%5D%5B1%5D=&n%5Bprocedimental%5D%5B2%5D="
                "&n%5Bprocedimental%5D%5B3%5D=4%2C5&n%5Bprocedimental%5D%5B4%5D=&n%5Bactitudinal%5D%5B1%5D="
                "&n%5Bactitudinal%5D%5B2%5D=&n%5Bactitudinal%5D%5B3%5D=&n%5Bactitudinal%5D%5B4%5D="));
        // Every request the server got, in order; the last one is the save.
        const auto posts = m_server->requests();
        // postRaw's own form type: the editor adds no headers.
        QCOMPARE(posts.last().header("Content-Type"),
                 QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        // A successful save shows exactly one message.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, QString("Notas guardadas"));
        QVERIFY(s->guardado());                        // the file closes with true: its opener reloads
        QCOMPARE(e->textos().at(1), QString(" 3,2 ")); // the fields keep what was typed
        QVERIFY(e->sucio()); // the server dropped procedimental 3 ("4,5"), still in its field
        // Clearing field 6 matches the stored map, which no longer has procedimental 3.
        e->setTexto(6, "");
        QVERIFY(!e->sucio()); // " 3,2 " typed, 3.2 stored: the same grade
        // The stored map is now the answer's: procedimental 3 is gone.
        QCOMPARE(e->notasMap().value(1).value("cognitivo"), NotasReglas::Items({{1, "4.5"}, {2, "3.2"}}));
        QVERIFY(e->notasMap().value(1).value("procedimental").isEmpty());
        // Semester 2's stored grades are untouched by a semester 1 answer.
        QCOMPARE(e->notasMap().value(2).value("actitudinal"), NotasReglas::Items({{4, "5"}}));
    }

    // Rows pair the server's answer with the message shown; a save is shown as done only with
    // "Notas guardadas".
    void saveFailures_data() {
        QTest::addColumn<bool>("tokenFails");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << false
                                 << FakeResponse::json(
                                        R"({"ok":false,"error":"La nota C1 debe ser un número entre 0 y 5"})")
                                 << "La nota C1 debe ser un número entre 0 y 5";
        QTest::newRow("no text") << false << FakeResponse::json(R"({"ok":false})") << "Error al guardar";
        // Status 500 is a failure even when the body says ok.
        QTest::newRow("server error")
            << false << FakeResponse::json(R"({"ok":true})", 500) << "Error al guardar";
        // With no token the save is still posted, and it carries an empty csrf value.
        QTest::newRow("token fails, save still goes")
            << true << FakeResponse::json(R"({"ok":true})") << "Notas guardadas";
    }
    void saveFailures() {
        QFETCH(bool, tokenFails);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        if (tokenFails)
            m_server->on("GET", kCsrf, FakeResponse::drop());
        m_server->on("POST", kGuardar, answer);
        auto s = cargada();
        QVERIFY(s);
        NotasEditor *e = s->editor();
        // Snapshot of the stored grades, compared after the save.
        const NotasReglas::Mapa antes = e->notasMap();
        ScriptedUi ui;
        // The out-of-range "9" does not block the save; the server judges it.
        e->setTexto(0, "9");
        e->guardar();
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, message);
        // guardado() is true only for the successful row.
        QCOMPARE(s->guardado(), message == "Notas guardadas");
        QCOMPARE(e->notasMap(), antes); // no notas in the answer: the stored map stays
        if (tokenFails)
            QVERIFY(lastPost().startsWith("estudiante_id=31&semestre=1&csrf=&"));
    }

    void semesterSwitchAsksBeforeDroppingTypedGrades() {
        auto s = cargada();
        QVERIFY(s);
        NotasEditor *e = s->editor();
        ScriptedUi ui;
        // Untouched: switches at once.
        e->elegirSemestre(2);
        QCOMPARE(e->semestre(), 2);
        // Field 11 is actitudinal item 4, which holds "5" in semester 2.
        QCOMPARE(e->textos().at(11), QString("5"));
        QCOMPARE(e->botonGuardar(), QString("Guardar notas del semestre 2"));
        QVERIFY(ui.requests.isEmpty());
        e->setTexto(11, "4");
        // A scripted "no" keeps semester 2 and its typed "4".
        ui.answer("confirm", "Notas sin guardar", false);
        e->elegirSemestre(1);
        QTRY_COMPARE(ui.requests.size(), 1);
        // Lets queued events run, so a delayed switch would show up before the checks below.
        QTest::qWait(0);
        QCOMPARE(e->semestre(), 2);
        QCOMPARE(e->textos().at(11), QString("4"));
        ui.answer("confirm", "Notas sin guardar", true);
        // A scripted "yes" discards the typed grade and switches.
        e->elegirSemestre(1);
        QTRY_COMPARE(e->semestre(), 1);
        e->elegirSemestre(2);
        QCOMPARE(e->textos().at(11), QString("5")); // the stored value again
    }

    // Rows for mover(): the field index, the key, the modifiers, whether the cursor is at the
    // start and at the end of the text, and the resulting field, where -1 means no move.
    void gridMoves_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<bool>("final");
        QTest::addColumn<int>("destino");
        QTest::newRow("tab") << 3 << int(Qt::Key_Tab) << 0 << true << true << 4;
        // Tab wraps from the last field (11) to the first; Backtab wraps from 0 to 11.
        QTest::newRow("tab wraps") << 11 << int(Qt::Key_Tab) << 0 << true << true << 0;
        QTest::newRow("backtab") << 0 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true << true << 11;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 0 << true << true << 5;
        // Down from the bottom row (9) has nowhere to go.
        QTest::newRow("down at bottom") << 9 << int(Qt::Key_Down) << 0 << true << true << -1;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 0 << true << true << 1;
        QTest::newRow("enter goes down") << 2 << int(Qt::Key_Return) << 0 << true << true << 6;
        // Enter at the bottom of column 1 (field 9) goes to the top of column 2 (field 2).
        QTest::newRow("enter at bottom: next column")
            << 9 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << true << 2;
        // Enter at the last field gives -1, not a wrap.
        QTest::newRow("enter at last field") << 11 << int(Qt::Key_Return) << 0 << true << true << -1;
        // Right moves only with the cursor at the text's end, and never past a row's last field
        // (3).
        QTest::newRow("right at the end") << 4 << int(Qt::Key_Right) << 0 << false << true << 5;
        QTest::newRow("right inside the text") << 4 << int(Qt::Key_Right) << 0 << false << false << -1;
        QTest::newRow("right at row end") << 3 << int(Qt::Key_Right) << 0 << true << true << -1;
        // Left moves only with the cursor at the text's start.
        QTest::newRow("left at the start") << 6 << int(Qt::Key_Left) << 0 << true << false << 5;
        QTest::newRow("a letter") << 6 << int(Qt::Key_A) << 0 << true << true << -1;
    }
    void gridMoves() {
        QFETCH(int, campo);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(bool, inicio);
        QFETCH(bool, final);
        QFETCH(int, destino);
        // An editor with no loaded grades is enough, since mover() is tested on indexes and keys
        // alone.
        NotasEditor e(nullptr, 1, {});
        QCOMPARE(e.mover(campo, tecla, mods, inicio, final), destino);
    }
};

// Runs without a widget application; these tests use no widgets.
QTEST_GUILESS_MAIN(TestEstudianteDetalleScreen)
#include "tst_estudiante_detalle_screen.moc"
