/*
 * Imitates a PHP site's sign-in over FakeServer. GET login.php returns a form carrying loginToken
 * and sets a pre-login cookie. POST login.php checks email, password and that token, and on
 * success records a new session cookie. The API handlers answer only when the request's Cookie
 * header equals a recorded session, and protect adds more routes guarded the same way. The server
 * starts listening at the end of the constructor, once all routes exist.
 */
#include "fake_agency.h"

#include <QHash>
#include <QUuid>

namespace {

// Decodes a query-encoded form ("+" is a blank).
QHash<QString, QString> decodeForm(const QByteArray &body) {
    // Each pair is decoded after "+" becomes a blank, so "a=1&b=x+y%21" gives a to "1" and b to "x
    // y!", while "%2B" still decodes to "+".
    QHash<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        auto decode = [](QByteArray text) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        fields.insert(decode(pair.left(eq)), decode(pair.mid(eq + 1)));
    }
    return fields;
}

} // namespace

void FakeAgency::protect(const QByteArray &method, const QByteArray &path, const FakeResponse &answer) {
    // The answer is captured by value; a request with an unknown Cookie header gets the 401 JSON
    // instead.
    server.handle(method, path, [this, answer](const FakeRequest &request) {
        if (!m_sessions.contains(request.header("Cookie")))
            return FakeResponse::json(R"({"ok":false,"error":"No autenticado"})", 401);
        return answer;
    });
}

FakeAgency::FakeAgency() {
    server.handle("GET", "/login.php", [this](const FakeRequest &) {
        // m_issued is shared with the session cookies, so every issued cookie carries a different
        // number.
        const QByteArray pre = "PHPSESSID=pre" + QByteArray::number(++m_issued);
        return FakeResponse::html(
                   "<html><form method=\"post\">\n<input type=\"hidden\" name=\"csrf\"\n   value=\"" +
                   loginToken + "\">\n</form></html>")
            .header("Set-Cookie", "lang=es; expires=Wed, 21 Oct 2037 07:28:00 GMT; path=/")
            .header("Set-Cookie", pre + "; path=/; HttpOnly");
    });
    server.handle("POST", "/login.php", [this](const FakeRequest &request) {
        const QHash<QString, QString> form = decodeForm(request.body);
        // Any mismatch redirects back with error=1 and sets no cookie.
        if (form.value("email") != email || form.value("password") != password ||
            form.value("csrf").toUtf8() != loginToken)
            return FakeResponse::redirect("/login.php?error=1");
        // The session value is the counter followed by a random UUID in hex.
        m_lastSession =
            "PHPSESSID=s" + QByteArray::number(++m_issued) + QUuid::createUuid().toRfc4122().toHex();
        // Earlier sessions stay in m_sessions and remain accepted; m_lastSession only tracks the
        // newest.
        m_sessions.insert(m_lastSession);
        return FakeResponse::redirect("/dashboard.php")
            .header("Set-Cookie", "recordar=1; expires=Thu, 01 Jan 2037 00:00:01 GMT; path=/")
            .header("Set-Cookie",
                    m_lastSession + "; expires=Fri, 31 Dec 2037 23:59:59 GMT; path=/; HttpOnly");
    });
    server.handle("GET", "/desktop/api/usuario_actual.php", [this](const FakeRequest &request) {
        // The whole Cookie header is compared with a session string, e.g. "PHPSESSID=s2…", so it
        // must carry that cookie alone.
        if (!m_sessions.contains(request.header("Cookie")))
            return FakeResponse::json(R"({"ok":false,"error":"No autenticado"})", 401);
        return FakeResponse::json(profile);
    });
    server.handle("GET", "/desktop/api/csrf_token.php", [this](const FakeRequest &request) {
        if (!m_sessions.contains(request.header("Cookie")))
            return FakeResponse::json(R"({"ok":false,"error":"No autenticado"})", 401);
        return FakeResponse::json(R"({"ok":true,"csrf":")" + csrfToken + "\"}");
    });
    // Listening starts only after every handler is registered.
    server.listen();
}
