#pragma once

#include "utils/personas_indice.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonValue>

#include <memory>
#include <optional>

struct HttpResponse;

// Turning the people list into its prepared index away from the UI thread: at 20,000 people the
// JSON decoding and the index each take longer than a frame. The UI thread only receives the result.
namespace PersonasCarga {

// The answer's `personas`, or none unless the answer is a 200 whose body is a JSON object with `ok`
// true and a `personas` array. Runs on any thread.
std::optional<QJsonArray> leerRespuesta(int status, const QByteArray &body);

// The index of an answer (none when leerRespuesta refuses it), built on a worker thread.
QCoro::Task<std::shared_ptr<const PersonasIndice>> prepararRespuesta(std::optional<HttpResponse> respuesta);
// The index of a list already decoded (the cache entry), built on a worker thread; none unless the
// payload is a list.
QCoro::Task<std::shared_ptr<const PersonasIndice>> prepararLista(std::optional<QJsonValue> lista);

} // namespace PersonasCarga
