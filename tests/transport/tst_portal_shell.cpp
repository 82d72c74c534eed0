// The portal shell against a scripted portal: the four reads made together, the home chosen from
// the answers (student, model, student and model, neither, empty or failed answers), a reload that
// keeps what is shown, the end of the session, the sections and the photo viewer. Uses the throw-away
// keyring of the test command (the shell's session is signed in first).

#include "portal_fixtures.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"

#include "screens/portal/portal_shell.h"
#include "services/portal_auth_service.h"
#include "services/view_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Runs PortalShell against a scripted portal. Each test signs the session in, queues answers per
// action on the fake with onNext, and builds a shell. It then watches the shell's loading or
// recargando flags, the requests the fake server logged, or the navigation requests that
// ScriptedUi recorded. Reads that are not scripted still get an answer from the fake, so a test
// queues only the answers its checks depend on. Every QTRY wait here is bounded by kWaitMs, so a
// shell that never finishes fails instead of hanging the run.
constexpr int kWaitMs = 10000;

// Builds the person record as JSON text with the roles spliced in raw, so callers pass JSON text:
// a list, [], null or even a bare string. The given names carry spaces at both ends, and
// theFourReadsGoTogether expects nombres() to return them trimmed.
QByteArray persona(const QByteArray &roles) {
    return R"({"id":12,"nombres":"  Ana María ","apellidos":"Ríos","correo":"ana@velmora.co","roles":)" +
           roles + "}";
}

// Wraps the person in the ok:true envelope that the me read answers with.
FakeResponse me(const QByteArray &roles) {
    return FakeResponse::json(R"({"ok":true,"persona":)" + persona(roles) + "}");
}

} // namespace

class TestPortalShell : public QObject, PortalSession {
    Q_OBJECT

    void signIn(const QByteArray &roles) {
        // Sets the person the fake hands out at sign-in before signing in, so these roles are what
        // the session already knows when the shell starts, independent of the roles in the later
        // me answer.
        m_fake->persona = persona(roles);
        signInPortal();
    }

    // Polls until the shell stops loading, failing after kWaitMs.
    static void waitLoaded(PortalShell &shell) { QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), kWaitMs); }

