// The portal's profile editor and account section offscreen, wide and narrow, both modes, with no QML
// warning: the editor's sections and its save bar following the edits (a chip, a phone field that
// refuses letters), the account rows, and the three dialogs of the account section.

#include "app_window.h"
#include "item_find.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"
#include "test_data.h"
#include "view_test.h"

#include "screens/portal/portal_eliminar_form.h"
#include "screens/portal/portal_mas_screen.h"
#include "screens/portal/portal_password_form.h"
#include "screens/portal/portal_perfil_screen.h"
#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "theme/app_theme.h"

#include <QQuickItem>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Upper bound for waits on the fake backend. It is twice QTRY's default of five seconds, because
// the shell's first load and the delayed answers can take a while.
constexpr int kWaitMs = 10000;

// On a miss, the failure message names the missing text and lists every shown text joined by bars,
// so it reveals what the view did contain.
void expectTexts(QQuickItem *view, const QStringList &shown) {
    const QStringList texts = ItemFind::shownTexts(view);
    for (const QString &text : shown)
        QVERIFY2(texts.contains(text), qPrintable(text + u" not in "_s + texts.join(u'|')));
}

} // namespace

// The private signIn signs in with the full-profile fixture, compacted by simplified(). m_fake and
// the sign-in helpers come from PortalViewSession.
class TestPortalCuentaViews : public QObject, PortalViewSession {
    Q_OBJECT

    bool signIn() { return signInPortalView(TestData::bytes("portal/perfil_completo.json").simplified()); }

private slots:
    // Stores are reset once for the whole case, while init and cleanup start and stop the portal
    // view around each test.
    void initTestCase() { TestStores::reset(); }
    void init() { startPortalView(); }
    void cleanup() { stopPortalView(); }

