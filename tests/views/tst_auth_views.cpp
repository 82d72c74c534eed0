// The sign-in and recovery views: they load in every layout and mode without a QML warning, show
// what their width and audience ask for, and their fields behave (Enter signs in, the code field
// refuses letters).

#include "fake_agency.h"
#include "item_find.h"
#include "keyboard.h"
#include "view_test.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/recuperar_password_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "theme/app_theme.h"

#include <QQuickItem>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Finds a descendant by objectName; returns null if there is none.
QQuickItem *field(QQuickItem *view, const char *name) {
    return view->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// Types into a field once it holds the keyboard focus.
bool type(QQuickWindow *window, QQuickItem *into, const QString &text) {
    into->forceActiveFocus();
    // Returns false if focus never arrives within qWaitFor's default timeout.
    if (!QTest::qWaitFor([into] { return into->hasActiveFocus(); }))
        return false;
    Keyboard::clickKeys(window, text);
    return true;
}

// The sign-in form fades and slides in: until its entrance has run, the card is transparent and
// nothing of it counts as shown.
bool entranceDone(QQuickItem *loginView) {
    return QTest::qWaitFor([loginView] {
        // Both the card and the panel values must have reached 1.0.
        return loginView->property("cardIn").toReal() == 1.0 &&
               loginView->property("panelIn").toReal() == 1.0;
    });
}

} // namespace

