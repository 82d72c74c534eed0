// AuthService: the signed-in staff member's own account (password, profile, picture).
#include "services/auth_service.h"

#include "services/failure.h"
#include "services/secret_store.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Both the password change and the profile change post here, told apart by the accion field.
const QString kProfilePath = u"/desktop/api/mi_perfil.php"_s;
const QString kUploadFailed = u"Error de conexión al subir la foto"_s;
// Sixty-second transfer limit, applied only to the picture upload.
constexpr int kUploadTimeoutMs = 60000;
} // namespace

// The new password replaces the stored one in memory and in the secret store, so the next silent
// re-login uses it. This happens only when the server says ok and a password was stored before.
QCoro::Task<QVariantMap> AuthService::cambiarPassword(QString actual, QString nueva) {
    QPointer self(this);
    const Http::Fields fields{
        {u"accion"_s, u"password"_s}, {u"password_actual"_s, actual}, {u"password_nueva"_s, nueva}};
    const QVariantMap answer = co_await post(kProfilePath, fields);
    // Credentials that were never stored stay unstored.
    if (self && isOk(answer) && m_savedPassword) {
        m_savedPassword = nueva;
        co_await SecretStore::instance().write(AuthKeys::password, nueva);
    }
    co_return answer;
}

QCoro::Task<QVariantMap> AuthService::actualizarPerfil(QString email, QString nombre, QString passwordActual,
                                                       QString telefono) {
    QPointer self(this);
    Http::Fields fields{
        {u"accion"_s, u"perfil"_s}, {u"nombre"_s, nombre}, {u"email"_s, email}, {u"telefono"_s, telefono}};
    // An empty current password leaves the field out of the request entirely.
    if (!passwordActual.isEmpty())
        fields.append({u"password_actual"_s, passwordActual});
    const QVariantMap answer = co_await post(kProfilePath, fields);
    if (!self || !isOk(answer))
        co_return answer;
    // Only after an ok answer are the sent name and e-mail copied into the local user data; the
    // phone is not copied.
    updateUserData({{u"nombre"_s, nombre}, {u"email"_s, email}});
    // The next silent re-login must use the address the server now knows.
    if (m_savedEmail && *m_savedEmail != email) {
        m_savedEmail = email;
        co_await SecretStore::instance().write(AuthKeys::email, email);
    }
    co_return answer;
}

QCoro::Task<Http::Exchange> AuthService::upload(QString path, Http::Fields fields, QString fileField,
                                                QString fileName, QByteArray jpeg) {
    const QUrl url = _url(path);
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Quotes and line breaks are removed, not escaped, so a name a"b is sent as "ab".
    const auto quoted = [](const QString &text) {
        // A quote or line break would end the header value early.
        QString safe = text;
        safe.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        return QLatin1Char('"') + safe + QLatin1Char('"');
    };
    // Each text field becomes its own form-data part with a UTF-8 body, ahead of the file part.
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString(u"form-data; name="_s + quoted(name)).toUtf8());
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    // The file part comes last with a fixed image/jpeg type, whatever bytes are passed in.
    QHttpPart file;
    file.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QString(u"form-data; name="_s + quoted(fileField) + u"; filename="_s + quoted(fileName)).toUtf8());
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    file.setBody(jpeg);
    multipart->append(file);
    // The headers are chosen for this URL by sessionHeadersFor, and the longer upload time-out
    // replaces the usual one.
    const Http::Request request =
        Http::Request::post(url, sessionHeadersFor(url), multipart).transferTimeout(kUploadTimeoutMs);
    co_return co_await Http::send(*m_network, request);
}

// No fields, only the picture. A destroyed object or no response gives a Network failure, and a
// body that is not a JSON object gives an Invalid one, both with the same message. On ok, only
// foto_perfil is copied into the user data.
QCoro::Task<QVariantMap> AuthService::subirAvatar(QByteArray jpeg) {
    QPointer self(this);
    const QString path = u"/desktop/api/subir_avatar.php"_s;
    const Http::Fields sinCampos;
    const Http::Exchange exchange = co_await upload(path, sinCampos, u"foto"_s, u"avatar.jpg"_s, jpeg);
    if (!self || !exchange.response)
        co_return failureAnswer(FailureKind::Network, kUploadFailed);
    const std::optional<QJsonObject> object = Http::jsonObject(exchange.response->body);
    if (!object)
        co_return failureAnswer(FailureKind::Invalid, kUploadFailed);
    const QVariantMap answer = object->toVariantMap();
    if (isOk(answer))
        updateUserData({{u"foto_perfil"_s, answer.value(u"foto_perfil"_s)}});
    co_return answer;
}
