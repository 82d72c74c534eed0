// The users list, the user form and the settings with their sheets load without a QML warning, wide
// and narrow, for an administrator and a teacher; and the parts that depend on the role or on what
// is typed show as they should.

#include "item_find.h"
#include "service_session.h"
#include "test_data.h"
#include "view_test.h"

#include "screens/ajustes/ajustes_password_form.h"
#include "screens/ajustes/ajustes_perfil_form.h"
#include "screens/usuarios/usuarios_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"

#include <QtTest>

namespace {

// Shared by init, which registers the listing fixture for this path, and by
// teacherSeesOnlyTheNotice, which counts the GET requests that reached it.
const QByteArray kList = "/desktop/api/listar_usuarios.php";

} // namespace

// Each test gets a fresh fake server from startViewServer in init and loses it in stopViewServer
// in cleanup. The m_server those calls set comes from ViewSession, so routes added in one test
// never leak into the next.
class TestAdminViews : public QObject, ViewSession {
    Q_OBJECT

    void as(const QString &rol) {
        // Replaces the signed-in user's data, so cases differ only by role. init calls it with
        // "admin", so a test that never calls it runs as an administrator.
        AuthService::instance().updateUserData(
            {{"nombre", "Ana Ríos"}, {"email", "ana@velmora.co"}, {"rol", rol}, {"foto_perfil", ""}});
    }

private slots:
    void init() {
        QVERIFY(startViewServer());
        // The listing answers with a fixture; usersGridForAnAdministrator expects it to yield four
        // users.
        m_server->on("GET", kList, TestData::answer("usuarios/listar_usuarios.json"));
        // The profile request gets an answer holding only a phone number, the same "300" that
        // sheetsLoadWithTheirForms hands its profile form.
        m_server->on("GET", "/desktop/api/mi_perfil.php",
                     FakeResponse::json(R"({"ok":true,"perfil":{"telefono":"300"}})"));
        as("admin");
    }
    void cleanup() { stopViewServer(); }

