#pragma once

#include "services/list_snapshot.h"
#include "utils/personas_indice.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QJsonArray>

#include <functional>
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
// The index of a list's records (as the kept list is read back, on any thread).
std::shared_ptr<const PersonasIndice> indexar(QJsonArray personas);
// The same from the list's JSON text (as a snapshot keeps it); none unless it is an array of objects.
std::shared_ptr<const PersonasIndice> indexarTexto(QByteArrayView texto);

// The list kept from the last good answer for `dueno` (ListSnapshot::owner): with a snapshot that can be
// trusted, `primeras` gets its first rows (and the whole list's count) at once, then the whole list is
// decoded; otherwise the cache entry `nombre`. None when neither holds a list.
using Primeras = std::function<void(std::shared_ptr<const PersonasIndice> primeras, qint64 total)>;
QCoro::Task<std::shared_ptr<const PersonasIndice>> leerGuardada(QString nombre, QString dueno,
                                                                Primeras primeras);
// Keeps the list of a good answer as the cache entry `nombre` and as the snapshot for `dueno`.
void guardar(const QString &nombre, const QString &dueno, std::shared_ptr<const PersonasIndice> indice);

// How many rows of the list open with, at the most.
inline constexpr int kPrimeraPantalla = ListSnapshot::kPrimeras;
// What a snapshot of the list keeps: the records of the first rows as a new screen shows them (no
// filter, the first order), and the whole list.
ListSnapshot::Rows instantanea(const PersonasIndice &indice);

} // namespace PersonasCarga
