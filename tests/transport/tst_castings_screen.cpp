/*
 * Drives the castings board and its form against a scripted HTTP server and a scripted UI, and
 * checks the requests sent and the screen state that follows. Each test starts a session with an
 * admin user in init. init also answers the token endpoint with a fixed csrf value, and cleanup
 * stops the server. Screens built through loaded() carry a model tester, so every change to the
 * castings model is checked while the test runs. ScriptedUi records the sheets, confirms and
 * messages the code asks for, and replays answers registered before the action.
 */
#include "screens/castings/casting_form.h"
#include "screens/castings/castings_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/http_client.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "test_data.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// Endpoints the scripted server answers; request lines and counts are compared against these
// paths, so they must match what the screen and form send.
const QByteArray kList = "/desktop/api/castings.php";
const QByteArray kSave = "/desktop/api/guardar_casting.php";
const QByteArray kDelete = "/desktop/api/eliminar_casting.php";
// Answered in init with csrf tok-1, which is why every save and delete body checked here ends with
// csrf=tok-1.
const QByteArray kToken = "/desktop/api/csrf_token.php";
// Message colours the UI is asked to use: kGreen for a successful save or delete, kRed for every
// failure these tests check.
const QString kGreen = u"#22C55E"_s;
const QString kRed = u"#EF4444"_s;

// Reads the ids of the rows passing the current tab and search filters, in display order; a
// casting without an id reads as 0, as the last fixture row does.
QList<int> shownIds(const CastingsScreen &screen) {
    QList<int> ids;
    for (const QVariant &c : screen.filtrados())
        ids << c.toMap().value("id").toInt();
    return ids;
}

// The form carried by the newest open form sheet.
CastingForm *formOf(const ScriptedUi &ui) {
    // Walks from the newest request backwards so that, when several forms were opened, the latest
    // wins; returns nullptr when no form sheet was requested.
    for (qsizetype i = ui.requests.size() - 1; i >= 0; --i) {
        if (ui.requests[i].view == QLatin1String(Views::CastingForm))
            return ui.requests[i].args.value("form").value<CastingForm *>();
    }
    return nullptr;
}

// Stored casting with id 14 and a chosen estado and tipo, used to open the form in edit mode;
// hora_hasta is empty, so the edit bodies show an empty field sent as hora_hasta= rather than
// dropped.
QVariantMap castingWith(const QString &estado, const QString &tipo) {
    return {{"id", 14},
            {"titulo", "Catálogo de gafas"},
            {"descripcion", "Primeros planos"},
            {"estado", estado},
            {"fecha_casting", "2026-03-10"},
            {"hora_desde", "10:00"},
            {"hora_hasta", ""},
            {"ciudad", "Bogotá"},
            {"lugar", "Estudio 93"},
            {"direccion", "Calle 93"},
            {"tipo", tipo},
            {"cupos", 4}};
}
} // namespace

// The castings board against a scripted server: loading, filtering, the form's save request and its
// answers, delete with confirmation.
class TestCastingsScreen : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<CastingsScreen> loaded() {
        // Constructing the screen starts its first load, so tests can check loading() right after
        // this returns.
        auto screen = std::make_unique<CastingsScreen>(m_auth.get());
        // Parented to the screen, so the tester goes away with it; in QtTest mode any model rule
        // broken by a reload or a filter change fails the current test.
        new QAbstractItemModelTester(screen->castings(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, screen.get());
        return screen;
    }

private slots:
    void init() {
        // The session user is an admin, so the actions sheet and the new-casting form are
        // reachable; teachersOnlyBrowse switches the role itself.
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", kToken, FakeResponse::json(R"({"ok":true,"csrf":"tok-1"})"));
    }
    void cleanup() { stopServer(); }

