/*
 * Reads the answers shared by the person screens: objetoOk admits only a 200 whose body is a JSON
 * object with ok exactly true, leerPersona and leerGrupos each take one field from it, and the
 * group helpers filter by graduado.
 */
#include "screens/personas/persona_ficha.h"

#include "services/http.h"
#include "services/http_client.h"
#include "utils/record.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace PersonaFicha {
namespace {
std::optional<QVariantMap> objetoOk(const std::optional<HttpResponse> &respuesta) {
    if (!respuesta || respuesta->status != 200)
        return std::nullopt;
    const std::optional<QJsonObject> objeto = Http::jsonObject(respuesta->body);
    // ok must be the JSON value true; a 1 or the text "true" is rejected.
    if (!objeto || objeto->value(u"ok"_s) != QJsonValue(true))
        return std::nullopt;
    return objeto->toVariantMap();
}
} // namespace

std::optional<QVariantMap> leerPersona(const std::optional<HttpResponse> &respuesta) {
    const std::optional<QVariantMap> answer = objetoOk(respuesta);
    if (!answer)
        return std::nullopt;
    const QVariant persona = answer->value(u"persona"_s);
    // A persona that is null or not an object counts as no answer, so the detail screen keeps its
    // record.
    if (persona.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return persona.toMap();
}

std::optional<QVariantList> leerGrupos(const std::optional<HttpResponse> &respuesta) {
    const std::optional<QVariantMap> answer = objetoOk(respuesta);
    if (!answer)
        return std::nullopt;
    return answer->value(u"grupos"_s).toList();
}

bool grupoActivo(const QVariantMap &grupo) {
    return !record::flag(grupo, u"graduado"_s, record::FormaSi::Verdadero | record::FormaSi::Uno);
}

QVariantList gruposActivos(const QVariantList &grupos) {
    QVariantList activos;
    // Entries that are not objects are dropped.
    for (const QVariant &g : grupos)
        if (g.typeId() == QMetaType::QVariantMap && grupoActivo(g.toMap()))
            activos << g;
    return activos;
}

} // namespace PersonaFicha
