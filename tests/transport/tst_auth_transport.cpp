/*
 * Checks the HTTP transport of AuthService against a scripted server: how get encodes query
 * strings, which headers each call sends and in what order, how post fetches a CSRF token and
 * places it in the form body, how postRaw and postPublic differ from post, and which text and
 * FailureKind each failure produces. Header checks filter out the ones Qt Network adds by itself
 * so only the service's own remain. Each slot starts a fake agency in init and stops it in
 * cleanup.
 */
#include "service_session.h"

#include "services/auth_service.h"
#include "services/failure.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// get, post, postRaw and postPublic against the scripted server: URLs, bodies and headers byte for
// byte, and every failure of the transport with its text.
class TestAuthTransport : public QObject, AgencySession {
    Q_OBJECT

    // Headers Qt Network adds on its own; everything else on the wire must come from the transport.
    static bool isClientHeader(const QByteArray &name) {
        // Compared lower-cased because header names are case-insensitive and may reach the server
        // in any case.
        static const QList<QByteArray> own{
            "host", "connection", "accept-encoding", "accept-language", "user-agent", "content-length"};
        return own.contains(name.toLower());
    }
    // Keeps the order the headers arrived in, so tests can check the order the service sets them.
    static QList<QByteArray> transportHeaders(const FakeRequest &request) {
        QList<QByteArray> names;
        for (const QByteArray &name : request.headerNames()) {
            if (!isClientHeader(name))
                names << name;
        }
        return names;
    }

private slots:
    void init() { startAgency(); }
    void cleanup() { stopAgency(); }

    void getBuildsUrlWithQueryEncoding() {
        signIn();
        agency->server.on("GET", "/desktop/api/listar_personas.php", FakeResponse::json(R"({"ok":true})"));
        // Values mix non-ASCII letters, spaces, ampersand, plus and reserved marks to exercise
        // query encoding.
        const Http::Fields params{{"q", "María José & co"}, {"orden", "a+b"}, {"marca", "!*'()~"}};
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php", params));
        QVERIFY(response);
        QCOMPARE(response->status, 200);
        QCOMPARE(response->body, QByteArray(R"({"ok":true})"));
        // "María José & co" becomes Mar%C3%ADa+Jos%C3%A9+%26+co: UTF-8 bytes percent-encoded,
        // space as + and & as %26; "a+b" becomes a%2Bb so a literal plus is not read as a space;
        // !*'() are escaped while ~ stays.
        QCOMPARE(agency->server.lines(),
                 (QList<QByteArray>{"GET /desktop/api/listar_personas.php?q=Mar%C3%ADa+Jos%C3%A9+%26+co&"
                                    "orden=a%2Bb&marca=%21%2A%27%28%29~"}));
    }

