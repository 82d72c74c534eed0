#pragma once

#include "fake_server.h"

#include <QSet>

// The fake server scripted as the agency's web application for the back-office transport: a login
// page with a hidden csrf field and a pre-login PHPSESSID, the form login (302 to the dashboard with
// a new PHPSESSID, or 302 back to the login page), the profile check and the CSRF token endpoint, both
// answering 401 to an unknown or expired session. Tests override single answers with server.onNext.
class FakeAgency {
public:
    FakeAgency();

    FakeServer server;
    QString email = QStringLiteral("ana@velmora.co");
    QString password = QStringLiteral("clave secreta");
    QByteArray loginToken = "login-token-1";
    QByteArray csrfToken = "csrf-token-1";
    // The profile record answered by the profile check (the session cookie is checked first).
    QByteArray profile =
        R"({"ok":true,"nombre":"Ana Ríos","email":"ana@velmora.co","rol":"admin","foto_perfil":"ana.jpg","tema":"dark"})";

    // An endpoint of the back office: the answer for a live session, 401 for any other request.
    void protect(const QByteArray &method, const QByteArray &path, const FakeResponse &answer);
    // Makes every session cookie handed out so far unknown to the server.
    void expireSessions() { m_sessions.clear(); }
    // Makes a cookie ("PHPSESSID=...") a valid session.
    void addSession(const QByteArray &cookie) { m_sessions.insert(cookie); }
    bool isSession(const QByteArray &cookie) const { return m_sessions.contains(cookie); }
    // The cookie of the last successful form login ("PHPSESSID=...").
    QByteArray lastSession() const { return m_lastSession; }
    QString baseAddress() const { return server.baseAddress(); }

private:
    QSet<QByteArray> m_sessions;
    QByteArray m_lastSession;
    int m_issued = 0;
};