    void loadsAndFilters() {
        // With on() the same answer serves every request to the path, so the later reload gets the
        // fixture again.
        m_server->on("GET", kList, TestData::answer("castings.json"));
        auto screen = loaded();
        // Loading is already true before the event loop runs, because construction sends the
        // request.
        QVERIFY(screen->loading());
        QTRY_VERIFY(!screen->loading());
        // Exactly one list request: loading the board fetches no token, which only writes use.
        QCOMPARE(m_server->lines(), QList<QByteArray>{"GET " + kList});
        QCOMPARE(screen->pestanas(), QStringList({"Todos", "Publicados", "Borradores", "Cerrados"}));
        // Six rows in fixture order, the last without an id; the counter is the count followed by
        // CASTINGS with no singular form, as "1 CASTINGS" below shows.
        QCOMPARE(shownIds(*screen), QList<int>({11, 12, 13, 14, 15, 0}));
        QCOMPARE(screen->contador(), QString("6 CASTINGS"));
        QCOMPARE(screen->castings()->rowCount(), 6);

        // Tab 2 is Borradores, leaving 13 and 15; the model rows follow the filter, with EstadoRol
        // giving the capitalised label and ColorRol its colour.
        screen->setPestana(2);
        QCOMPARE(shownIds(*screen), QList<int>({13, 15}));
        const QModelIndex first = screen->castings()->index(0);
        QCOMPARE(first.data(CastingsLista::EstadoRol).toString(), QString("Borrador"));
        QCOMPARE(first.data(CastingsLista::ColorRol).value<QColor>(), QColor("#F59E0B"));

        screen->setPestana(0);
        // An upper-case search with an accented letter still matches, so the filter ignores case
        // for non-ASCII letters too.
        screen->setBusqueda("MEDELLÍN");
        QCOMPARE(shownIds(*screen), QList<int>({11, 12}));
        QCOMPARE(screen->contador(), QString("2 CASTINGS"));
        // Tab and search combine: Cerrados among the two search matches leaves only 12.
        screen->setPestana(3);
        QCOMPARE(shownIds(*screen), QList<int>({12}));
        QCOMPARE(screen->contador(), QString("1 CASTINGS"));

        // A reload keeps the tab and the search.
        screen->recargar();
        // recargar sets loading at once; the second list request shows a fresh fetch was made, and
        // the tab and search survive it.
        QVERIFY(screen->loading());
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(m_server->count("GET", kList), 2);
        QCOMPARE(screen->pestana(), 3);
        QCOMPARE(screen->busqueda(), QString("MEDELLÍN"));
        QCOMPARE(shownIds(*screen), QList<int>({12}));
    }

