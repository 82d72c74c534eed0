// The user form against a scripted server: the field checks and their texts, the exact bodies of an
// invitation, a chosen password and an edit, the message after a save, the error banner, and the
// chosen password not kept once the account is saved.

#include "scripted_ui.h"
#include "service_session.h"

#include "screens/usuarios/usuario_form_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Create and edit endpoints; posts() adds the two counts so any save at all shows.
const QByteArray kCreate = "/desktop/usuarios/api/crear_usuario.php";
const QByteArray kEdit = "/desktop/usuarios/api/editar_usuario.php";
// Role options in this order: docente sits at index 1, which rolIndex reports when editing.
const QVariantList kRoles{QVariantMap{{"codigo", "admin"}, {"label", "Administrador"}},
                          QVariantMap{{"codigo", "docente"}, {"label", "Docente"}}};
// Record loaded for editing; its id 7 reappears as id=7 in edit bodies.
const QVariantMap kCarlos{
    {"id", 7}, {"nombre", "Carlos Gómez"}, {"email", "carlos@velmora.co"}, {"rol", "docente"}};
} // namespace

class TestUsuarioForm : public QObject, AgencySession {
    Q_OBJECT

    int posts() const { return agency->server.count("POST", kCreate) + agency->server.count("POST", kEdit); }
    // Body of the last request the server recorded, whatever its path.
    QByteArray lastBody() const { return agency->server.last({}).body; }

private slots:
    void init() {
        // A fresh signed-in agency per test, so post counts start at zero.
        startAgency();
        signIn();
    }
    void cleanup() { stopAgency(); }

