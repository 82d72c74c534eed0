/*
 * Sends test requests and waits for each answer in a local event loop. Every verb builds its
 * request through request(), which adds the current cookie and disables redirects. finish() then
 * collects the status, body, Location and Set-Cookie lines, and updates the sent cookie from the
 * tracked name. The staff and portal helpers chain a token GET and a POST over that cookie, so a
 * session set by the first request goes with the second.
 */
#include "http_probe.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

QJsonObject HttpProbe::Response::json() const {
    // A body that is not a JSON object gives an empty object, so ok() is false for it.
    return QJsonDocument::fromJson(body).object();
}

bool HttpProbe::Response::ok() const {
    return json().value(u"ok"_s).toBool();
}

QByteArray HttpProbe::Response::cookie(const QByteArray &name) const {
    for (const QByteArray &line : setCookies) {
        // Only the part before the first ";" counts, so "PHPSESSID=abc; path=/" gives "abc".
        const QByteArray pair = line.split(';').first().trimmed();
        if (pair.startsWith(name + '='))
            return pair.mid(name.size() + 1);
    }
    return {};
}

HttpProbe::HttpProbe(const QString &baseUrl) : m_base(baseUrl) {}

HttpProbe::Response HttpProbe::finish(QNetworkReply *reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Caps the wait at 30 seconds. A reply unfinished by then has no status attribute, so status
    // is 0.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Response r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.location = reply->rawHeader("Location");
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        // Several Set-Cookie headers arrive as one value joined by newlines, so the value is split
        // back into lines.
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            r.setCookies += value.split('\n');
    }
    const QByteArray mine = r.cookie(m_tracked);
    // The value "deleted", or an answer that does not set the tracked name, leaves the previous
    // cookie in place.
    if (!mine.isNull() && mine != "deleted")
        m_cookie = m_tracked + '=' + mine;
    reply->deleteLater();
    return r;
}

static QNetworkRequest request(const QString &url, const QByteArray &cookie, const QByteArray &accept) {
    QNetworkRequest req{QUrl(url)};
    // Hands a 302 and its Location back to the test instead of following them.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!cookie.isEmpty())
        req.setRawHeader("Cookie", cookie);
    req.setRawHeader("Accept", accept);
    req.setRawHeader("X-Requested-With", "XMLHttpRequest");
    return req;
}

HttpProbe::Response HttpProbe::get(const QString &pathAndQuery, const QByteArray &accept) {
    return finish(m_nam.get(request(m_base + pathAndQuery, m_cookie, accept)));
}

HttpProbe::Response HttpProbe::post(const QString &path, const Fields &fields, const QByteArray &accept) {
    QByteArrayList pairs;
    for (const auto &[key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    QNetworkRequest req = request(m_base + path, m_cookie, accept);
    req.setHeader(QNetworkRequest::ContentTypeHeader,
                  QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    return finish(m_nam.post(req, pairs.join('&')));
}

HttpProbe::Response HttpProbe::postBody(const QString &path, const QByteArray &body) {
    QNetworkRequest req = request(m_base + path, m_cookie, "application/json");
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    return finish(m_nam.post(req, body));
}

HttpProbe::Response HttpProbe::postMultipart(const QString &path, const Fields &fields,
                                             const QByteArray &fileField, const QByteArray &fileName,
                                             const QByteArray &contentType, const QByteArray &data) {
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[key, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"%1\""_s.arg(key));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"" + fileField + "\"; filename=\"" + fileName + "\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    file.setBody(data);
    multi->append(file);
    QNetworkReply *reply = m_nam.post(request(m_base + path, m_cookie, "application/json"), multi);
    // The reply owns the multipart, so deleteLater() in finish() frees both.
    multi->setParent(reply);
    return finish(reply);
}

HttpProbe::Response HttpProbe::staffLogin(const QString &email, const QString &password) {
    // Expects the name attribute before value. Without a match, the form is posted with an empty
    // csrf field.
    static const QRegularExpression token(u"name=\"csrf\"\\s+value=\"([^\"]+)\""_s);
    const Response page = get(u"/login.php"_s, "text/html");
    const QString csrf = token.match(page.text()).captured(1);
    return post(u"/login.php"_s, {{"email", email}, {"password", password}, {"csrf", csrf}}, "text/html");
}

QString HttpProbe::staffCsrf() {
    const Response r = get(u"/desktop/api/csrf_token.php"_s);
    return r.status == 200 ? r.json().value(u"csrf"_s).toString() : QString();
}

HttpProbe::Response HttpProbe::staffPost(const QString &path, Fields fields) {
    fields << qMakePair(u"csrf"_s, staffCsrf());
    return post(path, fields);
}

HttpProbe::Response HttpProbe::portalPost(const QString &accion, Fields fields) {
    // For a cookie-less caller to keep the session this GET sets, trackCookie() must be given the
    // name the server uses.
    const Response token = get(u"/desktop/api/portal.php?accion=csrf"_s);
    fields << qMakePair(u"accion"_s, accion)
           << qMakePair(u"csrf"_s, token.json().value(u"csrf"_s).toString());
    return post(u"/desktop/api/portal.php"_s, fields);
}
