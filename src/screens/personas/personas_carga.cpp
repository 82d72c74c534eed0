#include "screens/personas/personas_carga.h"

#include "services/data_cache.h"
#include "services/http_client.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace PersonasCarga {

std::optional<QJsonArray> leerRespuesta(int status, const QByteArray &body) {
    if (status != 200)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject answer = doc.object();
    if (answer.value("ok"_L1) != QJsonValue(true))
        return std::nullopt;
    const QJsonValue personas = answer.value("personas"_L1);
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

QCoro::Task<std::shared_ptr<const PersonasIndice>> prepararInstantanea(ListSnapshot::Contents copia) {
    const auto preparar = [copia = std::move(copia)]() -> std::shared_ptr<const PersonasIndice> {
        const QJsonDocument doc = QJsonDocument::fromJson(copia.all);
        if (!doc.isArray())
            return nullptr;
        return std::make_shared<const PersonasIndice>(doc.array());
    };
    const QFuture<std::shared_ptr<const PersonasIndice>> hecho = QtConcurrent::run(preparar);
    std::shared_ptr<const PersonasIndice> indice = co_await hecho;
    co_return indice;
}

QCoro::Task<std::shared_ptr<const PersonasIndice>> leerGuardada(QString nombre, QString dueno,
                                                                Primeras primeras) {
    std::shared_ptr<const PersonasIndice> cabeza;
    if (std::optional<ListSnapshot::Contents> copia = co_await DataCache::loadSnapshot(nombre, dueno)) {
        // A couple of hundred records: decoding them here costs less than a frame.
        cabeza = std::make_shared<const PersonasIndice>(copia->head);
        primeras(cabeza, copia->total);
        if (auto todas = co_await prepararInstantanea(*std::move(copia)))
            co_return todas;
    }
    std::optional<QJsonValue> guardada = co_await DataCache::loadJson(nombre);
    if (auto todas = co_await prepararLista(std::move(guardada)))
        co_return todas;
    // The first rows already shown stay rather than a list that cannot be read.
    co_return cabeza;
}

void guardar(const QString &nombre, const QString &dueno, std::shared_ptr<const PersonasIndice> indice) {
    DataCache::saveJson(nombre, indice->personas());
    DataCache::saveSnapshot(nombre, dueno, [indice] { return instantanea(*indice); });
}

std::pair<QJsonArray, QJsonArray> instantanea(const PersonasIndice &indice) {
    const QList<int> orden = indice.aplicar(PersonasFiltro());
    QJsonArray primeras;
    for (qsizetype i = 0; i < orden.size() && i < kPrimeraPantalla; ++i)
        primeras.append(indice.personas().at(orden.at(i)));
    return {primeras, indice.personas()};
}

} // namespace PersonasCarga
