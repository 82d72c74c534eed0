// The users section against a scripted server: only administrators load (and cache) the staff list,
// the cached list shows first, a reload keeps the search, and resend, delete and the form send exactly
// what they should and say what happened.

#include "scripted_ui.h"
#include "service_session.h"
#include "test_data.h"

#include "screens/usuarios/usuario_form_screen.h"
#include "screens/usuarios/usuarios_screen.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/http_client.h"
#include "services/ui.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Endpoint paths on the scripted server. The tests use the list path with GET and the invite and
// delete paths with POST.
const QByteArray kList = "/desktop/api/listar_usuarios.php";
const QByteArray kInvite = "/desktop/api/invitar_usuario.php";
const QByteArray kDelete = "/desktop/usuarios/api/eliminar_usuario.php";

// Maps each row to its "nombre" so filtered rows compare as one ordered QStringList. A row with no
// name gives an empty string, which is the trailing "" expected in reloadKeepsTheSearch.
QStringList nombres(const QVariantList &lista) {
    QStringList out;
    for (const QVariant &v : lista)
        out << v.toMap().value("nombre").toString();
    return out;
}
} // namespace

// Every private slot, and every data row, is bracketed by init and cleanup. Each test builds its
// own UsuariosScreen against the agency's scripted server and checks what that server recorded.
class TestUsuariosScreen : public QObject, AgencySession {
    Q_OBJECT

    void signIn(const QByteArray &rol) {
        // The rol text goes into the profile JSON before the base signIn, so the screen's admin
        // check reads it. It is spliced in raw, so it must not contain a quote.
        agency->profile =
            QByteArray("{\"ok\":true,\"nombre\":\"Ana\",\"email\":\"ana@velmora.co\",\"rol\":\"") + rol +
            QByteArray("\"}");
        AgencySession::signIn();
    }
    // Gives the request that agency->server.last reports for a POST to path, so a test can compare
    // the exact form-encoded body.
    FakeRequest lastPost(const QByteArray &path) const { return agency->server.last("POST", path); }

private slots:
    // The list answer set here is the default for every test. Tests needing a single different
    // answer use onNext; tests that change all later answers call protect again.
    void init() {
        startAgency();
        agency->protect("GET", kList, TestData::answer("usuarios/listar_usuarios.json"));
    }
    void cleanup() { stopAgency(); }

    // A teacher gets nothing from this section, even though a copy was saved to disk beforehand.
    // No list request is made, nothing is shown, and nuevo and recargar trigger neither a UI
    // request nor a GET.
    void teacherSeesTheNoticeAndNothingIsAsked() {
        signIn("docente");
        QCoro::waitFor(
            DataCache::save("usuarios", QVariantMap{{"usuarios", QVariantList{QVariantMap{{"id", 1}}}}}));
        UsuariosScreen screen(auth.get());
        QVERIFY(!screen.esAdmin());
        // Waiting 300 ms gives any asynchronous load time to start, so a zero count means no
        // request was made, not just that one has not been made yet.
        QTest::qWait(300);
        QCOMPARE(agency->server.count("GET", kList), 0);
        // Not even the copy on disk is read into the screen.
        QVERIFY(screen.usuarios().isEmpty());
        // And what the screen would do is refused too.
        ScriptedUi ui;
        screen.nuevo();
        screen.recargar();
        QTest::qWait(100);
        QVERIFY(ui.requests.isEmpty());
        QCOMPARE(agency->server.count("GET", kList), 0);
    }

    // For a non-administrator, the "usuarios" key in DataCache stays empty after the same 300 ms
    // window.
    void teacherWritesNoCopy() {
        signIn("docente");
        UsuariosScreen screen(auth.get());
        QTest::qWait(300);
        QCOMPARE(QCoro::waitFor(DataCache::load("usuarios")), std::nullopt);
    }

