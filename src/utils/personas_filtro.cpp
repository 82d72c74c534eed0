/*
 * Builds, compares and describes PersonasFiltro values. copyWith is the path for every change: it
 * copies the filter and overrides only the fields a Cambios names. elegirOrden and every chip of
 * resumen are built with copyWith, while limpiar starts from a default filter. List fields are
 * kept free of repeats on the way in, which lets operator== compare them as sets with a size check
 * and membership tests.
 */
#include "utils/personas_filtro.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Keeps the first occurrence of each value in its original order: [3,1,3,2] gives [3,1,2].
template <typename T> QList<T> sinRepetir(const QList<T> &valores) {
    QList<T> unicos;
    unicos.reserve(valores.size());
    for (const T &v : valores) {
        if (!unicos.contains(v))
            unicos.append(v);
    }
    return unicos;
}

// Takes the list by value, so the caller's list is left unchanged; every copy of quitado is
// removed.
template <typename T> QList<T> sin(QList<T> valores, const T &quitado) {
    valores.removeAll(quitado);
    return valores;
}

// This works as set equality only because neither list holds repeats: then equal sizes plus every
// member of a found in b mean the same members, so [2,5] equals [5,2].
template <typename T> bool mismoConjunto(const QList<T> &a, const QList<T> &b) {
    if (a.size() != b.size())
        return false;
    for (const T &v : a) {
        if (!b.contains(v))
            return false;
    }
    return true;
}

// Whole number, halves away from zero, never "-0".
QString redondeado(double v) {
    // round(-0.4) yields -0.0, and adding 0.0 gives +0.0, which prints "0"; 2.5 prints "3".
    return QString::number(std::round(v) + 0.0, 'f', 0);
}

QString rango(const RangoNum &r) {
    return redondeado(r.min) + u"–"_s + redondeado(r.max);
}

} // namespace

// Mixes both bounds with the seed, so ranges that are equal under the defaulted == always hash
// alike.
size_t qHash(const RangoNum &rango, size_t seed) noexcept {
    return qHashMulti(seed, rango.min, rango.max);
}

// Fields held in std::optional use value_or, so left out means kept. Cambio fields use sobre, so
// std::nullopt clears them. A given list replaces the old one whole, without merging, after its
// repeats are dropped.
PersonasFiltro PersonasFiltro::copyWith(const Cambios &c) const {
    PersonasFiltro f = *this;
    f.m_texto = c.texto.value_or(m_texto);
    f.m_rol = c.rol.sobre(m_rol);
    if (c.grupos)
        f.m_grupos = sinRepetir(*c.grupos);
    f.m_sinGrupo = c.sinGrupo.value_or(m_sinGrupo);
    f.m_soloActivos = c.soloActivos.value_or(m_soloActivos);
    f.m_soloGraduados = c.soloGraduados.value_or(m_soloGraduados);
    f.m_edad = c.edad.sobre(m_edad);
    f.m_rangoEdad = c.rangoEdad.sobre(m_rangoEdad);
    if (c.division)
        f.m_division = sinRepetir(*c.division);
    f.m_foto = c.foto.sobre(m_foto);
    f.m_portal = c.portal.sobre(m_portal);
    f.m_estatura = c.estatura.sobre(m_estatura);
    if (c.ojos)
        f.m_ojos = sinRepetir(*c.ojos);
    if (c.cabello)
        f.m_cabello = sinRepetir(*c.cabello);
    if (c.piel)
        f.m_piel = sinRepetir(*c.piel);
    if (c.ciudad)
        f.m_ciudad = sinRepetir(*c.ciudad);
    f.m_newFace = c.newFace.sobre(m_newFace);
    f.m_viaja = c.viaja.sobre(m_viaja);
    f.m_orden = c.orden.value_or(m_orden);
    f.m_desc = c.desc.value_or(m_desc);
    return f;
}

PersonasFiltro PersonasFiltro::limpiar() const {
    PersonasFiltro f;
    f.m_texto = m_texto;
    f.m_orden = m_orden;
    f.m_desc = m_desc;
    return f;
}

// Example: from apellido ascending, choosing apellido again gives apellido descending. Choosing
// registro gives registro descending, and choosing edad gives edad ascending.
PersonasFiltro PersonasFiltro::elegirOrden(OrdenPersonas orden) const {
    if (orden == m_orden)
        return copyWith({.desc = !m_desc});
    return copyWith({.orden = orden, .desc = orden == OrdenPersonas::registro});
}

bool PersonasFiltro::_filtraGrupo() const {
    return !m_grupos.isEmpty() || m_sinGrupo || m_soloActivos || m_soloGraduados;
}

// Counts dimensions, not values. Two eye colours count once, the four group settings count as one,
// edad and rangoEdad count as one, and the search text does not count. With rol, ojos [Verdes,
// Azules] and estatura set, the result is 3.
int PersonasFiltro::activos() const {
    return int(m_rol.has_value()) + int(_filtraGrupo()) + int(m_edad || m_rangoEdad) +
           int(!m_division.isEmpty()) + int(m_foto.has_value()) + int(m_portal.has_value()) +
           activosFisicos();
}

