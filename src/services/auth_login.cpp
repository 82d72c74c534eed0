// AuthService: the server's form login, the profile check and the single-flight silent re-login.
#include "services/auth_service.h"

#include "services/preferences.h"
#include "services/secret_store.h"

#include <QNetworkAccessManager>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Time allowed to connect, used only by the login's two requests.
constexpr int kConnectTimeoutMs = 15000;
const QString kNoToken = u"No se pudo obtener el token de seguridad"_s;
const QString kWrongCredentials = u"Correo o contraseña incorrectos"_s;
const QString kNoProfile = u"Login correcto pero no se pudo obtener el perfil"_s;
const QString kNoConnection = u"Error de conexión: "_s;
const QString kLoginPath = u"/login.php"_s;
const QString kProfilePath = u"/desktop/api/usuario_actual.php"_s;
const QString kEmailField = u"email"_s;
const QString kPasswordField = u"password"_s;
const QString kCsrfField = u"csrf"_s;

// Every failure carries success false, the message and its kind.
LoginResult failed(LoginFailure kind, const QString &message) {
    return {false, message, kind};
}

} // namespace

// Fetches the login page, keeps its cookie and form token, posts the credentials without following
// redirects, and judges the outcome by status and Location. m_signOuts is captured first: when it
// changes during the awaits, a sign-out happened, and a login that would succeed is turned into a
// failure.
QCoro::Task<LoginResult> AuthService::_loginInternal(QString email, QString password) {
    QPointer self(this);
    const int signOuts = m_signOuts;
    // Checks self first, so a destroyed object never reads the counter.
    const auto signedOutMeanwhile = [&] { return self && m_signOuts != signOuts; };
    // Its own connection, with a time-out for getting connected and the usual limit for the answer:
    // a server that takes the connection and then says nothing must not keep start-up waiting.
    auto network = std::make_unique<QNetworkAccessManager>();
    const QUrl url = _url(kLoginPath);

    const Http::Headers pageHeaders{{"Accept", "text/html"}};
    const Http::Request pageRequest =
        Http::Request::get(url, pageHeaders).connectTimeout(kConnectTimeoutMs).transferTimeout(m_timeoutMs);
    const Http::Exchange page = co_await Http::send(*network, pageRequest);
    if (!self)
        co_return failed(LoginFailure::NoConnection, kNoConnection);
    if (!page.response)
        co_return failed(LoginFailure::NoConnection, kNoConnection + page.error);
    // The server may tie the login form to a session it opened with the page.
    QString cookie;
    // The page's cookie is kept for the form post, in case the server tied the token to that
    // session.
    if (const QString setCookies = page.response->setCookies(); !setCookies.isEmpty())
        cookie = Http::extractCookie(setCookies);
    // No token means the credentials are never sent.
    const QString token = Http::loginPageToken(QString::fromUtf8(page.response->body));
    if (token.isEmpty())
        co_return failed(LoginFailure::NoToken, kNoToken);

    // The form is URL-encoded, and Content-Length is set from that exact body.
    const Http::Fields form{{kEmailField, email}, {kPasswordField, password}, {kCsrfField, token}};
    const QByteArray body = Http::queryString(form);
    Http::Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "text/html"}};
    if (!cookie.isEmpty())
        headers.append({"Cookie", cookie.toUtf8()});
    headers.append({"Content-Length", QByteArray::number(body.size())});
    // Redirects are not followed, so the 302 and its Location can be read here.
    const Http::Request formRequest = Http::Request::post(url, headers, body)
                                          .connectTimeout(kConnectTimeoutMs)
                                          .transferTimeout(m_timeoutMs)
                                          .noRedirects();
    const Http::Exchange answer = co_await Http::send(*network, formRequest);
    // The connection is released once both exchanges are done, before the waits for storage and
    // the profile.
    network.reset();
    if (!self)
        co_return failed(LoginFailure::NoConnection, kNoConnection);
    if (!answer.response)
        co_return failed(LoginFailure::NoConnection, kNoConnection + answer.error);

    const int status = answer.response->status;
    const QString location = QString::fromUtf8(answer.response->header("Location"));
    // Judged on the Location's path: "/login.php?next=/dashboard.php" is the login page again.
    const Http::LoginRedirect target = Http::loginRedirect(location);
    // Outcomes: a 302 to the dashboard is success; a 302 to the login page means wrong
    // credentials; a 200 is the page with an error, classified by its text; anything else is
    // Unexpected, for example 500 gives "Error inesperado (500)".
    if (status == 302 && target == Http::LoginRedirect::Dashboard) {
        if (signedOutMeanwhile())
            co_return failed(LoginFailure::NoConnection, kNoConnection);
        // A cookie from the post replaces the page's cookie. With neither, nothing is stored and
        // the profile check still runs.
        if (const QString fresh = Http::extractCookie(answer.response->setCookies()); !fresh.isEmpty())
            cookie = fresh;
        if (!cookie.isEmpty()) {
            _setSessionCookie(cookie);
            co_await SecretStore::instance().write(AuthKeys::sessionCookie, cookie);
            if (!self)
                co_return failed(LoginFailure::NoProfile, kNoProfile);
        }
        // Asks for the profile without allowing a re-login, since this call is already part of
        // one.
        const bool profile = co_await _verificarSesion(false);
        // A sign-out during the profile check wipes what was just set up, so the login leaves no
        // session behind.
        if (signedOutMeanwhile()) {
            co_await _forget(true);
            co_return failed(LoginFailure::NoConnection, kNoConnection);
        }
        if (!self || !profile)
            co_return failed(LoginFailure::NoProfile, kNoProfile);
        // changed is emitted only after the profile is in place.
        emit changed();
        co_return LoginResult{true, QString()};
    }
    if (status == 302 && target == Http::LoginRedirect::LoginPage)
        co_return failed(LoginFailure::WrongCredentials, kWrongCredentials);
    if (status == 200) {
        const QString reason = Http::loginPageError(QString::fromUtf8(answer.response->body));
        co_return failed(Http::saysWrongCredentials(reason) ? LoginFailure::WrongCredentials
                                                            : LoginFailure::Refused,
                         reason);
    }
    co_return failed(LoginFailure::Unexpected, u"Error inesperado (%1)"_s.arg(status));
}