    // For an administrator, loading is already true right after construction. The tester checks
    // the model's signals stay consistent throughout. The fixture yields 4 rows and the counter "4
    // USUARIOS". Exactly one GET is made, and the saved copy holds the users plus the roles table.
    void administratorLoadsAndKeepsACopy() {
        signIn("admin");
        UsuariosScreen screen(auth.get());
        QAbstractItemModelTester tester(screen.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(screen.esAdmin());
        QVERIFY(screen.loading());
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(screen.model()->rowCount(), 4);
        QCOMPARE(screen.contador(), QString("4 USUARIOS"));
        QCOMPARE(screen.roles().value(1).toMap(), (QVariantMap{{"codigo", "docente"}, {"label", "Docente"}}));
        QCOMPARE(agency->server.lines(), QList<QByteArray>{"GET " + kList});
        // The copy is written after the answer is handled, so the test polls until it exists
        // before reading it.
        QTRY_VERIFY(QCoro::waitFor(DataCache::load("usuarios")).has_value());
        const QVariantMap copy = QCoro::waitFor(DataCache::load("usuarios"))->toMap();
        QCOMPARE(copy.value("usuarios").toList().size(), 4);
        QCOMPARE(copy.value("roles").toList().value(0).toMap().value("label").toString(),
                 QString("Administrador"));
    }

    // The 400 ms delay leaves a window where only the cached "Guardada" row is visible. Loading
    // stays false in that window because rows are already on screen. The four fresh rows then
    // replace it.
    void cachedListShowsFirstThenTheFreshOne() {
        signIn("admin");
        const QVariantMap cached{{"usuarios", QVariantList{QVariantMap{{"id", 3}, {"nombre", "Guardada"}}}},
                                 {"roles", QVariantMap{{"admin", "Admin"}}}};
        QCoro::waitFor(DataCache::save("usuarios", cached));
        agency->server.onNext("GET", kList, TestData::answer("usuarios/listar_usuarios.json").delay(400));
        UsuariosScreen screen(auth.get());
        QTRY_COMPARE(nombres(screen.filtrados()), QStringList{"Guardada"});
        QVERIFY(!screen.loading());
        QTRY_COMPARE(screen.filtrados().size(), 4);
    }

    // A refused second load (ok false) keeps the 4 rows. loadingChanged is never emitted because
    // rows are already shown, and no message reaches the UI.
    void failedLoadKeepsTheListSilently() {
        signIn("admin");
        ScriptedUi ui;
        UsuariosScreen screen(auth.get());
        QTRY_COMPARE(screen.filtrados().size(), 4);
        agency->server.onNext("GET", kList,
                              FakeResponse::json(R"({"ok":false,"error":"Solo administradores"})"));
        QSignalSpy loading(&screen, &UsuariosScreen::loadingChanged);
        screen.recargar();
        // The test first waits for the second GET to reach the server, then gives its answer 100
        // ms to be handled.
        QTRY_COMPARE(agency->server.count("GET", kList), 2);
        QTest::qWait(100);
        QCOMPARE(screen.filtrados().size(), 4);
        QCOMPARE(loading.count(), 0); // a list is shown: no indicator
        QVERIFY(ui.messages.isEmpty());
    }

    // In the fixture, the search "docente" matches three rows, the last one unnamed. After a
    // reload returns two users, the same search keeps one. The counter reads "1 USUARIOS", so it
    // counts filtered rows, not the 2 loaded.
    void reloadKeepsTheSearch() {
        signIn("admin");
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());
        screen.setBusqueda("docente");
        QCOMPARE(nombres(screen.filtrados()), (QStringList{"Carlos Gómez", "Lucía Mejía", ""}));
        agency->protect("GET", kList, FakeResponse::json(R"({"ok":true,"usuarios":[
            {"id":1,"nombre":"Ana Ríos","rol":"admin"},{"id":8,"nombre":"Lucía Mejía","rol":"docente"}]})"));
        screen.recargar();
        QTRY_COMPARE(nombres(screen.filtrados()), QStringList{"Lucía Mejía"});
        QCOMPARE(screen.contador(), QString("1 USUARIOS"));
        QVERIFY(screen.roles().isEmpty()); // no table in the answer: an empty one
    }

    // The empty state has two cases. With no matches, it offers "Limpiar", which clears the search
    // and restores 4 rows. With an empty server list, it offers "Recargar", whose action sends the
    // third GET (initial load, recargar, then this one).
    void emptyStateOffersTheRightAction() {
        signIn("admin");
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());
        screen.setBusqueda("zzz");
        QVERIFY(screen.vacio());
        QCOMPARE(screen.vacioTitulo(), QString("Sin resultados"));
        QCOMPARE(screen.vacioAccion(), QString("Limpiar"));
        screen.accionVacio();
        QCOMPARE(screen.busqueda(), QString());
        QCOMPARE(screen.filtrados().size(), 4);
        agency->protect("GET", kList, FakeResponse::json(R"({"ok":true,"usuarios":[]})"));
        screen.recargar();
        QTRY_VERIFY(screen.vacio());
        QCOMPARE(screen.vacioTitulo(), QString("Sin usuarios"));
        QCOMPARE(screen.vacioAccion(), QString("Recargar"));
        screen.accionVacio();
        QTRY_COMPARE(agency->server.count("GET", kList), 3);
    }

    // The rows cover accepted and refused answers, each with and without server text. When the
    // text is missing, fixed fallbacks are shown instead. Accepted rows expect one color and
    // refused rows another.
    void resendInvitation_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("sent") << QByteArray(
                                     R"({"ok":true,"msg":"Invitación enviada a carlos.gomez@velmora.co"})")
                              << "Invitación enviada a carlos.gomez@velmora.co"
                              << "#22C55E";
        QTest::newRow("sent, no msg") << QByteArray(R"({"ok":true})") << "Invitación enviada"
                                      << "#22C55E";
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"Esta cuenta ya está activa"})")
                                 << "Esta cuenta ya está activa"
                                 << "#EF4444";
        QTest::newRow("refused, no error") << QByteArray(R"({"ok":false})") << "No se pudo enviar"
                                           << "#EF4444";
    }
    // Searching "carlos" leaves a single row, so index 0 refers to the filtered list. The body
    // carrying usuario_id=7 shows that accion resolves rows through filtrados.
    void resendInvitation() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        QFETCH(QString, color);
        signIn("admin");
        agency->protect("POST", kInvite, FakeResponse::json(answer));
        ScriptedUi ui;
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());
        screen.setBusqueda("carlos");
        screen.accion(0, "invitar");
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(lastPost(kInvite).body, QByteArray("usuario_id=7&csrf=csrf-token-1"));
        QCOMPARE(ui.messages[0].text, text);
        QCOMPARE(ui.messages[0].color, color);
        // Resending an invitation goes straight to the POST, without a confirm request.
        QVERIFY(ui.requests.isEmpty()); // no confirmation asked
    }

    // A declined confirm sends no POST, and its text quotes the row's name. An accepted confirm on
    // the unnamed row uses "este usuario", posts id=9, shows the server's message, and triggers a
    // second GET.
    void deleteAsksFirst() {
        signIn("admin");
        agency->protect("POST", kDelete, FakeResponse::json(R"({"ok":true,"msg":"Usuario eliminado"})"));
        ScriptedUi ui;
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());

        ui.answer("confirm", "Eliminar usuario", false);
        screen.accion(1, "delete");
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].args.value("text").toString(),
                 QString("¿Eliminar a \"Carlos Gómez\"? Esta acción no se puede deshacer."));
        QCOMPARE(ui.requests[0].args.value("action").toString(), QString("Eliminar"));
        QTest::qWait(100);
        QCOMPARE(agency->server.count("POST", kDelete), 0);

        ui.answer("confirm", "Eliminar usuario", true);
        // No search is set, so index 3 is the fourth row of the full list.
        screen.accion(3, "delete"); // the account without a name
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.requests[1].args.value("text").toString(),
                 QString("¿Eliminar a \"este usuario\"? Esta acción no se puede deshacer."));
        QCOMPARE(lastPost(kDelete).body, QByteArray("id=9&csrf=csrf-token-1"));
        QCOMPARE(ui.messages[0].text, QString("Usuario eliminado"));
        QCOMPARE(ui.messages[0].color, QString("#22C55E"));
        QTRY_COMPARE(agency->server.count("GET", kList), 2); // reloaded after the delete
    }

    // A refused delete shows the server's error in the refused color. The GET count stays at the
    // initial 1, so no reload follows.
    void refusedDeleteSaysWhyAndDoesNotReload() {
        signIn("admin");
        agency->protect("POST", kDelete,
                        FakeResponse::json(R"({"ok":false,"error":"No puedes eliminar tu propia cuenta"})"));
        ScriptedUi ui;
        ui.answer("confirm", "Eliminar usuario", true);
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());
        screen.accion(0, "delete");
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("No puedes eliminar tu propia cuenta"));
        QCOMPARE(ui.messages[0].color, QString("#EF4444"));
        QTest::qWait(100);
        QCOMPARE(agency->server.count("GET", kList), 1);
    }

    // nuevo pushes the form without a "usuario" argument but with both roles. A null result (back
    // control) causes no reload. Editing index 2 passes the record with id 8, and a true result
    // reloads the list.
    void formGetsTheRecordAndRolesAndReloadsAfterASave() {
        signIn("admin");
        ScriptedUi ui;
        UsuariosScreen screen(auth.get());
        QTRY_VERIFY(!screen.loading());

        ui.answer("push", Views::UsuarioForm, QVariant()); // left with the back control
        screen.nuevo();
        QTRY_COMPARE(ui.requests.size(), 1);
        QVERIFY(!ui.requests[0].args.contains("usuario"));
        QCOMPARE(ui.requests[0].args.value("roles").toList().size(), 2);
        QTest::qWait(100);
        QCOMPARE(agency->server.count("GET", kList), 1);

        ui.answer("push", Views::UsuarioForm, true);
        screen.accion(2, "edit");
        QTRY_COMPARE(ui.requests.size(), 2);
        QCOMPARE(ui.requests[1].args.value("usuario").toMap().value("id").toInt(), 8);
        QTRY_COMPARE(agency->server.count("GET", kList), 2);
    }

    // The "Rol" drop-down lists the roles in the order the server wrote them, from a fresh answer and
    // from the copy on disk alike.
    void roleDropDownKeepsTheServersOrder_data() {
        QTest::addColumn<bool>("fromCache");
        QTest::newRow("fresh answer") << false;
        QTest::newRow("copy on disk") << true;
    }
    // The roles arrive as a JSON object, not in alphabetical order. In the cache case, the first
    // screen stores the copy and the next GET fails with 500, so the second screen relies on the
    // copy: 2 GETs instead of 1.
    void roleDropDownKeepsTheServersOrder() {
        QFETCH(bool, fromCache);
        signIn("admin");
        agency->protect("GET", kList,
                        FakeResponse::json(R"({"ok":true,"usuarios":[{"id":1,"nombre":"Ana","rol":"admin"}],
            "roles":{"docente":"Docente","admin":"Administrador","coordinacion":"Coordinaci\u00f3n"}})"));
        if (fromCache) {
            // A first visit keeps the copy; at the next one the server fails.
            UsuariosScreen first(auth.get());
            QTRY_VERIFY(QCoro::waitFor(DataCache::load("usuarios")).has_value());
            agency->server.onNext("GET", kList, FakeResponse::json("<b>Fatal</b>", 500));
        }
        ScriptedUi ui;
        ui.answer("push", Views::UsuarioForm, QVariant());
        UsuariosScreen screen(auth.get());
        QTRY_COMPARE(screen.filtrados().size(), 1);
        // Waiting until Http::waiting() is 0 lets the failed request finish before the GET count
        // is checked.
        QTRY_COMPARE(Http::waiting(), 0);
        QCOMPARE(agency->server.count("GET", kList), fromCache ? 2 : 1);
        screen.nuevo();
        QTRY_COMPARE(ui.requests.size(), 1);
        // The form is given the roles exactly as the push arguments carried them. rolIndex 1 for
        // "admin" confirms the index follows the server's order.
        UsuarioFormScreen form(auth.get());
        QVERIFY(form.setProperty("roles", ui.requests[0].args.value("roles")));
        QStringList codigos, etiquetas;
        for (const QVariant &opcion : form.opcionesRol()) {
            codigos << opcion.toMap().value("codigo").toString();
            etiquetas << opcion.toMap().value("label").toString();
        }
        QCOMPARE(codigos, (QStringList{"docente", "admin", "coordinacion"}));
        QCOMPARE(etiquetas, (QStringList{"Docente", "Administrador", "Coordinación"}));
        form.setRol("admin");
        QCOMPARE(form.rolIndex(), 1);
    }

    // The screen is deleted while its GET is held for 200 ms. After 400 ms there is still no
    // cached copy, so the late answer was neither applied nor saved.
    void closedWhileLoadingDropsTheAnswer() {
        signIn("admin");
        agency->server.onNext("GET", kList, TestData::answer("usuarios/listar_usuarios.json").delay(200));
        auto *screen = new UsuariosScreen(auth.get());
        QTRY_COMPARE(agency->server.count("GET", kList), 1);
        delete screen;
        QTest::qWait(400);
        QCOMPARE(QCoro::waitFor(DataCache::load("usuarios")), std::nullopt);
    }

    // Changing the role through updateUserData emits esAdminChanged once, before control returns.
    // It then starts the load a teacher's screen skipped.
    void becomingAdministratorLoadsThen() {
        signIn("docente");
        UsuariosScreen screen(auth.get());
        QSignalSpy admin(&screen, &UsuariosScreen::esAdminChanged);
        auth->updateUserData({{"rol", "admin"}});
        QCOMPARE(admin.count(), 1);
        QVERIFY(screen.esAdmin());
        QTRY_COMPARE(screen.filtrados().size(), 4);
    }
};

// QTEST_MAIN creates the application object with an event loop, which the waits and QTRY checks
// rely on.
QTEST_MAIN(TestUsuariosScreen)
#include "tst_usuarios_screen.moc"