    // Four rows: dark and light, each at 1280 and 600 wide. A row is named wide only when it is
    // more than 900 wide.
    void editorAndAccountInEveryLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {true, false})
            for (const QSize size : {QSize(1280, 800), QSize(600, 800)})
                QTest::newRow(QByteArray(dark ? "dark " : "light ") +
                              (size.width() > 900 ? "wide" : "narrow"))
                    << size << dark;
    }
    void editorAndAccountInEveryLayout() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        // Switches the theme at once, so the view loaded next uses the row's mode.
        AppTheme::instance().showModeNow(dark);
        QVERIFY(signIn());
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PortalShellView"_s, {}, size);
        auto *shell = view->property("shell").value<PortalShell *>();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->loading(), kWaitMs);
        // Slot 3 is the profile section. The shell's perfil() must be the same screen that the
        // section's item shows.
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot3"_s));
        QCOMPARE(shell->seccion(), 3);
        QQuickItem *perfil = ItemFind::byName(view, u"perfil"_s);
        auto *screen = perfil->property("screen").value<PortalPerfilScreen *>();
        QVERIFY(screen);
        QCOMPARE(shell->perfil(), screen);
        expectTexts(perfil, {"MI PERFIL",
                             "LAURA GÓMEZ RESTREPO",
                             "ESTUDIANTE",
                             "MODELO",
                             "Pasarela Sábados 9-12",
                             "laura@velmora.co",
                             "TU USUARIO",
                             "DATOS PERSONALES",
                             "5 marzo 2001",
                             "MEDIDAS",
                             "1.74",
                             "CARACTERÍSTICAS",
                             "Aceitunada",
                             "DISPONIBILIDAD",
                             "SALUD",
                             "penicilina",
                             "REDES",
                             "Se guardan como enlace directo a tu perfil.",
                             "CONTACTO DE EMERGENCIA",
                             "Tu correo y tu grupo los gestiona el equipo Velmora."});
        QQuickItem *barra = ItemFind::byName(perfil, u"barraGuardar"_s);
        // With no edits, the save bar is disabled and fully transparent.
        QVERIFY(!barra->isEnabled());
        QCOMPARE(barra->opacity(), 0.0);

        // A chip shows the bar; a second tap hides it again.
        ItemFind::click(vt.window(), ItemFind::byName(perfil, u"idioma_Alemán"_s));
        // The click sets dirty at once, but the bar fades in, so its opacity is polled.
        QVERIFY(screen->dirty());
        QTRY_COMPARE(barra->opacity(), 1.0);
        expectTexts(perfil, {"Descartar", "Guardar cambios"});
        // While saving, the button keeps a label beside its spinner; a refused save keeps the edit.
        m_fake->onNext("perfil", FakeResponse::json(R"({"ok":false,"error":"Sin cambios"})").delay(500));
        QQuickItem *guardar = ItemFind::byName(perfil, u"guardar"_s);
        ItemFind::click(vt.window(), guardar);
        QTRY_VERIFY(screen->saving());
        expectTexts(guardar->property("contentItem").value<QQuickItem *>(), {"Guardando…"});
        QTRY_VERIFY_WITH_TIMEOUT(!screen->saving(), kWaitMs);
        // After the refusal the edit is still pending. Tapping the same chip again undoes it, and
        // the bar fades out.
        QVERIFY(screen->dirty());
        ItemFind::click(vt.window(), ItemFind::byName(perfil, u"idioma_Alemán"_s));
        QVERIFY(!screen->dirty());
        QTRY_COMPARE(barra->opacity(), 0.0);

        // Letters never reach a phone field.
        QQuickItem *telefono = ItemFind::byName(perfil, u"input_telefono"_s);
        telefono->forceActiveFocus();
        // End puts the cursor after the fixture's number. Of 'a', 'b' and '7' only the digit is
        // accepted, so the number gains a trailing 7.
        QTest::keyClick(vt.window(), Qt::Key_End);
        for (const char c : QByteArray("ab7"))
            QTest::keyClick(vt.window(), c);
        QCOMPARE(screen->valores().value("telefono").toString(), u"+57 300 111 22337"_s);

        // Another section keeps the edit without a question; back in the profile it is still there.
        ScriptedUi ui;
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot4"_s));
        QCOMPARE(shell->seccion(), 4);
        // No request was recorded, so leaving a profile with edits asks no question.
        QVERIFY(ui.requests.isEmpty());
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot3"_s));
        QCOMPARE(shell->seccion(), 3);
        QVERIFY(screen->dirty());
        QCOMPARE(screen->valores().value("telefono").toString(), u"+57 300 111 22337"_s);
        // Drops the edit before the account section is checked.
        screen->descartar();
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot4"_s));
        QCOMPARE(shell->seccion(), 4);
        QQuickItem *mas = ItemFind::byName(view, u"mas"_s);
        expectTexts(mas, {"PREFERENCIAS", "Tema", "Claro", "Oscuro", "CUENTA", "Cambiar contraseña",
                          "Actualiza tu clave de acceso", "Ayuda y contacto",
                          "Escríbenos si algo no funciona", "Eliminar mi cuenta", "Quita tu acceso al portal",
                          "SESIÓN", "Cerrar sesión", "VELMORA", "Agencia & Academia · Medellín"});
        // Only checks that the version text starts with 'v', not which version it shows.
        QVERIFY(ItemFind::byName(mas, u"version"_s)->property("text").toString().startsWith(u'v'));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // In the window, the deletion dialog cannot be dismissed while its request is on the way: Escape
    // and a press outside leave it open. Answered, a press outside closes it again.
    void aDeletionOnItsWayCannotBeDismissed() {
        QVERIFY(signIn());
        // The full app window is opened, so Escape and the outside press go through its real layer
        // stack.
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        // Counts the window's layers; the open sheet makes it one.
        const auto capas = [window] { return window->property("layers").toList().size(); };
        PortalEliminarForm form(&PortalAuthService::instance(), {});
        const auto cerrada = std::make_shared<bool>(false);
        // The continuation runs when the sheet returns its result, marking it closed.
        QCoro::connect(Ui::instance().sheet(View::PortalEliminarSheet,
                                            {{u"form"_s, QVariant::fromValue<QObject *>(&form)}}),
                       this, [cerrada](const QVariant &) { *cerrada = true; });
        QTRY_COMPARE(capas(), 1);
        // Near the window's top-left corner, outside the sheet.
        const QPoint fuera(4, 4);

        // The 1500 ms delay keeps the request pending while Escape and the outside press are sent.
        m_fake->onNext(
            "eliminar_cuenta",
            FakeResponse::json(R"({"ok":false,"error":"La contraseña no es correcta"})").delay(1500));
        form.setPassword(u"otra"_s);
        form.eliminar();
        QVERIFY(form.deleting());
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::mouseClick(window, Qt::LeftButton, {}, fuera);
        // By the answer any close would have happened.
        QTRY_VERIFY_WITH_TIMEOUT(!form.deleting(), kWaitMs);
        QCOMPARE(form.error(), u"La contraseña no es correcta"_s);
        QCOMPARE(capas(), 1);
        QVERIFY(!*cerrada);

        // Once answered, the same outside press closes the sheet: its result arrives and no layers
        // remain.
        QTest::mouseClick(window, Qt::LeftButton, {}, fuera);
        QTRY_VERIFY(*cerrada);
        QCOMPARE(capas(), 0);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void theDialogsLoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void theDialogsLoad() {
        QFETCH(bool, dark);
        AppTheme::instance().showModeNow(dark);
        // The forms outlive the views that show them.
        PortalPasswordForm password(&PortalAuthService::instance());
        PortalEliminarForm eliminar(&PortalAuthService::instance(), {});
        PortalMasScreen mas(&PortalAuthService::instance());
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PortalPasswordSheetView"_s,
                                       {{u"form"_s, QVariant::fromValue<QObject *>(&password)}}, {600, 800});
        QVERIFY(view);
        expectTexts(view, {"Cambiar contraseña", "Contraseña actual", "Nueva contraseña (mín. 8)",
                           "Repite la nueva contraseña", "Guardar", "Cancelar"});
        // A three-letter new password fails validation on save and shows the length error both as
        // a message and as the field's hint.
        password.setNueva(u"abc"_s);
        password.guardar();
        expectTexts(view, {"La nueva contraseña debe tener al menos 8 caracteres", "Mínimo 8 caracteres"});

        view = vt.loadView(u"portal/PortalEliminarSheetView"_s,
                           {{u"form"_s, QVariant::fromValue<QObject *>(&eliminar)}}, {600, 800});
        QVERIFY(view);
        expectTexts(view, {"Confirma con tu contraseña", "Contraseña actual", "Eliminar cuenta", "Cancelar"});

        view = vt.loadView(u"portal/PortalAyudaSheetView"_s,
                           {{u"mas"_s, QVariant::fromValue<QObject *>(&mas)}}, {600, 800});
        QVERIFY(view);
        // The email and website texts come from AppConfig, so the expectations follow the
        // configuration.
        expectTexts(view, {"Ayuda y contacto",
                           "Si algo no funciona o tus datos no coinciden, escríbenos y lo resolvemos.",
                           AppConfig::instance().contactEmail(), "Correo de la academia",
                           AppConfig::instance().website(), "Sitio web", "¿Olvidaste tu contraseña?",
                           "Ciérrala sesión y toca \"¿Olvidaste tu contraseña?\" en el inicio"});
        // The grab handle sits in the middle of the sheet, not of its title.
        QQuickItem *asa = ItemFind::byName(view, u"sheetHandle"_s);
        QVERIFY(asa);
        // Compares the scene x of the handle's centre with that of the sheet's centre.
        QTRY_COMPARE(asa->mapToScene(QPointF(asa->width() / 2, 0)).x(),
                     view->mapToScene(QPointF(view->width() / 2, 0)).x());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestPortalCuentaViews)
#include "tst_portal_cuenta_views.moc"
