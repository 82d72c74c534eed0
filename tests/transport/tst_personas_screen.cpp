/*
 * Tests the people screen against a fake HTTP server. Each test registers scripted answers (onNext
 * for a single reply, on for a standing one) on the list, groups, delete and token paths, builds a
 * screen with make(), then drives it through its public calls and checks the rows shown, the count
 * line, the requests ScriptedUi recorded and what the data cache holds. The server and the
 * signed-in user (m_server, m_auth) come from the ScriptedSession base. init starts each test with
 * reset stores and an admin user, and cleanup stops the server. Every test therefore sets its own
 * list answers and their timing.
 */
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/http_client.h"
#include "services/ui.h"
#include "stores.h"
#include "test_data.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Paths that tests answer on and whose requests they count; the list and groups paths match the
// ones the screen loads on construction.
const QByteArray kLista = "/desktop/api/listar_personas.php";
const QByteArray kGrupos = "/desktop/api/listar_grupos.php";
const QByteArray kEliminar = "/desktop/api/eliminar_persona.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";

// The names of the rows shown, in their order.
QStringList shown(const PersonasScreen &screen) {
    QStringList names;
    // Walks rows 0 to mostradas()-1 in model order, so rows hidden by a search or filter never
    // appear and the order checked is the displayed one.
    for (int row = 0; row < screen.mostradas(); ++row)
        names << screen.modelo()->persona(row).value("nombres").toString();
    return names;
}

int rowOf(const PersonasScreen &screen, const QString &nombres) {
    // indexOf gives -1 when nobody shown has that name, so callers must pass a name that is
    // currently visible.
    return int(shown(screen).indexOf(nombres));
}

// The list with one more person, whose surname sorts before everybody else's.
QByteArray conAaronArriba() {
    // Adds a person under the "personas" key of the stored list. Its surname sorts before everyone
    // else's, so every existing person moves down one row once this list is loaded.
    return TestData::withEntry("personas/lista.json", "personas",
                               {{"id", 7}, {"nombres", "Aarón"}, {"apellidos", "Abad"}});
}

// The id a card menu carries for the person shown with that name (0 for a record without one).
qint64 idOf(const PersonasScreen &screen, const QString &nombres) {
    // A record with no "id" gives toLongLong() == 0. deleteFailureKeepsTheRow relies on this and
    // sees "id=0" in the POST body.
    return screen.modelo()->persona(rowOf(screen, nombres)).value("id").toLongLong();
}

QStringList nombresDe(const QVariantList &rows) {
    // Takes "nombres" from each map, in the order seleccionadas() returns them.
    QStringList names;
    for (const QVariant &r : rows)
        names << r.toMap().value("nombres").toString();
    return names;
}
} // namespace

// The people list's loading, selection, delete and role rules against a scripted server.
class TestPersonasScreen : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<PersonasScreen> make() {
        // The model tester is parented to the screen, so it lives exactly as long as the screen.
        // It checks every model signal and fails the running test on any inconsistency.
        auto screen = std::make_unique<PersonasScreen>(m_auth.get());
        new QAbstractItemModelTester(screen->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     screen.get());
        return screen;
    }

