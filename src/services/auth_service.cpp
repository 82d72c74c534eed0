/*
 * Holds the staff session between runs and keeps it in step with the screen. The constructor keeps
 * a copy of the server address up to date as AppConfig changes, guarded by a lock for other
 * threads. loadSession restores the cookie, stored credentials and user record, then checks the
 * session with the server or falls back to a silent re-login. login stores credentials only after
 * success. logout and _forget clear memory, preferences, secure store and caches in that order.
 * Theme and user record changes are stored locally and announced through `changed`.
 */
#include "services/auth_service.h"

#include "services/app_config.h"
#include "services/data_cache.h"
#include "services/image_network.h"
#include "services/preferences.h"
#include "services/secret_store.h"
#include "utils/permisos.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

// sessionHeadersFor reads the address copy from other threads, so the AppConfig handler below
// rewrites it only while holding m_snapshotLock.
AuthService::AuthService(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    m_snapshotBase = QUrl(AppConfig::instance().baseAddress());
    connect(&AppConfig::instance(), &AppConfig::changed, this, [this] {
        const QMutexLocker lock(&m_snapshotLock);
        m_snapshotBase = QUrl(AppConfig::instance().baseAddress());
    });
}

AuthService::~AuthService() = default;

AuthService &AuthService::instance() {
    // Built on the first call; every later call, create() included, returns this same object.
    static AuthService *service = new AuthService;
    return *service;
}

