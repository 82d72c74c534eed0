#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

// Text rules of the back-office transport that do not need a network: the two percent-encodings,
// form bodies, the session cookie in Set-Cookie headers and the reading of the HTML login page.
namespace Http {

// Form fields in the order in which they are sent.
using Fields = QList<std::pair<QString, QString>>;
// Request headers in the order in which they are sent.
using Headers = QList<std::pair<QByteArray, QByteArray>>;

// URI-component encoding: letters, digits and - _ . ! ~ * ' ( ) stay; a blank becomes "%20".
QByteArray encodeComponent(const QString &text);
// Query encoding: letters, digits and - . _ ~ stay; a blank becomes "+".
QByteArray encodeQuery(const QString &text);

// key=value pairs joined by "&", each side URI-component encoded (bodies of post and postPublic).
QByteArray formBody(const Fields &fields);
// key=value pairs joined by "&", each side query encoded (GET queries and the login form).
QByteArray queryString(const Fields &fields);

// The session cookie ("NAME=value") among Set-Cookie headers joined by ", ": PHPSESSID or ci_session
// when present, else the first cookie of the header.
QString extractCookie(const QString &joinedHeader);

// The first non-empty value of the cookie `name` among Set-Cookie headers joined by ", ": what follows
// "name=" up to the first ";", "," or blank; "" when there is none. Cookies whose names merely end in
// `name` do not count.
QString cookieValue(const QString &joinedHeader, const QString &name);

// The hidden csrf field of the login page; "" when there is none.
QString loginPageToken(const QString &html);

// The message of the login page's error box as one line of plain text; the fixed
// "Correo o contraseña incorrectos" when there is no box or it is empty.
QString loginPageError(const QString &html);

// Where the answer of the login form sends the browser, judged on the path of its Location alone
// (query, fragment and host do not count): the dashboard, the login page again, or somewhere else.
// A path that names the login page is the login page even when it also names the dashboard.
enum class LoginRedirect { Dashboard, LoginPage, Elsewhere };
LoginRedirect loginRedirect(const QString &location);

// The server's wording for refused credentials ("... incorrectos"), its only sign of them.
bool saysWrongCredentials(const QString &error);

// The body decoded as UTF-8 JSON when it is an object; none otherwise.
std::optional<QJsonObject> jsonObject(const QByteArray &body);

} // namespace Http
