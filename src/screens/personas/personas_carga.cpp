#include "screens/personas/personas_carga.h"

#include "services/http_client.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

namespace PersonasCarga {

std::optional<QJsonArray> leerRespuesta(int status, const QByteArray &body) {
    if (status != 200)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject answer = doc.object();
    if (answer.value(QLatin1String("ok")) != QJsonValue(true))
        return std::nullopt;
    const QJsonValue personas = answer.value(QLatin1String("personas"));
    // Without the array there is nothing to replace the rows with: the rows shown stay.
    if (!personas.isArray())
        return std::nullopt;
    return personas.toArray();
}

QCoro::Task<std::shared_ptr<const PersonasIndice>> prepararRespuesta(std::optional<HttpResponse> respuesta) {
    if (!respuesta)
        co_return std::shared_ptr<const PersonasIndice>();
    const auto preparar = [status = respuesta->status,
                           body = respuesta->body]() -> std::shared_ptr<const PersonasIndice> {
        std::optional<QJsonArray> personas = leerRespuesta(status, body);
        if (!personas)
            return nullptr;
        return std::make_shared<const PersonasIndice>(std::move(*personas));
    };
    const QFuture<std::shared_ptr<const PersonasIndice>> hecho = QtConcurrent::run(preparar);
    std::shared_ptr<const PersonasIndice> indice = co_await hecho;
    co_return indice;
}

QCoro::Task<std::shared_ptr<const PersonasIndice>> prepararLista(std::optional<QJsonValue> lista) {
    if (!lista || !lista->isArray())
        co_return std::shared_ptr<const PersonasIndice>();
    const auto preparar = [personas = lista->toArray()]() -> std::shared_ptr<const PersonasIndice> {
        return std::make_shared<const PersonasIndice>(personas);
    };
    const QFuture<std::shared_ptr<const PersonasIndice>> hecho = QtConcurrent::run(preparar);
    std::shared_ptr<const PersonasIndice> indice = co_await hecho;
    co_return indice;
}

} // namespace PersonasCarga