AuthService *AuthService::create(QQmlEngine *, QJSEngine *) {
    // CppOwnership stops the QML engine from deleting a singleton it did not create.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

bool AuthService::isAuthenticated() const {
    // A user record alone is not enough: it needs a cookie, or both stored credentials for a
    // silent re-login. A record with an empty cookie and only a stored e-mail gives false.
    return m_userData && (!m_sessionCookie.isEmpty() || (m_savedEmail && m_savedPassword));
}

QString AuthService::nombre() const {
    return userData().value(u"nombre"_s).toString();
}

QString AuthService::email() const {
    return userData().value(u"email"_s).toString();
}

QString AuthService::rol() const {
    return Permisos::rol(userData());
}

bool AuthService::esAdmin() const {
    return Permisos::esAdmin(userData());
}

QString AuthService::avatarUrl() const {
    const QString file = userData().value(u"foto_perfil"_s).toString();
    const QString base = AppConfig::instance().baseAddress();
    if (file.isEmpty() || base.isEmpty())
        return QString();
    // With base B and foto_perfil "a.jpg" the result is B + "/uploads/perfiles/a.jpg".
    return base + u"/uploads/perfiles/"_s + file;
}

bool AuthService::isOk(const QVariantMap &answer) {
    const QVariant ok = answer.value(u"ok"_s);
    // A string "true" or the number 1 gives false; only a boolean true passes.
    return ok.typeId() == QMetaType::Bool && ok.toBool();
}

void AuthService::_setSessionCookie(const QString &cookie) {
    m_sessionCookie = cookie;
    const QMutexLocker lock(&m_snapshotLock);
    // The UI thread reads m_sessionCookie directly, while other threads only ever see this locked
    // copy.
    m_snapshotCookie = cookie;
}

void AuthService::_storeUserData() {
    // Without a record, an empty JSON object is stored.
    const QJsonObject record = QJsonObject::fromVariantMap(m_userData.value_or(QVariantMap()));
    Preferences::setValue(AuthKeys::userData,
                          QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

QCoro::Task<> AuthService::loadSession() {
    // The QPointer notices if the service is destroyed while a read or request is suspended; each
    // resume checks it before touching members.
    QPointer self(this);
    SecretStore &secrets = SecretStore::instance();
    const std::optional<QString> cookie = co_await secrets.read(AuthKeys::sessionCookie);
    const std::optional<QString> email = co_await secrets.read(AuthKeys::email);
    const std::optional<QString> password = co_await secrets.read(AuthKeys::password);
    // If the service went away during the three reads, nothing is restored.
    if (!self)
        co_return;
    _setSessionCookie(cookie.value_or(QString()));
    m_savedEmail = email;
    m_savedPassword = password;
    // A stored record that is not a JSON object is ignored.
    if (const auto record = Http::jsonObject(Preferences::text(AuthKeys::userData).toUtf8()))
        m_userData = record->toVariantMap();
    else
        m_userData.reset();
    // Any stored value other than "light", none included, means dark.
    m_dark = Preferences::text(AuthKeys::themeMode) != "light"_L1;

    // A held cookie is checked first; only when it is refused, or when there is none, does
    // start-up try the stored credentials.
    if (!m_sessionCookie.isEmpty()) {
        const bool valid = co_await _verificarSesion(true);
        if (!self || valid)
            co_return;
    }
    co_await _tryAutoRelogin();
}

QCoro::Task<LoginResult> AuthService::login(QString email, QString password) {
    QPointer self(this);
    const LoginResult result = co_await _loginInternal(email, password);
    // A failed login, or a service destroyed meanwhile, leaves the stored credentials as they
    // were.
    if (!self || !result.success)
        co_return result;
    m_savedEmail = email;
    m_savedPassword = password;
    // Credentials are set in memory before the secure-store writes, so a request made during these
    // awaits can already re-login.
    co_await SecretStore::instance().write(AuthKeys::email, email);
    co_await SecretStore::instance().write(AuthKeys::password, password);
    co_return result;
}

QCoro::Task<> AuthService::logout() {
    QPointer self(this);
    const QString path = u"/logout.php"_s;
    const Http::Fields noParams;
    // From here on nothing signs in again: no silent re-login starts, none under way is kept.
    ++m_signOuts;
    m_savedEmail.reset();
    m_savedPassword.reset();
    // Signing out never signs in: an expired session is simply refused by the server.
    co_await _get(path, noParams, false);
    // The local state, credentials included, is forgotten only if the service survived the server
    // call.
    if (self)
        co_await _forget(true);
}

QCoro::Task<> AuthService::_clearAuthState() {
    // Forwards to _forget with credentials, so nothing is left for a silent re-login.
    co_await _forget(true);
}

QCoro::Task<> AuthService::_forget(bool credentials) {
    QPointer self(this);
    // Memory is cleared before any await, so nothing read during the removals still sees the old
    // session.
    _setSessionCookie(QString());
    m_userData.reset();
    // Without credentials, the stored e-mail and password stay, so a later silent re-login is
    // still possible.
    if (credentials) {
        m_savedEmail.reset();
        m_savedPassword.reset();
    }
    Preferences::remove(AuthKeys::userData);
    SecretStore &secrets = SecretStore::instance();
    co_await secrets.remove(AuthKeys::sessionCookie);
    if (credentials) {
        co_await secrets.remove(AuthKeys::email);
        co_await secrets.remove(AuthKeys::password);
    }
    co_await DataCache::clear();
    co_await ImageNetworkFactory::forgetAll();
    // `changed` is emitted only once every store has been cleared, and only if the service still
    // exists.
    if (self)
        emit changed();
}

void AuthService::setTheme(bool dark) {
    m_themeSetByUser = true;
    m_dark = dark;
    Preferences::setValue(AuthKeys::themeMode, themeMode());
    // The screen switches at once; the server call afterwards is started but not awaited.
    emit changed();
    // The server keeps the choice for the next computer; its answer does not matter here.
    post(u"/desktop/api/mi_perfil.php"_s, {{u"accion"_s, u"tema"_s}, {u"tema"_s, themeMode()}});
}

void AuthService::toggleTheme() {
    setTheme(!m_dark);
}

void AuthService::updateUserData(const QVariantMap &changes) {
    QVariantMap record = m_userData.value_or(QVariantMap());
    // Keys in `changes` overwrite, all others stay. Record {nombre: A, email: x} with changes
    // {nombre: B} becomes {nombre: B, email: x}; with no record, `changes` becomes the whole
    // record.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        record.insert(it.key(), it.value());
    m_userData = record;
    _storeUserData();
    emit changed();
}