    void checks_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("invitar");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nombreError");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        // Name and e-mail made only of spaces count as blank and both get "Requerido".
        QTest::newRow("blank name and e-mail") << false << true << "  "
                                               << " "
                                               << ""
                                               << "Requerido"
                                               << "Requerido"
                                               << "";
        // An address with no @ fails the e-mail check.
        QTest::newRow("e-mail without @") << false << true << "Ana"
                                          << "ana.velmora.co"
                                          << ""
                                          << ""
                                          << "Correo inválido"
                                          << "";
        // A new account without invitation needs a chosen password.
        QTest::newRow("without invitation, no password") << false << false << "Ana"
                                                         << "ana@x.co"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "Requerido al crear usuario";
        // Seven characters is one short of the eight required.
        QTest::newRow("without invitation, seven characters") << false << false << "Ana"
                                                              << "ana@x.co"
                                                              << "1234567"
                                                              << ""
                                                              << ""
                                                              << "Mínimo 8 caracteres";
        // Editing skips the password check entirely, and an e-mail as short as x@y passes.
        QTest::newRow("editing: any password, the empty one too") << true << true << "Ana"
                                                                  << "x@y"
                                                                  << ""
                                                                  << ""
                                                                  << ""
                                                                  << "";
        QTest::newRow("editing: a short one too") << true << true << "Ana"
                                                  << "x@y"
                                                  << "123"
                                                  << ""
                                                  << ""
                                                  << "";
    }
    void checks() {
        QFETCH(bool, editing);
        QFETCH(bool, invitar);
        QFETCH(QString, nombre);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, nombreError);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        // Both paths answer with a refusal, so a form that passes its checks gets an answer
        // without closing anything; only the post count matters.
        agency->protect("POST", kCreate, FakeResponse::json(R"({"ok":false,"error":"x"})"));
        agency->protect("POST", kEdit, FakeResponse::json(R"({"ok":false,"error":"x"})"));
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        if (editing)
            form.setUsuario(kCarlos);
        form.setRol("docente");
        form.setInvitar(invitar);
        form.setNombre(nombre);
        form.setEmail(email);
        form.setPassword(password);
        form.guardar();
        QCOMPARE(form.nombreError(), nombreError);
        QCOMPARE(form.emailError(), emailError);
        QCOMPARE(form.passwordError(), passwordError);
        const bool passes = nombreError.isEmpty() && emailError.isEmpty() && passwordError.isEmpty();
        // For passing rows this waits for the single post; for failing rows it is already zero,
        // hence the extra wait below.
        QTRY_COMPARE(posts(), passes ? 1 : 0);
        if (!passes) {
            // Gives a post that would have gone out late 100 ms to arrive.
            QTest::qWait(100);
            QCOMPARE(posts(), 0);
        }
    }

    void noRoleIsTold() {
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        form.setNombre("Ana");
        form.setEmail("ana@x.co");
        form.guardar();
        // No role chosen sets the general error banner rather than a field error, and nothing is
        // sent.
        QCOMPARE(form.error(), QString("Debes seleccionar un rol"));
        QTest::qWait(100);
        QCOMPARE(posts(), 0);
    }

    void bodies_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("invitar");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("invitation, no password")
            << false << true << "" << kCreate
            << QByteArray("nombre=Ana%20R%C3%ADos&email=Ana%40Velmora.co&rol=docente&password=&invitar=1&"
                          "csrf=csrf-token-1");
        QTest::newRow("chosen password, as typed")
            << false << false << " clave 123 " << kCreate
            << QByteArray("nombre=Ana%20R%C3%ADos&email=Ana%40Velmora.co&rol=docente&password=%20clave%20123%"
                          "20&csrf=csrf-token-1");
        // Switching invitation on does not clear a password typed earlier; it is sent with
        // invitar=1.
        QTest::newRow("a password typed before the switch went on is still sent")
            << false << true << "clave1234" << kCreate
            << QByteArray("nombre=Ana%20R%C3%ADos&email=Ana%40Velmora.co&rol=docente&password=clave1234&"
                          "invitar=1&csrf=csrf-token-1");
        QTest::newRow("edit keeping the password")
            << true << true << "" << kEdit
            << QByteArray("nombre=Ana%20R%C3%ADos&email=Ana%40Velmora.co&rol=docente&password=&id=7&csrf="
                          "csrf-token-1");
        QTest::newRow("edit with a new password")
            << true << true << "otra-clave" << kEdit
            << QByteArray("nombre=Ana%20R%C3%ADos&email=Ana%40Velmora.co&rol=docente&password=otra-clave&id="
                          "7&csrf=csrf-token-1");
    }
    void bodies() {
        QFETCH(bool, editing);
        QFETCH(bool, invitar);
        QFETCH(QString, password);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        agency->protect("POST", path, FakeResponse::json(R"({"ok":true,"invitacion":true})"));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        if (editing)
            form.setUsuario(kCarlos);
        // The switch is set to the opposite first and back afterwards, so the password is typed in
        // the other state.
        form.setInvitar(!invitar);
        form.setPassword(password);
        form.setInvitar(invitar);
        form.setNombre("  Ana Ríos ");
        form.setEmail(" Ana@Velmora.co ");
        form.setRol("docente");
        form.guardar();
        // saving turns on synchronously inside guardar.
        QVERIFY(form.saving());
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!form.saving());
        QCOMPARE(agency->server.requests().last().path, path);
        QCOMPARE(lastBody(), body);
        // The close request carries true after a save the server accepted.
        QCOMPARE(closed[0][0].toBool(), true);
        // Nothing of a chosen password stays in the form once saved.
        QCOMPARE(form.password(), QString());
    }

    void editStartsFromTheRecord() {
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        form.setUsuario(kCarlos);
        // The record's role maps to index 1 of kRoles; the invitation switch is hidden and the
        // password field shown when editing.
        QVERIFY(form.editando());
        QCOMPARE(form.titulo(), QString("Editar usuario"));
        QCOMPARE(form.nombre(), QString("Carlos Gómez"));
        QCOMPARE(form.email(), QString("carlos@velmora.co"));
        QCOMPARE(form.rol(), QString("docente"));
        QCOMPARE(form.rolIndex(), 1);
        QVERIFY(!form.mostrarInvitar());
        QVERIFY(form.mostrarPassword());
        QCOMPARE(form.passwordLabel(), QString("Contraseña (dejar vacío para mantener)"));
        QCOMPARE(form.botonTexto(), QString("Guardar cambios"));
        QCOMPARE(form.nota(),
                 QString("Puedes editar el nombre, email, rol y opcionalmente cambiar la contraseña."));
        const QVariantList opciones = form.opcionesRol();
        QCOMPARE(opciones.size(), 2);
        QCOMPARE(opciones[0].toMap().value("label").toString(), QString("Administrador"));
        QCOMPARE(opciones[1].toMap().value("codigo").toString(), QString("docente"));
    }

    void newAccountTexts() {
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        QCOMPARE(form.titulo(), QString("Nuevo usuario"));
        // A new form has no role selected, invitation on and the password field hidden until
        // invitation is switched off.
        QCOMPARE(form.rolIndex(), -1);
        QVERIFY(form.invitar());
        QVERIFY(!form.mostrarPassword());
        QCOMPARE(form.invitarSubtitulo(),
                 QString("Le llega un código para definir su propia contraseña desde la app."));
        QCOMPARE(form.nota(),
                 QString("Recibirá un correo con un código para activar su acceso y crear su contraseña."));
        QCOMPARE(form.botonTexto(), QString("Crear usuario"));
        // Turning invitation off shows the password and swaps the subtitle and note texts.
        form.setInvitar(false);
        QVERIFY(form.mostrarPassword());
        QCOMPARE(form.passwordLabel(), QString("Contraseña"));
        QCOMPARE(form.invitarSubtitulo(), QString("Tú defines la contraseña y se la comunicas."));
        QCOMPARE(form.nota(), QString("El usuario recibirá acceso al sistema con el rol seleccionado."));
    }

    void messageAfterSave_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("invitar");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("invitation sent") << false << true << QByteArray(R"({"ok":true,"invitacion":true})")
                                         << "Usuario creado. Le enviamos la invitación a ana@velmora.co"
                                         << "#22C55E";
        QTest::newRow("invitation not sent")
            << false << true << QByteArray(R"({"ok":true,"invitacion":false})")
            << "Usuario creado, pero no se pudo enviar la invitación. Usa "
               "\"Reenviar invitación\" en la lista."
            << "#F59E0B";
        // A missing invitacion flag gets the same message as false.
        QTest::newRow("invitation flag missing")
            << false << true << QByteArray(R"({"ok":true})")
            << "Usuario creado, pero no se pudo enviar la invitación. Usa "
               "\"Reenviar invitación\" en la lista."
            << "#F59E0B";
        // With a chosen password the invitacion flag does not matter.
        QTest::newRow("chosen password")
            << false << false << QByteArray(R"({"ok":true,"invitacion":false})") << "Usuario creado"
            << "#22C55E";
        // An edit gives its own message whatever invitacion says.
        QTest::newRow("edit") << true << true << QByteArray(R"({"ok":true})") << "Usuario actualizado"
                              << "#22C55E";
    }
    void messageAfterSave() {
        QFETCH(bool, editing);
        QFETCH(bool, invitar);
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        QFETCH(QString, color);
        agency->protect("POST", editing ? kEdit : kCreate, FakeResponse::json(answer));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        if (editing)
            form.setUsuario(kCarlos);
        form.setInvitar(invitar);
        form.setNombre("Ana");
        form.setEmail(" ana@velmora.co ");
        // A password is filled in even for invitations, and the messages above do not depend on
        // it.
        form.setPassword("clave-segura");
        form.setRol("admin");
        form.guardar();
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, text);
        QCOMPARE(ui.messages[0].color, color);
    }

    void refusedSaveKeepsTheFormOpen_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("server's text")
            << QByteArray(R"({"ok":false,"error":"Ya existe un usuario con ese correo"})")
            << "Ya existe un usuario con ese correo";
        // A refusal with no error text falls back to a fixed message.
        QTest::newRow("no text") << QByteArray(R"({"ok":false})") << "No se pudo guardar";
        // A non-JSON answer must still set some error; its exact text is not pinned.
        QTest::newRow("not JSON") << QByteArray("<b>Fatal</b>") << "";
    }
    void refusedSaveKeepsTheFormOpen() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        agency->protect("POST", kCreate, FakeResponse::json(answer));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        UsuarioFormScreen form(auth.get());
        form.setRoles(kRoles);
        form.setInvitar(false);
        form.setNombre("Ana");
        form.setEmail("ana@velmora.co");
        form.setPassword("clave-segura");
        form.setRol("docente");
        form.guardar();
        // saving goes off and the banner fills; no close and no message follow a refusal.
        QTRY_VERIFY(!form.saving());
        QTRY_VERIFY(!form.error().isEmpty());
        if (!error.isEmpty())
            QCOMPARE(form.error(), error);
        QCOMPARE(closed.count(), 0);
        QVERIFY(ui.messages.isEmpty());
        // The input stays for another try.
        QCOMPARE(form.password(), QString("clave-segura"));
        QCOMPARE(form.nombre(), QString("Ana"));
        // limpiarError empties the banner.
        form.limpiarError();
        QCOMPARE(form.error(), QString());
    }

    void closedWhileSavingDropsTheAnswer() {
        // The 200 ms delay keeps the request open while the form is deleted.
        agency->protect("POST", kCreate, FakeResponse::json(R"({"ok":true})").delay(200));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        auto *form = new UsuarioFormScreen(auth.get());
        form->setRoles(kRoles);
        form->setNombre("Ana");
        form->setEmail("ana@velmora.co");
        form->setRol("docente");
        form->guardar();
        QTRY_COMPARE(agency->server.count("POST", kCreate), 1);
        delete form;
        // 400 ms outlasts the delay; the deleted form's answer closes nothing and shows nothing.
        QTest::qWait(400);
        QCOMPARE(closed.count(), 0);
        QVERIFY(ui.messages.isEmpty());
    }
};

// A full application object, unlike the register test's GUI-less main.
QTEST_MAIN(TestUsuarioForm)
#include "tst_usuario_form.moc"
