#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

// A bare HTTP client for server contract tests: no cookie jar, no redirects followed,
// every Set-Cookie line kept as received. Calls wait for the answer (test code only).
class HttpProbe {
public:
    struct Response {
        int status = 0; // 0 when there was no HTTP answer
        QByteArray body;
        QByteArray location;
        QList<QByteArray> setCookies; // one entry per Set-Cookie line
        QJsonObject json() const;
        // The JSON answer says "ok": true.
        bool ok() const;
        QString text() const { return QString::fromUtf8(body); }
        // The value of a cookie set by this answer, or a null QByteArray.
        QByteArray cookie(const QByteArray &name) const;
    };
    using Fields = QList<QPair<QString, QString>>;

    explicit HttpProbe(const QString &baseUrl);

    // The cookie sent with every request ("NAME=value"); updated from Set-Cookie lines
    // for the names given to trackCookie().
    void trackCookie(const QByteArray &name) { m_tracked = name; }
    QByteArray cookie() const { return m_cookie; }
    void setCookie(const QByteArray &cookie) { m_cookie = cookie; }

    Response get(const QString &pathAndQuery, const QByteArray &accept = "application/json");
    Response post(const QString &path, const Fields &fields, const QByteArray &accept = "application/json");
    // A form body sent as it is given (already encoded; bytes that are not UTF-8 included).
    Response postBody(const QString &path, const QByteArray &body);
    Response postMultipart(const QString &path, const Fields &fields, const QByteArray &fileField,
                           const QByteArray &fileName, const QByteArray &contentType, const QByteArray &data);

    // Staff: GET /login.php, POST the form with its token. Returns the POST's answer.
    Response staffLogin(const QString &email, const QString &password);
    // Staff: the session's token from /desktop/api/csrf_token.php ("" when refused).
    QString staffCsrf();
    // Staff: POST with the session's token appended as the last field `csrf`.
    Response staffPost(const QString &path, Fields fields);
    // Portal: token of the action "csrf", then POST of the action with it.
    Response portalPost(const QString &accion, Fields fields);

private:
    Response finish(class QNetworkReply *reply);

    QNetworkAccessManager m_nam;
    QString m_base;
    QByteArray m_tracked = "PHPSESSID";
    QByteArray m_cookie;
};
