// PortalAuthService: the wire format of the portal endpoint, the session cookie and the silent login.
#include "services/portal_auth_service.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/secret_store.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString kEndpoint = u"/desktop/api/portal.php"_s;
const QString kCookieName = u"APP_SESSID"_s;
const QString kAccion = u"accion"_s;
const QByteArray kFormType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

QString errorText(const QVariantMap &answer) {
    return answer.value(u"error"_s).toString();
}

QVariantMap noConnection() {
    return failureAnswer(FailureKind::Network, describe(FailureKind::Network));
}

} // namespace

QUrl PortalAuthService::_url(const Http::Fields &query) const {
    // On a refused base address the URL stays relative, and relative URLs are never sent.
    QUrl url(AppConfig::instance().baseAddress() + kEndpoint);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(Http::queryString(query)), QUrl::StrictMode);
    return url;
}

Http::Headers PortalAuthService::sessionHeadersFor(const QUrl &url) const {
    const QMutexLocker lock(&m_snapshotLock);
    if (!AppConfig::sameOrigin(url, m_snapshotBase))
        return {};
    Http::Headers headers;
    if (!m_snapshotCookie.isEmpty())
        headers.append({QByteArrayLiteral("Cookie"), m_snapshotCookie.toUtf8()});
    headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    headers.append({QByteArrayLiteral("X-Requested-With"), QByteArrayLiteral("XMLHttpRequest")});
    return headers;
}

Http::Headers PortalAuthService::_headers(const QUrl &url) const {
    Http::Headers headers;
    // The session cookie is for the server alone.
    if (m_cookie && AppConfig::instance().isServerOrigin(url))
        headers.append({QByteArrayLiteral("Cookie"), m_cookie->toUtf8()});
    headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    headers.append({QByteArrayLiteral("X-Requested-With"), QByteArrayLiteral("XMLHttpRequest")});
    return headers;
}

Http::Request PortalAuthService::_request(const QUrl &url) const {
    return Http::Request::get(url, _headers(url)).transferTimeout(m_timeoutMs);
}

void PortalAuthService::_captureCookie(const HttpResponse &response) {
    const QString setCookies = response.setCookies();
    if (setCookies.isEmpty())
        return;
    const QString value = Http::cookieValue(setCookies, kCookieName);
    // "deleted" is how PHP clears a cookie; the session we hold stays until we forget it ourselves.
    if (value.isEmpty() || value == "deleted"_L1)
        return;
    _setCookie(kCookieName + QLatin1Char('=') + value);
    if (!m_storingCookie)
        _storeCookie(); // not awaited: the request goes on
}

QCoro::Task<> PortalAuthService::_storeCookie() {
    // One write at a time: the store checks each write by reading it back, and an overlapping write
    // of a newer cookie would make it take the older one for a failure and delete the key.
    QPointer self(this);
    m_storingCookie = true;
    std::optional<QString> stored;
    while (self && m_cookie && m_cookie != stored) {
        stored = m_cookie;
        co_await SecretStore::instance().write(PortalKeys::session, *stored);
    }
    if (self)
        m_storingCookie = false;
}

QCoro::Task<std::optional<QString>> PortalAuthService::_csrf() {
    QPointer self(this);
    Http::Fields query;
    query.append({kAccion, u"csrf"_s});
    const Http::Request request = _request(_url(query));
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    if (!self || !exchange.response)
        co_return std::nullopt;
    _captureCookie(*exchange.response);
    const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body);
    if (!answer)
        co_return std::nullopt;
    co_return answer->value("csrf"_L1).toVariant().toString();
}

QCoro::Task<QVariantMap> PortalAuthService::_post(QString accion, Http::Fields fields) {
    QPointer self(this);
    const std::optional<QString> token = co_await _csrf();
    if (!self || !token)
        co_return noConnection();

    // Built only now, so that a cookie set by the token's answer goes with the form.
    const QUrl url = _url(Http::Fields());
    Http::Headers headers = _headers(url);
    headers.append({QByteArrayLiteral("Content-Type"), kFormType});
    fields.append({kAccion, accion});
    fields.append({u"csrf"_s, *token});
    const Http::Request request =
        Http::Request::post(url, headers, Http::queryString(fields)).transferTimeout(m_timeoutMs);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    if (!self || !exchange.response)
        co_return noConnection();
    _captureCookie(*exchange.response);
    // The status does not matter as long as the body is an answer.
    if (const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body))
        co_return classified(answer->toVariantMap(), exchange.response->status);
    co_return failureAnswer(FailureKind::Invalid,
                            describe(FailureKind::Invalid) + u" (%1)"_s.arg(exchange.response->status));
}

QCoro::Task<QVariantMap> PortalAuthService::apiGet(QString accion, Http::Fields params) {
    const QVariantMap answer = co_await _apiGet(accion, params, true);
    co_return answer;
}

QCoro::Task<QVariantMap> PortalAuthService::_apiGet(QString accion, Http::Fields params, bool mayRelogin) {
    QPointer self(this);
    Http::Fields query;
    query.append({kAccion, accion});
    query.append(params);
    const QUrl url = _url(query);
    const Http::Request request = _request(url);
    const Http::Exchange first = co_await Http::send(*m_network, request);
    if (!self)
        co_return noConnection();
    if (!first.response || first.response->status != 401 || !mayRelogin)
        co_return _getAnswer(first);
    const bool healed = co_await _tryRelogin();
    if (!self || !healed)
        co_return _getAnswer(first);
    const Http::Request repeat = _request(url); // with the cookie of the new login
    const Http::Exchange second = co_await Http::send(*m_network, repeat);
    co_return _getAnswer(second);
}

QVariantMap PortalAuthService::_getAnswer(const Http::Exchange &exchange) {
    if (!exchange.response)
        return noConnection();
    if (const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body))
        return classified(answer->toVariantMap(), exchange.response->status);
    // Shown as a connection failure, as before: the reading stays what the person sees.
    return failureAnswer(FailureKind::Invalid, describe(FailureKind::Network));
}

QCoro::Task<QVariantMap> PortalAuthService::apiPost(QString accion, Http::Fields fields) {
    QPointer self(this);
    const QVariantMap answer = co_await _post(accion, fields);
    if (!self || failureKind(answer) != FailureKind::Auth)
        co_return answer;
    const bool healed = co_await _tryRelogin();
    if (!self || !healed)
        co_return answer;
    const QVariantMap repeated = co_await _post(accion, fields);
    co_return repeated;
}

QCoro::Task<bool> PortalAuthService::_tryRelogin() {
    if (!m_correo || !m_password)
        co_return false;
    const std::function<QCoro::Task<bool>()> start = [this] { return _doRelogin(); };
    const bool succeeded = co_await m_reloginPending.join(start);
    co_return succeeded;
}

QCoro::Task<bool> PortalAuthService::_doRelogin() {
    QPointer self(this);
    Http::Fields fields;
    fields.append({u"correo"_s, m_correo.value_or(QString())});
    fields.append({u"password"_s, m_password.value_or(QString())});
    const QString login = u"login"_s;
    const QVariantMap answer = co_await _post(login, fields);
    if (!self)
        co_return false;
    if (AuthService::isOk(answer)) {
        // An answer without the person keeps the one already held.
        if (std::optional<QVariantMap> persona = _personaOf(answer)) {
            m_persona = std::move(persona);
            _persist();
        }
        co_return true;
    }
    // The server turned the stored credentials down: they are of no use any more. Anything else
    // (the server out of reach, say) keeps them for the next try.
    if (Http::saysWrongCredentials(errorText(answer)))
        co_await clearLocal();
    co_return false;
}
