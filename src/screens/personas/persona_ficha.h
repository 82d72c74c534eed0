#pragma once

#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct HttpResponse;

// Reading the answers that the person screens share: the full record and the group list.
namespace PersonaFicha {

// The answer's `persona` object when the answer is a 200 whose body is a JSON object with `ok` true
// and a `persona` object; none otherwise.
std::optional<QVariantMap> leerPersona(const std::optional<HttpResponse> &respuesta);

// The answer's `grupos` (a non-list reads as empty) when the answer is a 200 JSON object with `ok`
// true; none otherwise.
std::optional<QVariantList> leerGrupos(const std::optional<HttpResponse> &respuesta);

// A group is active while `graduado` is neither true nor 1.
bool grupoActivo(const QVariantMap &grupo);
QVariantList gruposActivos(const QVariantList &grupos);

} // namespace PersonaFicha
