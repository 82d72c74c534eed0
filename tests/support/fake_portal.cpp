/*
 * Answers every GET and POST to the portal path with one handler that reads the request's action,
 * serves any answer queued with onNext first, and otherwise follows a fixed script. Sessions are
 * exact Cookie header values kept in m_sessions. m_issued numbers both anonymous and login
 * cookies, so a cookie-less "csrf" followed by a "login" hands out anon1 and then s2.
 */
#include "fake_portal.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kPath = "/desktop/api/portal.php";

// The value of one field of a query-encoded text ("+" is a blank).
QString field(QByteArray encoded, const QString &name) {
    QUrlQuery query(QString::fromLatin1(encoded.replace('+', "%20")));
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

// A GET without a live session gets 401; a POST gets 200 with the error in the body.
FakeResponse notSignedIn(const QByteArray &method) {
    return FakeResponse::json(R"({"ok":false,"error":"No autenticado"})", method == "GET" ? 401 : 200);
}

} // namespace

FakePortal::FakePortal() {
    const auto handler = [this](const FakeRequest &request) { return answer(request); };
    server.handle("GET", kPath, handler);
    server.handle("POST", kPath, handler);
    server.listen();
}

QByteArray FakePortal::accionOf(const FakeRequest &request) {
    // Any method other than GET is read from the body. A request without the field yields an empty
    // action.
    return field(request.method == "GET" ? request.query : request.body, u"accion"_s).toUtf8();
}

QList<QByteArray> FakePortal::actions() const {
    QList<QByteArray> out;
    for (const FakeRequest &request : server.requests())
        out << request.method + ' ' + accionOf(request);
    return out;
}

int FakePortal::count(const QByteArray &method, const QByteArray &accion) const {
    return int(actions().count(method + ' ' + accion));
}

QList<FakeRequest> FakePortal::requestsOf(const QByteArray &accion) const {
    QList<FakeRequest> out;
    for (const FakeRequest &request : server.requests()) {
        if (accionOf(request) == accion)
            out << request;
    }
    return out;
}

FakeResponse FakePortal::answer(const FakeRequest &request) {
    const QByteArray accion = accionOf(request);
    // "fotos/book": an answer for one kind of photos only.
    const QString tipo = field(request.method == "GET" ? request.query : request.body, u"tipo"_s);
    if (!tipo.isEmpty()) {
        // For "accion=fotos&tipo=book", the queue "fotos/book" is tried first, then "fotos".
        // Queues that have been emptied stay in the hash and are skipped.
        if (auto next = m_next.find(accion + '/' + tipo.toUtf8()); next != m_next.end() && !next->isEmpty())
            return next->dequeue();
    }
    if (auto next = m_next.find(accion); next != m_next.end() && !next->isEmpty())
        return next->dequeue();

    // The whole header is compared, so a request that carries a second cookie besides the session
    // matches no session.
    const QByteArray cookie = request.header("Cookie");
    const bool live = m_sessions.contains(cookie);
    // Handled before the token and session checks. Anonymous cookies are never put into
    // m_sessions, so they are not live.
    if (accion == "csrf") {
        FakeResponse response = FakeResponse::json(R"({"csrf":")" + csrfToken + "\"}");
        if (cookie.isEmpty())
            response.header("Set-Cookie",
                            "APP_SESSID=anon" + QByteArray::number(++m_issued) + "; path=/; HttpOnly");
        return response;
    }
    // Every other POST, login and logout included, gets 403 unless its form carries the token.
    if (request.method == "POST" && field(request.body, u"csrf"_s).toUtf8() != csrfToken)
        return FakeResponse::json(R"({"ok":false,"error":"Token de seguridad inválido"})", 403);
    if (accion == "login") {
        if (field(request.body, u"correo"_s) != email || field(request.body, u"password"_s) != password)
            return FakeResponse::json(R"({"ok":false,"error":"Correo o contraseña incorrectos"})");
        m_lastSession = "APP_SESSID=s" + QByteArray::number(++m_issued);
        m_sessions.insert(m_lastSession);
        return FakeResponse::json(R"({"ok":true,"persona":)" + persona + "}")
            .header("Set-Cookie", m_lastSession + "; path=/; HttpOnly");
    }
    if (accion == "logout") {
        // Answers ok whether or not the cookie was a live session.
        m_sessions.remove(cookie);
        return FakeResponse::json(R"({"ok":true})")
            .header("Set-Cookie", "APP_SESSID=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; path=/");
    }
    if (!live)
        return notSignedIn(request.method);
    if (accion == "me")
        return FakeResponse::json(R"({"ok":true,"persona":)" + persona + "}");
    return FakeResponse::json(R"({"ok":true,"accion":")" + accion + R"(","msg":"Hecho"})");
}
