// The portal's views offscreen: first activation page by page, the portal with each home (student,
// model, welcome), the galleries and the photo viewer, in the wide and narrow layouts and both
// modes, without a QML warning; the bottom bar and the profile card move between sections.
// Reaches only a scripted portal; the portal session of the program is signed in there.

#include "item_find.h"
#include "keyboard.h"
#include "portal_fixtures.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"
#include "view_test.h"

#include "screens/portal/inicio_estudiante.h"
#include "screens/portal/portal_shell.h"
#include "screens/portal/primer_ingreso_screen.h"
#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "theme/app_theme.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Upper bound for waits that depend on the scripted server answering or on photos loading, in
// milliseconds; it is longer than the default timeout of the plain QTRY macros.
constexpr int kWaitMs = 10000;

// Builds the JSON of a signed-in person, with roles spliced in as a raw JSON array. extra is
// appended straight after the array with no separator, so it must begin with its own comma. For
// example, persona("[\"modelo\"]") ends in "roles":["modelo"]}.
QByteArray persona(const QByteArray &roles, const QByteArray &extra = {}) {
    return R"({"id":12,"nombres":"Ana María","apellidos":"Ríos","correo":"ana@velmora.co","roles":)" + roles +
           extra + "}";
}

} // namespace

// Each test gets a fresh portal view session from init and stops it in cleanup. m_fake, the
// scripted server that the tests queue answers on, comes from PortalViewSession.
class TestPortalViews : public QObject, PortalViewSession {
    Q_OBJECT

    // A photo answer whose addresses point at the scripted server, which serves each as a picture.
    void scriptFotos(const QByteArray &accion, const QString &fixture) {
        // The fixture's addresses use a fixed host; rewriting it to the scripted server's address
        // makes the photo requests land on routes registered below.
        QByteArray body = PortalFixtures::bytes(fixture);
        body.replace("http://127.0.0.1:9", m_fake->baseAddress().toUtf8());
        QFile logo(QStringLiteral(VELMORA_SOURCE_DIR "/assets/images/velmora_logo.png"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        FakeResponse picture;
        picture.header("Content-Type", "image/png");
        picture.body = logo.readAll();
        // Compiled once and reused. Every upload path found in the answer gets its own GET route
        // that returns the same PNG, so a fixture with no photos adds no routes.
        static const QRegularExpression path(u"/uploads/fotos/[a-z0-9]+\\.jpg"_s);
        for (const auto &m : path.globalMatch(QString::fromUtf8(body)))
            m_fake->server.on("GET", m.captured().toUtf8(), picture);
        // Queued only after the picture routes exist, so a view that loads photos as soon as the
        // answer arrives finds them served.
        m_fake->onNext(accion, FakeResponse::json(body));
    }

    // The pager has slid to the page.
    static void waitPage(QQuickItem *view, int paso) {
        // The pager moves its row of pages left by one view width per step. Step 1 in the 600-wide
        // layout means x = -600.
        QQuickItem *pages = ItemFind::byName(view, u"paginas"_s);
        QVERIFY(pages);
        QTRY_COMPARE(pages->x(), -paso * view->width());
    }

    // Compares whole texts, not substrings. A missing text fails with every shown text joined by
    // '|' so the mismatch can be read off the log.
    void expectTexts(QQuickItem *view, const QStringList &shown, const QStringList &absent = {}) {
        const QStringList texts = ItemFind::shownTexts(view);
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text + u" not in "_s + texts.join(u'|')));
        for (const QString &text : absent)
            QVERIFY2(!texts.contains(text), qPrintable(text));
    }

private slots:
    void initTestCase() { TestStores::reset(); }
    void init() { startPortalView(); }
    // eachHomeInEveryLayout switches the theme per row. Putting it back to one mode here keeps the
    // next test from starting in light mode.
    void cleanup() {
        stopPortalView();
        AppTheme::instance().showModeNow(true);
    }

