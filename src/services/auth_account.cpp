// AuthService: the signed-in staff member's own account (password, profile, picture).
#include "services/auth_service.h"

#include "services/secret_store.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

namespace {
const QString kProfilePath = QStringLiteral("/desktop/api/mi_perfil.php");
const QString kUploadFailed = QStringLiteral("Error de conexión al subir la foto");
constexpr int kUploadTimeoutMs = 60000;
} // namespace

QCoro::Task<QVariantMap> AuthService::cambiarPassword(QString actual, QString nueva) {
    QPointer self(this);
    const Http::Fields fields{{QStringLiteral("accion"), QStringLiteral("password")},
                              {QStringLiteral("password_actual"), actual},
                              {QStringLiteral("password_nueva"), nueva}};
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
    Http::Fields fields{{QStringLiteral("accion"), QStringLiteral("perfil")},
                        {QStringLiteral("nombre"), nombre},
                        {QStringLiteral("email"), email},
                        {QStringLiteral("telefono"), telefono}};
    if (!passwordActual.isEmpty())
        fields.append({QStringLiteral("password_actual"), passwordActual});
    const QVariantMap answer = co_await post(kProfilePath, fields);
    if (!self || !isOk(answer))
        co_return answer;
    updateUserData({{QStringLiteral("nombre"), nombre}, {QStringLiteral("email"), email}});
    // The next silent re-login must use the address the server now knows.
    if (m_savedEmail && *m_savedEmail != email) {
        m_savedEmail = email;
        co_await SecretStore::instance().write(AuthKeys::email, email);
    }
    co_return answer;
}

QCoro::Task<QVariantMap> AuthService::subirAvatar(QByteArray jpeg) {
    QPointer self(this);
    const QUrl url = _url(QStringLiteral("/desktop/api/subir_avatar.php"));
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArrayLiteral(R"(form-data; name="foto"; filename="avatar.jpg")"));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    file.setBody(jpeg);
    multipart->append(file);
    const Http::Request request =
        Http::Request::post(url, sessionHeadersFor(url), multipart).transferTimeout(kUploadTimeoutMs);
    const Http::Exchange exchange = co_await Http::send(*m_network, request);
    const std::optional<QJsonObject> object =
        exchange.response ? Http::jsonObject(exchange.response->body) : std::nullopt;
    if (!self || !object)
        co_return Http::failure(kUploadFailed);
    const QVariantMap answer = object->toVariantMap();
    if (isOk(answer))
        updateUserData({{QStringLiteral("foto_perfil"), answer.value(QStringLiteral("foto_perfil"))}});
    co_return answer;
}