    // Builds 13 rows: the six screen cases at each of the two sizes, plus the picture sheet once
    // at its own 640 by 300 size.
    void viewsLoadCleanly_data() {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QSize>("size");
        const QVariantList roles{QVariantMap{{"codigo", "admin"}, {"label", "Administrador"}},
                                 QVariantMap{{"codigo", "docente"}, {"label", "Docente"}}};
        const QVariantMap carlos{
            {"id", 7}, {"nombre", "Carlos Gómez"}, {"email", "c@v.co"}, {"rol", "docente"}};
        for (const QSize size : {QSize(1280, 800), QSize(600, 900)}) {
            // Only names the row: a width of 1280 is over 900 and gives " wide", while 600 gives "
            // narrow".
            const QByteArray wide = size.width() > 900 ? " wide" : " narrow";
            QTest::newRow("users, admin" + wide) << "admin"
                                                 << "usuarios/UsuariosScreenView" << QVariantMap() << size;
            QTest::newRow("users, teacher" + wide) << "docente"
                                                   << "usuarios/UsuariosScreenView" << QVariantMap() << size;
            // The new-user and edit-user rows pass the same two roles; only the edit row adds an
            // existing user map.
            QTest::newRow("new user" + wide)
                << "admin"
                << "usuarios/UsuarioFormScreenView" << QVariantMap{{"roles", roles}} << size;
            QTest::newRow("edit user" + wide) << "admin"
                                              << "usuarios/UsuarioFormScreenView"
                                              << QVariantMap{{"roles", roles}, {"usuario", carlos}} << size;
            QTest::newRow("settings, admin" + wide) << "admin"
                                                    << "ajustes/AjustesScreenView" << QVariantMap() << size;
            QTest::newRow("settings, teacher" + wide) << "docente"
                                                      << "ajustes/AjustesScreenView" << QVariantMap() << size;
        }
        QTest::newRow("picture sheet") << "admin"
                                       << "ajustes/AjustesFotoSheetView" << QVariantMap() << QSize(640, 300);
    }
    void viewsLoadCleanly() {
        QFETCH(QString, rol);
        QFETCH(QString, view);
        QFETCH(QVariantMap, properties);
        QFETCH(QSize, size);
        // The role is set before loading, so the view's first layout already sees it.
        as(rol);
        ViewTest vt;
        QVERIFY(vt.loadView(view, properties, size));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // Leaves time for bindings, animations and the listing request to settle, so warnings they
        // raise late are still caught by the check below.
        QTest::qWait(300);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void usersGridForAnAdministrator() {
        ViewTest vt;
        QQuickItem *view = vt.loadView("usuarios/UsuariosScreenView", {}, QSize(1280, 800));
        QVERIFY(view);
        QQuickItem *grid = ItemFind::byName(view, "grid");
        // QTRY polls, because the count follows the listing's asynchronous answer.
        QTRY_COMPARE(grid->property("count").toInt(), 4);
        QVERIFY(grid->isVisible());
        QVERIFY(!ItemFind::byName(view, "lockedNotice")->isVisible());
        QCOMPARE(ItemFind::byName(view, "contador")->property("text").toString(), QString("4 USUARIOS"));
        QCOMPARE(grid->property("columns").toInt(), 3); // 1216 units: three whole 340-unit columns
        // Drives the search through the C++ screen object found under the view rather than by
        // typing. The grid must drop from 4 entries to 1.
        view->findChild<UsuariosScreen *>()->setBusqueda("gomez");
        QTRY_COMPARE(grid->property("count").toInt(), 1);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void teacherSeesOnlyTheNotice() {
        // Set before loading, so the screen starts out as a teacher's.
        as("docente");
        ViewTest vt;
        QQuickItem *view = vt.loadView("usuarios/UsuariosScreenView", {}, QSize(1280, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QVERIFY(ItemFind::byName(view, "lockedNotice")->isVisible());
        QVERIFY(!ItemFind::byName(view, "content")->isVisible());
        // Waits so that a listing request, had the screen sent one, would reach the server before
        // the count of zero is checked.
        QTest::qWait(200);
        QCOMPARE(m_server->count("GET", kList), 0);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void formShowsThePasswordOnlyWhenNeeded() {
        ViewTest vt;
        QQuickItem *view =
            vt.loadView("usuarios/UsuarioFormScreenView",
                        {{"roles", QVariantList{QVariantMap{{"codigo", "admin"}, {"label", "Administrador"}},
                                                QVariantMap{{"codigo", "docente"}, {"label", "Docente"}}}}});
        QVERIFY(view);
        QQuickItem *password = ItemFind::byName(view, "password");
        QVERIFY(!password->isVisible());
        // The checked property is set first, then toggled is invoked by hand. A Qt Quick Controls
        // button emits toggled only on user interaction, not on a property change, and the form
        // reacts to that signal.
        ItemFind::byName(view, "invitar")->setProperty("checked", false);
        QMetaObject::invokeMethod(ItemFind::byName(view, "invitar"), "toggled");
        QTRY_VERIFY(password->isVisible());
        // Two entries, one for each role in the list passed in.
        QCOMPARE(ItemFind::byName(view, "rol")->property("count").toInt(), 2);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void settingsEntriesFollowTheRole() {
        ViewTest vt;
        QQuickItem *view = vt.loadView("ajustes/AjustesScreenView", {}, QSize(1280, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QVERIFY(ItemFind::byName(view, "usuarios")->isVisible());
        // The role changes after loading: the entry must hide on the live view, with no reload.
        as("docente");
        QTRY_VERIFY(!ItemFind::byName(view, "usuarios")->isVisible());
        QVERIFY(ItemFind::byName(view, "version")->property("text").toString().startsWith("v"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void sheetsLoadWithTheirForms() {
        // Both forms live on the stack and must outlast the views, which reach them only through
        // the "form" property.
        AjustesPerfilForm perfil(&AuthService::instance(), "300");
        AjustesPasswordForm password(&AuthService::instance());
        ViewTest vt;
        QQuickItem *perfilView =
            vt.loadView("ajustes/AjustesPerfilSheetView", {{"form", QVariant::fromValue<QObject *>(&perfil)}},
                        QSize(640, 600));
        QVERIFY(perfilView);
        QVERIFY(!ItemFind::byName(perfilView, "passwordActual")->isVisible());
        // The current-password field stays hidden until the email is changed.
        perfil.setEmail("otra@velmora.co");
        QTRY_VERIFY(ItemFind::byName(perfilView, "passwordActual")->isVisible());

        QQuickItem *passwordView =
            vt.loadView("ajustes/AjustesPasswordSheetView",
                        {{"form", QVariant::fromValue<QObject *>(&password)}}, QSize(640, 600));
        QVERIFY(passwordView);
        // Eleven lower-case letters must rate as "Aceptable" in the strength label.
        password.setNueva("abcdefghijk");
        QTRY_COMPARE(ItemFind::byName(passwordView, "strengthLabel")->property("text").toString(),
                     QString("Aceptable"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestAdminViews)
#include "tst_admin_views.moc"