// Needs status 200 and a JSON object whose ok is exactly true; any other answer returns false and
// keeps the stored user data.
QCoro::Task<bool> AuthService::_verificarSesion(bool mayRelogin) {
    QPointer self(this);
    const Http::Fields noParams;
    const std::optional<HttpResponse> answer = co_await _get(kProfilePath, noParams, mayRelogin);
    if (!self || !answer || answer->status != 200)
        co_return false;
    const std::optional<QJsonObject> record = Http::jsonObject(answer->body);
    if (!record || record->value("ok"_L1) != QJsonValue(true))
        co_return false;
    m_userData = record->toVariantMap();
    _storeUserData();
    // The server's theme counts until the user picks one during this run.
    const QString tema = record->value("tema"_L1).toString();
    // Only "light" or "dark" is taken; any other value leaves the theme as it is.
    if (!m_themeSetByUser && (tema == "light"_L1 || tema == "dark"_L1)) {
        m_dark = tema == "dark"_L1;
        Preferences::setValue(AuthKeys::themeMode, tema);
    }
    co_return true;
}

// Without both saved credentials it returns false and sends nothing. join makes callers that
// arrive while a re-login runs wait for that same result.
QCoro::Task<bool> AuthService::_tryAutoRelogin() {
    if (!m_savedEmail || !m_savedPassword)
        co_return false;
    const std::function<QCoro::Task<bool>()> start = [this] { return _doRelogin(); };
    const bool succeeded = co_await m_reloginPending.join(start);
    co_return succeeded;
}

QCoro::Task<bool> AuthService::_doRelogin() {
    QPointer self(this);
    const QString email = m_savedEmail.value_or(QString());
    const QString password = m_savedPassword.value_or(QString());
    const LoginResult result = co_await _loginInternal(email, password);
    if (!self)
        co_return false;
    // Other failures, such as no connection or no token, keep the credentials, so a later attempt
    // can try again.
    if (result.success)
        co_return true;
    // The server turned the stored credentials down: they are of no use any more.
    if (result.failure == LoginFailure::WrongCredentials)
        co_await _clearAuthState();
    co_return false;
}