    void getSendsSessionHeadersInOrder() {
        signIn();
        agency->server.on("GET", "/desktop/api/dashboard_stats.php", FakeResponse::json("{}"));
        QVERIFY(QCoro::waitFor(auth->get("/desktop/api/dashboard_stats.php")));
        const FakeRequest request = agency->server.requests().constLast();
        QCOMPARE(request.target, QByteArray("/desktop/api/dashboard_stats.php"));
        // Cookie first, then Accept and X-Requested-With, the same order sessionHeaders returns.
        QCOMPARE(transportHeaders(request), (QList<QByteArray>{"Cookie", "Accept", "X-Requested-With"}));
        QCOMPARE(request.header("Cookie"), agency->lastSession());
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("X-Requested-With"), QByteArray("XMLHttpRequest"));
        // headerCount catches the cookie being sent twice under the same name, which header()
        // alone would hide.
        QCOMPARE(request.headerCount("Cookie"), 1);
        const Http::Headers expected{{"Cookie", agency->lastSession()},
                                     {"Accept", "application/json"},
                                     {"X-Requested-With", "XMLHttpRequest"}};
        QCOMPARE(auth->sessionHeaders(), expected);
    }

    // Without signIn there is no cookie, so only the two fixed headers go out.
    void getWithoutSessionSendsNoCookie() {
        agency->server.on("GET", "/desktop/api/x.php", FakeResponse::json("{}"));
        QVERIFY(QCoro::waitFor(auth->get("/desktop/api/x.php")));
        const FakeRequest request = agency->server.requests().constLast();
        QCOMPARE(transportHeaders(request), (QList<QByteArray>{"Accept", "X-Requested-With"}));
    }

    void getReturnsEveryStatusAsIs_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error with html") << 500 << QByteArray("<h1>Error</h1>");
        QTest::newRow("not found") << 404 << QByteArray(R"({"ok":false})");
        QTest::newRow("forbidden") << 403 << QByteArray("no");
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"x"})");
    }
    // Statuses other than 401, including a 500 with HTML and a 200 with ok false, reach the caller
    // untouched.
    void getReturnsEveryStatusAsIs() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        signIn();
        agency->server.on("GET", "/desktop/api/x.php", FakeResponse::html(body, status));
        const auto response = QCoro::waitFor(auth->get("/desktop/api/x.php"));
        QVERIFY(response);
        QCOMPARE(response->status, status);
        QCOMPARE(response->body, body);
        // Only a 401 means an expired session.
        QCOMPARE(agency->server.count("POST", "/login.php"), 0);
        QVERIFY(auth->isAuthenticated());
    }

    void postSendsTokenLastAndComponentEncoding() {
        signIn();
        agency->server.on("POST", "/desktop/api/guardar_casting.php",
                          FakeResponse::json(R"({"ok":true,"msg":"Guardado"})"));
        const Http::Fields fields{
            {"titulo", "Casting día 1"}, {"nota", "a+b=c & d/e"}, {"marca", "-_.!~*'()"}};
        const QVariantMap answer = QCoro::waitFor(auth->post("/desktop/api/guardar_casting.php", fields));
        QCOMPARE(answer.value("msg").toString(), u"Guardado"_s);
        QVERIFY(AuthService::isOk(answer));
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{"GET /desktop/api/csrf_token.php",
                                                            "POST /desktop/api/guardar_casting.php"}));
        const FakeRequest post = agency->server.requests().constLast();
        // The form body uses component encoding: space as %20 not +, plus, equals, ampersand and
        // slash escaped, and -_.!~*'() left as they are, unlike the query in get; csrf with the
        // fetched token goes last.
        QCOMPARE(post.body, QByteArray("titulo=Casting%20d%C3%ADa%201&nota=a%2Bb%3Dc%20%26%20d%2Fe&"
                                       "marca=-_.!~*'()&csrf=csrf-token-1"));
        // Content-Type follows the three session headers.
        QCOMPARE(transportHeaders(post),
                 (QList<QByteArray>{"Cookie", "Accept", "X-Requested-With", "Content-Type"}));
        QCOMPARE(post.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        QCOMPARE(post.header("Cookie"), agency->lastSession());
        // The token fetch is a plain GET with the session headers and no Content-Type.
        const FakeRequest token = agency->server.requests().constFirst();
        QCOMPARE(transportHeaders(token), (QList<QByteArray>{"Cookie", "Accept", "X-Requested-With"}));
    }

    void postKeepsCallersCsrfFieldInPlace() {
        signIn();
        agency->server.on("POST", "/desktop/api/x.php", FakeResponse::json(R"({"ok":true})"));
        const Http::Fields fields{{"a", "1"}, {"csrf", "del llamador"}, {"b", "2"}};
        QCoro::waitFor(auth->post("/desktop/api/x.php", fields));
        // A caller's csrf field keeps its position but gets the fetched token as value, and no
        // second csrf is appended.
        QCOMPARE(agency->server.requests().constLast().body, QByteArray("a=1&csrf=csrf-token-1&b=2"));
    }

    // A token answer without csrf still lets the POST go out with an empty value; the server's
    // refusal then comes back as the answer.
    void postTokenMissingFromAnswerSendsEmptyToken() {
        signIn();
        agency->server.onNext("GET", "/desktop/api/csrf_token.php", FakeResponse::json(R"({"ok":true})"));
        agency->server.on("POST", "/desktop/api/x.php",
                          FakeResponse::json(R"({"ok":false,"error":"Token inválido"})"));
        const QVariantMap answer = QCoro::waitFor(auth->post("/desktop/api/x.php", {{"a", "1"}}));
        QCOMPARE(agency->server.requests().constLast().body, QByteArray("a=1&csrf="));
        QCOMPARE(answer.value("error").toString(), u"Token inválido"_s);
    }

    void postFailures_data() {
        QTest::addColumn<FakeResponse>("token");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        QTest::addColumn<FailureKind>("kind");
        const FakeResponse goodToken = FakeResponse::json(R"({"csrf":"t"})");
        const FakeResponse okAnswer = FakeResponse::json(R"({"ok":true})");
        const auto invalid = FailureKind::Invalid;
        // A 500 from the token endpoint is a failure even with a csrf in its body, so the status
        // decides, not the body.
        QTest::newRow("token endpoint fails") << FakeResponse::json(R"({"csrf":"t"})", 500) << okAnswer
                                              << "No se pudo obtener token de seguridad" << invalid;
        QTest::newRow("token connection dropped")
            << FakeResponse::drop() << okAnswer << "No se pudo obtener token de seguridad"
            << FailureKind::Network;
        // A token answer that is not JSON gives the invalid-response text rather than the token
        // text.
        QTest::newRow("token is not json")
            << FakeResponse::html("<h1>csrf</h1>") << okAnswer
            << "Error de conexión: respuesta del servidor no válida" << invalid;
        QTest::newRow("answer is html") << goodToken << FakeResponse::html("<h1>Fatal error</h1>", 500)
                                        << "Error del servidor (500)" << invalid;
        // A JSON list or an empty body is not an answer object, so it is reported with its status,
        // like HTML.
        QTest::newRow("answer is a json list")
            << goodToken << FakeResponse::json("[1,2]") << "Error del servidor (200)" << invalid;
        QTest::newRow("answer is empty")
            << goodToken << FakeResponse::json("", 204) << "Error del servidor (204)" << invalid;
        QTest::newRow("answer connection dropped")
            << goodToken << FakeResponse::drop() << "Error de conexión: el servidor cerró la conexión"
            << FailureKind::Network;
        // The server's own error text is passed through, marked Refused.
        QTest::newRow("server refuses with its message")
            << goodToken << FakeResponse::json(R"({"ok":false,"error":"Cupo lleno"})") << "Cupo lleno"
            << FailureKind::Refused;
    }
    void postFailures() {
        QFETCH(FakeResponse, token);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        QFETCH(FailureKind, kind);
        signIn();
        // Every time, not once: Qt Network sends a request again when a kept-alive connection drops.
        agency->server.handle("GET", "/desktop/api/csrf_token.php",
                              [token](const FakeRequest &) { return token; });
        agency->server.on("POST", "/desktop/api/x.php", answer);
        const QVariantMap result = QCoro::waitFor(auth->post("/desktop/api/x.php", {{"a", "1"}}));
        // Every row yields a map with ok false, the expected text and a kind that failureKind
        // reads back.
        QCOMPARE(result.value("ok"), QVariant(false));
        QCOMPARE(result.value("error").toString(), error);
        QCOMPARE(failureKind(result), std::optional(kind));
    }

    // A 401 to a POST is the server's refusal, not an expired session: no re-login and no resend.
    void postAnswer401IsNotAnExpiredSession() {
        signIn();
        agency->server.on("POST", "/desktop/api/x.php",
                          FakeResponse::json(R"({"ok":false,"error":"No autorizado"})", 401));
        const QVariantMap result = QCoro::waitFor(auth->post("/desktop/api/x.php", {}));
        QCOMPARE(result.value("error").toString(), u"No autorizado"_s);
        QCOMPARE(agency->server.count("POST", "/login.php"), 0);
        QCOMPARE(agency->server.count("POST", "/desktop/api/x.php"), 1);
    }

    void postRawSendsBodyAsIsWithOverridingHeaders() {
        signIn();
        agency->server.on("POST", "/desktop/api/guardar_asistencia.php",
                          FakeResponse::json(R"({"ok":true})", 201));
        const QUrl url(agency->baseAddress() + "/desktop/api/guardar_asistencia.php");
        const QByteArray body = "csrf=t&presentes%5B%5D=1&presentes%5B%5D=2&fecha=2024-05-01";
        // The lower-case content-type overrides the default one: the request carries a single
        // Content-Type, without charset, with X-Extra after it.
        const Http::Headers extra{{"content-type", "application/x-www-form-urlencoded"}, {"X-Extra", "1"}};
        const auto response = QCoro::waitFor(auth->postRaw(url, body, extra));
        QVERIFY(response);
        QCOMPARE(response->status, 201);
        // No token fetch: postRaw sends the body exactly as given, with whatever csrf the caller
        // put in it.
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{"POST /desktop/api/guardar_asistencia.php"}));
        const FakeRequest request = agency->server.requests().constLast();
        QCOMPARE(request.body, body);
        QCOMPARE(transportHeaders(request),
                 (QList<QByteArray>{"Cookie", "Accept", "X-Requested-With", "Content-Type", "X-Extra"}));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }

    void postRawFailureIsNone() {
        signIn();
        agency->server.on("POST", "/desktop/api/x.php", FakeResponse::drop());
        // A dropped connection gives nullopt rather than the failure map post returns.
        QCOMPARE(QCoro::waitFor(auth->postRaw(QUrl(agency->baseAddress() + "/desktop/api/x.php"), "a=1")),
                 std::nullopt);
    }

    void postPublicSendsNoSession() {
        signIn();
        agency->server.on("POST", "/desktop/api/recuperar_password.php",
                          FakeResponse::json(R"({"ok":true,"msg":"Código enviado"})"));
        const QVariantMap answer =
            QCoro::waitFor(auth->postPublic({{"accion", "solicitar"}, {"email", "ana@velmora.co"}}));
        QCOMPARE(answer.value("msg").toString(), u"Código enviado"_s);
        // postPublic targets the password-recovery endpoint directly, with no token fetch.
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{"POST /desktop/api/recuperar_password.php"}));
        const FakeRequest request = agency->server.requests().constLast();
        // The @ is escaped as %40 by component encoding.
        QCOMPARE(request.body, QByteArray("accion=solicitar&email=ana%40velmora.co"));
        // No cookie, Accept or X-Requested-With; only Content-Type is set.
        QCOMPARE(transportHeaders(request), (QList<QByteArray>{"Content-Type"}));
        QCOMPARE(request.header("Content-Type"),
                 QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    }

    void postPublicFailures_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("html") << FakeResponse::html("<p>Bad gateway</p>", 502) << "Error del servidor (502)";
        QTest::newRow("json list") << FakeResponse::json("[]") << "Error del servidor (200)";
        // A dropped connection here gives the offline message rather than the connection-closed
        // text post uses.
        QTest::newRow("dropped") << FakeResponse::drop()
                                 << "Sin conexión. Revisa tu internet e inténtalo de nuevo.";
    }
    void postPublicFailures() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        agency->server.on("POST", "/desktop/api/recuperar_password.php", answer);
        const QVariantMap result = QCoro::waitFor(auth->postPublic({{"accion", "verificar"}}));
        QCOMPARE(result.value("ok"), QVariant(false));
        QCOMPARE(result.value("error").toString(), error);
    }

    // The service goes away while its request waits for the server: the caller gets its answer (none)
    // right away, so no flow is left suspended for ever.
    void aServiceGoneMidRequestAnswersItsCaller_data() {
        QTest::addColumn<bool>("post");
        QTest::newRow("get") << false;
        QTest::newRow("post") << true;
    }
    void aServiceGoneMidRequestAnswersItsCaller() {
        QFETCH(bool, post);
        signIn();
        const QByteArray path = "/desktop/api/lento.php";
        // The 10 s delay keeps the request pending far longer than the test runs.
        agency->server.on(post ? "POST" : "GET", path, FakeResponse::json(R"({"ok":true})").delay(10000));
        bool answered = false;
        bool ok = true;
        if (post)
            QCoro::connect(auth->post(path, {{"a", "1"}}), this, [&](const QVariantMap &answer) {
                answered = true;
                ok = AuthService::isOk(answer);
            });
        else
            QCoro::connect(auth->get(path), this, [&](const std::optional<HttpResponse> &answer) {
                answered = true;
                ok = answer.has_value();
            });
        // Waits until the request has reached the server so the service is destroyed mid-request.
        QTRY_COMPARE(agency->server.count(post ? "POST" : "GET", path), 1);
        QVERIFY(!answered);
        // Destroying the service must finish the pending task synchronously with an empty answer.
        auth.reset();
        // At once: after this the event loop may never run again (the program is ending).
        QVERIFY(answered);
        // get yields nullopt and post a map that isOk rejects.
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TestAuthTransport)
#include "tst_auth_transport.moc"
