/*
 * Table-driven checks of the static helpers in Http: the two percent-encodings and the form and
 * query bodies built on them, Set-Cookie parsing, reading the login page's token and error text,
 * sorting the login redirect, and JSON object parsing. Each case feeds a literal input and
 * compares the exact output, so the expected strings fix hex case, field order and fallbacks. None
 * of the helpers needs the network or a GUI.
 */
#include "services/http.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestHttp : public QObject {
    Q_OBJECT
private slots:
    // encodeComponent writes UTF-8 bytes as %XX with upper-case hex and keeps only ASCII letters,
    // digits and -_.!~*'(). A blank becomes %20, never '+', and a four-byte emoji becomes four
    // escapes.
    void encodeComponent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("blank") << "a b" << QByteArray("a%20b");
        QTest::newRow("kept marks") << "-_.!~*'()" << QByteArray("-_.!~*'()");
        QTest::newRow("letters and digits") << "AZaz09" << QByteArray("AZaz09");
        QTest::newRow("reserved") << "a+b&c=d/e?f#g:h;i,j@k$l"
                                  << QByteArray("a%2Bb%26c%3Dd%2Fe%3Ff%23g%3Ah%3Bi%2Cj%40k%24l");
        QTest::newRow("percent and quotes") << "100% \"x\"" << QByteArray("100%25%20%22x%22");
        QTest::newRow("accents") << "ñandú" << QByteArray("%C3%B1and%C3%BA");
        QTest::newRow("four-byte character") << "😀" << QByteArray("%F0%9F%98%80");
        QTest::newRow("line break and tab") << "a\nb\tc" << QByteArray("a%0Ab%09c");
        QTest::newRow("brackets") << "n[area][item]" << QByteArray("n%5Barea%5D%5Bitem%5D");
        QTest::newRow("empty") << "" << QByteArray("");
    }
    void encodeComponent() {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(Http::encodeComponent(text), encoded);
    }

    // encodeQuery is the stricter form. A blank becomes '+' and a literal '+' becomes %2B, so the
    // two stay distinct. Of the marks, only -._~ are kept, so the !*'() that encodeComponent keeps
    // are escaped here.
    void encodeQuery_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("blank") << "a b" << QByteArray("a+b");
        QTest::newRow("kept marks") << "-._~" << QByteArray("-._~");
        QTest::newRow("marks a component keeps") << "!*'()" << QByteArray("%21%2A%27%28%29");
        QTest::newRow("plus") << "1+1" << QByteArray("1%2B1");
        QTest::newRow("reserved") << "a&b=c/d?e#f@g" << QByteArray("a%26b%3Dc%2Fd%3Fe%23f%40g");
        QTest::newRow("accents") << "contraseña día" << QByteArray("contrase%C3%B1a+d%C3%ADa");
        QTest::newRow("four-byte character") << "😀" << QByteArray("%F0%9F%98%80");
        QTest::newRow("empty") << "" << QByteArray("");
    }
    void encodeQuery() {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(Http::encodeQuery(text), encoded);
    }

    // formBody encodes names and values as encodeComponent does, and queryString as encodeQuery
    // does, as %20 against '+' and '!' against %21 show. Both keep the given field order rather
    // than sorting, and write an empty value as a bare "name=". No fields gives an empty array,
    // and formBody keeps repeated names such as roles[].
    void bodiesKeepFieldOrder() {
        const Http::Fields fields{{"z", "1 2"}, {"a", "x&y"}, {"ñ", "!"}, {"vacío", ""}};
        QCOMPARE(Http::formBody(fields), QByteArray("z=1%202&a=x%26y&%C3%B1=!&vac%C3%ADo="));
        QCOMPARE(Http::queryString(fields), QByteArray("z=1+2&a=x%26y&%C3%B1=%21&vac%C3%ADo="));
        QCOMPARE(Http::formBody({}), QByteArray());
        const Http::Fields repeated{{"roles[]", "a"}, {"roles[]", "b"}};
        QCOMPARE(Http::formBody(repeated), QByteArray("roles%5B%5D=a&roles%5B%5D=b"));
    }

    // extractCookie returns the name=value of one cookie from a header that may join several with
    // commas. It takes whichever PHPSESSID or ci_session comes first, and otherwise the first
    // cookie of any name. An expires date holding a comma does not stop PHPSESSID being found
    // after it. Names must match whole, so XPHPSESSID is skipped. Surrounding blanks and
    // attributes are dropped, the value is not decoded, and an empty header gives an empty string.
    void extractCookie_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cookie");
        QTest::newRow("other cookie, then PHPSESSID with dated expiry")
            << "lang=es; expires=Wed, 21 Oct 2037 07:28:00 GMT; path=/, "
               "PHPSESSID=abc123; expires=Thu, 01 Jan 2037 00:00:00 GMT; path=/; HttpOnly"
            << "PHPSESSID=abc123";
        QTest::newRow("one cookie of another name") << "lang=es; path=/"
                                                    << "lang=es";
        QTest::newRow("another name with a dated expiry")
            << "tema=oscuro; expires=Wed, 21 Oct 2037 07:28:00 GMT; path=/"
            << "tema=oscuro";
        QTest::newRow("ci_session before PHPSESSID") << "ci_session=xyz; path=/, PHPSESSID=abc; path=/"
                                                     << "ci_session=xyz";
        QTest::newRow("PHPSESSID before ci_session") << "PHPSESSID=abc; path=/, ci_session=xyz"
                                                     << "PHPSESSID=abc";
        QTest::newRow("ci_session after another name")
            << "a=1, ci_session=s%3Ad; expires=Mon, 01 Jan 2037 10:00:00 GMT"
            << "ci_session=s%3Ad";
        QTest::newRow("blanks around") << "  PHPSESSID=abc  ; path=/"
                                       << "PHPSESSID=abc";
        QTest::newRow("name ending in PHPSESSID") << "XPHPSESSID=1, PHPSESSID=2"
                                                  << "PHPSESSID=2";
        QTest::newRow("first of two PHPSESSID") << "PHPSESSID=old; path=/, PHPSESSID=new; path=/"
                                                << "PHPSESSID=old";
        QTest::newRow("no attributes") << "PHPSESSID=abc"
                                       << "PHPSESSID=abc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void extractCookie() {
        QFETCH(QString, header);
        QFETCH(QString, cookie);
        QCOMPARE(Http::extractCookie(header), cookie);
    }

    // loginPageToken takes the value of the first name="csrf" followed, across blanks or line
    // breaks only, by a double-quoted value. Single quotes, an upper-case NAME or a value written
    // before the name give an empty token, the same as a missing field or an empty value.
    void loginPageToken_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("token");
        QTest::newRow("hidden field") << R"(<input type="hidden" name="csrf" value="a1b2">)"
                                      << "a1b2";
        QTest::newRow("line break between") << "<input name=\"csrf\"\n\t value=\"tok\">"
                                            << "tok";
        QTest::newRow("first of two") << R"(name="csrf" value="one" name="csrf" value="two")"
                                      << "one";
        QTest::newRow("empty value") << R"(<input name="csrf" value="">)"
                                     << "";
        QTest::newRow("value before name") << R"(<input value="x" name="csrf">)"
                                           << "";
        QTest::newRow("single quotes") << "<input name='csrf' value='x'>"
                                       << "";
        QTest::newRow("other case") << R"(<input NAME="csrf" value="x">)"
                                    << "";
        QTest::newRow("no field") << "<html></html>"
                                  << "";
    }
    void loginPageToken() {
        QFETCH(QString, html);
        QFETCH(QString, token);
        QCOMPARE(Http::loginPageToken(html), token);
    }

    // loginPageError takes the first error-box div up to the nearest </div>, so a nested div cuts
    // it short. Tags are stripped, runs of blanks and line breaks fold to one space and the ends
    // are trimmed, while entities stay encoded. When nothing is left, or the box is missing or
    // unclosed, the fixed wrong-credentials message is returned.
    void loginPageError_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("message");
        const QString fixed = u"Correo o contraseña incorrectos"_s;
        QTest::newRow("nested tags")
            << R"(<div class="error-box"><strong>Error:</strong> la cuenta <em>no</em> está activa</div>)"
            << "Error: la cuenta no está activa";
        QTest::newRow("line breaks")
            << "<div class=\"error-box\">\n    Token de seguridad\n\n    inválido\r\n</div>"
            << "Token de seguridad inválido";
        QTest::newRow("more attributes") << R"(<div class="error-box" role="alert">Demasiados intentos</div>)"
                                         << "Demasiados intentos";
        QTest::newRow("entities stay") << R"(<div class="error-box">Contrase&ntilde;a &amp; correo</div>)"
                                       << "Contrase&ntilde;a &amp; correo";
        QTest::newRow("shortest match") << R"(<div class="error-box"><div>Uno</div> Dos</div>)"
                                        << "Uno";
        QTest::newRow("first box") << R"(<div class="error-box">A</div><div class="error-box">B</div>)"
                                   << "A";
        QTest::newRow("empty box") << R"(<div class="error-box"></div>)" << fixed;
        QTest::newRow("box of tags and blanks")
            << "<div class=\"error-box\"> <br>\n <span> </span> </div>" << fixed;
        QTest::newRow("no box") << "<html><body>Hola</body></html>" << fixed;
        QTest::newRow("unclosed box") << R"(<div class="error-box">Sin cierre)" << fixed;
    }
    void loginPageError() {
        QFETCH(QString, html);
        QFETCH(QString, message);
        QCOMPARE(Http::loginPageError(html), message);
    }

    // Where the login form sends the browser: judged on the path alone, the query and the host do
    // not count, and a path that names the login page is never the dashboard.
    void loginRedirect_data() {
        QTest::addColumn<QString>("location");
        // QTest::addColumn needs Http::LoginRedirect known to Qt's meta-type system so the column
        // can hold it.
        QTest::addColumn<Http::LoginRedirect>("expected");
        using R = Http::LoginRedirect;
        // A path ending in dashboard.php counts with or without folders, a host or a leading
        // slash, and a query or fragment that mentions login does not change that.
        QTest::newRow("dashboard") << "/dashboard.php" << R::Dashboard;
        QTest::newRow("dashboard in a folder") << "/desktop/dashboard.php" << R::Dashboard;
        QTest::newRow("full address") << "https://app.velmora.co/dashboard.php" << R::Dashboard;
        QTest::newRow("relative") << "dashboard.php" << R::Dashboard;
        QTest::newRow("query naming login") << "/dashboard.php?desde=login" << R::Dashboard;
        QTest::newRow("fragment naming login") << "/dashboard.php#login" << R::Dashboard;
        // login in the path wins over dashboard anywhere else, so a next= target, plain or
        // percent-encoded, or a login folder above dashboard.php still gives LoginPage.
        QTest::newRow("login page") << "/login.php" << R::LoginPage;
        QTest::newRow("login page with an error") << "/login.php?error=credenciales" << R::LoginPage;
        QTest::newRow("login going on to the dashboard") << "/login.php?next=/dashboard.php" << R::LoginPage;
        QTest::newRow("login with the dashboard encoded")
            << "/login.php?next=%2Fdashboard.php" << R::LoginPage;
        QTest::newRow("dashboard under a login folder") << "/login/dashboard.php" << R::LoginPage;
        QTest::newRow("full address of the login page")
            << "https://app.velmora.co/login.php?next=dashboard" << R::LoginPage;
        // A path naming neither page gives Elsewhere even when the query or host says dashboard,
        // and so does an empty location.
        QTest::newRow("elsewhere") << "/inicio.php" << R::Elsewhere;
        QTest::newRow("elsewhere, query naming the dashboard")
            << "/inicio.php?next=dashboard" << R::Elsewhere;
        QTest::newRow("host named dashboard") << "https://dashboard.velmora.co/inicio.php" << R::Elsewhere;
        QTest::newRow("empty") << "" << R::Elsewhere;
    }
    void loginRedirect() {
        QFETCH(QString, location);
        QFETCH(Http::LoginRedirect, expected);
        QCOMPARE(Http::loginRedirect(location), expected);
    }

    // The server's only sign of refused credentials is its wording.
    void saysWrongCredentials_data() {
        // A text counts as refused credentials when it holds "incorrectos" in lower case anywhere,
        // with or without a final period; the upper-case form and unrelated errors do not count.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("staff wording") << "Correo o contraseña incorrectos" << true;
        QTest::newRow("portal wording") << "Correo o contraseña incorrectos." << true;
        QTest::newRow("inside a longer text") << "Datos incorrectos, revisa" << true;
        QTest::newRow("no connection") << "Error de conexión" << false;
        QTest::newRow("other refusal") << "Cuenta sin activar" << false;
        QTest::newRow("capitalised") << "INCORRECTOS" << false;
        QTest::newRow("empty") << "" << false;
    }
    void saysWrongCredentials() {
        QFETCH(QString, text);
        QFETCH(bool, wrong);
        QCOMPARE(Http::saysWrongCredentials(text), wrong);
    }

    // jsonObject yields a value only when the whole body parses as a JSON object. An array, an
    // HTML error page, an empty body or a cut-off object all give an empty optional, while
    // non-ASCII UTF-8 text parses.
    void jsonObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isObject");
        QTest::newRow("object") << QByteArray(R"({"ok":true})") << true;
        QTest::newRow("utf-8 object") << QByteArray(R"({"nombre":"Ana Ríos"})") << true;
        QTest::newRow("array") << QByteArray("[1,2]") << false;
        QTest::newRow("html") << QByteArray("<html>Error</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("truncated") << QByteArray(R"({"ok":tr)") << false;
    }
    void jsonObject() {
        QFETCH(QByteArray, body);
        QFETCH(bool, isObject);
        QCOMPARE(Http::jsonObject(body).has_value(), isObject);
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