private slots:
    // FakeResponse must be a registered meta type before it can serve as a data column or a QFETCH
    // target.
    void initTestCase() {
        TestStores::reset();
        qRegisterMetaType<FakeResponse>();
    }
    void init() { startPortal(); }
    // The stores are reset after the portal stops, so no session or saved person reaches the next
    // test.
    void cleanup() {
        stopPortal();
        TestStores::reset();
    }

    // Each answer is held back 400 ms, so the shell is still loading while the four requests are
    // counted.
    void theFourReadsGoTogether() {
        signIn("[\"estudiante\"]");
        m_fake->onNext("me", me("[\"estudiante\"]").delay(400));
        m_fake->onNext("academico", PortalFixtures::json(u"academico_estudiante.json"_s).delay(400));
        m_fake->onNext("fotos", PortalFixtures::json(u"fotos_polaroid.json"_s).delay(400));
        m_fake->onNext("fotos", PortalFixtures::json(u"fotos_book.json"_s).delay(400));
        PortalShell shell(m_portal.get());
        // Before any answer arrives, the shell is loading and shows section 0, titled Inicio.
        QVERIFY(shell.loading());
        QCOMPARE(shell.seccion(), 0);
        QCOMPARE(shell.titulo(), u"Inicio"_s);
        // All four are at the server before the first answer comes back.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->server.requests().size(), 4, kWaitMs);
        QVERIFY(shell.loading());
        // The request lines are sorted because reads started together reach the server in no fixed
        // order.
        QStringList targets;
        for (const FakeRequest &r : m_fake->server.requests())
            targets << QString::fromLatin1(r.line());
        targets.sort();
        QCOMPARE(targets, (QStringList{"GET /desktop/api/portal.php?accion=academico",
                                       "GET /desktop/api/portal.php?accion=fotos&tipo=book",
                                       "GET /desktop/api/portal.php?accion=fotos&tipo=polaroid",
                                       "GET /desktop/api/portal.php?accion=me"}));
        // Counted from here on, loadingChanged fires exactly once: loading is cleared a single
        // time, when the four answers are in.
        QSignalSpy loaded(&shell, &PortalShell::loadingChanged);
        waitLoaded(shell);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(shell.persona().value(u"apellidos"_s).toString(), u"Ríos"_s);
        QCOMPARE(shell.academico().value(u"asistencias"_s).toList().size(), 4);
        QCOMPARE(shell.polaroids().size(), 2);
        QCOMPARE(shell.book().size(), 7);
        // The counts are list sizes padded to two digits: 7 book photos give 07 and 2 polaroids
        // give 02.
        QCOMPARE(shell.conteoBook(), u"07"_s);
        QCOMPARE(shell.conteoPolaroid(), u"02"_s);
        QCOMPARE(shell.nombres(), u"Ana María"_s);
    }

    // rolesAlEntrar holds the roles the session had at sign-in, and me, academico and book are the
    // queued answers. Across the rows: student wins the home when both roles are present, the
    // session's roles stand when me brings none, es_estudiante counts only as the JSON value true,
    // and empty or failed answers fall back to bienvenida.
    void homeFollowsWhoThePersonIs_data() {
        QTest::addColumn<QByteArray>("rolesAlEntrar"); // the signed-in person of the session
        QTest::addColumn<FakeResponse>("me");
        QTest::addColumn<FakeResponse>("academico");
        QTest::addColumn<FakeResponse>("book");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("esModelo");
        const FakeResponse academico = PortalFixtures::json(u"academico_estudiante.json"_s);
        const FakeResponse sinAcademico = PortalFixtures::json(u"academico_vacio.json"_s);
        const FakeResponse book = PortalFixtures::json(u"fotos_book.json"_s);
        const FakeResponse sinFotos = PortalFixtures::json(u"fotos_vacio.json"_s);
        const FakeResponse vacio = FakeResponse::json("{}");
        const FakeResponse roto = FakeResponse::html("<h1>Error</h1>", 500);
        QTest::newRow("student") << QByteArray("[]") << me("[\"estudiante\"]") << academico << sinFotos
                                 << "estudiante" << false;
        QTest::newRow("model") << QByteArray("[]") << me("[\"modelo\"]") << sinAcademico << book << "modelo"
                               << true;
        QTest::newRow("student and model") << QByteArray("[]") << me("[\"modelo\",\"estudiante\"]")
                                           << academico << book << "estudiante" << true;
        QTest::newRow("neither") << QByteArray("[]") << me("[]") << sinAcademico << sinFotos << "bienvenida"
                                 << false;
        QTest::newRow("the session knows the student") << QByteArray("[\"estudiante\"]") << me("[]")
                                                       << sinAcademico << sinFotos << "estudiante" << false;
        QTest::newRow("the session knows the model")
            << QByteArray("[\"modelo\"]") << me("null") << sinAcademico << sinFotos << "modelo" << true;
        QTest::newRow("no roles, academic answer true")
            << QByteArray("[]") << me("[]") << FakeResponse::json(R"({"ok":true,"es_estudiante":true})")
            << sinFotos << "estudiante" << false;
        QTest::newRow("academic answer 1 is not true")
            << QByteArray("[]") << me("[]") << FakeResponse::json(R"({"ok":true,"es_estudiante":1})")
            << sinFotos << "bienvenida" << false;
        // Here roles is a bare JSON string rather than a list, paired with a non-empty book, and
        // the home is still modelo.
        QTest::newRow("no roles, a book")
            << QByteArray("[]") << me("\"modelo\"") << sinAcademico << book << "modelo" << true;
        QTest::newRow("empty answers")
            << QByteArray("[]") << vacio << vacio << vacio << "bienvenida" << false;
        QTest::newRow("failed answers") << QByteArray("[]") << roto << roto << roto << "bienvenida" << false;
    }
    void homeFollowsWhoThePersonIs() {
        QFETCH(QByteArray, rolesAlEntrar);
        QFETCH(FakeResponse, me);
        QFETCH(FakeResponse, academico);
        QFETCH(FakeResponse, book);
        QFETCH(QString, inicio);
        QFETCH(bool, esModelo);
        signIn(rolesAlEntrar);
        m_fake->onNext("me", me);
        m_fake->onNext("academico", academico);
        // The two photo reads may arrive in either order: both get the same answer.
        m_fake->onNext("fotos", book);
        m_fake->onNext("fotos", book);
        PortalShell shell(m_portal.get());
        waitLoaded(shell);
        QCOMPARE(shell.inicio(), inicio);
        QCOMPARE(shell.esModelo(), esModelo);
        // In every row esEstudiante is true exactly when the home is estudiante, while esModelo
        // can be true alongside it.
        QCOMPARE(shell.esEstudiante(), inicio == u"estudiante"_s);
    }

    // me refuses with an error other than No autenticado, and the academic read loses its
    // connection on every try; the extra drops cover the resends Qt makes. The shell still
    // finishes loading, with no person, empty photo lists, the bienvenida home and a polaroid
    // count of 00.
    void aFailedLoadShowsEmptySections() {
        signIn("[]");
        m_fake->onNext("me", FakeResponse::json(R"({"ok":false,"error":"Error interno"})"));
        m_fake->onNext("academico", FakeResponse::drop());
        for (int i = 0; i < 4; ++i)
            m_fake->onNext("academico", FakeResponse::drop());
        PortalShell shell(m_portal.get());
        waitLoaded(shell);
        QVERIFY(shell.persona().isEmpty());
        QVERIFY(shell.polaroids().isEmpty());
        QVERIFY(shell.book().isEmpty());
        QCOMPARE(shell.inicio(), u"bienvenida"_s);
        QCOMPARE(shell.conteoPolaroid(), u"00"_s);
    }

    void anEndedSessionGoesBackToSignIn() {
        // Made before the shell so it records the shell's navigation; a No autenticado answer to
        // me makes the shell replace the current view with the sign-in view.
        ScriptedUi ui;
        signIn("[\"estudiante\"]");
        m_fake->onNext("me", FakeResponse::json(R"({"ok":false,"error":"No autenticado"})"));
        PortalShell shell(m_portal.get());
        QTRY_COMPARE_WITH_TIMEOUT(ui.requests.size(), 1, kWaitMs);
        QCOMPARE(ui.requests.first().kind, u"replace"_s);
        QCOMPARE(ui.requests.first().view, QString::fromLatin1(Views::Login));
        QVERIFY(shell.loading());        // the portal is on its way out: nothing is shown
        QVERIFY(m_portal->isSignedIn()); // the shell leaves the stored session alone
    }

    void pullingReloadsInPlace() {
        signIn("[\"estudiante\"]");
        m_fake->onNext("academico", PortalFixtures::json(u"academico_estudiante.json"_s));
        PortalShell shell(m_portal.get());
        waitLoaded(shell);
        QCOMPARE(shell.academico().value(u"asistencias"_s).toList().size(), 4);
        // The first load filled the academic record; clearing the log leaves only the reload's
        // requests to count.
        m_fake->server.clearRequests();

        QSignalSpy loading(&shell, &PortalShell::loadingChanged);
        // The new academic answer, with no attendances, is held back 300 ms so the checks below
        // run while the reload is still out.
        m_fake->onNext("academico", PortalFixtures::json(u"academico_vacio.json"_s).delay(300));
        shell.recargar();
        QVERIFY(shell.recargando());
        shell.recargar(); // a second pull while one runs adds nothing
        // Two calls to recargar still send the four reads only once.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->server.requests().size(), 4, kWaitMs);
        QCOMPARE(shell.academico().value(u"asistencias"_s).toList().size(), 4); // still shown
        QTRY_VERIFY_WITH_TIMEOUT(!shell.recargando(), kWaitMs);
        QVERIFY(shell.academico().value(u"asistencias"_s).toList().isEmpty());
        // A reload runs under recargando alone; loading never changed while it ran.
        QCOMPARE(loading.count(), 0);
        QVERIFY(!shell.loading());
        QCOMPARE(m_fake->server.requests().size(), 4);
    }

    void sectionsAndTheirTitles() {
        signIn("[]");
        PortalShell shell(m_portal.get());
        QSignalSpy changed(&shell, &PortalShell::seccionChanged);
        // Titles and labels differ only for the profile: Mi Perfil against Perfil.
        const QStringList titulos{"Inicio", "Polaroids", "Castings", "Mi Perfil", "Más"};
        const QStringList etiquetas{"Inicio", "Polaroids", "Castings", "Perfil", "Más"};
        const QVariantList secciones = PortalShell::secciones();
        QCOMPARE(secciones.size(), 5);
        for (int i = 0; i < 5; ++i) {
            shell.elegir(i);
            QCOMPARE(shell.titulo(), titulos.at(i));
            QCOMPARE(secciones.at(i).toMap().value(u"label"_s).toString(), etiquetas.at(i));
        }
        // Four changes for five choices: the shell starts on section 0, so choosing 0 first emits
        // nothing.
        QCOMPARE(changed.count(), 4);
        // Choices out of range, above or below, leave the section where it was, here 4.
        shell.elegir(5);
        shell.elegir(-1);
        QCOMPARE(shell.seccion(), 4);
        shell.elegir(0);
        shell.irAPerfil();
        QCOMPARE(shell.seccion(), 3);
        QCOMPARE(shell.titulo(), u"Mi Perfil"_s);
    }

    void aPhotoOpensTheViewer() {
        ScriptedUi ui;
        signIn("[]");
        PortalShell shell(m_portal.get());
        // An empty or blank url opens nothing; any other url is pushed to the photo viewer,
        // unchanged, under the url argument.
        shell.verFotoPortal(QString());
        shell.verFotoPortal(u"  "_s);
        QVERIFY(ui.requests.isEmpty());
        const QString url = u"http://127.0.0.1:9/uploads/fotos/b1.jpg"_s;
        shell.verFotoPortal(url);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().kind, u"push"_s);
        QCOMPARE(ui.requests.first().view, QString::fromLatin1(Views::FotoVisor));
        QCOMPARE(ui.requests.first().args.value(u"url"_s).toString(), url);
    }

    void aClosedShellDropsItsAnswers() {
        ScriptedUi ui;
        signIn("[\"estudiante\"]");
        // The refusal is held back 300 ms, and the shell is deleted once its four reads are at the
        // server, so the answer arrives after the shell is gone. A live shell would replace the
        // view with sign-in, as anEndedSessionGoesBackToSignIn shows.
        m_fake->onNext("me", FakeResponse::json(R"({"ok":false,"error":"No autenticado"})").delay(300));
        QPointer<PortalShell> shell = new PortalShell(m_portal.get());
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->server.requests().size(), 4, kWaitMs);
        delete shell.data();
        QTest::qWait(500);
        QVERIFY(ui.requests.isEmpty()); // a shell that is gone sends nobody anywhere
    }
};

QTEST_MAIN(TestPortalShell)
#include "tst_portal_shell.moc"
