/*
 * Builds the people index from a server answer or from the kept copy, and keeps a good list as
 * both a cache entry and a snapshot. For an answer, the checks and decoding in leerRespuesta and
 * the index construction run together inside one QtConcurrent task. The coroutine only resumes
 * with the shared index, or with null when the answer was refused. leerGuardada hands
 * ListaGuardada two builders: one for decoded records and one for raw JSON text.
 */
#include "screens/personas/personas_carga.h"

#include "services/data_cache.h"
#include "services/http_client.h"
#include "services/lista_guardada.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace PersonasCarga {

// Each refusal returns nullopt, and callers keep the rows already shown. Refusals are: a status
// other than 200, a body that is not a JSON object, `ok` anything but the boolean true (the string
// "true" or 1 also fail), or no `personas` array.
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
    // Status and body are captured by value, so the worker owns its own copy while the coroutine
    // frame waits.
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

std::shared_ptr<const PersonasIndice> indexar(QJsonArray personas) {
    return std::make_shared<const PersonasIndice>(std::move(personas));
}

std::shared_ptr<const PersonasIndice> indexarTexto(QByteArrayView texto) {
    std::optional<PersonasIndice> indice = PersonasIndice::deTexto(texto);
    return indice ? std::make_shared<const PersonasIndice>(*std::move(indice)) : nullptr;
}

QCoro::Task<std::shared_ptr<const PersonasIndice>> leerGuardada(QString nombre, QString dueno,
                                                                Primeras primeras) {
    return ListaGuardada::leer<PersonasIndice>(std::move(nombre), std::move(dueno), indexar, indexarTexto,
                                               std::move(primeras));
}

void guardar(const QString &nombre, const QString &dueno, std::shared_ptr<const PersonasIndice> indice) {
    DataCache::saveJsonText(nombre, indice->json());
    // The lambda captures the shared index, which keeps it alive until DataCache runs the
    // callback.
    DataCache::saveSnapshot(nombre, dueno, [indice] { return instantanea(*indice); });
}

// Sorts with an empty filter, so the first rows match what a fresh screen shows. It takes at most
// kPrimeraPantalla records, or all rows of a shorter list, plus the whole list's JSON and size.
ListSnapshot::Rows instantanea(const PersonasIndice &indice) {
    const QList<int> orden = indice.aplicar(PersonasFiltro());
    QJsonArray primeras;
    for (qsizetype i = 0; i < orden.size() && i < kPrimeraPantalla; ++i)
        primeras.append(indice.registro(orden.at(i)));
    return {primeras, indice.json(), indice.size()};
}

} // namespace PersonasCarga
