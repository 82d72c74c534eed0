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
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QQmlEngine;
class QJSEngine;

// Where the session lives between runs (secure store: the first three; preferences: the others).
namespace AuthKeys {
inline const QString sessionCookie = QStringLiteral("session_cookie");
inline const QString email = QStringLiteral("auth_email");
inline const QString password = QStringLiteral("auth_password");
inline const QString userData = QStringLiteral("user_data");
inline const QString themeMode = QStringLiteral("theme_mode");
} // namespace AuthKeys

// Why a form login failed, for the code that acts on it; the message is for the user.
enum class LoginFailure {
    None,             // signed in
    NoConnection,     // no answer: refused address or connection, time-out, certificate
    NoToken,          // the login page held no token
    WrongCredentials, // the server turned the e-mail and password down
    Refused,          // the login page came back with another reason
    NoProfile,        // signed in, but the profile check failed
    Unexpected,       // an answer the login does not know
};

struct LoginResult {
    bool success = false;
    QString message;
    LoginFailure failure = LoginFailure::None;
};

// The staff session and the whole back-office transport: form login with silent re-login, session
// cookie and user record, stored credentials, the colour mode, and get/post/postRaw/postPublic.
// Nothing here throws: failures come back in the shape of the server's answers. `changed` is emitted
// after every sign-in, sign-out, forgotten session, user record change and theme change.
class AuthService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
    Q_PROPERTY(QVariantMap userData READ userData NOTIFY changed)
    Q_PROPERTY(QString nombre READ nombre NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString rol READ rol NOTIFY changed)
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)

public:
    // The program uses instance(); tests make their own services.
    explicit AuthService(QObject *parent = nullptr);
    ~AuthService() override;
    static AuthService &instance();
    static AuthService *create(QQmlEngine *, QJSEngine *);

    // Start-up: restores the stored session, checking it with the server or signing in again silently.
    QCoro::Task<> loadSession();
    QCoro::Task<LoginResult> login(QString email, QString password);
    QCoro::Task<> logout();

    bool isAuthenticated() const;
    QVariantMap userData() const { return m_userData.value_or(QVariantMap()); }
    bool hasUserData() const { return m_userData.has_value(); }
    QString nombre() const;
    QString email() const;
    QString rol() const;
    bool esAdmin() const;
    // base address + "/uploads/perfiles/" + foto_perfil; "" without a picture.
    QString avatarUrl() const;

    QString themeMode() const { return m_dark ? QStringLiteral("dark") : QStringLiteral("light"); }
    bool isDark() const { return m_dark; }
    Q_INVOKABLE void setTheme(bool dark);
    Q_INVOKABLE void toggleTheme();

    // Cookie (while a session is held), Accept, X-Requested-With, in this order.
    Http::Headers sessionHeaders() const;
    // The session headers for an address on the server's own origin, none for any other address.
    // Safe to call from any thread (image loaders run outside the UI thread).
    Http::Headers sessionHeadersFor(const QUrl &url) const;

    // Reads: none when the server could not be reached; a 401 heals once through a silent re-login.
    QCoro::Task<std::optional<HttpResponse>> get(QString path, Http::Fields params = {});
    // Writes with a fresh CSRF token; always an answer object (ok, error, msg, ...).
    QCoro::Task<QVariantMap> post(QString path, Http::Fields fields);
    // A form body the caller built itself, sent as it is to a full address.
    QCoro::Task<std::optional<HttpResponse>> postRaw(QUrl url, QByteArray body, Http::Headers extra = {});
    // The public password-recovery endpoint: no session, no token.
    QCoro::Task<QVariantMap> postPublic(Http::Fields fields);
    // A plain GET of an address (a path resolves against the server) with the session headers for it:
    // none off the server's origin. No re-login: pictures are fetched while a session is held.
    QCoro::Task<Http::Exchange> fetch(QUrl url);
    // A multipart form to a path of the server with the session headers and no CSRF field: the text
    // fields in order, then one JPEG file part. Gives up when nothing has moved for 60 seconds.
    QCoro::Task<Http::Exchange> upload(QString path, Http::Fields fields, QString fileField, QString fileName,
                                       QByteArray jpeg);

    // Own account: each keeps the user record and the stored credentials in step with what the
    // server accepted.
    QCoro::Task<QVariantMap> cambiarPassword(QString actual, QString nueva);
    QCoro::Task<QVariantMap> actualizarPerfil(QString email, QString nombre, QString passwordActual,
                                              QString telefono);
    void updateUserData(const QVariantMap &changes);
    QCoro::Task<QVariantMap> subirAvatar(QByteArray jpeg);

    // Every request, the form login included, gives up when the server has not answered for this
    // long (20 seconds unless a test shortens it).
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }

    // True only for an answer whose `ok` is the JSON value true.
    static bool isOk(const QVariantMap &answer);

signals:
    void changed();

private:
    QUrl _url(const QString &path, const Http::Fields &params = {}) const;
    Http::Headers _headers() const;
    QCoro::Task<std::optional<HttpResponse>> _get(QString path, Http::Fields params, bool mayRelogin);
    QCoro::Task<LoginResult> _loginInternal(QString email, QString password);
    QCoro::Task<bool> _verificarSesion(bool mayRelogin);
    QCoro::Task<bool> _tryAutoRelogin();
    QCoro::Task<bool> _doRelogin();
    // Forgets the session (cookie and user record), with credentials also the stored e-mail and
    // password; clears the list copies and the kept photos (the next person at this computer finds
    // none of them); then notifies.
    QCoro::Task<> _forget(bool credentials);
    QCoro::Task<> _clearAuthState();
    void _storeUserData();
    void _setSessionCookie(const QString &cookie);

    QNetworkAccessManager *m_network;
    int m_timeoutMs = 20000;
    QString m_sessionCookie; // "" while no session is held
    std::optional<QVariantMap> m_userData;
    bool m_dark = true;
    std::optional<QString> m_savedEmail;
    std::optional<QString> m_savedPassword;
    // Counts sign-outs: a login that was under way when one began must not bring the session back.
    int m_signOuts = 0;
    bool m_themeSetByUser = false;
    // The one re-login in flight; every request that meets a 401 meanwhile waits for it.
    SingleFlight m_reloginPending{this};

    // Copies of the cookie and the server address for sessionHeadersFor on other threads.
    mutable QMutex m_snapshotLock;
    QString m_snapshotCookie;
    QUrl m_snapshotBase;
};