private slots:
    void init() {
        // Stores are reset before the server starts, so cached lists from an earlier test cannot
        // show up in this one.
        TestStores::reset();
        // The admin role unlocks selection, delete, export and new-person actions.
        // nonAdministratorsOnlyReadAndOpen and aRoleLostEndsSelection switch it away later.
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", kGrupos, TestData::answer("personas/grupos.json"));
        // Standing token answer: every delete POST is expected to carry csrf=tok-1.
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"tok-1"})"));
    }
    void cleanup() { stopServer(); }

    void cachedListShowsBeforeTheServerAnswers() {
        // One cached person, so the first rows shown can only come from the cache.
        QVariantList cached{QVariantMap{{"id", 9}, {"nombres", "Guardada"}, {"apellidos", "Antes"}}};
        QCoro::waitFor(DataCache::save("personas", cached));
        // The 400 ms delay keeps the server answer behind the cache read. The screen is first not
        // loading with one row and only later switches to the 6 fresh rows.
        m_server->on("GET", kLista, TestData::answer("personas/lista.json").delay(400));
        auto screen = make();
        QVERIFY(screen->loading());
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(shown(*screen), QStringList{"Guardada"});
        QCOMPARE(screen->lineaConteo(), QString("1 personas"));
        QTRY_COMPARE(screen->total(), 6);
        QCOMPARE(shown(*screen), (QStringList{"Darío", "Bruno", "Ana", "Elena", "Carla", "Fabio"}));
        // The fresh list replaces the cached copy.
        QTRY_COMPARE(QCoro::waitFor(DataCache::load("personas")).value_or(QVariant()).toList().size(), 6);
    }

    void failedFirstLoadShowsTheEmptyStateThatReloads() {
        // onNext serves this 500 only to the first request. The retry falls through to the
        // standing answer below.
        m_server->onNext("GET", kLista, FakeResponse::json("<b>Fatal error</b>", 500));
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_VERIFY(!screen->loading());
        QVERIFY(screen->vacia());
        QVERIFY(!screen->conPersonas());
        QCOMPARE(screen->mensajeVacio(), QString("Sin personas"));
        QCOMPARE(screen->accionVacio(), QString("Recargar"));
        // After a failure the empty-state action is "Recargar", and a count of exactly 2 shows it
        // fetched once more.
        screen->accionEstadoVacio();
        QTRY_COMPARE(screen->total(), 6);
        QCOMPARE(m_server->count("GET", kLista), 2);
        QVERIFY(!screen->vacia());
    }

    void failedAnswersKeepTheRows_data() {
        // Each row is one way an answer counts as failed: a 500 status even with a valid body, a
        // non-JSON body, ok false, ok as the number 1 rather than true, "personas" as an object
        // rather than an array, and a dropped connection.
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("500") << FakeResponse::json(R"({"ok":true,"personas":[]})", 500);
        QTest::newRow("not json") << FakeResponse::json("<html>");
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"x"})");
        QTest::newRow("ok as 1") << FakeResponse::json(R"({"ok":1,"personas":[]})");
        QTest::newRow("no list") << FakeResponse::json(R"({"ok":true,"personas":{"a":1}})");
        QTest::newRow("dropped") << FakeResponse::drop();
    }
    void failedAnswersKeepTheRows() {
        QFETCH(FakeResponse, answer);
        // Only the first load succeeds; every later request gets the failing answer.
        m_server->onNext("GET", kLista, TestData::answer("personas/lista.json"));
        m_server->on("GET", kLista, answer);
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        QSignalSpy loading(screen.get(), &PersonasScreen::loadingChanged);
        // requestRefresh is static: a call on the class reaches the live screen.
        PersonasScreen::requestRefresh();
        // Qt repeats a read once on a dropped connection.
        QTRY_VERIFY(m_server->count("GET", kLista) >= 2);
        // Gives a wrongly applied failure time to clear the rows before total() is checked.
        QTest::qWait(200);
        QCOMPARE(screen->total(), 6);
        QCOMPARE(loading.count(), 0); // a reload over a shown list has no indicator
    }

    void everyRefreshRequestReloads() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(m_server->count("GET", kLista), 1);
        // Two requests in a row give two more fetches (3 in all), so refreshes are not merged. The
        // groups list is still fetched only once, at construction.
        PersonasScreen::requestRefresh();
        PersonasScreen::requestRefresh();
        QTRY_COMPARE(m_server->count("GET", kLista), 3);
        QCOMPARE(m_server->count("GET", kGrupos), 1);
    }

    // After a delete, a slow answer to the earlier request must not bring the person back.
    void anOlderAnswerNeverReplacesANewerOne() {
        // The first answer takes 600 ms. The refresh's answer, without Ana, comes at once and so
        // arrives first.
        m_server->onNext("GET", kLista, TestData::answer("personas/lista.json").delay(600));
        m_server->onNext("GET", kLista, TestData::answer("personas/lista_sin_ana.json"));
        auto screen = make();
        QTRY_COMPARE(m_server->count("GET", kLista), 1);
        PersonasScreen::requestRefresh();
        QTRY_COMPARE(screen->total(), 2);
        QTest::qWait(900); // the first answer arrives now, late
        QCOMPARE(screen->total(), 2);
        QCOMPARE(shown(*screen), (QStringList{"Bruno", "Carla"}));
        // The cache also keeps the newer two-person list, not the late six-person one.
        QCOMPARE(QCoro::waitFor(DataCache::load("personas")).value_or(QVariant()).toList().size(), 2);
    }

    void answersInStartOrderAreAllApplied() {
        // Reverse of the test above: the first answer is fast and the second is slow, so they
        // arrive in the order they were started and both are applied, 2 then 6.
        m_server->onNext("GET", kLista, TestData::answer("personas/lista_sin_ana.json"));
        m_server->onNext("GET", kLista, TestData::answer("personas/lista.json").delay(300));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 2);
        PersonasScreen::requestRefresh();
        QTRY_COMPARE(screen->total(), 6);
    }

    void aStaleCacheReadDoesNotReplaceTheFreshList() {
        QVariantList cached{QVariantMap{{"id", 9}, {"nombres", "Guardada"}}};
        QCoro::waitFor(DataCache::save("personas", cached));
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        // This refresh may be answered before the cache read ends. The 200 ms wait below then
        // shows that the late cached single row does not overwrite the 6 fresh ones.
        PersonasScreen::requestRefresh(); // may answer before the cache is read
        QTRY_COMPARE(m_server->count("GET", kLista), 2);
        QTRY_COMPARE(screen->total(), 6);
        QTest::qWait(200);
        QCOMPARE(screen->total(), 6);
    }

    void aCardShowsTheRecordOfItsList() {
        // The same row and position in a new list is another person: nothing of the old card stays.
        PersonasListaModelo modelo;
        // Tests the list model on its own, without a screen or server.
        new QAbstractItemModelTester(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     &modelo);
        const auto nombre = [&modelo] {
            // TarjetaRol gives the card's map; its "nombre" is taken from the person's "nombres"
            // here.
            return modelo.data(modelo.index(0), PersonasListaModelo::TarjetaRol)
                .toMap()
                .value("nombre")
                .toString();
        };
        // mostrar takes a shared index of people and the list of their positions to display, here
        // only position 0.
        modelo.mostrar(std::make_shared<const PersonasIndice>(QVariantList{QVariantMap{{"nombres", "Ana"}}}),
                       {0});
        QCOMPARE(nombre(), QString("Ana"));
        modelo.mostrar(
            std::make_shared<const PersonasIndice>(QVariantList{QVariantMap{{"nombres", "Bruno"}}}), {0});
        QCOMPARE(nombre(), QString("Bruno"));
        QCOMPARE(modelo.persona(0).value("nombres").toString(), QString("Bruno"));
    }

    void selectionKeepsHiddenPersons() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        // Ana and Bruno are selected, then the search hides both of them.
        screen->alternar(rowOf(*screen, "Ana"));
        screen->alternar(rowOf(*screen, "Bruno"));
        QVERIFY(screen->seleccion()->activa());
        QCOMPARE(screen->seleccion()->texto(), QString("2 seleccionadas"));
        screen->buscar("elena");
        QCOMPARE(shown(*screen), QStringList{"Elena"});
        // The selection still returns the hidden two, while the one visible row, Elena, reports
        // itself unselected.
        QCOMPARE(nombresDe(screen->seleccionadas()), (QStringList{"Ana", "Bruno"}));
        QCOMPARE(
            screen->modelo()->data(screen->modelo()->index(0), PersonasListaModelo::SeleccionadaRol).toBool(),
            false);

        // Answering the remove-from-group sheet with false cancels it. After the short wait the
        // selection is still active and the list was not fetched again.
        ui.answer("sheet", Views::RetirarGrupo, false);
        screen->retirarSeleccionadas();
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].args.value("texto").toString(),
                 QString("2 personas saldrán de su grupo actual. Su historial se conserva."));
        QTest::qWait(50);
        QVERIFY(screen->seleccion()->activa()); // nothing changed: selection stays, no reload
        QCOMPARE(m_server->count("GET", kLista), 1);

        // The group picker returns group 4 and the confirmation is accepted. On the ok answer the
        // selection is cleared and the list is fetched a second time.
        ui.answer("sheet", Views::GrupoPicker, QVariantMap{{"id", 4}, {"nombre", "Pasarela A"}});
        ui.answer("confirm", "Confirmar matrícula", true);
        m_server->on("POST", "/desktop/api/asignar_grupo.php",
                     FakeResponse::json(R"({"ok":true,"asignados":2})"));
        screen->asignarSeleccionadas();
        QTRY_VERIFY(!screen->seleccion()->activa());
        QCOMPARE(screen->seleccion()->cuenta(), 0);
        QTRY_COMPARE(m_server->count("GET", kLista), 2);
    }

    // "Polaroids (PDF)" makes one file of every selected person, hidden by the search or not, in the
    // list's order; the selection stays.
    void polaroidsOfTheSelection() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        // Every photo listing answers with no photos, so each selected person counts as lacking
        // polaroid photos.
        m_server->on("GET", PaquetePolaroid::kListar, FakeResponse::json(R"({"ok":true,"fotos":[]})"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        QTemporaryDir dir;
        screen->paquete()->setCarpeta(dir.path());
        // A fixed date makes the file name predictable: Propuesta_de_modelos_2026-12-16.pdf.
        screen->paquete()->setFecha(QDate(2026, 12, 16));
        ScriptedUi ui;
        screen->alternar(rowOf(*screen, "Bruno"));
        screen->alternar(rowOf(*screen, "Ana"));
        screen->buscar("elena");
        ui.answer("sheet", Views::PaquetePolaroid, QString());
        screen->polaroidsSeleccionadas();
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].args.value("texto").toString(), QString("Se prepararán 2 hojas polaroid."));
        // One photo listing per selected person, hidden or not: 2 requests.
        QCOMPARE(m_server->count("GET", PaquetePolaroid::kListar), 2);
        const QString ruta = QDir(dir.path()).absoluteFilePath("Propuesta_de_modelos_2026-12-16.pdf");
        // The message starts with the saved path in native separators, followed by the count of
        // people without photos.
        QVERIFY2(ui.messages[0].text.startsWith("Guardado en " + QDir::toNativeSeparators(ruta) +
                                                "\n2 personas sin fotos polaroid: "),
                 qPrintable(ui.messages[0].text));
        QVERIFY(screen->seleccion()->activa());
    }

    void allOrNoneActsOnTheShownRowsOnly() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // Fabio is selected first; the search then shows only Ana and Elena.
        screen->alternar(rowOf(*screen, "Fabio"));
        screen->buscar("pasarela");
        QCOMPARE(shown(*screen), (QStringList{"Ana", "Elena"}));
        QCOMPARE(screen->seleccion()->textoTodos(), QString("Todos (2)"));
        screen->todosONinguno();
        QCOMPARE(screen->seleccion()->cuenta(), 3);
        QCOMPARE(screen->seleccion()->textoTodos(), QString("Quitar todos"));
        screen->todosONinguno();
        QCOMPARE(nombresDe(screen->seleccionadas()), QStringList{"Fabio"});
        screen->buscar("nadie");
        QCOMPARE(screen->seleccion()->textoTodos(), QString("Todos (0)"));
    }

    void deleteSuccessReloads() {
        m_server->onNext("GET", kLista, TestData::answer("personas/lista.json"));
        // The first load includes Ana; every load after the delete comes without her.
        m_server->on("GET", kLista, TestData::answer("personas/lista_sin_ana.json"));
        m_server->on("POST", kEliminar, FakeResponse::json(R"({"ok":true})"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        ui.answer("confirm", "Eliminar persona", true);
        screen->opcion(idOf(*screen, "Ana"), "delete");
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.requests[0].args.value("text").toString(), QString("¿Eliminar a Ana Gómez?"));
        QCOMPARE(ui.requests[0].args.value("action").toString(), QString("Eliminar"));
        QCOMPARE(ui.messages[0].text, QString("Persona eliminada"));
        QCOMPARE(ui.messages[0].color, Ui::toneColor(Ui::Success));
        const QList<FakeRequest> posts = m_server->requestsTo("POST");
        QCOMPARE(posts.size(), 1);
        // The id comes from Ana's record (1), and the token is the one from the token path, sent
        // form-encoded.
        QCOMPARE(posts[0].body, QByteArray("id=1&csrf=tok-1"));
        QTRY_COMPARE(screen->total(), 2);
    }

    void deleteFailureKeepsTheRow_data() {
        // The server's error text is shown when present; otherwise the message is "Error". "ok"
        // given as the string "true" also counts as a failure.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("server text") << QByteArray(R"({"ok":false,"error":"Tiene asistencias"})")
                                     << "Tiene asistencias";
        QTest::newRow("no text") << QByteArray(R"({"ok":false})") << "Error";
        QTest::newRow("ok as text") << QByteArray(R"({"ok":"true"})") << "Error";
    }
    void deleteFailureKeepsTheRow() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        m_server->on("POST", kEliminar, FakeResponse::json(answer));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        ui.answer("confirm", "Eliminar persona", true);
        // Darío's record has no id. The confirmation shows only his given name because there is no
        // surname.
        screen->opcion(idOf(*screen, "Darío"), "delete"); // no id: sent as 0
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, message);
        QCOMPARE(ui.messages[0].color, Ui::toneColor(Ui::Danger));
        QCOMPARE(ui.requests[0].args.value("text").toString(), QString("¿Eliminar a Darío?"));
        QCOMPARE(m_server->requests().last().body, QByteArray("id=0&csrf=tok-1"));
        QTest::qWait(100);
        // A failed delete triggers no reload and keeps all 6 rows.
        QCOMPARE(m_server->count("GET", kLista), 1);
        QCOMPARE(screen->total(), 6);
    }

    void cancelledDeleteSendsNothing() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        // The confirmation is refused, so neither the token nor the delete is requested: the token
        // is only fetched after confirmation.
        ui.answer("confirm", "Eliminar persona", false);
        screen->opcion(idOf(*screen, "Ana"), "delete");
        QTRY_COMPARE(ui.requests.size(), 1);
        QTest::qWait(100);
        QCOMPARE(m_server->count("POST", kEliminar), 0);
        QCOMPARE(m_server->count("GET", kCsrf), 0);
        QVERIFY(ui.messages.isEmpty());
    }

    void nonAdministratorsOnlyReadAndOpen() {
        // Any role other than admin is used here to show that every changing action is ignored.
        m_auth->updateUserData({{"rol", "docente"}});
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        QVERIFY(!screen->esAdmin());
        screen->alternar(0); // the long press
        screen->entrarSeleccion();
        QVERIFY(!screen->seleccion()->activa());
        QVERIFY(screen->opcionesDe(idOf(*screen, "Ana")).isEmpty());
        screen->opcion(idOf(*screen, "Ana"), "delete");
        screen->nuevaPersona();
        // Export is ignored too: no file is written and no message is shown.
        screen->exportar(QUrl::fromLocalFile(QDir::tempPath() + "/no.csv"));
        QTest::qWait(50);
        QVERIFY(ui.requests.isEmpty());
        QVERIFY(!QFile::exists(QDir::tempPath() + "/no.csv"));
        screen->tocar(0); // a tap still opens the detail
        // Only the tap produces a request, a "push" of the detail view.
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("push"));
    }

    void aRoleLostEndsSelection() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // Opens a selection as admin before the role changes.
        screen->alternar(0);
        QSignalSpy admin(screen.get(), &PersonasScreen::esAdminChanged);
        m_auth->updateUserData({{"rol", "docente"}});
        // The role change emits esAdminChanged once and ends the open selection.
        QCOMPARE(admin.count(), 1);
        QVERIFY(!screen->seleccion()->activa());
    }

    void detailAndFormReloadWhenClosed() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        screen->tocar(rowOf(*screen, "Ana"));
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaDetalle));
        // The detail gets Ana's full record; her id is 1.
        QCOMPARE(ui.requests[0].args.value("persona").toMap().value("id").toInt(), 1);
        // Closing the detail with no result still triggers a reload (count 2).
        QVERIFY(ui.answerOpen(Views::PersonaDetalle, QVariant()));
        QTRY_COMPARE(m_server->count("GET", kLista), 2);

        screen->nuevaPersona();
        QCOMPARE(ui.requests.size(), 2);
        QCOMPARE(ui.requests[1].args.value("titulo").toString(), QString("Nueva persona"));
        QVERIFY(ui.requests[1].args.value("persona").toMap().isEmpty());
        // Closing the form with false, meaning nothing saved, also reloads (count 3).
        QVERIFY(ui.answerOpen(Views::PersonaForm, false)); // nothing saved: reloads anyway
        QTRY_COMPARE(m_server->count("GET", kLista), 3);

        // "edit" opens the same form titled "Editar persona" with Bruno's record.
        screen->opcion(idOf(*screen, "Bruno"), "edit");
        QCOMPARE(ui.requests[2].args.value("titulo").toString(), QString("Editar persona"));
        QCOMPARE(ui.requests[2].args.value("persona").toMap().value("nombres").toString(), QString("Bruno"));
    }

    // A menu choice acts on the person the menu was opened for, wherever a reload has put them.
    void menuActsOnThePersonItWasOpenedFor() {
        m_server->onNext("GET", kLista, TestData::answer("personas/lista.json"));
        // Every load after the first adds Aarón at the top.
        m_server->on("GET", kLista, FakeResponse::json(conAaronArriba()));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        const int fila = rowOf(*screen, "Bruno");
        const QVariantList entradas = screen->opcionesDe(idOf(*screen, "Bruno"));
        // The menu has four entries, and each one carries Bruno's id, 2, not his row.
        QCOMPARE(entradas.size(), 4);
        for (const QVariant &e : entradas)
            QCOMPARE(e.toMap().value("id").toLongLong(), 2);
        PersonasScreen::requestRefresh();
        QTRY_COMPARE(screen->total(), 7);
        // After the reload Bruno's old row index shows Darío, so acting by row would hit the wrong
        // person.
        QCOMPARE(shown(*screen).at(fila), QString("Darío")); // moved down by Aarón: Bruno's row is his
        const QVariantMap editar = entradas.at(2).toMap();
        QCOMPARE(editar.value("valor").toString(), QString("edit"));
        // The choice is resolved by id and still finds Bruno in his new row.
        screen->opcion(editar.value("id").toLongLong(), "edit");
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaForm));
        QCOMPARE(ui.requests[0].args.value("persona").toMap().value("nombres").toString(), QString("Bruno"));
        // Somebody no longer in the list: nothing opens.
        QVERIFY(screen->opcionesDe(99).isEmpty());
        // Id 99 is in no list: it yields no menu entries and opens nothing.
        screen->opcion(99, "edit");
        QCOMPARE(ui.requests.size(), 1);
        QVERIFY(ui.answerOpen(Views::PersonaForm, false));
    }

    void tappingInSelectionModeToggles() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        // In selection mode a tap toggles instead of opening the detail. Elena on, Ana on, Elena
        // off leaves only Ana.
        screen->entrarSeleccion();
        screen->tocar(rowOf(*screen, "Elena"));
        screen->tocar(rowOf(*screen, "Ana"));
        screen->tocar(rowOf(*screen, "Elena"));
        QCOMPARE(nombresDe(screen->seleccionadas()), QStringList{"Ana"});
        QVERIFY(ui.requests.isEmpty());
        // escape returns true when it ends the selection, and it clears the count.
        QVERIFY(screen->escape());
        QVERIFY(!screen->seleccion()->activa());
        QCOMPARE(screen->seleccion()->cuenta(), 0);
    }

    void countLine_data() {
        // Without search or filter the line gives the total alone. With any search, even one
        // space, it becomes "shown de total".
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << "" << false << "6 personas";
        QTest::newRow("one blank") << " " << false << "6 de 6 personas";
        QTest::newRow("search") << "gomez" << false << "1 de 6 personas";
        // "gomez" matches exactly one person.
        QTest::newRow("filter") << "" << true << "2 de 6 personas"; // roles as a text are no roles
    }
    void countLine() {
        QFETCH(QString, search);
        QFETCH(bool, filter);
        QFETCH(QString, line);
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        screen->buscar(search);
        if (filter)
            screen->_setFiltro(screen->filtro().copyWith({.rol = u"modelo"_s}));
        QCOMPARE(screen->lineaConteo(), line);
    }

    void emptyStateClearsSearchFiltersAndOrder() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // Order, role filter and a search that matches nobody, together, give the "no results"
        // empty state.
        screen->elegirOrden(1);
        screen->_setFiltro(screen->filtro().copyWith({.rol = u"sin_rol"_s}));
        screen->buscar("zzz");
        QVERIFY(screen->vacia());
        QCOMPARE(screen->mensajeVacio(), QString("Sin resultados con estos filtros"));
        QCOMPARE(screen->accionVacio(), QString("Limpiar filtros"));
        QSignalSpy search(screen.get(), &PersonasScreen::busquedaChanged);
        // The action clears the search (one busquedaChanged) and restores the default filter,
        // order included. All 6 rows return without a fetch.
        screen->accionEstadoVacio();
        QCOMPARE(search.count(), 1);
        QCOMPARE(screen->busqueda(), QString());
        QVERIFY(screen->filtro() == PersonasFiltro());
        QCOMPARE(screen->mostradas(), 6);
        QCOMPARE(m_server->count("GET", kLista), 1);
    }

    void barClearKeepsSearchAndOrder() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // Waits for the groups so a chip can use the name "Pasarela A" for group 4. The unknown id
        // 99 is shown as the bare number.
        QTRY_VERIFY(!screen->grupos().isEmpty());
        screen->elegirOrden(3);
        screen->buscar("a");
        screen->_setFiltro(
            screen->filtro().copyWith({.grupos = QList<qint64>{4, 99}, .ciudad = QStringList{"Cali"}}));
        QCOMPARE(screen->chipsFiltro(), (QStringList{"Grupo: Pasarela A", "Grupo: 99", "Ciudad: Cali"}));
        // The count is 2 because it counts the kinds of filter in use (groups, city), not the 3
        // chips.
        QCOMPARE(screen->filtrosActivos(), 2);
        // Removes the second chip, group 99; group 4 and the city remain, and only Elena matches
        // them with the search "a".
        screen->quitarChip(1);
        QCOMPARE(screen->chipsFiltro(), (QStringList{"Grupo: Pasarela A", "Ciudad: Cali"}));
        QCOMPARE(shown(*screen), QStringList{"Elena"});
        // Clearing the bar removes filters only: the search "a" and order 3 ("Estatura") stay.
        screen->limpiarFiltros();
        QVERIFY(screen->chipsFiltro().isEmpty());
        QCOMPARE(screen->busqueda(), QString("a"));
        QCOMPARE(screen->ordenEtiqueta(), QString("Estatura"));
    }

    void registroShowsNewestFirstThenOldest() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // Order 4 ("Registro") starts descending, newest first.
        screen->elegirOrden(4);
        QCOMPARE(screen->ordenEtiqueta(), QString("Registro"));
        QVERIFY(screen->ordenDesc());
        QCOMPARE(shown(*screen), (QStringList{"Carla", "Ana", "Bruno", "Elena", "Fabio", "Darío"}));
        QCOMPARE(screen->ordenes().at(4).toMap().value("marca").toString(), QString("(desc)"));
        // Choosing the same order again flips it to ascending and reverses the rows. Only the
        // chosen order carries a direction mark.
        screen->elegirOrden(4);
        QCOMPARE(shown(*screen), (QStringList{"Darío", "Fabio", "Elena", "Bruno", "Ana", "Carla"}));
        QCOMPARE(screen->ordenes().at(4).toMap().value("marca").toString(), QString("(asc)"));
        QCOMPARE(screen->ordenes().at(0).toMap().value("marca").toString(), QString());
        // Another order starts ascending again.
        screen->elegirOrden(1);
        QVERIFY(!screen->ordenDesc());
        QCOMPARE(shown(*screen).first(), QString("Ana"));
    }

    void escapeClearsTheSearch() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        // With no search, escape has nothing to do and returns false.
        QVERIFY(!screen->escape());
        screen->buscar("ana");
        QSignalSpy search(screen.get(), &PersonasScreen::busquedaChanged);
        // With a search, escape clears it, emits busquedaChanged once and shows all 6 rows again.
        QVERIFY(screen->escape());
        QCOMPARE(search.count(), 1);
        QCOMPARE(screen->mostradas(), 6);
    }

    void exportWritesTheShownRowsInOrder() {
        m_server->on("GET", kLista, TestData::answer("personas/lista.json"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        // Only Ana and Elena match, and order 1 puts Ana first.
        screen->buscar("pasarela");
        screen->elegirOrden(1);
        QTemporaryDir dir;
        const QString path = dir.filePath("salida.csv");
        screen->exportar(QUrl::fromLocalFile(path));
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Exportadas 2 personas"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, the empty rest after the last line break
        // Fields are separated by semicolons, and rows keep the displayed order.
        QVERIFY(lines[1].startsWith("Ana;Gómez;"));
        QVERIFY(lines[2].startsWith("Elena;Mora;"));

        // A folder that does not exist makes the write fail, which gives a danger-toned message.
        screen->exportar(QUrl::fromLocalFile(dir.filePath("no/such/folder/x.csv")));
        QTRY_COMPARE(ui.messages.size(), 2);
        QCOMPARE(ui.messages[1].text, QString("No se pudo guardar el archivo"));
        QCOMPARE(ui.messages[1].color, Ui::toneColor(Ui::Danger));
    }

    // A screen closed while its list is on the way drops the answer: nothing of it is kept.
    void closedWhileLoadingDropsTheAnswer() {
        // The 200 ms delay lets the screen be destroyed after its request is sent but before the
        // answer arrives.
        m_server->on("GET", kLista, TestData::answer("personas/lista.json").delay(200));
        auto screen = make();
        QTRY_COMPARE(m_server->count("GET", kLista), 1);
        screen.reset();
        // The answer has reached the closed screen's flow, and whatever that flow handed to a
        // worker has come back to this thread.
        QTRY_COMPARE(Http::waiting(), 0);
        // Waits for the work sent to the thread pool and delivers its posted events, so any late
        // cache write would have happened by now.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        // No list was stored in the cache by the flow of the destroyed screen.
        QVERIFY(!QCoro::waitFor(DataCache::loadJson("personas")).has_value());
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPersonasScreen)
#include "tst_personas_screen.moc"
