// PortalAuthService: the wire format of the portal endpoint, the session cookie and the silent login.
#include "services/portal_auth_service.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/secret_store.h"

#include <QCoroFuture>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPromise>

namespace {

const QString kEndpoint = QStringLiteral("/desktop/api/portal.php");
const QString kCookieName = QStringLiteral("APP_SESSID");
const QString kAccion = QStringLiteral("accion");
const QString kNoConnection = QStringLiteral("Error de conexión");
const QString kNotSignedIn = QStringLiteral("No autenticado");
const QByteArray kFormType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

QString errorText(const QVariantMap &answer) { return answer.value(QStringLiteral("error")).toString(); }

} // namespace

struct PortalAuthService::Relogin {
    QPromise<void> done;
    bool succeeded = false;
};

QUrl PortalAuthService::_url(const Http::Fields &query) const {
    // On a refused base address the URL stays relative, and relative URLs are never sent.
    QUrl url(AppConfig::instance().baseAddress() + kEndpoint);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(Http::queryString(query)), QUrl::StrictMode);
    return url;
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
    Http::Request request;
    request.url = url;
    request.headers = _headers(url);
    request.transferTimeoutMs = m_timeoutMs;
    return request;
}

void PortalAuthService::_captureCookie(const HttpResponse &response) {
    const QString setCookies = response.setCookies();
    if (setCookies.isEmpty())
        return;
    const QString value = Http::cookieValue(setCookies, kCookieName);
    // "deleted" is how PHP clears a cookie; the session we hold stays until we forget it ourselves.
    if (value.isEmpty() || value == QLatin1String("deleted"))
        return;
    m_cookie = kCookieName + QLatin1Char('=') + value;
    SecretStore::instance().write(PortalKeys::session, *m_cookie); // not awaited: the request goes on
}

QCoro::Task<std::optional<QString>> PortalAuthService::_csrf() {
    QPointer self(this);
    Http::Fields query;
    query.append({kAccion, QString::fromUtf8("csrf")});
    const QUrl url = _url(query);
    const Http::Exchange exchange = co_await Http::send(*m_network, _request(url));
    if (!self || !exchange.response)
        co_return std::nullopt;
    _captureCookie(*exchange.response);
    const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body);
    if (!answer)
        co_return std::nullopt;
    co_return answer->value(QLatin1String("csrf")).toVariant().toString();
}

QCoro::Task<QVariantMap> PortalAuthService::_post(QString accion, Http::Fields fields) {
    QPointer self(this);
    const std::optional<QString> token = co_await _csrf();
    if (!self || !token)
        co_return Http::failure(kNoConnection);

    // Built only now, so that a cookie set by the token's answer goes with the form.
    Http::Request request = _request(_url({}));
    request.method = QByteArrayLiteral("POST");
    request.headers.append({QByteArrayLiteral("Content-Type"), kFormType});
    fields.append({kAccion, accion});
    fields.append({QString::fromUtf8("csrf"), *token});
    request.body = Http::queryString(fields);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    if (!self || !exchange.response)
        co_return Http::failure(kNoConnection);
    _captureCookie(*exchange.response);
    // The status does not matter as long as the body is an answer.
    if (const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body))
        co_return answer->toVariantMap();
    co_return Http::failure(QString::fromUtf8("Error del servidor (%1)").arg(exchange.response->status));
}

QCoro::Task<QVariantMap> PortalAuthService::apiGet(QString accion, Http::Fields params) {
    QPointer self(this);
    Http::Fields query;
    query.append({kAccion, accion});
    query.append(params);
    const QUrl url = _url(query);
    Http::Exchange exchange = co_await Http::send(*m_network, _request(url));
    if (!self)
        co_return Http::failure(kNoConnection);
    if (exchange.response && exchange.response->status == 401) {
        const bool healed = co_await _tryRelogin();
        if (!self)
            co_return Http::failure(kNoConnection);
        if (healed) // with the cookie of the new login
            exchange = co_await Http::send(*m_network, _request(url));
    }
    if (exchange.response) {
        if (const std::optional<QJsonObject> answer = Http::jsonObject(exchange.response->body))
            co_return answer->toVariantMap();
    }
    co_return Http::failure(kNoConnection);
}

QCoro::Task<QVariantMap> PortalAuthService::apiPost(QString accion, Http::Fields fields) {
    QPointer self(this);
    QVariantMap answer = co_await _post(accion, fields);
    if (!self || AuthService::isOk(answer) || errorText(answer) != kNotSignedIn)
        co_return answer;
    const bool healed = co_await _tryRelogin();
    if (self && healed)
        answer = co_await _post(accion, fields);
    co_return answer;
}

QCoro::Task<bool> PortalAuthService::_tryRelogin() {
    if (!m_correo || !m_password)
        co_return false;
    std::shared_ptr<Relogin> relogin = m_reloginPending;
    if (!relogin) {
        relogin = std::make_shared<Relogin>();
        relogin->done.start();
        m_reloginPending = relogin;
        _runRelogin(relogin);
    }
    co_await relogin->done.future();
    co_return relogin->succeeded;
}

QCoro::Task<> PortalAuthService::_runRelogin(std::shared_ptr<Relogin> relogin) {
    QPointer self(this);
    relogin->succeeded = co_await _doRelogin();
    if (self && m_reloginPending == relogin)
        m_reloginPending.reset();
    relogin->done.finish();
}

QCoro::Task<bool> PortalAuthService::_doRelogin() {
    QPointer self(this);
    Http::Fields fields;
    fields.append({QString::fromUtf8("correo"), m_correo.value_or(QString())});
    fields.append({QString::fromUtf8("password"), m_password.value_or(QString())});
    const QVariantMap answer = co_await _post(QString::fromUtf8("login"), fields);
    if (!self)
        co_return false;
    if (AuthService::isOk(answer)) {
        m_persona = _personaOf(answer);
        _persist();
        co_return true;
    }
    // The server turned the stored credentials down: they are of no use any more. Anything else
    // (the server out of reach, say) keeps them for the next try.
    if (errorText(answer).contains(QLatin1String("incorrectos")))
        co_await clearLocal();
    co_return false;
}
