// AuthService: URL building, session headers and the four ways of talking to the server.
#include "services/auth_service.h"

#include "services/app_config.h"
#include "services/failure.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Content type of every url-encoded body: post and postPublic, and postRaw unless `extra` replaces
// it.
const QByteArray kFormType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");
// post asks this page for a fresh token before each write.
const QString kCsrfPath = u"/desktop/api/csrf_token.php"_s;
// The user-facing texts; kNoConnection is a prefix that gets the transport error or a detail
// appended.
const QString kNoToken = u"No se pudo obtener token de seguridad"_s;
const QString kNoConnection = u"Error de conexión: "_s;
const QString kPublicNoConnection = u"Sin conexión. Revisa tu internet e inténtalo de nuevo."_s;

// The Cookie header is added only while a cookie is held; Accept and X-Requested-With are always
// sent, in this order.
Http::Headers headersWithCookie(const QString &cookie) {
    Http::Headers headers;
    if (!cookie.isEmpty())
        headers.append({QByteArrayLiteral("Cookie"), cookie.toUtf8()});
    headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    headers.append({QByteArrayLiteral("X-Requested-With"), QByteArrayLiteral("XMLHttpRequest")});
    return headers;
}

QString serverError(int status) {
    // Status 500 gives "Error del servidor (500)".
    return u"Error del servidor (%1)"_s.arg(status);
}

} // namespace

QUrl AuthService::_url(const QString &path, const Http::Fields &params) const {
    // Paths are appended as text; on a refused base address the URL stays relative and is never sent.
    QUrl url(AppConfig::instance().baseAddress() + path);
    if (!params.isEmpty())
        url.setQuery(QString::fromLatin1(Http::queryString(params)), QUrl::StrictMode);
    return url;
}

Http::Headers AuthService::_headers() const {
    return headersWithCookie(m_sessionCookie);
}

Http::Headers AuthService::sessionHeaders() const {
    return _headers();
}

// Only the locked copies are read here, so image loaders on other threads never touch
// m_sessionCookie. An address off the server's origin gets no headers at all, so the cookie stays
// on the server's own origin.
Http::Headers AuthService::sessionHeadersFor(const QUrl &url) const {
    const QMutexLocker lock(&m_snapshotLock);
    if (!AppConfig::sameOrigin(url, m_snapshotBase))
        return {};
    return headersWithCookie(m_snapshotCookie);
}

QCoro::Task<std::optional<HttpResponse>> AuthService::get(QString path, Http::Fields params) {
    // The public read always allows one silent re-login on a 401.
    const std::optional<HttpResponse> response = co_await _get(path, params, true);
    co_return response;
}

QCoro::Task<std::optional<HttpResponse>> AuthService::_get(QString path, Http::Fields params,
                                                           bool mayRelogin) {
    QPointer self(this);
    const QUrl url = _url(path, params);
    // Headers are taken at each sending, so a repeat carries the cookie of the re-login.
    Http::Request request = Http::Request::get(url, sessionHeadersFor(url)).transferTimeout(m_timeoutMs);
    const Http::Exchange first = co_await Http::send(*m_network, request);
    // No answer, any status but 401, a destroyed service or a re-login that is not allowed all
    // return the first answer as it is.
    if (!self || !first.response || first.response->status != 401 || !mayRelogin)
        co_return first.response;

    // Waits for the silent re-login; requests that meet a 401 at the same time share it.
    const bool healed = co_await _tryAutoRelogin();
    if (!self)
        co_return first.response;
    if (healed) {
        // The repeat is sent once with the new cookie, and its answer is returned even when it is
        // another 401.
        request.headers = sessionHeadersFor(url);
        const Http::Exchange repeat = co_await Http::send(*m_network, request);
        co_return repeat.response;
    }
    // Without stored credentials the session cannot come back: forget it so sign-in shows. With
    // credentials (the server was out of reach, say) nothing is forgotten.
    if (!m_savedEmail || !m_savedPassword)
        co_await _forget(false);
    co_return first.response;
}

