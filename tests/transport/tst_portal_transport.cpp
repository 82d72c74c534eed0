// The portal transport against a scripted server on loopback: wire format byte for byte, the
// APP_SESSID cookie, failures, and the single silent login shared by requests that meet an expired
// session. Runs against the throw-away keyring of the test command.

#include "fake_portal.h"
#include "photo_cache.h"
#include "stores.h"
#include "test_data.h"

#include "services/app_config.h"
#include "services/failure.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks PortalAuthService end to end against FakePortal, a scripted HTTP server on loopback that
// AppConfig's base address points to. Every action goes to /desktop/api/portal.php: reads as a GET
// with accion in the query, writes as a form POST preceded by a GET of a csrf token. Tests queue
// answers per action, with script repeating dropped connections, and run the service's coroutines
// to their end through waitFor as run does. They then check what the server received, the failure
// kind of the answer, the service's state, and what reached the secret store versus the plain
// preferences file. Each test starts from reset portal stores with a new fake and service.
QVariantMap run(QCoro::Task<QVariantMap> task) {
    return QCoro::waitFor(std::move(task));
}

// Everything the plain preferences file holds.
QByteArray preferencesFile() {
    // Reads the raw bytes of the preferences file so tests can search it for any stored text; a
    // file that cannot be opened gives an empty array, in which nothing is found.
    QFile file(Preferences::location());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString errorOf(const QVariantMap &answer) {
    return answer.value(u"error"_s).toString();
}

// Four reads started together, as the portal shell does, each awaited to its end.
QCoro::Task<QList<QVariantMap>> fourReads(PortalAuthService &service) {
    Http::Fields polaroid;
    polaroid.append({u"tipo"_s, u"polaroid"_s});
    Http::Fields book;
    book.append({u"tipo"_s, u"book"_s});
    // All four tasks exist before the first co_await, so the reads overlap; awaiting them in order
    // only collects the answers.
    QCoro::Task<QVariantMap> me = service.apiGet(u"me"_s);
    QCoro::Task<QVariantMap> academico = service.apiGet(u"academico"_s);
    QCoro::Task<QVariantMap> polaroids = service.apiGet(u"fotos"_s, polaroid);
    QCoro::Task<QVariantMap> books = service.apiGet(u"fotos"_s, book);
    const QVariantMap first = co_await me;
    const QVariantMap second = co_await academico;
    const QVariantMap third = co_await polaroids;
    const QVariantMap fourth = co_await books;
    QList<QVariantMap> answers;
    answers << first << second << third << fourth;
    co_return answers;
}

// The ways a person reaches the service: the login form, account activation, or the silent
// re-login a read sets off after its session expired.
enum class SignIn { Login, Activar, Relogin };

// The service call that actionBodies makes for a row.
enum class Call { Login, Activar, Documento, RecuperarSolicitar, RecuperarCambiar, ApiPost, Logout };

} // namespace

// Both enums are declared as meta types so they can be QTest data columns.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(SignIn)
class TestPortalTransport : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePortal> m_portal;
    // Reset before m_portal in cleanup, so the service goes before the server it talks to.
    std::unique_ptr<PortalAuthService> m_service;

    // Qt sends a request again on its own when the connection closes without an answer, so a
    // dropped connection is scripted for the retries too.
    void script(const QByteArray &accion, const FakeResponse &response) {
        // For drop() the loop queues four answers and for any other answer one, so every try of
        // the request meets the same answer.
        for (int i = response.dropConnection ? 4 : 1; i > 0; --i)
            m_portal->onNext(accion, response);
    }

    // Signs in with the credentials the fake accepts, requires that to work, then clears the
    // server log so each test counts only its own requests.
    void signIn() {
        QCOMPARE(run(m_service->login(m_portal->email, m_portal->password)).value("ok"), QVariant(true));
        m_portal->server.clearRequests();
    }