    void failedLoadsKeepTheList() {
        // onNext answers only the next request, so the reload after it can be given the good
        // fixture.
        m_server->onNext("GET", kList, FakeResponse::json("<b>Fatal error</b>", 500));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(screen->cuantos(), 0); // the first load failed: the empty state
        QCOMPARE(screen->contador(), QString("0 CASTINGS"));

        m_server->onNext("GET", kList, TestData::answer("castings.json"));
        screen->recargar();
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(screen->cuantos(), 6);

        // Each answer must count as a failed load: ok false, ok as a string instead of a boolean,
        // a good body with an error status, a body that is not JSON, and a dropped connection.
        // After each one, the six castings from the last good load stay shown.
        const QList<FakeResponse> failures{
            FakeResponse::json(R"({"ok":false,"error":"Sesión vencida"})"),
            FakeResponse::json(R"({"ok":"true","castings":[]})"),
            FakeResponse::json(R"({"ok":true,"castings":[]})", 503),
            FakeResponse::json("no json"),
            FakeResponse::drop(),
        };
        for (const FakeResponse &failure : failures) {
            m_server->onNext("GET", kList, failure);
            screen->recargar();
            QVERIFY(screen->loading());
            // Each failure, including the dropped connection, is given up to ten seconds to end
            // the load.
            QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), 10000);
            QCOMPARE(screen->cuantos(), 6);
        }
    }

    // The screen lives in memory the test keeps: once it is gone that memory is filled with a
    // pattern, so an answer applied to the closed screen shows as a changed byte (or a crash) in any
    // build, not only under the address sanitizer.
    void closedWhileLoadingDropsTheAnswer() {
        // The answer is delayed so the screen can be destroyed while its request is still waiting.
        m_server->on("GET", kList, TestData::answer("castings.json").delay(200));
        // Storage owned by the test, aligned and sized for one screen, so its bytes can be
        // inspected after the destructor runs.
        alignas(CastingsScreen) std::array<unsigned char, sizeof(CastingsScreen)> memoria;
        auto *screen = new (memoria.data()) CastingsScreen(m_auth.get());
        // Waiting until the server has seen the request puts the load in flight before
        // destruction; Http::waiting of 1 confirms one request is outstanding.
        QTRY_COMPARE(m_server->count("GET", kList), 1);
        QCOMPARE(Http::waiting(), 1);
        // An object built with placement new must be destroyed by an explicit destructor call; the
        // array keeps its memory, which is then marked.
        screen->~CastingsScreen();
        memoria.fill(0xA5);
        // The answer reaches the closed screen's load.
        QTRY_COMPARE(Http::waiting(), 0);
        // Every byte still holding the mark shows the late answer wrote nothing into the destroyed
        // screen.
        QVERIFY(std::all_of(memoria.cbegin(), memoria.cend(), [](unsigned char b) { return b == 0xA5; }));
    }

    void newCastingSavesTheExactBody() {
        m_server->on("GET", kList, TestData::answer("castings.json"));
        // The success answer carries a message, which is what the UI must show, and a new id.
        m_server->on("POST", kSave, FakeResponse::json(R"({"ok":true,"msg":"Casting creado","id":31})"));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        ScriptedUi ui;
        // nuevo opens the form as a sheet and passes the CastingForm in the request args under
        // form; a new form starts as borrador with no tipo and no title.
        screen->nuevo();
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("sheet"));
        QCOMPARE(ui.requests[0].view, QString(Views::CastingForm));
        // A QPointer, so the end of the test can see the form being deleted when its sheet closes.
        QPointer<CastingForm> form = formOf(ui);
        QVERIFY(form);
        QCOMPARE(form->encabezado(), QString("Nuevo casting"));
        QCOMPARE(form->accion(), QString("Crear casting"));
        QCOMPARE(form->estado(), QString("borrador"));
        QCOMPARE(form->tipo(), QString());
        QCOMPARE(form->titulo(), QString());

        // Inputs with stray spaces, a newline, a colon, an ampersand, non-ASCII letters and blank
        // places. The expected body shows that fields are trimmed, percent-encoded as UTF-8 with
        // spaces as %20, and that blank cupos is sent as 0. The fields also follow a fixed order,
        // with the csrf token last.
        form->setTitulo("  Casting de prueba ");
        form->setDescripcion("Línea 1\nLínea 2 ");
        form->setFechaCasting(" 2026-07-01");
        form->setHoraDesde("9:00");
        form->setHoraHasta(" 12:30 ");
        form->setCiudad("Medellín");
        form->setLugar("Estudio & Co");
        form->setCupos("   ");
        form->setTipo("campaña");
        form->setEstado("publicado");
        form->guardar();
        // guardar sets busy at once; busy clears only after the token fetch and the post have both
        // been answered.
        QVERIFY(form->busy());
        QTRY_VERIFY(!form->busy());

        const FakeRequest post = m_server->last("POST", kSave);
        QCOMPARE(post.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        QCOMPARE(post.body,
                 QByteArray("id=0&titulo=Casting%20de%20prueba&descripcion=L%C3%ADnea%201%0AL%C3%ADnea%202"
                            "&fecha_casting=2026-07-01&hora_desde=9%3A00&hora_hasta=12%3A30"
                            "&ciudad=Medell%C3%ADn&lugar=Estudio%20%26%20Co&cupos=0&estado=publicado"
                            "&tipo=campa%C3%B1a&csrf=tok-1"));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Casting creado"));
        QCOMPARE(ui.messages[0].color, kGreen);
        // The board reloads; the sheet is asked to close (the view does it on `guardado`).
        QTRY_COMPARE(m_server->count("GET", kList), 2);
        QTRY_VERIFY(!screen->loading());
        // Answering the form sheet with true stands for the view closing it on guardado; the form
        // is then deleted along with the sheet.
        QVERIFY(ui.answerOpen(Views::CastingForm, true));
        QTRY_VERIFY(!form); // gone with its sheet
    }

    // Rows vary estado, tipo and cupos on the stored casting; tail is the expected end of the body
    // from cupos onwards.
    void editedCastingSavesTheExactBody_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cupos");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("known values") << "cerrado"
                                      << "externo"
                                      << "4" << QByteArray("&cupos=4&estado=cerrado&tipo=externo");
        QTest::newRow("no kind") << "publicado"
                                 << ""
                                 << "4" << QByteArray("&cupos=4&estado=publicado&tipo=");
        // Values the drop-downs do not offer are kept, not replaced.
        QTest::newRow("unknown state kept") << "Abonado"
                                            << "interno"
                                            << "4" << QByteArray("&cupos=4&estado=Abonado&tipo=interno");
        QTest::newRow("unknown kind kept") << "borrador"
                                           << "sesión"
                                           << "4" << QByteArray("&cupos=4&estado=borrador&tipo=sesi%C3%B3n");
        // An empty stored estado is sent as borrador, while an empty tipo stays empty, as in the
        // "no kind" row.
        QTest::newRow("missing state as borrador")
            << ""
            << "evento"
            << "4" << QByteArray("&cupos=4&estado=borrador&tipo=evento");
        // Clearing cupos sends 0, the same as blank places on a new casting.
        QTest::newRow("places emptied") << "publicado"
                                        << "evento"
                                        << "" << QByteArray("&cupos=0&estado=publicado&tipo=evento");
    }
    void editedCastingSavesTheExactBody() {
        QFETCH(QString, estado);
        QFETCH(QString, tipo);
        QFETCH(QString, cupos);
        QFETCH(QByteArray, tail);
        m_server->on("POST", kSave, FakeResponse::json(R"({"ok":true})"));
        // The third argument opens the form in edit mode, so id 14 goes into the body and the
        // heading and action labels change.
        CastingForm form(m_auth.get(), castingWith(estado, tipo), true);
        QCOMPARE(form.encabezado(), QString("Editar casting"));
        QCOMPARE(form.accion(), QString("Guardar cambios"));
        QCOMPARE(form.titulo(), QString("Catálogo de gafas"));
        QCOMPARE(form.cupos(), QString("4"));
        form.setCupos(cupos);
        // Created before guardar, so it records the message the save shows.
        ScriptedUi ui;
        form.guardar();
        QTRY_VERIFY(!form.busy());
        QCOMPARE(m_server->count("POST", kSave), 1);
        const FakeRequest post = m_server->last("POST", kSave);
        // Untouched stored fields are sent as they were, including the empty hora_hasta.
        QCOMPARE(post.body, "id=14&titulo=Cat%C3%A1logo%20de%20gafas&descripcion=Primeros%20planos"
                            "&fecha_casting=2026-03-10&hora_desde=10%3A00&hora_hasta=&ciudad=Bogot%C3%A1"
                            "&lugar=Estudio%2093" +
                                tail + "&csrf=tok-1");
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Guardado")); // no msg in the answer
    }

    void dropDownsOfferTheStoredValue() {
        // A stored estado and tipo outside the fixed choices are appended as one extra option
        // each, labelled with the value capitalised, and the form selects them.
        CastingForm abonado(m_auth.get(), castingWith("Abonado", "sesión"), true);
        auto values = [](const QVariantList &options) {
            QStringList list;
            for (const QVariant &o : options)
                list << o.toMap().value("value").toString() + "/" + o.toMap().value("label").toString();
            return list;
        };
        QCOMPARE(values(abonado.estadoOpciones()), QStringList({"borrador/Borrador", "publicado/Publicado",
                                                                "cerrado/Cerrado", "Abonado/Abonado"}));
        QCOMPARE(values(abonado.tipoOpciones()),
                 QStringList({"interno/Interno", "externo/Externo", "campaña/Campaña", "evento/Evento",
                              "sesión/Sesión"}));
        QCOMPARE(abonado.estado(), QString("Abonado"));
        QCOMPARE(abonado.tipo(), QString("sesión"));
        // Choosing another entry replaces it; a value not offered is refused.
        abonado.setEstado("cerrado");
        abonado.setTipo("evento");
        abonado.setEstado("Completado");
        abonado.setTipo("");
        QCOMPARE(abonado.estado(), QString("cerrado"));
        QCOMPARE(abonado.tipo(), QString("evento"));

        // With a known estado and an empty tipo, no extra option is added: three states and four
        // kinds, and tipo stays empty.
        CastingForm known(m_auth.get(), castingWith("publicado", ""), true);
        QCOMPARE(known.estadoOpciones().size(), 3);
        QCOMPARE(known.tipoOpciones().size(), 4);
        QCOMPARE(known.tipo(), QString());
    }

    void titleIsRequired() {
        CastingForm form(m_auth.get(), castingWith("publicado", "evento"), true);
        // A title of only spaces counts as empty once trimmed.
        form.setTitulo("   ");
        ScriptedUi ui;
        QSignalSpy saved(&form, &CastingForm::guardado);
        form.guardar();
        // Validation fails before anything is sent: busy never turns on, and no token or save
        // request reaches the server.
        QVERIFY(!form.busy());
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("El título es requerido"));
        QTest::qWait(100);
        QCOMPARE(m_server->requests().size(), 0);
        QCOMPARE(saved.count(), 0);
    }

    // Each answer must count as a failed save. The server's error text is shown when present,
    // otherwise Error al guardar. An ok given as the string 1 is not success.
    void failedSaveKeepsTheForm_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error text")
            << FakeResponse::json(
                   R"({"ok":false,"error":"El estado debe ser borrador, publicado o cerrado"})")
            << "El estado debe ser borrador, publicado o cerrado";
        QTest::newRow("no error text") << FakeResponse::json(R"({"ok":false})") << "Error al guardar";
        QTest::newRow("ok as text is no success")
            << FakeResponse::json(R"({"ok":"1","msg":"Listo"})") << "Error al guardar";
    }
    void failedSaveKeepsTheForm() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        m_server->on("POST", kSave, answer);
        // A new form built directly, with no stored casting and edit mode off.
        CastingForm form(m_auth.get(), {}, false);
        form.setTitulo("Nuevo");
        form.setCiudad("Cali");
        ScriptedUi ui;
        QSignalSpy saved(&form, &CastingForm::guardado);
        form.guardar();
        QTRY_VERIFY(!form.busy());
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, message);
        QCOMPARE(ui.messages[0].color, kRed);
        QCOMPARE(saved.count(), 0);
        // The typed values stay in the form after the failed save.
        QCOMPARE(form.titulo(), QString("Nuevo"));
        QCOMPARE(form.ciudad(), QString("Cali"));
    }

    void unreachableServerIsTold() {
        // Points the client at a local address where nothing answers, so the request fails in
        // transport; only a non-empty message in kRed is required, since the text comes from the
        // network layer.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:9"_s);
        CastingForm form(m_auth.get(), {}, false);
        form.setTitulo("Nuevo");
        ScriptedUi ui;
        form.guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!form.busy(), 10000);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(!ui.messages[0].text.isEmpty());
        QCOMPARE(ui.messages[0].color, kRed);
    }

    void saveOnlyOnceAtATime() {
        // The answer is delayed so the second guardar runs while the first is still in flight;
        // only one post reaches the server.
        m_server->on("POST", kSave, FakeResponse::json(R"({"ok":true})").delay(150));
        CastingForm form(m_auth.get(), {}, false);
        form.setTitulo("Nuevo");
        ScriptedUi ui;
        form.guardar();
        form.guardar();
        QTRY_VERIFY(!form.busy());
        QCOMPARE(m_server->count("POST", kSave), 1);
    }

    void longPressEditsThroughTheActionsSheet() {
        m_server->on("GET", kList, TestData::answer("castings.json"));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        screen->setPestana(1); // "Publicados": 11 only
        ScriptedUi ui;
        ui.answer("sheet", Views::CastingAcciones, "editar");
        // The index is into the filtered rows. The actions sheet gets the casting's title, and the
        // scripted answer editar then opens the edit form as a second request.
        screen->abrirAcciones(0);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].args.value("titulo").toString(), QString("Campaña Día de la Madre"));
        // The form request follows the sheet's answer asynchronously, hence the wait.
        QTRY_COMPARE(ui.requests.size(), 2);
        CastingForm *form = formOf(ui);
        QVERIFY(form);
        // The edit form is filled from the chosen row, so the values below are the fixture's
        // casting 11.
        QVERIFY(form->editando());
        QCOMPARE(form->titulo(), QString("Campaña Día de la Madre"));
        QCOMPARE(form->fechaCasting(), QString("2026-05-02"));
        QCOMPARE(form->horaDesde(), QString("9:00"));
        QCOMPARE(form->lugar(), QString("Plaza Mayor"));
        QCOMPARE(form->cupos(), QString("8"));
        QCOMPARE(form->tipo(), QString("campaña"));
        QCOMPARE(form->estado(), QString("publicado"));
        QVERIFY(ui.answerOpen(Views::CastingForm, QVariant())); // dismissed
    }

    void deleteAfterConfirmation() {
        m_server->on("GET", kList, TestData::answer("castings.json"));
        m_server->on("POST", kDelete, FakeResponse::json(R"({"ok":true,"msg":"Casting eliminado"})"));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        ScriptedUi ui;
        // Answers registered ahead: the actions sheet returns eliminar and the confirm titled
        // Eliminar casting is accepted, so the whole flow runs without input.
        ui.answer("sheet", Views::CastingAcciones, "eliminar");
        ui.answer("confirm", "Eliminar casting", true);
        screen->abrirAcciones(3); // "Catálogo de gafas", id 14
        QTRY_COMPARE(m_server->count("POST", kDelete), 1);
        // Request 0 is the actions sheet and request 1 is the confirmation, which quotes the title
        // and names the action.
        QCOMPARE(ui.requests[1].kind, QString("confirm"));
        QCOMPARE(ui.requests[1].args.value("text").toString(), u"¿Eliminar \"Catálogo de gafas\"?"_s);
        QCOMPARE(ui.requests[1].args.value("action").toString(), QString("Eliminar"));
        // A successful delete reloads the board, hence the second list request.
        QTRY_COMPARE(m_server->count("GET", kList), 2);
        const FakeRequest post = m_server->last("POST", kDelete);
        // The delete body carries only the id and the token.
        QCOMPARE(post.body, QByteArray("id=14&csrf=tok-1"));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Casting eliminado"));
        QCOMPARE(ui.messages[0].color, kGreen);
    }

    // Delete failures: the server's error text, a bare Error when none is given, and a non-JSON
    // 500. For the 500 the message comes from the transport, so an empty expected message stands
    // for any non-empty text.
    void deleteFailures_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("server text") << FakeResponse::json(R"({"ok":false,"error":"El casting no existe"})")
                                     << "El casting no existe";
        QTest::newRow("no text") << FakeResponse::json(R"({"ok":false})") << "Error";
        QTest::newRow("not json") << FakeResponse::json("<html>", 500) << "";
    }
    void deleteFailures() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        m_server->on("GET", kList, TestData::answer("castings.json"));
        m_server->on("POST", kDelete, answer);
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        ScriptedUi ui;
        ui.answer("confirm", "Eliminar casting", true);
        // The one without an id or title.
        screen->_confirmDelete(screen->filtrados().last().toMap());
        QTRY_COMPARE(ui.messages.size(), 1);
        // Without a title the confirmation says este casting, and the missing id is sent as 0.
        QCOMPARE(ui.requests[0].args.value("text").toString(), u"¿Eliminar \"este casting\"?"_s);
        QCOMPARE(m_server->last("POST", kDelete).body, QByteArray("id=0&csrf=tok-1"));
        if (!message.isEmpty())
            QCOMPARE(ui.messages[0].text, message);
        else
            QVERIFY(!ui.messages[0].text.isEmpty()); // the transport's own text
        QCOMPARE(ui.messages[0].color, kRed);
        // Short wait so that any reload started by the failure would have been counted.
        QTest::qWait(100);
        QCOMPARE(m_server->count("GET", kList), 1); // no reload after a failure
    }

    // With no session service nothing is sent, and the failure says the session is missing.
    void deleteWithoutSessionSaysSo() {
        // The cast gives the null pointer the AuthService type, so the constructor taking the
        // session service is chosen.
        CastingsScreen screen(static_cast<AuthService *>(nullptr));
        ScriptedUi ui;
        ui.answer("confirm", "Eliminar casting", true);
        screen._confirmDelete({{u"id"_s, 14}, {u"titulo"_s, u"Catálogo de gafas"_s}});
        QTRY_COMPARE(ui.messages.size(), 1);
        // The message is the text describe gives for an Auth failure, and eliminando is false once
        // it is shown.
        QCOMPARE(ui.messages[0].text, describe(FailureKind::Auth));
        QCOMPARE(ui.messages[0].color, kRed);
        QVERIFY(!screen.eliminando());
    }

    void cancelledDeleteSendsNothing() {
        m_server->on("GET", kList, TestData::answer("castings.json"));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        ScriptedUi ui;
        // The confirm is declined: no token request and no delete are sent, and no message is
        // shown.
        ui.answer("confirm", "Eliminar casting", false);
        screen->_confirmDelete(screen->filtrados().first().toMap());
        QTRY_COMPARE(ui.requests.size(), 1);
        QTest::qWait(100);
        QCOMPARE(m_server->count("POST", kDelete), 0);
        QCOMPARE(m_server->count("GET", kToken), 0);
        QVERIFY(ui.messages.isEmpty());
    }

    void teachersOnlyBrowse() {
        // As docente, abrirAcciones and nuevo open nothing, while the detail view still opens.
        m_auth->updateUserData({{"rol", "docente"}});
        m_server->on("GET", kList, TestData::answer("castings.json"));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        QVERIFY(!screen->esAdmin());
        ScriptedUi ui;
        screen->abrirAcciones(0);
        screen->nuevo();
        QVERIFY(ui.requests.isEmpty());
        screen->abrirDetalle(0);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::CastingDetalle));
        // The detail args carry the row with estado already turned into its display label.
        const QVariantMap detalle = ui.requests[0].args.value("detalle").toMap();
        QCOMPARE(detalle.value("titulo").toString(), QString("Campaña Día de la Madre"));
        QCOMPARE(detalle.value("estado").toString(), QString("Publicado"));
        // An index past the filtered rows opens nothing.
        screen->abrirDetalle(99);
        QCOMPARE(ui.requests.size(), 1);

        // Switching the role back to admin must emit esAdminChanged and turn esAdmin on.
        QSignalSpy admin(screen.get(), &CastingsScreen::esAdminChanged);
        m_auth->updateUserData({{"rol", "admin"}});
        QVERIFY(admin.count() > 0);
        QVERIFY(screen->esAdmin());
    }

    void saveEndingAfterTheSheetClosedIsStillTold() {
        m_server->on("GET", kList, TestData::answer("castings.json"));
        // A delayed refusal, so the sheet can be dismissed while the save is still running.
        m_server->on("POST", kSave, FakeResponse::json(R"({"ok":false,"error":"Sin permiso"})").delay(200));
        auto screen = loaded();
        QTRY_VERIFY(!screen->loading());
        ScriptedUi ui;
        screen->nuevo();
        QPointer<CastingForm> form = formOf(ui);
        form->setTitulo("Nuevo");
        form->guardar();
        QVERIFY(ui.answerOpen(Views::CastingForm, QVariant())); // dismissed while saving
        QTest::qWait(20);
        // The form outlives its dismissed sheet until the answer arrives, shows the refusal, and
        // is then deleted.
        QVERIFY(form); // alive until its save has ended
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Sin permiso"));
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestCastingsScreen)
#include "tst_castings_screen.moc"