class TestAuthViews : public QObject {
    Q_OBJECT

private slots:
    // Set once for the whole run; tests that point it at a fake server put this value back at
    // their end.
    void initTestCase() { AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s); }

    void loginLoadsInEveryLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Every one of the first four rows checks these; the two edge rows check a single text
        // each.
        const QStringList always{"EQUIPO",
                                 "MODELOS & ESTUDIANTES",
                                 "Iniciar sesión",
                                 "Correo electrónico",
                                 "Contraseña",
                                 "Entrar",
                                 "¿Olvidaste tu contraseña?",
                                 "Tu sesión queda guardada en este equipo",
                                 "AGENCIA & ACADEMIA DE MODELOS",
                                 "EL PRIMER PASO",
                                 "HACIA LA ",
                                 "PASARELA.",
                                 "VM"};
        QTest::newRow("wide staff") << QSize(1280, 800) << false
                                    << always + QStringList{"PANEL DE CONTROL",
                                                            "Tengo un código de invitación",
                                                            "Medellín · Colombia",
                                                            "El primer paso hacia la pasarela."}
                                    << QStringList{"MI VELMORA", "¿PRIMERA VEZ AQUÍ?", "app.velmora.co"};
        QTest::newRow("wide portal") << QSize(1280, 800) << true
                                     << always + QStringList{"MI VELMORA", "¿PRIMERA VEZ AQUÍ?",
                                                             "Activa tu cuenta con tu documento"}
                                     << QStringList{"Tengo un código de invitación", "PANEL DE CONTROL"};
        QTest::newRow("narrow staff")
            << QSize(600, 900) << false << always + QStringList{"PANEL DE CONTROL", "app.velmora.co"}
            << QStringList{"Medellín · Colombia", "El primer paso hacia la pasarela."};
        QTest::newRow("narrow portal")
            << QSize(600, 900) << true
            << always + QStringList{"MI VELMORA", "Activa tu cuenta con tu documento", "app.velmora.co"}
            << QStringList{"Tengo un código de invitación"};
        // 900 and 899 wide bracket the switch: at 900 the location text shows and the host text
        // doesn't; at 899 it is the reverse.
        QTest::newRow("just wide") << QSize(900, 700) << false << QStringList{"Medellín · Colombia"}
                                   << QStringList{"app.velmora.co"};
        QTest::newRow("just narrow") << QSize(899, 700) << false << QStringList{"app.velmora.co"}
                                     << QStringList{"Medellín · Colombia"};
    }
    void loginLoadsInEveryLayout() {
        QFETCH(QSize, size);
        QFETCH(bool, portal);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"auth/LoginScreenView"_s, {}, size);
        QVERIFY(view);
        auto *screen = view->findChild<LoginScreen *>();
        QVERIFY(screen);
        // Portal mode is set on the screen object after loading, and the layout must follow it.
        screen->setPortal(portal);
        QTRY_COMPARE(view->property("cardIn").toReal(), 1.0); // the entrance has run
        // Collected once; each expected text is then looked up, with the text itself as the
        // failure message.
        const QStringList texts = ItemFind::shownTexts(view);
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text));
        for (const QString &text : absent)
            QVERIFY2(!texts.contains(text), qPrintable(text));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void activationViewLoads() {
        ViewTest vt;
        QVERIFY(vt.loadView(u"portal/PrimerIngresoScreenView"_s));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void enterInThePasswordFieldSignsIn() {
        FakeAgency agency;
        // Points the app at the fake agency, whose address and credentials drive the sign-in
        // below.
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"auth/LoginScreenView"_s);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<LoginScreen *>();
        QVERIFY(entranceDone(view));
        QVERIFY(type(vt.window(), field(view, "emailField"), agency.email));
        QVERIFY(type(vt.window(), field(view, "passwordField"), agency.password));
        QTRY_COMPARE(screen->email(), agency.email);
        QTRY_COMPARE(screen->password(), agency.password);
        QList<bool> busy; // every change of the indicator, in order
        connect(screen, &LoginScreen::busyChanged, this, [&busy, screen] { busy << screen->busy(); });
        // Enter in the password field submits the form.
        QTest::keyClick(vt.window(), Qt::Key_Return);
        QTRY_VERIFY(AuthService::instance().isAuthenticated());
        // Exactly one busy cycle: on, then off.
        QTRY_COMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(agency.server.count("POST", "/login.php"), 1);
        // Signs out and waits, so the shared AuthService is not left signed in for later tests.
        QCoro::waitFor(AuthService::instance().logout());
        VIEW_VERIFY_NO_WARNINGS(vt);
        AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s);
    }

    void errorsAreShown() {
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"auth/LoginScreenView"_s, {}, {600, 900});
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QVERIFY(entranceDone(view));
        // Typing nothing just moves focus to the password field, so the Return below goes to the
        // form.
        QVERIFY(type(vt.window(), field(view, "passwordField"), QString()));
        QTest::keyClick(vt.window(), Qt::Key_Return); // both fields empty: their messages
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Ingresa tu correo"_s));
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Ingresa tu contraseña"_s));

        auto *screen = view->findChild<LoginScreen *>();
        // An address the request cannot reach, as the error expected below shows.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s);
        screen->setEmail(u"ana@velmora.co"_s);
        screen->setPassword(u"x"_s);
        screen->login();
        QTRY_VERIFY(screen->error().startsWith(u"Error de conexión"_s));
        // The error must be on screen word for word.
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(screen->error()));
        AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void recoveryLoadsInEveryModeAndStep_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<bool>("invitacion");
        // Three modes at each width, with the width in the row name.
        for (const QSize size : {QSize(1280, 800), QSize(600, 900)}) {
            const QByteArray w = QByteArray::number(size.width());
            QTest::newRow("staff recovery " + w) << size << false << false;
            QTest::newRow("staff invitation " + w) << size << false << true;
            QTest::newRow("portal recovery " + w) << size << true << false;
        }
    }
    void recoveryLoadsInEveryModeAndStep() {
        QFETCH(QSize, size);
        QFETCH(bool, portal);
        QFETCH(bool, invitacion);
        ViewTest vt;
        QQuickItem *view = vt.loadView(
            u"auth/RecuperarPasswordScreenView"_s,
            {{"portal", portal}, {"invitacion", invitacion}, {"emailInicial", "ana@velmora.co"}}, size);
        QVERIFY(view);
        auto *screen = view->findChild<RecuperarPasswordScreen *>();
        QVERIFY(screen);
        // The initial email passed as a property reaches the screen.
        QCOMPARE(screen->email(), u"ana@velmora.co"_s);
        QStringList texts = ItemFind::shownTexts(view);
        QVERIFY(texts.contains(invitacion ? u"Activa tu acceso"_s : u"Recuperar contraseña"_s));
        // All three step labels show in every mode.
        for (const char *label : {"CORREO", "CÓDIGO", "CONTRASEÑA"})
            QVERIFY(texts.contains(QString::fromUtf8(label)));
        // An invitation starts at step 1, with its own email field and a new-code option but no
        // change-email one.
        if (invitacion) {
            QCOMPARE(screen->paso(), 1);
            QVERIFY(texts.contains(u"Escribe tu código de invitación"_s));
            QVERIFY(field(view, "correoPaso1")->isVisible());
            QVERIFY(!texts.contains(u"Cambiar correo"_s));
            QVERIFY(texts.contains(u"Pedir código nuevo"_s));
        } else {
            QCOMPARE(screen->paso(), 0);
            QVERIFY(texts.contains(u"¿Cuál es tu correo?"_s));
            QVERIFY(texts.contains(u"Enviarme el código"_s));
            QVERIFY(field(view, "correoPaso0")->isVisible());
        }
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void codeFieldRefusesLettersAndTakesFocus() {
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"auth/RecuperarPasswordScreenView"_s,
                                       {{"portal", false}, {"invitacion", true}, {"emailInicial", ""}});
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QQuickItem *code = field(view, "codigo");
        // In invitation mode the code field takes focus on its own when the view opens.
        QTRY_VERIFY(code->hasActiveFocus());
        Keyboard::clickKeys(vt.window(), u"12ab3"_s);
        auto *screen = view->findChild<RecuperarPasswordScreen *>();
        // Letters are dropped and digits kept in order: "12ab3" gives "123".
        QTRY_COMPARE(screen->codigo(), u"123"_s);
        QCOMPARE(code->property("text").toString(), u"123"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void eachStepFocusesItsFieldAndTheLastShowsStrengthAndMismatch() {
        FakeServer server;
        QVERIFY(server.listen());
        // Every POST to this path gets ok true, so both the code request and the code check pass.
        server.on("POST", "/desktop/api/recuperar_password.php", FakeResponse::json(R"({"ok":true})"));
        AppConfig::instance().setBaseAddress(server.baseAddress());
        ViewTest vt;
        QQuickItem *view =
            vt.loadView(u"auth/RecuperarPasswordScreenView"_s,
                        {{"portal", false}, {"invitacion", false}, {"emailInicial", ""}}, {600, 900});
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<RecuperarPasswordScreen *>();
        QTRY_VERIFY(field(view, "correoPaso0")->hasActiveFocus());
        Keyboard::clickKeys(vt.window(), u"ana@velmora.co"_s);
        QTest::keyClick(vt.window(), Qt::Key_Return); // Enter asks for the code
        QTRY_COMPARE(screen->paso(), 1);
        QTRY_VERIFY(field(view, "codigo")->hasActiveFocus());
        // After the code is sent, the resend option shows a countdown.
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Reenviar en 60s"_s));
        Keyboard::clickKeys(vt.window(), u"123456"_s); // the sixth digit checks it
        QTRY_COMPARE(screen->paso(), 2);
        QTRY_VERIFY(field(view, "nueva")->hasActiveFocus());
        // Focus reached "nueva" on its own, so keys go there; "repetida" needs type() to move
        // focus first.
        Keyboard::clickKeys(vt.window(), u"Abcdefg1"_s);
        QVERIFY(type(vt.window(), field(view, "repetida"), u"Abc"_s));
        // "Abcdefg1" must rate "Buena", and "Abc" in the second field must show the mismatch.
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Buena"_s));
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"No coincide"_s));
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Crea tu nueva contraseña"_s));
        // Two posts: the code request at step 0 and the code check at step 1.
        QCOMPARE(server.count("POST", "/desktop/api/recuperar_password.php"), 2);
        AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Whatever mode the user chose, both screens are drawn dark.
    void staysDarkInLightMode_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QVariantMap>("properties");
        QTest::newRow("sign-in") << "auth/LoginScreenView" << QVariantMap();
        QTest::newRow("recovery") << "auth/RecuperarPasswordScreenView"
                                  << QVariantMap{
                                         {"portal", false}, {"invitacion", false}, {"emailInicial", ""}};
    }
    void staysDarkInLightMode() {
        QFETCH(QString, view);
        QFETCH(QVariantMap, properties);
        AppTheme::instance().setDarkMode(false);
        QTRY_COMPARE(AppTheme::instance().background(), QColor(0xF5, 0xF0, 0xEA)); // the fade has ended
        ViewTest vt;
        QQuickItem *root = vt.loadView(view, properties, {1280, 800});
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        if (view.startsWith("auth/Login"_L1))
            QVERIFY(entranceDone(root));
        // Grabbed while light mode is on, so the colours read below reflect it.
        const QImage image = vt.window()->grabWindow();
        // Dark mode is restored before any check, since a failed check returns from the test at
        // once and would leave light mode on for the tests that follow.
        AppTheme::instance().setDarkMode(true);
        QVERIFY(!image.isNull());
        // The bottom left corner (screen background) and a field's fill.
        const QColor corner = image.pixelColor(4, image.height() - 4);
        QCOMPARE(corner.name(), u"#080808"_s);
        QQuickItem *input = field(root, view.startsWith("auth/Login"_L1) ? "emailField" : "correoPaso0");
        // Samples a point 30 units in from the field's right edge and 6 down, inside its fill.
        const QPointF inside = input->mapToScene(QPointF(input->width() - 30, 6));
        const QColor fill = image.pixelColor(inside.toPoint());
        // A grey level under 40 of 255 counts as dark; the colour name is printed on failure.
        QVERIFY2(qGray(fill.rgb()) < 40, qPrintable(fill.name()));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestAuthViews)
#include "tst_auth_views.moc"