private slots:
    // Each test gets clean portal stores, a new fake server, and a service made after the base
    // address points at that server.
    void init() {
        TestStores::resetPortal();
        m_portal = std::make_unique<FakePortal>();
        AppConfig::instance().setBaseAddress(m_portal->baseAddress());
        m_service = std::make_unique<PortalAuthService>();
    }
    void cleanup() {
        m_service.reset();
        m_portal.reset();
    }
    void cleanupTestCase() { TestStores::resetPortal(); }

    void loginWireFormat() {
        // Credentials with a space, non-ASCII letters, @, & and = show the form encoding: a space
        // becomes + and each other special byte is percent-encoded in UTF-8, so í is %C3%AD and @
        // is %40. The fake rejects these credentials, so the answer is its sign-in refusal.
        const QVariantMap answer = run(m_service->login(u"ana maría@velmora.co"_s, u"p w&ñ="_s));
        QCOMPARE(errorOf(answer), u"Correo o contraseña incorrectos"_s);

        const QList<FakeRequest> requests = m_portal->server.requests();
        QCOMPARE(requests.size(), 2);
        const FakeRequest &token = requests[0];
        QCOMPARE(token.line(), QByteArray("GET /desktop/api/portal.php?accion=csrf"));
        // The token read carries no cookie at all; its answer sets APP_SESSID=anon1.
        QCOMPARE(token.headerCount("Cookie"), 0);
        QCOMPARE(token.header("Accept"), QByteArray("application/json"));
        QCOMPARE(token.header("X-Requested-With"), QByteArray("XMLHttpRequest"));

        // The form goes with the cookie that the token's answer set.
        const FakeRequest &form = requests[1];
        QCOMPARE(form.line(), QByteArray("POST /desktop/api/portal.php"));
        QCOMPARE(form.header("Cookie"), QByteArray("APP_SESSID=anon1"));
        QCOMPARE(form.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        // The caller's fields come first in their order, and accion and the token from the csrf
        // answer are appended last.
        QCOMPARE(form.body,
                 QByteArray(
                     "correo=ana+mar%C3%ADa%40velmora.co&password=p+w%26%C3%B1%3D&accion=login&csrf=tok-1"));
        const QList<QByteArray> names = form.headerNames();
        QVERIFY(names.indexOf("Cookie") < names.indexOf("Accept"));
        QVERIFY(names.indexOf("Accept") < names.indexOf("X-Requested-With"));
        QVERIFY(names.indexOf("X-Requested-With") < names.indexOf("Content-Type"));
    }

    // Rows pin the whole body of each form action. The document 1.035 876 keeps its dot and turns
    // its space into +, the code 012345 keeps its leading zero, an empty password is still sent as
    // password=, and logout sends only accion and csrf.
    void actionBodies_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("login")
            << Call::Login
            << QByteArray("correo=ana%40velmora.co&password=clave+secreta&accion=login&csrf=tok-1");
        QTest::newRow("activar") << Call::Activar
                                 << QByteArray("documento=1.035+876&correo=ana%40velmora.co&password=clave+"
                                               "secreta&accion=activar&csrf=tok-1");
        QTest::newRow("documento") << Call::Documento
                                   << QByteArray("documento=1.035+876&accion=documento&csrf=tok-1");
        QTest::newRow("recuperar_solicitar")
            << Call::RecuperarSolicitar
            << QByteArray("correo=ana%40velmora.co&accion=recuperar_solicitar&csrf=tok-1");
        QTest::newRow("recuperar_cambiar, code only")
            << Call::RecuperarCambiar
            << QByteArray(
                   "correo=ana%40velmora.co&codigo=012345&password=&accion=recuperar_cambiar&csrf=tok-1");
        QTest::newRow("apiPost keeps field order")
            << Call::ApiPost
            << QByteArray(
                   "nombres=Ana+Mar%C3%ADa&apellidos=R%C3%ADos&idiomas=es%2Cen&accion=perfil&csrf=tok-1");
        QTest::newRow("logout") << Call::Logout << QByteArray("accion=logout&csrf=tok-1");
    }
    void actionBodies() {
        QFETCH(Call, call);
        QFETCH(QByteArray, body);
        const QString email = m_portal->email;
        const QString documento = u"1.035 876"_s;
        switch (call) {
        case Call::Login:
            run(m_service->login(email, m_portal->password));
            break;
        case Call::Activar:
            run(m_service->activar(email, documento, m_portal->password));
            break;
        case Call::Documento:
            run(m_service->consultarDocumento(documento));
            break;
        case Call::RecuperarSolicitar:
            run(m_service->recuperarSolicitar(email));
            break;
        case Call::RecuperarCambiar:
            run(m_service->recuperarCambiar(email, u"012345"_s, QString()));
            break;
        case Call::ApiPost:
            run(m_service->apiPost(
                u"perfil"_s,
                {{u"nombres"_s, u"Ana María"_s}, {u"apellidos"_s, u"Ríos"_s}, {u"idiomas"_s, u"es,en"_s}}));
            break;
        case Call::Logout:
            QCoro::waitFor(m_service->logout());
            break;
        }
        const QList<FakeRequest> requests = m_portal->server.requests();
        // Only the first two requests are checked, the token read and then the form; the size is a
        // lower bound because what follows the form is not checked here.
        QVERIFY(requests.size() >= 2);
        QCOMPARE(requests[0].line(), QByteArray("GET /desktop/api/portal.php?accion=csrf"));
        QCOMPARE(requests[1].line(), QByteArray("POST /desktop/api/portal.php"));
        QCOMPARE(requests[1].body, body);
    }

    // Reads put accion first, then each parameter in its order. In the encoded row a space becomes
    // +, &, =, / and é are percent-encoded, ~ is left as it is, and *, ' and ! are encoded as
    // well.
    void getQuery_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<Http::Fields>("params");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("bare") << "me" << Http::Fields() << QByteArray("/desktop/api/portal.php?accion=me");
        QTest::newRow("with a parameter") << "fotos" << Http::Fields{{"tipo", "book"}}
                                          << QByteArray("/desktop/api/portal.php?accion=fotos&tipo=book");
        QTest::newRow("encoded parameters")
            << "fotos" << Http::Fields{{"tipo", "a b&c=d/é"}, {"x y", "~*'!"}}
            << QByteArray("/desktop/api/portal.php?accion=fotos&tipo=a+b%26c%3Dd%2F%C3%A9&x+y=~%2A%27%21");
    }
    void getQuery() {
        QFETCH(QString, accion);
        QFETCH(Http::Fields, params);
        QFETCH(QByteArray, target);
        signIn();
        QCOMPARE(run(m_service->apiGet(accion, params)).value("ok"), QVariant(true));
        const QList<FakeRequest> requests = m_portal->server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].target, target);
        // A signed-in read carries the session cookie, Accept and X-Requested-With, and no
        // Content-Type, since it has no body.
        QCOMPARE(requests[0].header("Cookie"), m_portal->lastSession());
        QCOMPARE(requests[0].header("Accept"), QByteArray("application/json"));
        QCOMPARE(requests[0].header("X-Requested-With"), QByteArray("XMLHttpRequest"));
        QCOMPARE(requests[0].headerCount("Content-Type"), 0);
    }

    // A failure while fetching the token, whether a drop, a time-out, an HTML page or a JSON list,
    // ends as a connection error of kind Network, and the form is never sent. Once the form is
    // out, a drop or time-out is still Network. A body that is not a JSON object becomes Error del
    // servidor with the status, of kind Invalid. A JSON object is the answer whatever its status,
    // and No autenticado is kind Auth.
    void postFailures_data() {
        QTest::addColumn<QByteArray>("accion");
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("formSent");
        QTest::addColumn<FailureKind>("kind");
        const QString connection = u"Error de conexión"_s;
        const auto network = FailureKind::Network;
        const auto invalid = FailureKind::Invalid;
        QTest::newRow("token: connection dropped")
            << QByteArray("csrf") << FakeResponse::drop() << connection << false << network;
        QTest::newRow("token: time-out")
            << QByteArray("csrf") << FakeResponse::json("{}").delay(3000) << connection << false << network;
        QTest::newRow("token: html page")
            << QByteArray("csrf") << FakeResponse::html("<html>error</html>", 500) << connection << false
            << network;
        QTest::newRow("token: json list")
            << QByteArray("csrf") << FakeResponse::json("[\"tok\"]") << connection << false << network;
        QTest::newRow("form: connection dropped")
            << QByteArray("documento") << FakeResponse::drop() << connection << true << network;
        QTest::newRow("form: time-out") << QByteArray("documento") << FakeResponse::json("{}").delay(3000)
                                        << connection << true << network;
        QTest::newRow("form: html 500")
            << QByteArray("documento")
            << FakeResponse::html("<html><h1>Internal Server Error</h1></html>", 500)
            << u"Error del servidor (500)"_s << true << invalid;
        QTest::newRow("form: json list 200") << QByteArray("documento") << FakeResponse::json("[1,2]")
                                             << u"Error del servidor (200)"_s << true << invalid;
        QTest::newRow("form: empty 502") << QByteArray("documento") << FakeResponse::html("", 502)
                                         << u"Error del servidor (502)"_s << true << invalid;
        QTest::newRow("form: json object with 500 is the answer")
            << QByteArray("documento")
            << FakeResponse::json(R"({"ok":false,"error":"Documento bloqueado"})", 500)
            << u"Documento bloqueado"_s << true << FailureKind::Refused;
        QTest::newRow("form: session ended")
            << QByteArray("documento") << FakeResponse::json(R"({"ok":false,"error":"No autenticado"})")
            << u"No autenticado"_s << true << FailureKind::Auth;
    }
    void postFailures() {
        QFETCH(QByteArray, accion);
        QFETCH(FakeResponse, response);
        QFETCH(QString, error);
        QFETCH(bool, formSent);
        QFETCH(FailureKind, kind);
        // The 500 ms limit is well below the 3000 ms delay of the time-out rows, so those answers
        // come too late.
        m_service->setRequestTimeout(500);
        script(accion, response);
        const QVariantMap answer = run(m_service->consultarDocumento(u"1035876"_s));
        QCOMPARE(answer.value("ok"), QVariant(false));
        QCOMPARE(errorOf(answer), error);
        QCOMPARE(failureKind(answer), std::optional(kind));
        // formSent is judged by whether the fake logged any POST of documento.
        QCOMPARE(m_portal->count("POST", "documento") > 0, formSent);
    }

    // Reads give the connection message for every failure, even an HTML 500, a JSON list or a JSON
    // string, which are kind Invalid. Only a JSON object is passed through as the answer, here a
    // refusal despite its 500.
    void getFailures_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("error");
        QTest::addColumn<FailureKind>("kind");
        const QString connection = u"Error de conexión"_s;
        QTest::newRow("connection dropped") << FakeResponse::drop() << connection << FailureKind::Network;
        QTest::newRow("time-out") << FakeResponse::json("{}").delay(3000) << connection
                                  << FailureKind::Network;
        QTest::newRow("html 500") << FakeResponse::html("<html><h1>Internal Server Error</h1></html>", 500)
                                  << connection << FailureKind::Invalid;
        QTest::newRow("json list") << FakeResponse::json("[]") << connection << FailureKind::Invalid;
        QTest::newRow("json text") << FakeResponse::json("\"ok\"") << connection << FailureKind::Invalid;
        QTest::newRow("json object with 500 is the answer")
            << FakeResponse::json(R"({"ok":false,"error":"Sin grupo"})", 500) << u"Sin grupo"_s
            << FailureKind::Refused;
    }
    void getFailures() {
        QFETCH(FakeResponse, response);
        QFETCH(QString, error);
        QFETCH(FailureKind, kind);
        signIn();
        m_service->setRequestTimeout(500);
        script("academico", response);
        const QVariantMap answer = run(m_service->apiGet(u"academico"_s));
        QCOMPARE(answer.value("ok"), QVariant(false));
        QCOMPARE(errorOf(answer), error);
        QCOMPARE(failureKind(answer), std::optional(kind));
        // Every request the fake saw is GET academico: a failed read fetches no token and tries no
        // login.
        for (const QByteArray &action : m_portal->actions())
            QCOMPARE(action, QByteArray("GET academico"));
    }

    void refusedAddressSendsNothing() {
        // With the base address moved off the fake, both a read and a login end in the connection
        // error, and the service stays signed out.
        AppConfig::instance().setBaseAddress(u"http://192.0.2.10"_s);
        QCOMPARE(errorOf(run(m_service->apiGet(u"me"_s))), u"Error de conexión"_s);
        QCOMPARE(errorOf(run(m_service->login(m_portal->email, m_portal->password))), u"Error de conexión"_s);
        QVERIFY(!m_service->isSignedIn());
    }

    // The cookie held before the form is APP_SESSID=anon1, from the token's answer. Only a
    // Set-Cookie named exactly APP_SESSID, with a value that is neither empty nor deleted,
    // replaces it, whether it sits among several headers or inside one folded header. The value is
    // cut at the first semicolon, comma or blank, so APP_SESSID=new4,tail=1 keeps APP_SESSID=new4.
    void setCookie_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QByteArray>("cookie");
        const QByteArray held = "APP_SESSID=anon1";
        QTest::newRow("deleted is ignored")
            << QList<QByteArray>{"APP_SESSID=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; path=/"} << held;
        QTest::newRow("other cookie only") << QList<QByteArray>{"PHPSESSID=php1; path=/; HttpOnly"} << held;
        QTest::newRow("name ends like ours") << QList<QByteArray>{"XAPP_SESSID=x1; path=/"} << held;
        QTest::newRow("empty value") << QList<QByteArray>{"APP_SESSID=; path=/"} << held;
        QTest::newRow("among several headers")
            << QList<QByteArray>{"PHPSESSID=php1; path=/", "lang=es; expires=Wed, 21 Oct 2037 07:28:00 GMT",
                                 "APP_SESSID=new1; path=/; HttpOnly"}
            << QByteArray("APP_SESSID=new1");
        QTest::newRow("several in one folded header")
            << QList<QByteArray>{"PHPSESSID=php1; path=/, APP_SESSID=new2; expires=Fri, 31 Dec 2037 23:59:59 "
                                 "GMT; path=/"}
            << QByteArray("APP_SESSID=new2");
        QTest::newRow("cut at semicolon")
            << QList<QByteArray>{"APP_SESSID=new3;path=/"} << QByteArray("APP_SESSID=new3");
        QTest::newRow("cut at comma")
            << QList<QByteArray>{"APP_SESSID=new4,tail=1"} << QByteArray("APP_SESSID=new4");
        QTest::newRow("cut at blank")
            << QList<QByteArray>{"APP_SESSID=new5 tail"} << QByteArray("APP_SESSID=new5");
    }
    void setCookie() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QByteArray, cookie);
        FakeResponse answer = FakeResponse::json(R"({"ok":true,"nombre":"Ana"})");
        for (const QByteArray &line : lines)
            answer.header("Set-Cookie", line);
        m_portal->onNext("documento", answer);
        run(m_service->consultarDocumento(u"1035876"_s));

        QCOMPARE(m_service->cookie(), std::optional(QString::fromLatin1(cookie)));
        // The chosen cookie is also written to the secret store under the session key; QTRY gives
        // that write time to land.
        QTRY_COMPARE(TestStores::secret(PortalKeys::session), std::optional(QString::fromLatin1(cookie)));
        run(m_service->consultarDocumento(u"1035876"_s));
        // The next form goes out with exactly that cookie.
        QCOMPARE(m_portal->server.requests().last().header("Cookie"), cookie);
    }

    // A redirect elsewhere is not followed: the cookie never reaches another origin.
    void cookieStaysOnServerOrigin() {
        FakeServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.on("GET", "/robar", FakeResponse::json(R"({"ok":true})"));
        signIn();
        // The second server on localhost is the other origin. The me read is answered with a
        // redirect there, the read fails with the connection error, and that server logs nothing.
        const QByteArray target = "http://localhost:" + QByteArray::number(elsewhere.port()) + "/robar";
        m_portal->onNext("me", FakeResponse::redirect(target));
        QCOMPARE(errorOf(run(m_service->apiGet(u"me"_s))), u"Error de conexión"_s);
        QCOMPARE(elsewhere.requests().size(), 0);
    }

    void concurrentExpiredReadsShareOneLogin() {
        signIn();
        // The server expires the session, and the next login answers late with APP_SESSID=fresh,
        // which the fake is told to accept.
        m_portal->expireSessions();
        // The login answers late, so that all four reads have met the expired session by then.
        FakeResponse late =
            FakeResponse::json(R"({"ok":true,"persona":)" + m_portal->persona + "}").delay(300);
        late.header("Set-Cookie", "APP_SESSID=fresh; path=/");
        m_portal->addSession("APP_SESSID=fresh");
        m_portal->onNext("login", late);

        // All four reads end with ok true, while the fake counts one token read and one login: the
        // expired reads share a single re-login.
        const QList<QVariantMap> answers = QCoro::waitFor(fourReads(*m_service));
        for (const QVariantMap &answer : answers)
            QCOMPARE(answer.value("ok"), QVariant(true));
        QCOMPARE(m_portal->count("POST", "login"), 1);
        QCOMPARE(m_portal->count("GET", "csrf"), 1);
        const QList<QByteArray> reads{"me", "academico", "fotos"};
        int first = 0, repeated = 0;
        for (const FakeRequest &request : m_portal->server.requests()) {
            // Only the read actions are tallied, split by whether the request carried the fresh
            // cookie; both photo reads count under fotos.
            if (!reads.contains(FakePortal::accionOf(request)))
                continue;
            (request.header("Cookie") == "APP_SESSID=fresh" ? repeated : first)++;
        }
        // Each read met the expired session once and was repeated once with the new cookie.
        QCOMPARE(first, 4);
        QCOMPARE(repeated, 4);
        // The service keeps the fresh cookie afterwards.
        QCOMPARE(m_service->cookie(), std::optional(u"APP_SESSID=fresh"_s));
    }

    void expiredReadWithoutCredentialsGivesItsAnswer() {
        // Without a sign-in the service holds no credentials, so a No autenticado answer comes
        // back as kind Auth, with no token read and no login.
        const QVariantMap answer = run(m_service->apiGet(u"me"_s));
        QCOMPARE(errorOf(answer), u"No autenticado"_s);
        QCOMPARE(failureKind(answer), std::optional(FailureKind::Auth));
        QCOMPARE(m_portal->actions(), QList<QByteArray>{"GET me"});
    }

    void rejectedReloginSignsOutEverywhere() {
        signIn();
        QVERIFY(TestStores::secret(PortalKeys::email));
        m_portal->expireSessions();
        // The password changed on the server, so the silent re-login is refused. The read is not
        // repeated, and the service signs out completely: changed fires once, the person goes, the
        // cookie and both credentials leave the secret store, and the person leaves the
        // preferences.
        m_portal->password = u"cambiada en la web"_s;
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);

        const QVariantMap answer = run(m_service->apiGet(u"me"_s));
        QCOMPARE(errorOf(answer), u"No autenticado"_s);
        QCOMPARE(m_portal->actions(), (QList<QByteArray>{"GET me", "GET csrf", "POST login"}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_service->isSignedIn());
        QVERIFY(!m_service->persona());
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        QVERIFY(!Preferences::contains(PortalKeys::persona));
    }

    void unreachableReloginKeepsEverything() {
        signIn();
        const std::optional<QVariantMap> persona = m_service->persona();
        m_portal->expireSessions();
        // When the re-login cannot reach the server nothing is forgotten: no changed signal, still
        // signed in, the same person, and both credentials and the stored person kept. The read's
        // own No autenticado is what the caller gets.
        script("login", FakeResponse::drop());
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);

        const QVariantMap answer = run(m_service->apiGet(u"me"_s));
        QCOMPARE(errorOf(answer), u"No autenticado"_s);
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_service->isSignedIn());
        QCOMPARE(m_service->persona(), persona);
        QCOMPARE(TestStores::secret(PortalKeys::email), std::optional(m_portal->email));
        QCOMPARE(TestStores::secret(PortalKeys::password), std::optional(m_portal->password));
        QVERIFY(Preferences::contains(PortalKeys::persona));
    }

    // Only ok false with error exactly No autenticado sets off a re-login. A full stop, lower
    // case, another refusal, or ok true with that text are all returned as they came.
    void writeHealsOnlyOnNoAutenticado_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<bool>("heals");
        QTest::newRow("No autenticado") << QByteArray(R"({"ok":false,"error":"No autenticado"})") << true;
        QTest::newRow("with a full stop") << QByteArray(R"({"ok":false,"error":"No autenticado."})") << false;
        QTest::newRow("lower case") << QByteArray(R"({"ok":false,"error":"no autenticado"})") << false;
        QTest::newRow("other refusal")
            << QByteArray(R"({"ok":false,"error":"La contraseña actual no es correcta"})") << false;
        QTest::newRow("ok with that text") << QByteArray(R"({"ok":true,"error":"No autenticado"})") << false;
    }
    void writeHealsOnlyOnNoAutenticado() {
        QFETCH(QByteArray, first);
        QFETCH(bool, heals);
        signIn();
        m_portal->onNext("password", FakeResponse::json(first));
        const QVariantMap answer = run(m_service->apiPost(
            u"password"_s, {{u"password_actual"_s, u"a"_s}, {u"password_nueva"_s, u"b"_s}}));
        // Healing costs one login and one repeat of the write, so the fake counts two password
        // posts. The repeat carries the new session cookie, and its answer is what the caller
        // gets.
        QCOMPARE(m_portal->count("POST", "login"), heals ? 1 : 0);
        QCOMPARE(m_portal->count("POST", "password"), heals ? 2 : 1);
        if (heals) {
            QCOMPARE(answer.value("msg").toString(), u"Hecho"_s);
            QCOMPARE(m_portal->requestsOf("password").last().header("Cookie"), m_portal->lastSession());
        } else {
            QCOMPARE(answer, QJsonDocument::fromJson(first).object().toVariantMap());
        }
    }

    void writeWithFailedReloginGivesFirstAnswer() {
        signIn();
        m_portal->expireSessions();
        // The re-login after an expired write fails with an HTML 503. The write is not repeated,
        // its first answer reaches the caller, and the service stays signed in, unlike after the
        // refused re-login of rejectedReloginSignsOutEverywhere.
        m_portal->onNext("login", FakeResponse::html("<html>caído</html>", 503));
        const QVariantMap answer = run(m_service->apiPost(u"perfil"_s, {{u"telefono"_s, u"1"_s}}));
        QCOMPARE(errorOf(answer), u"No autenticado"_s);
        QCOMPARE(m_portal->count("POST", "perfil"), 1);
        QVERIFY(m_service->isSignedIn());
    }

    // A successful login emits changed once and takes the roles from the person. It keeps email,
    // password and cookie in the secret store and writes the person to the preferences cut down to
    // id, nombres, apellidos, correo and roles. The whole record stays in memory, and neither
    // credentials nor cookie ever reach the preferences.
    void loginSignsIn() {
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        const QVariantMap answer = run(m_service->login(m_portal->email, m_portal->password));
        QCOMPARE(answer.value("ok"), QVariant(true));
        QCOMPARE(answer.value("persona").toMap().value("telefono").toString(), u"300"_s);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_service->isSignedIn());
        QVERIFY(m_service->esEstudiante());
        QVERIFY(!m_service->esModelo());
        QCOMPARE(m_service->cookie(), std::optional(QString::fromLatin1(m_portal->lastSession())));
        QCOMPARE(TestStores::secret(PortalKeys::email), std::optional(m_portal->email));
        QCOMPARE(TestStores::secret(PortalKeys::password), std::optional(m_portal->password));
        // The session write is polled, since it may land after login returns.
        QTRY_COMPARE(TestStores::secret(PortalKeys::session), m_service->cookie());
        const QVariantMap stored =
            QJsonDocument::fromJson(Preferences::text(PortalKeys::persona).toUtf8()).object().toVariantMap();
        const QVariantMap persona = answer.value("persona").toMap();
        QCOMPARE(stored, (QVariantMap{{"id", persona.value("id")},
                                      {"nombres", persona.value("nombres")},
                                      {"apellidos", persona.value("apellidos")},
                                      {"correo", persona.value("correo")},
                                      {"roles", persona.value("roles")}}));
        QCOMPARE(m_service->persona(), std::optional(persona)); // the whole record stays in memory
        QVERIFY(!Preferences::contains(PortalKeys::email));
        QVERIFY(!Preferences::contains(PortalKeys::password));
        QVERIFY(!Preferences::contains(PortalKeys::session));
    }

    // Identity document, allergies and guardians never reach the plain preferences: whichever way the
    // person arrives, the file holds the five keys of the reduced record and nothing more.
    void personInPreferencesIsReduced_data() {
        QTest::addColumn<SignIn>("how");
        QTest::newRow("sign-in") << SignIn::Login;
        QTest::newRow("activation") << SignIn::Activar;
        QTest::newRow("silent re-login") << SignIn::Relogin;
    }
    void personInPreferencesIsReduced() {
        QFETCH(SignIn, how);
        // The fake's person is the full fixture, guardian contact included, and every path below
        // receives it.
        m_portal->persona = TestData::bytes("portal_persona_completa.json").trimmed();
        QVERIFY(m_portal->persona.contains("acudiente_correo"));
        if (how == SignIn::Activar) {
            // For activation the fake accepts APP_SESSID=activada and hands it out with the
            // activation answer.
            m_portal->addSession("APP_SESSID=activada");
            m_portal->onNext("activar",
                             FakeResponse::json(R"({"ok":true,"persona":)" + m_portal->persona + "}")
                                 .header("Set-Cookie", "APP_SESSID=activada; path=/"));
            const QVariantMap answer =
                run(m_service->activar(m_portal->email, u"1035876543"_s, m_portal->password));
            QCOMPARE(answer.value("ok"), QVariant(true));
        } else {
            signIn();
        }
        if (how == SignIn::Relogin) {
            // For the silent re-login the stored person is removed first, so the copy found
            // afterwards can only come from the re-login.
            Preferences::remove(PortalKeys::persona);
            m_portal->expireSessions();
            QCOMPARE(run(m_service->apiGet(u"me"_s)).value("ok"), QVariant(true));
            QCOMPARE(m_portal->count("POST", "login"), 1);
        }
        QVERIFY(m_service->isSignedIn());

        const QByteArray plain = preferencesFile();
        // None of the fixture's sensitive values may appear anywhere in the plain preferences
        // file.
        for (const QByteArray &secret :
             {QByteArray("1035876543"), QByteArray("penicilina"), QByteArray("gluten"), QByteArray("Marta"),
              QByteArray("3207778899"), QByteArray("3104445566"), QByteArray("marta.gomez"),
              QByteArray("2010-04-02")})
            QVERIFY2(!plain.contains(secret), secret.constData());
        const QJsonObject stored =
            QJsonDocument::fromJson(Preferences::text(PortalKeys::persona).toUtf8()).object();
        // QJsonObject lists its keys sorted, so this is exactly the five keys of the reduced
        // record.
        QCOMPARE(stored.keys(), (QStringList{"apellidos", "correo", "id", "nombres", "roles"}));
        QCOMPARE(stored.value("correo").toString(), m_portal->email);
        QCOMPARE(stored.value("roles").toArray().first().toString(), u"estudiante"_s);
    }

    // A copy left whole by an earlier run is cut down as soon as it is read, whatever the server says.
    void wholePersonLeftByAnEarlierRunIsReducedAtStart() {
        Preferences::setValue(PortalKeys::persona,
                              QString::fromUtf8(TestData::bytes("portal_persona_completa.json").trimmed()));
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::session, u"APP_SESSID=kept"_s));
        // me loses its connection, so loadSession learns nothing from the server. It still signs
        // in from the stored cookie and rewrites the whole person down to the five keys.
        script("me", FakeResponse::drop());
        QCoro::waitFor(m_service->loadSession());
        QVERIFY(m_service->isSignedIn());
        QVERIFY(!preferencesFile().contains("1035876543"));
        const QJsonObject stored =
            QJsonDocument::fromJson(Preferences::text(PortalKeys::persona).toUtf8()).object();
        QCOMPARE(stored.keys(), (QStringList{"apellidos", "correo", "id", "nombres", "roles"}));
    }

    // A sign-in that the server accepts without saying who signed in: the person is asked for with
    // the new session, and when that fails too the caller gets a clear failure instead of an answer
    // that signs nobody in.
    void signInWithoutPersonAsksWhoSignedIn_data() {
        QTest::addColumn<SignIn>("how");
        QTest::newRow("sign-in") << SignIn::Login;
        QTest::newRow("activation") << SignIn::Activar;
    }
    void signInWithoutPersonAsksWhoSignedIn() {
        QFETCH(SignIn, how);
        // The login or activation answer sets the new cookie but carries no person.
        m_portal->addSession("APP_SESSID=nueva");
        const QByteArray accion = how == SignIn::Login ? "login" : "activar";
        m_portal->onNext(accion,
                         FakeResponse::json(R"({"ok":true})").header("Set-Cookie", "APP_SESSID=nueva"));
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        const QVariantMap answer =
            how == SignIn::Login
                ? run(m_service->login(m_portal->email, m_portal->password))
                : run(m_service->activar(m_portal->email, u"1035876543"_s, m_portal->password));
        QCOMPARE(answer.value("ok"), QVariant(true));
        // Without a person, the service reads me right after the form, using the new cookie, and
        // takes the person from that answer; changed fires once and the email is kept.
        QCOMPARE(m_portal->actions(), (QList<QByteArray>{"GET csrf", "POST " + accion, "GET me"}));
        QCOMPARE(m_portal->requestsOf("me").first().header("Cookie"), QByteArray("APP_SESSID=nueva"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_service->isSignedIn());
        QCOMPARE(m_service->persona()->value("nombres").toString(), u"Ana"_s);
        QVERIFY(m_service->esEstudiante());
        QCOMPARE(TestStores::secret(PortalKeys::email), std::optional(m_portal->email));
    }

    // A refused me, even a 401 with No autenticado, counts as Invalid here, as does ok without a
    // person; only a dropped connection is Network.
    void signInWithoutPersonAndNoPersonFromTheServerFails_data() {
        QTest::addColumn<FakeResponse>("me");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("refused") << FakeResponse::json(R"({"ok":false,"error":"No autenticado"})", 401)
                                 << FailureKind::Invalid;
        QTest::newRow("no person either") << FakeResponse::json(R"({"ok":true})") << FailureKind::Invalid;
        QTest::newRow("connection dropped") << FakeResponse::drop() << FailureKind::Network;
    }
    void signInWithoutPersonAndNoPersonFromTheServerFails() {
        QFETCH(FakeResponse, me);
        QFETCH(FailureKind, kind);
        m_portal->addSession("APP_SESSID=nueva");
        m_portal->onNext("login",
                         FakeResponse::json(R"({"ok":true})").header("Set-Cookie", "APP_SESSID=nueva"));
        script("me", me);
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        const QVariantMap answer = run(m_service->login(m_portal->email, m_portal->password));
        // Whichever way me fails, the caller gets the fixed message that sign-in worked but the
        // profile could not be fetched. Nothing is kept: no signal, not signed in, no credentials
        // and no stored person.
        QCOMPARE(answer.value("ok"), QVariant(false));
        QCOMPARE(errorOf(answer),
                 u"Inicio de sesión correcto, pero no se pudo obtener tu perfil. Inténtalo de nuevo."_s);
        QCOMPARE(failureKind(answer), std::optional(kind));
        QCOMPARE(m_portal->count("POST", "login"), 1); // no second login on the way
        QCOMPARE(changed.count(), 0);
        QVERIFY(!m_service->isSignedIn());
        QCOMPARE(TestStores::secret(PortalKeys::email), std::nullopt);
        QCOMPARE(TestStores::secret(PortalKeys::password), std::nullopt);
        QVERIFY(!Preferences::contains(PortalKeys::persona));
    }

    // A silent re-login answered without the person keeps the person already held.
    void reloginWithoutPersonKeepsThePerson() {
        signIn();
        const std::optional<QVariantMap> persona = m_service->persona();
        m_portal->expireSessions();
        // The re-login answers ok with a new cookie the fake accepts and no person, so the
        // repeated academic read succeeds on that cookie.
        m_portal->addSession("APP_SESSID=otra");
        m_portal->onNext("login",
                         FakeResponse::json(R"({"ok":true})").header("Set-Cookie", "APP_SESSID=otra"));
        QCOMPARE(run(m_service->apiGet(u"academico"_s)).value("ok"), QVariant(true));
        QVERIFY(m_service->isSignedIn());
        QCOMPARE(m_service->persona(), persona);
    }

    // Logout fetches a token and posts logout, then forgets the portal photo in the cache, the
    // cookie, both credentials and the stored person, emitting changed once.
    void logoutTellsServerAndForgets() {
        signIn();
        const QUrl foto(m_portal->baseAddress() + u"/uploads/fotos/p1.jpg"_s);
        PhotoCache::put(foto);
        QVERIFY(PhotoCache::holds(foto));
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        QCoro::waitFor(m_service->logout());
        QVERIFY(!PhotoCache::holds(foto));
        QCOMPARE(m_portal->actions(), (QList<QByteArray>{"GET csrf", "POST logout"}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_service->isSignedIn());
        QVERIFY(!m_service->cookie());
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        QVERIFY(!Preferences::contains(PortalKeys::persona));
    }

    void logoutWithoutConnectionStillForgets() {
        signIn();
        const QUrl foto(m_portal->baseAddress() + u"/uploads/fotos/p1.jpg"_s);
        PhotoCache::put(foto);
        // With the fake gone, the logout post reaches nobody, yet the service forgets exactly as
        // much as when the server answers.
        m_portal.reset(); // nothing listens on that port any more
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        QCoro::waitFor(m_service->logout());
        QVERIFY(!PhotoCache::holds(foto));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_service->isSignedIn());
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        QVERIFY(!Preferences::contains(PortalKeys::persona));
    }

    void loadSessionRefreshesPerson_data() {
        QTest::addColumn<FakeResponse>("me");
        QTest::addColumn<QVariantMap>("expected");
        // The stored copy is kept, cut down to the five keys.
        const QVariantMap cached{{"id", 12},
                                 {"nombres", "Ana"},
                                 {"apellidos", QVariant()},
                                 {"correo", QVariant()},
                                 {"roles", QVariantList{"modelo"}}};
        QTest::newRow("good answer, reduced to five keys")
            << FakeResponse::json(
                   R"({"ok":true,"persona":{"id":12,"nombres":"Ana María","apellidos":"Ríos","correo":"ana@velmora.co","roles":["estudiante","modelo"],"telefono":"311","grupo":{"nombre":"Sábados"}}})")
            << QVariantMap{{"id", 12},
                           {"nombres", "Ana María"},
                           {"apellidos", "Ríos"},
                           {"correo", "ana@velmora.co"},
                           {"roles", QVariantList{"estudiante", "modelo"}}};
        QTest::newRow("missing keys are kept empty, roles an empty list")
            << FakeResponse::json(R"({"ok":true,"persona":{"id":12,"nombres":"Ana"}})")
            << QVariantMap{{"id", 12},
                           {"nombres", "Ana"},
                           {"apellidos", QVariant()},
                           {"correo", QVariant()},
                           {"roles", QVariantList()}};
        QTest::newRow("refused") << FakeResponse::json(R"({"ok":false,"error":"No autenticado"})") << cached;
        QTest::newRow("ok not the value true")
            << FakeResponse::json(R"({"ok":1,"persona":{"id":99}})") << cached;
        QTest::newRow("persona not an object")
            << FakeResponse::json(R"({"ok":true,"persona":[12]})") << cached;
        QTest::newRow("server error page") << FakeResponse::html("<html>500</html>", 500) << cached;
        QTest::newRow("connection dropped") << FakeResponse::drop() << cached;
    }
    void loadSessionRefreshesPerson() {
        QFETCH(FakeResponse, me);
        QFETCH(QVariantMap, expected);
        const QByteArray cached = R"({"id":12,"nombres":"Ana","telefono":"300","roles":["modelo"]})";
        Preferences::setValue(PortalKeys::persona, QString::fromUtf8(cached));
        // A stored person, plus a stored cookie the fake accepts, set up a restart that
        // loadSession picks up.
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::session, u"APP_SESSID=kept"_s));
        m_portal->addSession("APP_SESSID=kept");
        script("me", me);
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);

        QCoro::waitFor(m_service->loadSession());
        // loadSession reads only me, with the stored cookie, and in no row emits changed.
        for (const QByteArray &action : m_portal->actions())
            QCOMPARE(action, QByteArray("GET me"));
        QCOMPARE(m_portal->server.requests().first().header("Cookie"), QByteArray("APP_SESSID=kept"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_service->persona(), std::optional(expected));
        const QVariantMap stored =
            QJsonDocument::fromJson(Preferences::text(PortalKeys::persona).toUtf8()).object().toVariantMap();
        // The person stored in the preferences matches the one held in memory.
        QCOMPARE(QJsonObject::fromVariantMap(stored), QJsonObject::fromVariantMap(expected));
    }
};

// The transport needs no GUI, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestPortalTransport)
#include "tst_portal_transport.moc"