int PersonasFiltro::activosFisicos() const {
    return int(m_estatura.has_value()) + int(!m_ojos.isEmpty()) + int(!m_cabello.isEmpty()) +
           int(!m_piel.isEmpty()) + int(!m_ciudad.isEmpty()) + int(m_newFace.has_value()) +
           int(m_viaja.has_value());
}

// Each chip stores by value the filter with only its own condition removed, so quitar keeps
// returning that filter whatever changes later. Chips come in field order.
QList<FiltroActivo> PersonasFiltro::resumen(const QHash<qint64, QString> &nombresGrupo) const {
    QList<FiltroActivo> chips;
    const auto chip = [&chips](const QString &etiqueta, const PersonasFiltro &sinCondicion) {
        chips.append({etiqueta, [sinCondicion] { return sinCondicion; }});
    };

    if (m_rol) {
        const QString etiqueta = *m_rol == u"modelo"_s       ? u"Modelos"_s
                                 : *m_rol == u"estudiante"_s ? u"Estudiantes"_s
                                 : *m_rol == u"sin_rol"_s    ? u"Sin rol"_s
                                                             : *m_rol;
        chip(etiqueta, copyWith({.rol = std::nullopt}));
    }
    // A group id missing from nombresGrupo is shown by its number, for example "Grupo: 7".
    for (qint64 id : m_grupos) {
        const auto nombre = nombresGrupo.constFind(id);
        chip(u"Grupo: "_s + (nombre != nombresGrupo.cend() ? *nombre : QString::number(id)),
             copyWith({.grupos = sin(m_grupos, id)}));
    }
    if (m_sinGrupo)
        chip(u"Sin grupo"_s, copyWith({.sinGrupo = false}));
    if (m_soloActivos)
        chip(u"Grupos activos"_s, copyWith({.soloActivos = false}));
    if (m_soloGraduados)
        chip(u"Graduados"_s, copyWith({.soloGraduados = false}));
    if (m_edad == u"menor"_s)
        chip(u"Menores"_s, copyWith({.edad = std::nullopt}));
    else if (m_edad == u"mayor"_s)
        chip(u"Mayores"_s, copyWith({.edad = std::nullopt}));
    if (m_rangoEdad)
        chip(u"Edad "_s + rango(*m_rangoEdad), copyWith({.rangoEdad = std::nullopt}));
    for (const QString &d : m_division)
        chip(d, copyWith({.division = sin(m_division, d)}));
    // Any foto value other than "con" is labelled "Sin foto", which is also how _dimFoto reads it.
    if (m_foto)
        chip(*m_foto == u"con"_s ? u"Con foto"_s : u"Sin foto"_s, copyWith({.foto = std::nullopt}));
    if (m_portal)
        chip(*m_portal == u"activado"_s ? u"Portal activado"_s : u"Sin portal"_s,
             copyWith({.portal = std::nullopt}));
    if (m_estatura)
        chip(u"Estatura "_s + rango(*m_estatura) + u" cm"_s, copyWith({.estatura = std::nullopt}));
    for (const QString &v : m_ojos)
        chip(u"Ojos: "_s + v, copyWith({.ojos = sin(m_ojos, v)}));
    for (const QString &v : m_cabello)
        chip(u"Cabello: "_s + v, copyWith({.cabello = sin(m_cabello, v)}));
    for (const QString &v : m_piel)
        chip(u"Piel: "_s + v, copyWith({.piel = sin(m_piel, v)}));
    for (const QString &v : m_ciudad)
        chip(u"Ciudad: "_s + v, copyWith({.ciudad = sin(m_ciudad, v)}));
    if (m_newFace)
        chip(*m_newFace ? u"New face"_s : u"No new face"_s, copyWith({.newFace = std::nullopt}));
    if (m_viaja)
        chip(*m_viaja ? u"Disponible para viajar"_s : u"No viaja"_s, copyWith({.viaja = std::nullopt}));
    return chips;
}

// m_texto is compared exactly and untrimmed. orden and desc are compared too, so a change of sort
// alone makes two filters unequal.
bool PersonasFiltro::operator==(const PersonasFiltro &o) const {
    return m_texto == o.m_texto && m_rol == o.m_rol && mismoConjunto(m_grupos, o.m_grupos) &&
           m_sinGrupo == o.m_sinGrupo && m_soloActivos == o.m_soloActivos &&
           m_soloGraduados == o.m_soloGraduados && m_edad == o.m_edad && m_rangoEdad == o.m_rangoEdad &&
           mismoConjunto(m_division, o.m_division) && m_foto == o.m_foto && m_portal == o.m_portal &&
           m_estatura == o.m_estatura && mismoConjunto(m_ojos, o.m_ojos) &&
           mismoConjunto(m_cabello, o.m_cabello) && mismoConjunto(m_piel, o.m_piel) &&
           mismoConjunto(m_ciudad, o.m_ciudad) && m_newFace == o.m_newFace && m_viaja == o.m_viaja &&
           m_orden == o.m_orden && m_desc == o.m_desc;
}