QCoro::Task<QVariantMap> AuthService::post(QString path, Http::Fields fields) {
    QPointer self(this);
    // The token read goes through get, so an expired session heals here before the write is sent.
    const std::optional<HttpResponse> tokenAnswer = co_await get(kCsrfPath);
    // No answer counts as a network failure. A non-200 status or a body that is not a JSON object
    // counts as invalid. Each case gets its own failure kind for failureKind to read back.
    if (!self || !tokenAnswer)
        co_return failureAnswer(FailureKind::Network, kNoToken);
    if (tokenAnswer->status != 200)
        co_return failureAnswer(FailureKind::Invalid, kNoToken);
    const std::optional<QJsonObject> tokenObject = Http::jsonObject(tokenAnswer->body);
    if (!tokenObject)
        co_return failureAnswer(FailureKind::Invalid, kNoConnection + u"respuesta del servidor no válida"_s);
    // A token answer without "csrf" gives an empty token, which is still sent.
    const QString token = tokenObject->value("csrf"_L1).toString();

    // A caller's own csrf field keeps its place; otherwise the token goes last.
    bool placed = false;
    // Every csrf field is overwritten. Fields [a, csrf: x] become [a, csrf: T]; fields [a] become
    // [a, csrf: T].
    for (auto &[key, value] : fields) {
        if (key == "csrf"_L1) {
            value = token;
            placed = true;
        }
    }
    if (!placed)
        fields.append({u"csrf"_s, token});

    const QUrl url = _url(path);
    Http::Headers headers = sessionHeadersFor(url);
    // Content-Type goes after the session headers, so the order is Cookie, Accept,
    // X-Requested-With, Content-Type.
    headers.append({QByteArrayLiteral("Content-Type"), kFormType});
    const Http::Request request =
        Http::Request::post(url, headers, Http::formBody(fields)).transferTimeout(m_timeoutMs);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    if (!exchange.response)
        co_return failureAnswer(FailureKind::Network, kNoConnection + exchange.error);
    // Any JSON object is returned as the server's answer whatever its status; only a non-object
    // body turns into a failure that carries the status.
    if (const auto object = Http::jsonObject(exchange.response->body))
        co_return object->toVariantMap();
    co_return failureAnswer(FailureKind::Invalid, serverError(exchange.response->status));
}

QCoro::Task<std::optional<HttpResponse>> AuthService::postRaw(QUrl url, QByteArray body,
                                                              Http::Headers extra) {
    Http::Headers headers = sessionHeadersFor(url);
    headers.append({QByteArrayLiteral("Content-Type"), kFormType});
    // Extra headers replace a header of the same name in any letter case, or are appended. An
    // extra "content-type" replaces the form type, while "X-A" is added at the end.
    for (const auto &[name, value] : extra) {
        auto same = std::find_if(headers.begin(), headers.end(), [&name](const auto &header) {
            return header.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same != headers.end())
            same->second = value;
        else
            headers.append({name, value});
    }
    const Http::Request request = Http::Request::post(url, headers, body).transferTimeout(m_timeoutMs);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    // No re-login and no parsing: none when the server could not be reached, otherwise the raw
    // answer.
    co_return exchange.response;
}

QCoro::Task<QVariantMap> AuthService::postPublic(Http::Fields fields) {
    const QUrl url = _url(u"/desktop/api/recuperar_password.php"_s);
    // Only the content type is sent: no cookie, no Accept, no token.
    const Http::Headers headers{{QByteArrayLiteral("Content-Type"), kFormType}};
    const Http::Request request =
        Http::Request::post(url, headers, Http::formBody(fields)).transferTimeout(m_timeoutMs);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    // Its own offline message, since this endpoint is used before anyone is signed in.
    if (!exchange.response)
        co_return failureAnswer(FailureKind::Network, kPublicNoConnection);
    if (const auto object = Http::jsonObject(exchange.response->body))
        co_return object->toVariantMap();
    co_return failureAnswer(FailureKind::Invalid, serverError(exchange.response->status));
}

QCoro::Task<Http::Exchange> AuthService::fetch(QUrl url) {
    // Relative addresses (a stored path) belong to the server.
    const QUrl full = QUrl(AppConfig::instance().baseAddress()).resolved(url);
    const Http::Request request =
        Http::Request::get(full, sessionHeadersFor(full)).transferTimeout(m_timeoutMs);
    // The exchange is returned as it is, so a 401 comes back to the caller unhealed.
    co_return co_await Http::send(*m_network, request);
}