    void activationPageByPage_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(600, 800);
    }
    // Drives the activation through the keyboard and clicks. paso is zero-based, so page n on
    // screen is paso n-1.
    void activationPageByPage() {
        QFETCH(QSize, size);
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PrimerIngresoScreenView"_s, {}, size);
        QVERIFY2(view, qPrintable(vt.warnings().join(u'\n')));
        auto *screen = view->property("screen").value<PrimerIngresoScreen *>();
        QVERIFY(screen);
        QQuickWindow *window = vt.window();
        // The first page must give the document field the focus by itself, or the typed keys below
        // would go nowhere.
        QTRY_VERIFY(ItemFind::byName(view, u"documento"_s)->hasActiveFocus());
        expectTexts(view,
                    {"Primer ingreso", "PASO 1 DE 4", "¿Quién eres?", "Número de documento", "Buscarme"});

        // Enter in the document field does what the button does.
        Keyboard::clickKeys(window, u"1234"_s);
        // Four digits are rejected locally. error() is set at once, while the on-screen message
        // may take a frame to appear, hence the retrying check.
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(screen->error(), u"Escribe tu número de documento completo"_s);
        QTRY_VERIFY(ItemFind::shownTexts(view).contains(u"Escribe tu número de documento completo"_s));

        // Queued before the button is clicked, so the lookup request finds its answer waiting.
        m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s));
        Keyboard::clickKeys(window, u"5"_s);
        // The field kept "1234" through the error, so one more key makes "12345".
        QCOMPARE(screen->documento(), u"12345"_s);
        ItemFind::click(window, ItemFind::byName(view, u"botonPrincipal"_s));
        // The lookup is asynchronous and goes through the scripted server, hence the longer
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
        waitPage(view, 1);
        expectTexts(view, {"PASO 2 DE 4", "¿Eres tú?", "V", "VALENTINA RESTREPO", "ESTUDIANTE", "MODELO",
                           "va********@g****.com", "Sí, soy yo", "No soy yo"});
        // The card shows the address as masked by the server.
        QCOMPARE(ItemFind::byName(view, u"correoTarjeta"_s)->property("text").toString(),
                 u"va********@g****.com"_s);

        // Confirming identity needs no request, so the step changes synchronously.
        ItemFind::click(window, ItemFind::byName(view, u"siSoyYo"_s));
        QCOMPARE(screen->paso(), 2);
        QTRY_VERIFY(ItemFind::byName(view, u"correo"_s)->hasActiveFocus());
        expectTexts(view, {"PASO 3 DE 4", "¿Este es tu correo?", "Correo electrónico", "Confirmar correo"});
        QCOMPARE(ItemFind::byName(view, u"correo"_s)->property("text").toString(),
                 u"valentina.restrepo@gmail.com"_s);
        // Return in the e-mail field confirms it and advances at once, with no server call.
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(screen->paso(), 3);

        QTRY_VERIFY(ItemFind::byName(view, u"password"_s)->hasActiveFocus());
        // Seven characters are one short of the minimum. Adding "hijkl" below makes twelve, which
        // rates as "Segura".
        Keyboard::clickKeys(window, u"abcdefg"_s);
        QTRY_COMPARE(ItemFind::byName(view, u"strengthLabel"_s)->property("text").toString(),
                     u"Mínimo 8 caracteres"_s);
        Keyboard::clickKeys(window, u"hijkl"_s);
        QCOMPARE(ItemFind::byName(view, u"strengthLabel"_s)->property("text").toString(), u"Segura"_s);
        QCOMPARE(ItemFind::byName(view, u"password"_s)->property("echoMode").toInt(),
                 2); // hidden
        expectTexts(view, {"PASO 4 DE 4", "Crea tu contraseña", "Contraseña", "Confirmar contraseña",
                           "Activar mi cuenta"});
        // Return in the password field only moves the focus; nothing is submitted yet.
        QTest::keyClick(window, Qt::Key_Return); // on to the confirmation
        QVERIFY(ItemFind::byName(view, u"confirmacion"_s)->hasActiveFocus());
        // Eleven characters against a twelve-character password, so the two cannot match.
        Keyboard::clickKeys(window, u"abcdefghijk"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(screen->error(), u"Las contraseñas no coinciden"_s);

        // The app bar's arrow goes one page back on the middle pages.
        ItemFind::click(window, ItemFind::byName(view, u"backButton"_s));
        // Going back from the password page keeps what was typed there.
        QCOMPARE(screen->paso(), 2);
        QCOMPARE(screen->password(), u"abcdefghijkl"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Runs the same flow through the screen's methods instead of the keyboard, to reach the page
    // after the last numbered step.
    void activationSuccessPage() {
        ScriptedUi ui;
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PrimerIngresoScreenView"_s, {}, QSize(600, 800));
        auto *screen = view->property("screen").value<PrimerIngresoScreen *>();
        screen->setEsperaEntradaMs(5000); // stays on the success page long enough for the look
        m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s));
        // The activation answer carries a session cookie and a student person, which the portal
        // then signs in with.
        m_fake->onNext("activar",
                       FakeResponse::json(R"({"ok":true,"persona":)" + persona("[\"estudiante\"]") + "}")
                           .header("Set-Cookie", "APP_SESSID=v1; path=/"));
        screen->setDocumento(u"1035876543"_s);
        screen->continuar();
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
        // The two calls pass the identity page and the e-mail page, neither of which waits on the
        // server.
        screen->continuar();
        screen->continuar();
        screen->setPassword(u"Pasarela 2026"_s);
        screen->setConfirmacion(u"Pasarela 2026"_s);
        screen->continuar();
        // paso 4 is the success page, past the four numbered steps.
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 4, kWaitMs);
        waitPage(view, 4);
        // The check mark grows in; a scale of 1.0 means its animation has finished, so the page is
        // fully shown.
        QTRY_COMPARE(ItemFind::byName(view, u"check"_s)->scale(), 1.0);
        expectTexts(view, {"BIENVENIDO A VELMORA", "VALENTINA RESTREPO",
                           "Tu cuenta quedó lista. Entrando a tu perfil…"});
        // While the success page waits, the screen has not yet asked the Ui for anything.
        QVERIFY(ui.requests.isEmpty());
        // Then the portal replaces everything, and the flow has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!ui.requests.isEmpty(), kWaitMs);
        QCOMPARE(ui.requests.last().kind, u"replace"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Three homes in each of two modes and two sizes make twelve rows, tagged for example "student
    // dark wide".
    void eachHomeInEveryLayout_data() {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("academico");
        QTest::addColumn<QString>("polaroids");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        const QStringList estudiante{"HOLA, ANA",
                                     "Grupo Pasarela Sábados 2-5",
                                     "PRÓXIMA CLASE",
                                     "MIS ASISTENCIAS",
                                     "75%",
                                     "3 de 4 clases",
                                     "Racha de 2 clases seguidas",
                                     "TU PERFIL",
                                     "El primer paso hacia la pasarela.",
                                     "Inicio",
                                     "Polaroids",
                                     "Castings",
                                     "Perfil",
                                     "Más"};
        const QStringList modelo{"ANA MARÍA", "MI BOOK", "07", "Tu portafolio Velmora",
                                 "PRINCIPAL", "01",      "07"};
        const QStringList bienvenida{"BIENVENIDO A", "VELMORA", "Mientras tanto, completa tu perfil",
                                     "MIS POLAROIDS"};
        for (const bool dark : {true, false}) {
            for (const QSize size : {QSize(1280, 800), QSize(600, 800)}) {
                const QByteArray tag =
                    QByteArray(dark ? "dark " : "light ") + (size.width() > 900 ? "wide" : "narrow");
                // This person is both student and model, so the student home also shows the
                // model's "MI BOOK".
                QTest::newRow("student " + tag)
                    << persona("[\"estudiante\",\"modelo\"]") << "academico_estudiante.json"
                    << "fotos_vacio.json"
                    << "fotos_book.json"
                    << "inicioEstudiante" << estudiante + QStringList{"MI BOOK"} << size << dark;
                QTest::newRow("model " + tag) << persona("[\"modelo\"]") << "academico_vacio.json"
                                              << "fotos_polaroid.json"
                                              << "fotos_book.json"
                                              << "inicioModelo" << modelo << size << dark;
                QTest::newRow("welcome " + tag) << persona("[]") << "academico_vacio.json"
                                                << "fotos_polaroid.json"
                                                << "fotos_vacio.json"
                                                << "inicioBienvenida" << bienvenida << size << dark;
            }
        }
    }
    void eachHomeInEveryLayout() {
        QFETCH(QByteArray, person);
        QFETCH(QString, academico);
        QFETCH(QString, polaroids);
        QFETCH(QString, book);
        QFETCH(QString, home);
        QFETCH(QStringList, shown);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        // Set before the view loads, so the view is built in that mode.
        AppTheme::instance().showModeNow(dark);
        QVERIFY(signInPortalView(person));
        // All answers are queued before the shell loads, because the shell asks for them during
        // its first load.
        m_fake->onNext("academico", PortalFixtures::json(academico));
        scriptFotos("fotos/polaroid", polaroids);
        scriptFotos("fotos/book", book);
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PortalShellView"_s, {}, size);
        QVERIFY(view);
        auto *shell = view->property("shell").value<PortalShell *>();
        // loading() turns false once the shell's first requests have been answered; only then is
        // the chosen home in place.
        QTRY_VERIFY_WITH_TIMEOUT(!shell->loading(), kWaitMs);
        QVERIFY(ItemFind::byName(view, home)->isVisible());
        expectTexts(view, shown);
        // Every photo shown has loaded through the program's image network.
        for (QQuickItem *item : view->findChildren<QQuickItem *>(u"fotoImagen"_s))
            QTRY_COMPARE_WITH_TIMEOUT(item->property("status").toInt(), 1, kWaitMs);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void sectionsGalleriesAndTheProfileCard() {
        QVERIFY(signInPortalView(persona("[\"estudiante\"]")));
        m_fake->onNext("academico", PortalFixtures::json(u"academico_estudiante.json"_s));
        // Two empty answers are queued under the same action, and each request for "fotos" takes
        // the next one.
        m_fake->onNext("fotos", PortalFixtures::json(u"fotos_vacio.json"_s));
        m_fake->onNext("fotos", PortalFixtures::json(u"fotos_vacio.json"_s));
        ViewTest vt;
        QQuickItem *view = vt.loadView(u"portal/PortalShellView"_s, {}, QSize(600, 800));
        auto *shell = view->property("shell").value<PortalShell *>();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->loading(), kWaitMs);
        // The student home is looked up as a C++ object so that its activo() flag can be read
        // directly.
        auto *inicio = view->findChild<InicioEstudiante *>();
        QVERIFY(inicio);
        QVERIFY(inicio->activo());

        // The bar's slot index matches the shell's section number: slot 1 leads to section 1.
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot1"_s));
        QCOMPARE(shell->seccion(), 1);
        // The home stays loaded while another section is shown, but reports itself inactive.
        QVERIFY(!inicio->activo()); // the hidden home stops counting
        expectTexts(view,
                    {"POLAROIDS", "00", "Aún no hay fotos aquí.\nEl equipo Velmora las subirá pronto."});

        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot2"_s));
        expectTexts(view, {"Castings", "PRÓXIMAMENTE", "CASTINGS",
                           "Aquí podrás ver y aplicar a los castings de Velmora."});

        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot0"_s));
        QVERIFY(inicio->activo());
        // The profile card on the home leads to the same section 3 as the bar.
        ItemFind::click(vt.window(), ItemFind::byName(view, u"tarjetaPerfil"_s));
        QCOMPARE(shell->seccion(), 3);
        expectTexts(view, {"Mi Perfil"});
        ItemFind::click(vt.window(), ItemFind::byName(view, u"navSlot4"_s));
        expectTexts(view, {"Más", "Cerrar sesión"});
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void photoViewerLoads() {
        ViewTest vt;
        const QString url = ViewTest::moduleUrl(u"assets/images/velmora_logo.png"_s).toString();
        // The viewer is given a local image through its url property, so nothing here depends on
        // the scripted server.
        QQuickItem *view = vt.loadView(u"portal/FotoVisorView"_s, {{u"url"_s, url}}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *foto = ItemFind::byName(view, u"foto"_s);
        QTRY_COMPARE(foto->property("status").toInt(), 1); // Image.Ready
        QVERIFY(ItemFind::byName(view, u"cerrarFoto"_s)->isVisible());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestPortalViews)
#include "tst_portal_views.moc"
