#pragma once

#include "fake_server.h"

#include <QHash>
#include <QQueue>
#include <QSet>

// The fake server scripted as the portal endpoint "/desktop/api/portal.php": the action "csrf" (a
// cookie-less caller gets a fresh APP_SESSID), "login" with one account (a new APP_SESSID on success,
// "Correo o contraseña incorrectos" otherwise), "logout" (APP_SESSID=deleted), and every other action
// answered for a live session only: 401 to a GET, "No autenticado" to a POST. Tests script single
// answers per action with onNext.
class FakePortal {
public:
    FakePortal();

    FakeServer server;
    QString email = QStringLiteral("ana@velmora.co");
    QString password = QStringLiteral("clave secreta");
    QByteArray csrfToken = "tok-1";
    // The person answered by "login" and "me".
    QByteArray persona =
        R"({"id":12,"nombres":"Ana","apellidos":"Ríos","correo":"ana@velmora.co","roles":["estudiante"],"telefono":"300"})";

    // The next answer to the action, before any rule of the script; "fotos/book" answers only the
    // request of that `tipo` (before an answer for the bare action).
    void onNext(const QByteArray &accion, const FakeResponse &response) { m_next[accion].enqueue(response); }
    // Makes every session handed out so far unknown to the server.
    void expireSessions() { m_sessions.clear(); }
    void addSession(const QByteArray &cookie) { m_sessions.insert(cookie); }
    QByteArray lastSession() const { return m_lastSession; }
    QString baseAddress() const { return server.baseAddress(); }

    // The action of a request (query for a GET, form for a POST).
    static QByteArray accionOf(const FakeRequest &request);
    // "GET me", "POST login", ... of every request so far.
    QList<QByteArray> actions() const;
    int count(const QByteArray &method, const QByteArray &accion) const;
    // The requests of one action, oldest first.
    QList<FakeRequest> requestsOf(const QByteArray &accion) const;

private:
    FakeResponse answer(const FakeRequest &request);

    QHash<QByteArray, QQueue<FakeResponse>> m_next;
    QSet<QByteArray> m_sessions;
    QByteArray m_lastSession;
    int m_issued = 0;
};
