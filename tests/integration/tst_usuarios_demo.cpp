// Staff accounts and the settings in the whole window against the demo server: an administrator
// invites a teacher, the teacher sets a first password with the e-mailed code, signs in and finds the
// users section locked without the staff list ever being asked for; an administrator changes the
// profile picture and the side panel shows the new one.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"

#include "screens/ajustes/ajustes_screen.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/recuperar_password_screen.h"
#include "screens/main_screen.h"
#include "screens/usuarios/usuario_form_screen.h"
#include "screens/usuarios/usuarios_screen.h"
#include "services/auth_service.h"
#include "services/nav_bus.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;

// A screen object declared inside a view anywhere in the window's item tree (section views are
// loaded by Loaders, whose items are not QObject children of the window).
bool listed(const UsuariosScreen &screen, const QString &email) {
    for (const QVariant &u : screen.usuarios())
        if (record::texto(u.toMap(), u"email"_s) == email)
            return true;
    return false;
}

} // namespace

class TestUsuariosDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }
    void cleanup() {
        if (AuthService::instance().isAuthenticated())
            QCoro::waitFor(AuthService::instance().logout());
    }

    void invitedTeacherFindsTheUsersSectionLocked() {
        const QString address = u"invitada.docente@velmora.co"_s;
        const QString password = u"Pasarela#2027"_s;
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));

        // The administrator invites a teacher from the users section.
        UsuariosScreen *usuarios = nullptr;
        QTRY_VERIFY((usuarios = app.screen<UsuariosScreen>()) != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!usuarios->loading() && !usuarios->usuarios().isEmpty(), kWaitMs);
        QVERIFY(!listed(*usuarios, address));
        usuarios->nuevo();
        QTRY_COMPARE(app.currentView(), u"UsuarioFormScreenView"_s);
        UsuarioFormScreen *form = app.find<UsuarioFormScreen>();
        QVERIFY(form);
        QVERIFY(form->invitar());
        form->setNombre(u"Docente Invitada"_s);
        form->setEmail(address);
        form->setRol(u"docente"_s);
        form->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"MainScreenView"_s, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(listed(*usuarios, address), kWaitMs);
        const QString code = m_server.lastCode(address);
        QVERIFY2(code.size() == 6, qPrintable(code));

        // The teacher sets a first password with the code of the invitation.
        QCoro::waitFor(AuthService::instance().logout());
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
        LoginScreen *login = app.find<LoginScreen>();
        QVERIFY(login);
        login->abrirRecuperar(true);
        QTRY_COMPARE(app.currentView(), u"RecuperarPasswordScreenView"_s);
        RecuperarPasswordScreen *recuperar = app.find<RecuperarPasswordScreen>();
        QVERIFY(recuperar);
        recuperar->setEmail(address);
        recuperar->setCodigo(code);
        QTRY_COMPARE_WITH_TIMEOUT(recuperar->paso(), 2, kWaitMs);
        recuperar->setNueva(password);
        recuperar->setRepetida(password);
        recuperar->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);

        // Signed in as the teacher: no users section, and the section itself shows only the notice.
        m_server.clearLog();
        QVERIFY(app.signIn(address, password, kWaitMs));
        QCOMPARE(AuthService::instance().rol(), u"docente"_s);
        MainScreen *frame = app.find<MainScreen>();
        QVERIFY(frame);
        QVERIFY(!frame->visibleIndices().contains(indexOf(Section::Usuarios)));
        const int shown = frame->currentIndex();
        NavBus::goTo(Section::Usuarios);
        QCOMPARE(frame->currentIndex(), shown);

        QQuickItem *section = app.viewTest().loadView(u"usuarios/UsuariosScreenView"_s);
        QVERIFY(section);
        QVERIFY(ItemFind::byName(section, u"lockedNotice"_s)->isVisible());
        QVERIFY(!ItemFind::byName(section, u"content"_s)->isVisible());
        QTest::qWait(500);
        for (const QString &line : m_server.requestLog())
            QVERIFY2(!line.contains("listar_usuarios"_L1), qPrintable(line));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void newPictureShowsInTheSidePanel() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"retrato.jpg"_s);
        QImage picture(1200, 900, QImage::Format_RGB32);
        picture.fill(QColor(0xC9, 0xA0, 0x6E));
        QPainter(&picture).fillRect(300, 150, 600, 600, Qt::darkBlue);
        QVERIFY(picture.save(path, "JPEG", 90));

        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));
        MainScreen *frame = app.find<MainScreen>();
        AjustesScreen *ajustes = nullptr;
        QTRY_VERIFY((ajustes = app.screen<AjustesScreen>()) != nullptr);
        QVERIFY(frame);
        const QString before = frame->avatarUrl();

        // The picker request is answered with the file; the window's own file dialog is left out, so
        // the window stops listening to the Ui service from the moment the picture sheet has closed
        // until the upload runs.
        QObject *windowUi = app.uiListener();
        QVERIFY(windowUi);
        QMetaObject::Connection picking = connect(&Ui::instance(), &Ui::pickImageRequested, this,
                                                  [&](int id) { Ui::instance().finish(id, path); });
        ajustes->abrirFoto();
        QQuickItem *cambiar = nullptr;
        QTRY_VERIFY((cambiar = ItemFind::inWindow(app.window(), u"cambiarFoto"_s)) != nullptr);
        QMetaObject::invokeMethod(cambiar, "clicked");
        windowUi->setProperty("enabled", false);
        QTRY_VERIFY(ajustes->uploading());
        windowUi->setProperty("enabled", true);
        QTRY_VERIFY_WITH_TIMEOUT(!ajustes->uploading(), kWaitMs);
        disconnect(picking);

        const QString after = frame->avatarUrl();
        QVERIFY(!after.isEmpty());
        QVERIFY(after != before);
        QCOMPARE(ajustes->avatarUrl(), after);
        // Open the side panel, as the menu button does.
        QQuickItem *menu = ItemFind::inWindow(app.window(), u"menuButton"_s);
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "clicked");
        QQuickItem *avatar = nullptr;
        QTRY_VERIFY((avatar = ItemFind::inWindow(app.window(), u"avatar"_s)) != nullptr);
        QCOMPARE(avatar->property("source").toUrl().toString(), after);
        QTRY_VERIFY_WITH_TIMEOUT(avatar->property("loaded").toBool(), kWaitMs);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestUsuariosDemo)
#include "tst_usuarios_demo.moc"
