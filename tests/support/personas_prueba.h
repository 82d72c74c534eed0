/*
 * Turns JSON text from test tables into the maps and filter changes the filter code takes. objeto
 * and personas parse the text and assert its shape, cambios maps each known key onto a Cambios
 * field, and filtro applies those changes to a default PersonasFiltro.
 */
#pragma once

// Person records and filters written as JSON in test tables: persona(R"({"nombres": "Ana"})"),
// cambios(R"({"rol": "modelo", "estatura": [160, 170]})"). In a filter, null means "set to none".

#include "utils/personas_filtro.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace personas_prueba {

inline QVariantMap objeto(const char *json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // The assert works only in builds with asserts on; otherwise a non-object yields an empty map.
    Q_ASSERT_X(doc.isObject(), "personas_prueba", json);
    return doc.object().toVariantMap();
}

inline QVariantMap persona(const char *json) {
    return objeto(json);
}

inline QVariantList personas(const char *jsonArray) {
    const QJsonDocument doc = QJsonDocument::fromJson(jsonArray);
    Q_ASSERT_X(doc.isArray(), "personas_prueba", jsonArray);
    return doc.toVariant().toList();
}

inline PersonasFiltro::Cambios cambios(const char *json) {
    const QVariantMap m = objeto(json);
    PersonasFiltro::Cambios c;
    // Each key has three states: absent leaves the field unset (no change), null asks for none,
    // and a value sets it.
    const auto dado = [&m](const char *k) { return m.contains(QString::fromLatin1(k)); };
    const auto valor = [&m](const char *k) { return m.value(QString::fromLatin1(k)); };
    const auto texto = [&](const char *k) -> Cambio<QString> {
        if (!dado(k))
            return {};
        return valor(k).isNull() ? Cambio<QString>(std::nullopt) : Cambio<QString>(valor(k).toString());
    };
    // Needs a two-element array, e.g. [160, 170] becomes {160, 170}; null or any other length asks
    // for none.
    const auto rango = [&](const char *k) -> Cambio<RangoNum> {
        if (!dado(k))
            return {};
        const QVariantList l = valor(k).toList();
        return l.size() == 2 ? Cambio<RangoNum>(RangoNum{l[0].toDouble(), l[1].toDouble()})
                             : Cambio<RangoNum>(std::nullopt);
    };
    const auto si = [&](const char *k) -> Cambio<bool> {
        if (!dado(k))
            return {};
        return valor(k).isNull() ? Cambio<bool>(std::nullopt) : Cambio<bool>(valor(k).toBool());
    };
    // Lists and plain flags have no null form: null gives an empty list or false.
    const auto lista = [&](const char *k) -> std::optional<QStringList> {
        return dado(k) ? std::optional(valor(k).toStringList()) : std::nullopt;
    };
    const auto bandera = [&](const char *k) -> std::optional<bool> {
        return dado(k) ? std::optional(valor(k).toBool()) : std::nullopt;
    };
    // texto has no none form either, so null becomes an empty string.
    if (dado("texto"))
        c.texto = valor("texto").toString();
    c.rol = texto("rol");
    if (dado("grupos")) {
        QList<qint64> g;
        for (const QVariant &v : valor("grupos").toList())
            g.append(v.toLongLong());
        c.grupos = g;
    }
    c.sinGrupo = bandera("sinGrupo");
    c.soloActivos = bandera("soloActivos");
    c.soloGraduados = bandera("soloGraduados");
    c.edad = texto("edad");
    c.rangoEdad = rango("rangoEdad");
    c.division = lista("division");
    c.foto = texto("foto");
    c.portal = texto("portal");
    c.estatura = rango("estatura");
    c.ojos = lista("ojos");
    c.cabello = lista("cabello");
    c.piel = lista("piel");
    c.ciudad = lista("ciudad");
    c.newFace = si("newFace");
    c.viaja = si("viaja");
    // The name's position in this list becomes the OrdenPersonas value, e.g. "estatura" gives 3;
    // an unknown name trips the assert.
    if (dado("orden")) {
        const QStringList nombres{"apellido", "nombre", "edad", "estatura", "registro", "grupo"};
        Q_ASSERT(nombres.contains(valor("orden").toString()));
        c.orden = OrdenPersonas(nombres.indexOf(valor("orden").toString()));
    }
    c.desc = bandera("desc");
    return c;
}

inline PersonasFiltro filtro(const char *json) {
    return PersonasFiltro().copyWith(cambios(json));
}

} // namespace personas_prueba
