#pragma once

#include "services/http.h"
#include "services/http_client.h"
#include "services/single_flight.h"

#include <QCoroTask>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

class QNetworkAccessManager;

// Where the portal session lives between runs (secure store: the first three; preferences: the last).
namespace PortalKeys {
inline const QString session = QStringLiteral("portal_session");
inline const QString email = QStringLiteral("portal_email");
inline const QString password = QStringLiteral("portal_password");
inline const QString persona = QStringLiteral("portal_persona");
} // namespace PortalKeys

// The portal session of students and models and the portal's action API: every request goes to
// "/desktop/api/portal.php" with the action in `accion`, carries the APP_SESSID cookie, and heals an
// expired session once through a silent login with the stored credentials. Nothing here throws:
// every operation that talks to the server answers in the server's shape (ok, error, msg, ...).
// `changed` is emitted after a sign-in and after the session is forgotten.
class PortalAuthService : public QObject {
    Q_OBJECT

public:
    // The program uses instance(); tests make their own services.
    explicit PortalAuthService(QObject *parent = nullptr);
    ~PortalAuthService() override;
    static PortalAuthService &instance();

    // Start-up: restores the stored session and refreshes the stored person from the server. Silent.
    QCoro::Task<> loadSession();

    QCoro::Task<QVariantMap> login(QString correo, QString password);
    QCoro::Task<QVariantMap> activar(QString correo, QString documento, QString password);
    QCoro::Task<QVariantMap> consultarDocumento(QString documento);
    QCoro::Task<QVariantMap> recuperarSolicitar(QString correo);
    // An empty password asks the server to check the code alone.
    QCoro::Task<QVariantMap> recuperarCambiar(QString correo, QString codigo, QString password);

    // A read action; an HTTP 401 heals once through a silent login.
    QCoro::Task<QVariantMap> apiGet(QString accion, Http::Fields params = {});
    // A write action with a fresh CSRF token; "No autenticado" heals once through a silent login.
    QCoro::Task<QVariantMap> apiPost(QString accion, Http::Fields fields);

    // The action "password". Once the server has taken the new password, the stored credentials
    // follow it, so that a later silent login still gets in.
    QCoro::Task<QVariantMap> cambiarPassword(QString actual, QString nueva);

    // Tells the server (whatever it answers) and forgets the session here.
    QCoro::Task<> logout();
    // Forgets the session, the person and the stored credentials; then notifies.
    QCoro::Task<> clearLocal();

    // A person is held, with a session cookie or stored credentials to reach the server with.
    bool isSignedIn() const;
    bool esEstudiante() const;
    bool esModelo() const;
    std::optional<QVariantMap> persona() const { return m_persona; }
    std::optional<QString> cookie() const { return m_cookie; }

    // The session headers for an address on the server's own origin, none for any other address;
    // always the cookie of this moment. Safe to call from any thread (image loaders run outside
    // the UI thread).
    Http::Headers sessionHeadersFor(const QUrl &url) const;

    // Every request gives up after this long (20 seconds unless a test shortens it).
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }

signals:
    void changed();

private:
    QUrl _url(const Http::Fields &query) const;
    // Every change of the cookie goes through here, so that the copy for other threads follows.
    void _setCookie(std::optional<QString> cookie);
    // A read action; with mayRelogin an HTTP 401 heals once through a silent login.
    QCoro::Task<QVariantMap> _apiGet(QString accion, Http::Fields params, bool mayRelogin);
    Http::Headers _headers(const QUrl &url) const;
    // A GET of the address with the session headers of this moment and the time-out.
    Http::Request _request(const QUrl &url) const;
    QCoro::Task<std::optional<QString>> _csrf();
    QCoro::Task<QVariantMap> _post(QString accion, Http::Fields fields);
    // What a read gives its caller: the body when it is a JSON object, else "Error de conexión".
    static QVariantMap _getAnswer(const Http::Exchange &exchange);
    void _captureCookie(const HttpResponse &response);
    QCoro::Task<> _storeCookie();
    void _persist();
    QCoro::Task<QVariantMap> _signIn(QString accion, Http::Fields fields, QString correo, QString password);
    QCoro::Task<bool> _tryRelogin();
    QCoro::Task<bool> _doRelogin();
    bool _hasRole(const QString &role) const;
    // The `persona` object of an answer; none when it is missing or not an object.
    static std::optional<QVariantMap> _personaOf(const QVariantMap &answer);

    QNetworkAccessManager *m_network;
    int m_timeoutMs = 20000;
    std::optional<QString> m_cookie; // "APP_SESSID=" + value, as it is sent
    bool m_storingCookie = false;
    std::optional<QVariantMap> m_persona;
    std::optional<QString> m_correo;
    std::optional<QString> m_password;
    // The one silent login in flight; every request that meets an expired session meanwhile waits for it.
    SingleFlight m_reloginPending{this};

    // Copies of the cookie and the server address for sessionHeadersFor on other threads.
    mutable QMutex m_snapshotLock;
    QString m_snapshotCookie;
    QUrl m_snapshotBase;
};
